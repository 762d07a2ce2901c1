/*
 * Maps script properties to getter and setter pairs of the facade and serves them all along one
 * path. A request finds its row in a table and calls through the member pointers there, so another
 * text property takes a row and a larger array size but no new branch. No value is kept here:
 * texts pass straight between the request and the facade.
 */
#include "scripting/KorvexScriptProperties.h"

#include <array>

#include "IKorvexFacade.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace vc_script {
namespace {

using Getter = void (IKorvexFacade::*)(WideString&) const;
using Setter = ErrorCode (IKorvexFacade::*)(const WideString&);

struct KorvexText {
  ScriptID property;
  Getter get;
  Setter set;
};

const std::array<KorvexText, 6>& KorvexTexts() {
  // Built on the first call and shared by later ones. The casts pick the WideString overloads;
  // GetAccountURL, for one, can also fill a std::string.
  static const std::array<KorvexText, 6> texts{{
      {kSpareTextProperty, static_cast<Getter>(&IKorvexFacade::GetSpareText), &IKorvexFacade::SetSpareText},
      {kAccountURLProperty, static_cast<Getter>(&IKorvexFacade::GetAccountURL), &IKorvexFacade::SetAccountURL},
      {kAccessTokenProperty, static_cast<Getter>(&IKorvexFacade::GetAccessToken), &IKorvexFacade::SetAccessToken},
      {kRefreshTokenProperty, static_cast<Getter>(&IKorvexFacade::GetRefreshToken), &IKorvexFacade::SetRefreshToken},
      {kClientIDProperty, static_cast<Getter>(&IKorvexFacade::GetClientID), &IKorvexFacade::SetClientID},
      {kClientSecretProperty, static_cast<Getter>(&IKorvexFacade::GetClientSecret), &IKorvexFacade::SetClientSecret},
  }};
  return texts;
}

const KorvexText* FindText(ScriptID property) {
  for (const KorvexText& text : KorvexTexts()) {
    if (text.property == property) return &text;
  }
  return nullptr;
}

}  // namespace

bool IsKorvexTextProperty(ScriptID property) { return FindText(property) != nullptr; }

ErrorCode AccessKorvexText(ScriptID property, IScriptRequestData* request, IScript* target) {
  const KorvexText* text = FindText(property);
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  // An unknown property and an absent facade fail alike, before the request is read.
  if (text == nullptr || !facade) return kFailure;
  if (request->IsPropertyGet()) {
    WideString value;
    (facade.get()->*text->get)(value);
    ScriptData reply;
    reply.SetWideString(value);
    request->AppendReturnData(target, property, reply);
    return kSuccess;
  }
  if (!request->IsPropertyPut()) return kFailure;
  ScriptData data;
  if (const ErrorCode missing = ReadRequestValue(request, property, data)) return missing;
  WideString value;
  if (data.GetWideString(value) != kSuccess) return ReportWrongType(request, property, ScriptData::Kind::kText);
  // The setter's own result is the script's result, and an empty text is passed on like any other.
  return (facade.get()->*text->set)(value);
}

}  // namespace vc_script
