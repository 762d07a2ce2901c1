// vchost link-info URL: how the plug-in reads a link address: its kind, the
// identifiers cut from it and the service URLs built for it.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "CommandText.h"
#include "LinksPanel.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

bool IsUTF8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Why `url` cannot be a link address as typed; empty when it can. A URL
// holds neither blanks nor control characters (they must be percent-encoded),
// and its text is UTF-8; altering such an argument silently would show the
// reading of another address.
std::string WhyNotAURL(const std::string& url) {
  if (!IsUTF8(url)) return "the URL is not UTF-8 text";
  for (const char character : url) {
    const unsigned char byte = static_cast<unsigned char>(character);
    if (byte == ' ') return "the URL holds a blank (write it as %20)";
    if (byte < 0x20 || byte == 0x7F) return "the URL holds a control character";
  }
  return {};
}

}  // namespace

int RunLinkInfoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (args.words.size() != 1) {
    ReportError("usage", "link-info takes one argument: the link's URL");
    return 2;
  }
  if (const std::string why = WhyNotAURL(args.words[0]); !why.empty()) {
    ReportError("usage", "link-info " + args.words[0] + ": " + why);
    return 2;
  }
  // The link lives in a scratch document that is never saved.
  UIDRef document = session.NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  const URI uri{WideString(args.words[0])};
  UID resource = manager ? manager->CreateResource(uri) : kInvalidUID;
  // Shown in the scratch document's Links panel, the resource is read as
  // the panel reads what it shows.
  if (resource != kInvalidUID) {
    const vchost::LinksPanel shown(document.GetDataBase());
  }
  InterfacePtr<ILinkResourceInfo> info(document.GetDataBase(), resource, UseDefaultIID());
  if (!info) {
    manager.reset();
    session.CloseDocument(document.GetDataBase());
    ReportError("link-info", "the VarnelConnector plug-in is not loaded");
    return 1;
  }
  if (!info->IsHTTP()) {
    info.reset();
    manager.reset();
    session.CloseDocument(document.GetDataBase());
    ReportError("link-info", args.words[0] + ": not an http or https link");
    return 1;
  }
  nlohmann::json report{{"url", args.words[0]},
                        {"kind", LinkKindText(*info)},
                        {"https", info->IsHTTPS()},
                        {"asset_id", info->GetAssetID()},
                        {"job_id", info->GetJobID()},
                        {"resolution", ResolutionName(info->GetResolution())},
                        {"state_url", info->GetStateURL()},
                        {"high_url", info->GetHighURL()},
                        {"rendition_url", info->GetRenditionURL()},
                        {"user_url", info->GetUserURL()},
                        {"display_name", info->GetDisplayName(true).GetSystemString()},
                        {"extension", info->GetExtension()}};
  info.reset();
  manager.reset();
  session.CloseDocument(document.GetDataBase());
  if (json) {
    PrintJSON(report);
  } else {
    std::printf("%s\n  kind: %s link\n", args.words[0].c_str(), report["kind"].get<std::string>().c_str());
    for (const char* key : {"asset_id", "job_id", "resolution", "state_url", "high_url", "user_url", "display_name"}) {
      const std::string value = report[key].get<std::string>();
      if (!value.empty()) std::printf("  %s: %s\n", key, value.c_str());
    }
  }
  return 0;
}

}  // namespace vchost_app
