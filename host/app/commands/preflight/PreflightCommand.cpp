// vchost preflight DOC [--check]: what stands between the document and
// print, one line per problem and a last line saying whether it is ready.
// Exit status 0 ready, 3 not ready, 1 the preflight itself failed.
#include <cstdio>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "AutomaticLinkUpdates.h"
#include "Commands.h"
#include "GoneCachedFiles.h"
#include "IDataBase.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"
#include "preflight/DocumentLinkFacts.h"
#include "preflight/LinkChecks.h"
#include "preflight/PreflightVerdict.h"

namespace vchost_app {
namespace {

constexpr int kNotReady = 3;

struct PreflightArguments {
  std::string document;
  bool check = false;
};

bool ParsePreflightArguments(const CommandArguments& args, PreflightArguments& parsed) {
  if (args.words.size() != 1) return false;
  parsed.document = args.words[0];
  parsed.check = args.Has("--check");
  return true;
}

nlohmann::json ProblemJSON(const PreflightProblem& problem) {
  return {{"link", problem.link},
          {"resource", problem.resource == kInvalidUID ? nlohmann::json(nullptr) : nlohmann::json(problem.resource)},
          {"name", problem.name},
          {"problem", ProblemKindName(problem.kind)},
          {"text", problem.text}};
}

void PrintVerdict(const std::string& path, bool checked, const PreflightVerdict& verdict, bool json) {
  if (json) {
    nlohmann::json problems = nlohmann::json::array();
    for (const PreflightProblem& problem : verdict.problems) problems.push_back(ProblemJSON(problem));
    PrintJSON({{"document", path}, {"checked", checked}, {"ready", verdict.Ready()}, {"links", verdict.links},
               {"problems", problems}, {"verdict", VerdictLine(verdict)}});
    return;
  }
  for (const PreflightProblem& problem : verdict.problems) std::printf("%s\n", vchost::OneLine(ProblemLine(problem)).c_str());
  std::printf("%s\n", VerdictLine(verdict).c_str());
}

}  // namespace

int RunPreflightCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  PreflightArguments parsed;
  if (!ParsePreflightArguments(args, parsed)) {
    ReportError("usage", "preflight takes the document file and optionally --check");
    return 2;
  }
  const CommandDocument opened(session, "preflight", parsed.document, vchost::DocumentAccess::kChange, false);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  // A preflight tells what stands between the document and print and
  // changes no link: its checks leave automatic links whose resource
  // changed out of date, as a check-only update does.
  std::optional<AutomaticLinkUpdates::Suspension> linksLeftAlone;
  if (parsed.check) linksLeftAlone.emplace();
  const std::set<UID> unchecked = parsed.check ? CheckEveryResource(session, document) : std::set<UID>{};
  linksLeftAlone.reset();
  // Output needs every link's file: one gone from the cache is fetched again
  // (after the checks, which tell the current content), and only a file that
  // cannot be had is a problem.
  FetchGoneCachedFiles(document);
  const PreflightVerdict verdict = JudgeLinks(ReadDocumentLinkFacts(document, unchecked));
  PrintVerdict(parsed.document, parsed.check, verdict, json);
  // What the checks found is kept, as every command that changes a document keeps it.
  if (!opened.Save()) return 1;
  return verdict.Ready() ? 0 : kNotReady;
}

}  // namespace vchost_app
