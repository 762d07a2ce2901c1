// Numbers written for people in the user interface's locale.
#pragma once

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// On the utilities boss (UtilsBoss::QueryUtils). Stateless; main thread
// (it reads the session's locale).
class VCHOST_API INumberUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_INUMBERUTILS;

  // Rewrites `number`, decimal text as PMString::AppendNumber writes it
  // ("-1234.5"), with the decimal separator of the session's locale ("," for
  // German, French and most other European languages, "." otherwise). Text
  // that holds anything but digits, one leading "-" and one "." is left as
  // it is.
  virtual void LocalizeDecimalText(PMString& number) const = 0;
};
