// Alerts. The host is headless: alerts are printed, and the button pressed is
// the configured answer (a command-line option of vchost, or a test's choice),
// else the default button.
#pragma once

#include "PMString.h"

class VCHOST_API CAlert {
 public:
  static void ErrorAlert(const PMString& message);
  static void WarningAlert(const PMString& message);
  static void InformationAlert(const PMString& message);
  // Returns the 1-based index of the button pressed.
  static int16 ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                          const PMString& button3, int16 defaultButton, int16 cancelButton);
};
