// The links report: one self-contained HTML page about a document's links.
#pragma once

#include <string>
#include <vector>

#include "LinkFacts.h"
#include "PreflightVerdict.h"

namespace vchost_app {

struct LinksReportRow {
  LinkFacts facts;
  // The link's picture as a data: URI; empty when there is none, and then
  // `placeholder` says why ("not in the cache", ...).
  std::string picture;
  std::string placeholder;
};

struct LinksReport {
  std::string documentName;  // the document's file name
  std::string documentPath;
  uint64 made = 0;  // IDTime ticks
  std::vector<LinksReportRow> rows;
};

// The page: the preflight verdict of the rows' links at the top, then a
// table with a row per link (picture, name, kind, the Korvex column's text
// and tip, link status, resource state, size, modification time, page, its
// problems) whose columns sort when their heading is clicked, or on opening
// when the address ends in "#sort=KEY" or "#sort=KEY:desc" (KEY: name, kind,
// korvex, status, state, size, modified, page, problems). Rows carry the
// classes "missing", "modified" and "refused" (and one per other problem) so
// that those links stand out. The page needs nothing but itself: styles,
// script and pictures are inline, and its content-security policy forbids
// loading anything else. Every text from the document, the service or the
// string tables is escaped.
std::string LinksReportPage(const LinksReport& report);

// The CSS class of a row with the problem.
const char* ProblemClass(PreflightProblemKind kind);

}  // namespace vchost_app
