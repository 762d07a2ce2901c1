// vchost report DOC --html FILE: the links report, one self-contained HTML
// page about the document's links, written from what the document and the
// asset cache hold (nothing is fetched).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "GoneCachedFiles.h"
#include "FileUtils.h"
#include "IDTime.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"
#include "preflight/DocumentLinkFacts.h"
#include "preflight/LinksReportPage.h"
#include "preflight/PictureData.h"

namespace vchost_app {
namespace {

// Pictures above this size are not embedded: a page carrying every original
// of a document would be too heavy to open. Renditions are far smaller.
constexpr std::uintmax_t kLargestPicture = 2 * 1024 * 1024;

struct ReportArguments {
  std::string document;
  std::string html;
};

bool ParseReportArguments(const CommandArguments& args, ReportArguments& parsed) {
  if (args.words.size() != 1) return false;
  parsed.document = args.words[0];
  parsed.html = args.Value("--html").value_or(std::string());
  return !parsed.html.empty();
}

// The first of the link's files that is a picture a browser shows, as a
// data: URI; otherwise a placeholder saying why there is none.
LinksReportRow RowOf(LinkFacts facts) {
  LinksReportRow row;
  bool tooLarge = false;
  for (const std::string& path : facts.pictureFiles) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) continue;
    if (size > kLargestPicture) {
      tooLarge = true;
      continue;
    }
    std::string bytes;
    if (!FileUtils::ReadFile(IDFile(path), bytes)) continue;
    const std::string type = PictureMediaType(bytes);
    if (type.empty()) continue;
    row.picture = DataURI(type, bytes);
    break;
  }
  if (row.picture.empty()) {
    if (tooLarge) {
      row.placeholder = "too large to preview";
    } else if (!facts.pictureFiles.empty()) {
      row.placeholder = "no preview of this format";
    } else if (facts.kind == LinkKind::kNone || facts.kind == LinkKind::kOther) {
      row.placeholder = "no preview";
    } else {
      row.placeholder = "not in the cache";
    }
  }
  row.facts = std::move(facts);
  return row;
}

// The same file however the two paths are written (the report may not exist yet).
bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  const std::filesystem::path a = std::filesystem::weakly_canonical(first, error);
  if (error) return false;
  const std::filesystem::path b = std::filesystem::weakly_canonical(second, error);
  return !error && a == b;
}

std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

}  // namespace

int RunReportCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  ReportArguments parsed;
  if (!ParseReportArguments(args, parsed)) {
    ReportError("usage", "report takes the document file and --html FILE");
    return 2;
  }
  if (SameFile(parsed.document, parsed.html)) {
    ReportError("usage", "report --html " + parsed.html + ": that is the document itself");
    return 2;
  }
  const CommandDocument opened(session, "report", parsed.document, vchost::DocumentAccess::kRead, false);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  FetchGoneCachedFiles(document);  // the pictures shown are the links' files
  LinksReport report;
  report.documentName = FileName(parsed.document);
  report.documentPath = parsed.document;
  report.made = IDTime::CurrentTime().GetTime();
  std::size_t pictures = 0;
  for (LinkFacts& facts : ReadDocumentLinkFacts(document)) {
    report.rows.push_back(RowOf(std::move(facts)));
    if (!report.rows.back().picture.empty()) ++pictures;
  }
  const std::string page = LinksReportPage(report);
  errno = 0;
  if (FileUtils::WriteFileAtomically(IDFile(parsed.html), page) != kSuccess) {
    std::string why = errno != 0 ? std::strerror(errno) : "";
    // A device, a FIFO or a folder is never replaced by the page.
    struct stat target {};
    if (::stat(parsed.html.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) why = "not a regular file";
    ReportError("report", parsed.html + ": not written" + (why.empty() ? std::string() : ": " + why));
    return 1;
  }
  std::vector<LinkFacts> links;
  for (const LinksReportRow& row : report.rows) links.push_back(row.facts);
  const PreflightVerdict verdict = JudgeLinks(links);
  if (json) {
    PrintJSON({{"document", parsed.document}, {"report", parsed.html}, {"links", report.rows.size()},
               {"pictures", pictures}, {"ready", verdict.Ready()}, {"verdict", VerdictLine(verdict)}});
  } else {
    std::printf("Wrote the links report of %s to %s: %zu link(s), %zu with a picture.\n%s\n",
                vchost::OneLine(parsed.document).c_str(), vchost::OneLine(parsed.html).c_str(), report.rows.size(),
                pictures, VerdictLine(verdict).c_str());
  }
  return 0;
}

}  // namespace vchost_app
