#include "korvex/KorvexFacade.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "IDThreading.h"
#include "CmdUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IPanelEventService.h"
#include "ISession.h"
#include "IWStringDataPersist.h"
#include "InterfacePtr.h"
#include "IResolutionSwitchReport.h"
#include "PlugIn.h"
#include "UtilsBoss.h"
#include "korvex/KorvexDefaults.h"
#include "korvex/LastSentToken.h"
#include "korvex/PanelEventDispatch.h"
#include "korvex/ServiceRequests.h"
#include "korvex/TokenStore.h"
#include "config/TransferSettings.h"
#include "platform/SecretProtection.h"
#include "util/TextFunctions.h"

namespace {

using Value = KorvexFacade::Value;

constexpr PMIID kPersistentStringIDs[KorvexFacade::kValueCount] = {
    IID_IWSTRINGDATAPERSIST_0E, IID_IWSTRINGDATAPERSIST_0F, IID_IWSTRINGDATAPERSIST_10,
    IID_IWSTRINGDATAPERSIST_11, IID_IWSTRINGDATAPERSIST_13, IID_IWSTRINGDATAPERSIST_14};

PMIID PersistentStringID(Value which) { return kPersistentStringIDs[static_cast<std::size_t>(which)]; }

bool IsSecret(Value which) {
  return which == Value::kAccessToken || which == Value::kRefreshToken || which == Value::kClientSecret;
}

InterfacePtr<IWStringDataPersist> QueryPersistentString(Value which) {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IPMUnknown> sessionData(session->QuerySessionData());
  if (!sessionData) return {};
  return InterfacePtr<IWStringDataPersist>(sessionData.get(), PersistentStringID(which));
}

// The text stored for a value: secrets in protected form; nullopt when a
// secret cannot be protected (it is then not stored at all).
std::optional<WideString> StoredForm(Value which, const WideString& value) {
  if (!IsSecret(which)) return value;
  std::optional<std::string> protectedText = vcplatform::ProtectSecret(ToUTF8(value));
  if (!protectedText) return std::nullopt;
  return WideString(*protectedText);
}

// The value behind a stored text. A protected text that does not decrypt
// (changed, or made under another user's key) reads as empty; a plain text
// stored before protection existed reads as it is.
WideString LoadedForm(Value which, const WideString& stored) {
  if (!IsSecret(which)) return stored;
  std::optional<std::string> plain = vcplatform::UnprotectSecret(ToUTF8(stored));
  return plain ? WideString(*plain) : WideString();
}

// The stall bound of a renewal comes from the connector properties, which
// only the main thread reads; worker threads find it in the token store.
void NoteRefreshStallBound() {
  if (!IDThreading::IsMainThread()) return;
  TokenStore::Instance().SetRefreshStallSeconds(ReadSessionTransferSettings().stallTimeout);
}

// Where a value pushed into the token store comes from.
enum class ValueSource {
  kLoaded,  // read from the session data at start-up
  kSet,     // set through the facade
};

// Pushes a facade value into the token store; a loaded value follows the
// start-up rule that an empty stored client id or secret keeps the built-in
// default.
void PushToTokenStore(Value which, const std::string& utf8, ValueSource source) {
  const bool loading = source == ValueSource::kLoaded;
  if (which == Value::kSpareText || which == Value::kAccountURL) return;
  TokenStore::Access access = TokenStore::Instance().Lock();
  TokenValues& values = access.values();
  switch (which) {
    case Value::kAccessToken:
      // The same token again is no new generation: a panel that answers a
      // request with the tokens that failed must not be asked again for them.
      if (values.accessToken != utf8) TokenStore::NoteNewAccessToken(values);
      values.accessToken = utf8;
      values.accessTokenTime = CurrentTimeStamp();
      // The facade's own token replaces whatever a renewal left.
      values.renewalsInFacade = values.renewals;
      break;
    case Value::kRefreshToken:
      if (values.refreshToken != utf8) TokenStore::NoteNewRefreshToken(values);
      values.refreshToken = utf8;
      values.renewalsInFacade = values.renewals;
      break;
    case Value::kClientID:
      if (!loading || !utf8.empty()) values.clientID = utf8;
      break;
    case Value::kClientSecret:
      if (!loading || !utf8.empty()) values.clientSecret = utf8;
      break;
    default:
      break;
  }
}

}  // namespace

