// What vchost remembers of its sign-ins, for `vchost doctor`: to which
// account and as whom the last sign-in went, when, when the user signed out,
// and when the connector last asked for tokens again. Never a token. Kept as
// "signin.json" in the host's profile folder (mode 0600, written to a
// temporary name and renamed into place). Main thread.
#pragma once

#include <optional>
#include <string>

namespace vchost_app {

struct SignInRecord {
  std::string accountURL;
  std::string user;            // empty when the service named none
  std::string signedInAt;      // "YYYY-MM-DDThh:mm:ssZ"; empty: never signed in through vchost
  std::string signedOutAt;     // set by signout, cleared by signin
  std::string tokensAskedAt;   // when the connector last asked for tokens again; cleared by signin

  // The record in the profile folder; an empty record when there is none or
  // it cannot be read.
  static SignInRecord Load();
  // False with the system's reason when it cannot be written.
  bool Save(std::string& why) const;
};

// Now as "YYYY-MM-DDThh:mm:ssZ".
std::string UtcTimeText();

}  // namespace vchost_app
