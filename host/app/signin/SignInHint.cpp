/*
 * Detects that the panel was asked for tokens during a command and turns that into a hint for the
 * user. The caller takes a count before the command and passes it back afterwards.
 */
#include "signin/SignInHint.h"

#include "Commands.h"
#include "HostSession.h"
#include "IKorvexFacade.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "signin/SignInRecord.h"

namespace vchost_app {

// Counts over all events the panel holds, so one result means little alone; only the difference
// between two does.
std::size_t TokenRequestsSoFar() {
  std::size_t count = 0;
  for (const PanelEvent& event : vchost::KorvexPanel::Events()) {
    if (event.type == kTokensRequestEvent) ++count;
  }
  return count;
}

std::string SignInAgainCommand() {
  std::string accountURL;
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (facade) facade->GetAccountURL(accountURL);
  return "vchost signin " + (accountURL.empty() ? std::string("ACCOUNT_URL") : accountURL);
}

bool ReportTokenRequests(std::size_t before) {
  // With one request before the command and still one after it nothing is reported; a second one
  // makes 2 > 1 and the hint appears.
  if (TokenRequestsSoFar() <= before) return false;
  // Loaded first because Save writes every field: saving a fresh record would erase the account,
  // the user and the sign-in times.
  SignInRecord record = SignInRecord::Load();
  record.tokensAskedAt = UtcTimeText();
  std::string why;
  record.Save(why);  // the hint matters more than the note for doctor
  ReportError("sign in again", SignInAgainCommand());
  return true;
}

}  // namespace vchost_app
