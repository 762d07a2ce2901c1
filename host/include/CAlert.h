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
  // Shows `message` with up to three buttons (an empty one ends the list;
  // none gives one unnamed button) and the host's icon `icon`. Returns the
  // 1-based index of the button pressed: the configured answer when the
  // alert has that button, else `defaultButton` (1 when out of range).
  static int16 ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                          const PMString& button3, int16 defaultButton, int16 icon);
};