KorvexFacade::KorvexFacade(IPMUnknown* boss) : CPMUnknown<IKorvexFacade>(boss) {
  if (!IDThreading::IsMainThread()) return;
  try {
    LoadStoredValues();
  } catch (const std::exception&) {
    // A value that cannot be loaded stays empty; the panel pushes it again.
  }
}

void KorvexFacade::LoadStoredValues() {
  for (std::size_t index = 0; index < kValueCount; ++index) {
    const Value which = static_cast<Value>(index);
    InterfacePtr<IWStringDataPersist> stored = QueryPersistentString(which);
    if (!stored) continue;
    const WideString value = LoadedForm(which, stored->GetString());
    At(which).Set(value, [which](const std::string& utf8) { PushToTokenStore(which, utf8, ValueSource::kLoaded); });
    ProtectPlainSecret(which, *stored, value);
  }
}

// A secret stored in plain form before protection existed is stored again
// protected, so it does not stay readable in the session data.
void KorvexFacade::ProtectPlainSecret(Value which, IWStringDataPersist& stored, const WideString& value) {
  if (!IsSecret(which) || value.empty() || vcplatform::IsProtected(ToUTF8(stored.GetString()))) return;
  std::optional<WideString> storedForm = StoredForm(which, value);
  IDataBase* database = GetDataBase(&stored);
  if (!storedForm || database == nullptr) return;
  database->BeginTransaction();
  stored.SetString(*storedForm);
  database->EndTransaction();
}

bool KorvexFacade::StoreValue(Value which, const WideString& value) {
  InterfacePtr<IWStringDataPersist> stored = QueryPersistentString(which);
  IDataBase* database = stored ? GetDataBase(stored.get()) : nullptr;
  if (database == nullptr) return false;
  std::optional<WideString> storedForm = StoredForm(which, value);
  if (!storedForm) return false;
  database->BeginTransaction();
  stored->SetString(*storedForm);
  database->EndTransaction();
  return true;
}

ErrorCode KorvexFacade::SetValue(Value which, const WideString& value) {
  try {
    if (!StoreValue(which, value)) return kFailure;
    At(which).Set(value, [which](const std::string& utf8) { PushToTokenStore(which, utf8, ValueSource::kSet); });
    NoteRefreshStallBound();
    return kSuccess;
  } catch (const std::exception&) {
    return kFailure;
  }
}

bool KorvexFacade::TakeRenewedTokens() {
  try {
    if (!IDThreading::IsMainThread()) return false;
    TokenValues renewed;
    {
      TokenStore::Access access = TokenStore::Instance().Lock();
      if (access.values().renewals == access.values().renewalsInFacade) return false;
      renewed = access.values();
    }
    // Stored and kept as they are, not pushed back: the store has them, or
    // by now a later renewal's pair, which must not be overwritten.
    const WideString accessToken(renewed.accessToken);
    const WideString refreshToken(renewed.refreshToken);
    if (!StoreValue(Value::kAccessToken, accessToken) || !StoreValue(Value::kRefreshToken, refreshToken)) return false;
    At(Value::kAccessToken).Set(accessToken, [](const std::string&) {});
    At(Value::kRefreshToken).Set(refreshToken, [](const std::string&) {});
    {
      TokenStore::Access access = TokenStore::Instance().Lock();
      TokenValues& values = access.values();
      values.renewalsInFacade = std::max(values.renewalsInFacade, renewed.renewals);
    }
    SendTokensToPanel();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TakeRenewedTokensIntoFacade() {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  // Another plug-in's facade (a test's stand-in) keeps no stored values.
  auto* own = dynamic_cast<KorvexFacade*>(facade.get());
  return own != nullptr && own->TakeRenewedTokens();
}

void KorvexFacade::NoteURL(const std::string&) {}

bool KorvexFacade::IsURLReachable(const std::string& url) {
  try {
    return ProbeURL(url, ReadServiceRequestSettings(url));
  } catch (const std::exception&) {
    return false;
  }
}

PMString KorvexFacade::QueryFileType(const std::string& url) {
  try {
    ServiceRequestSettings settings = ReadServiceRequestSettings(url);
    settings.accountURL = At(Value::kAccountURL).UTF8();
    const std::string fileType =
        RequestFileType(url, settings, At(Value::kAccessToken).UTF8(), kKorvexSubscriptionKey);
    PMString text{WideString(fileType)};
    text.SetTranslatable(kFalse);
    return text;
  } catch (const std::exception&) {
    return PMString();
  }
}

bool KorvexFacade::RaisePanelEvent(const char* type, const std::string* data) {
  return DispatchPanelEvent(type, data) == kSuccess;
}

bool KorvexFacade::SendTokensToPanel() {
  try {
    const std::string accessToken = At(Value::kAccessToken).UTF8();
    if (accessToken == LastSentToken::Instance().Get()) return true;
    // Values are inserted as they are: the panel reads exactly this text.
    const std::string message = "{\"access_token\":\"" + accessToken + "\",\"refresh_token\":\"" +
                                At(Value::kRefreshToken).UTF8() + "\"}";
    if (!RaisePanelEvent("idKorvexGetTokens", &message)) return false;
    LastSentToken::Instance().Set(accessToken);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool KorvexFacade::RequestTokensFromPanel() {
  try {
    NoteRefreshStallBound();
    return RaisePanelEvent("idKorvexSetTokens", nullptr);
  } catch (const std::exception&) {
    return false;
  }
}

bool KorvexFacade::RequestTokensAgain() { return RequestTokensFromPanel(); }

ErrorCode KorvexFacade::SwitchToHighRes(const UIDRef& resource, bool boolData) {
  return SwitchToHighRes(UIDList(resource), boolData);
}

ErrorCode KorvexFacade::SwitchToHighRes(const UIDList& resources, bool boolData) {
  return ProcessSwitch(kSwitchLinkToHighResCmdBoss, resources, boolData);
}

ErrorCode KorvexFacade::SwitchToLowRes(const UIDRef& resource, bool boolData) {
  return SwitchToLowRes(UIDList(resource), boolData);
}

ErrorCode KorvexFacade::SwitchToLowRes(const UIDList& resources, bool boolData) {
  return ProcessSwitch(kSwitchLinkToLowResCmdBoss, resources, boolData);
}

ErrorCode KorvexFacade::ProcessSwitch(ClassID commandClass, const UIDList& resources, bool boolData) {
  VC_ASSERT_MAIN_THREAD();
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
  if (!command) return kFailure;
  command->SetItemList(resources);
  InterfacePtr<IBoolData> data(command.get(), UseDefaultIID());
  if (data) data->Set(boolData ? kTrue : kFalse);
  const ErrorCode result = CmdUtils::ProcessCommand(command.get());
  const IDataBase* database = resources.GetDataBase();
  for (UID uid : resources.UIDs()) switchFailures_.erase({database, uid});
  InterfacePtr<IResolutionSwitchReport> report(command.get(), UseDefaultIID());
  if (!report) return result;
  const UIDList& failed = report->GetFailed();
  for (int32 index = 0; index < failed.Length(); ++index) {
    const std::string why = report->GetFailureReason(failed[index]);
    if (!why.empty()) switchFailures_[{database, failed[index]}] = why;
  }
  return result;
}

std::string KorvexFacade::GetSwitchFailure(const UIDRef& resource) const {
  const auto found = switchFailures_.find({resource.GetDataBase(), resource.GetUID()});
  return found == switchFailures_.end() ? std::string() : found->second;
}

CREATE_PMINTERFACE(KorvexFacade, kKorvexFacadeImpl);
