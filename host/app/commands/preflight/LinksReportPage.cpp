/*
 * Builds the links report as one HTML string, appended from front to back. LinksReportPage judges
 * the links of all rows for the verdict at the top, then writes the headings from kColumns and a
 * table row per link through Row, which calls the same ProblemsOfLink that JudgeLinks uses, so
 * verdict and rows agree. The embedded script sorts by what the cells carry: a data-value
 * attribute where there is one, the cell's text otherwise. Heading order, cell order and the
 * script's hash in the page's policy have to stay in step.
 */
#include "LinksReportPage.h"

#include <sodium.h>

#include "HTMLText.h"
#include "CommandText.h"
#include "ReportText.h"

namespace vchost_app {
namespace {

// One heading of the table. Heading writes these strings into the HTML unescaped, so they must
// stay plain literals.
struct Column {
  const char* key;    // for "#sort=KEY"; empty: not sortable
  const char* title;
  const char* type;   // "text" or "number"
};

// The order must match the order in which Row appends its cells, because the script finds a
// heading's index and reads the row's cell at that index: "size" is heading 6, counting from 0,
// and so is its cell. A key has to be lowercase letters, as the script's pattern for the address
// accepts nothing else.
constexpr Column kColumns[] = {
    {"", "Preview", ""},
    {"name", "Name", "text"},
    {"kind", "Kind", "text"},
    {"korvex", "Korvex", "number"},
    {"status", "Link status", "text"},
    {"state", "Resource state", "text"},
    {"size", "Size", "number"},
    {"modified", "Modified", "number"},
    {"page", "Page", "number"},
    {"problems", "Problems", "number"},
};

// The row colours depend on the class names ProblemClass gives. The row backgrounds have equal
// weight in CSS, so the later rule wins: a row both modified and refused takes the colour of
// refused. The raw string leaves the backslash in the arrow escapes for CSS to read.
constexpr const char* kStyle = R"css(
body { font: 14px/1.4 system-ui, sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; margin: 0 0 .4em; }
.verdict { padding: .6em .9em; border-radius: 4px; font-weight: 600; }
.verdict.ready { background: #e3f4e1; color: #1f5e1a; }
.verdict.not-ready { background: #fbe4e2; color: #8a1c12; }
.made { color: #666; font-size: .9em; }
ul.problems { margin: .4em 0 1em; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid #ddd; padding: .35em .5em; text-align: left; vertical-align: top; }
th[data-type] { cursor: pointer; user-select: none; }
th[aria-sort="ascending"]::after { content: " \25B2"; }
th[aria-sort="descending"]::after { content: " \25BC"; }
td.number { text-align: right; white-space: nowrap; }
.picture { width: 96px; height: 64px; object-fit: contain; display: block; background: #fafafa; }
.placeholder { display: flex; align-items: center; justify-content: center; width: 96px; height: 64px;
  background: repeating-linear-gradient(45deg, #eee, #eee 6px, #f7f7f7 6px, #f7f7f7 12px);
  color: #777; font-size: .8em; text-align: center; }
.address, .tip, .nested { color: #666; font-size: .85em; word-break: break-all; }
tr.missing { background: #fde2e0; }
tr.missing td.status, tr.missing td.state { color: #a01b0e; font-weight: 600; }
tr.modified { background: #fff1d6; }
tr.modified td.status { color: #8a5300; font-weight: 600; }
tr.refused { background: #efe3f7; }
tr.refused td.state { color: #5d1d86; font-weight: 600; }
tr.low-resolution td.korvex { color: #8a5300; font-weight: 600; }
td.problems ul { margin: 0; padding-left: 1.1em; }
#script-status { color: #666; font-size: .85em; }
)css";

// Sorting by a column, on a click or from the address's "#sort=KEY[:desc]",
// and a note in #script-status of what ran (tests read it from the page).
// It moves rows and sets attributes only: no text of the page is parsed as HTML.
constexpr const char* kScript = R"js(
(function () {
  'use strict';
  var table = document.getElementById('links');
  var status = document.getElementById('script-status');
  var body = table.tBodies[0];
  var headings = table.tHead.rows[0].cells;
  function columnOf(key) {
    for (var index = 0; index < headings.length; ++index) {
      if (headings[index].getAttribute('data-key') === key && headings[index].hasAttribute('data-type')) return index;
    }
    return -1;
  }
  function valueOf(row, index, numeric) {
    var cell = row.cells[index];
    var text = cell.hasAttribute('data-value') ? cell.getAttribute('data-value') : cell.textContent;
    return numeric ? Number(text) : text.toLowerCase();
  }
  function sortBy(key, descending) {
    var index = columnOf(key);
    if (index < 0) return false;
    var numeric = headings[index].getAttribute('data-type') === 'number';
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (first, second) {
      var a = valueOf(first, index, numeric);
      var b = valueOf(second, index, numeric);
      var order = a < b ? -1 : a > b ? 1 : 0;
      return descending ? -order : order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
    for (var other = 0; other < headings.length; ++other) headings[other].removeAttribute('aria-sort');
    headings[index].setAttribute('aria-sort', descending ? 'descending' : 'ascending');
    status.setAttribute('data-sorted', key + (descending ? ':desc' : ':asc'));
    return true;
  }
  Array.prototype.forEach.call(headings, function (heading) {
    if (!heading.hasAttribute('data-type')) return;
    heading.addEventListener('click', function () {
      sortBy(heading.getAttribute('data-key'), heading.getAttribute('aria-sort') === 'ascending');
    });
  });
  var asked = /^#sort=([a-z]+)(:desc)?$/.exec(window.location.hash);
  if (asked) sortBy(asked[1], asked[2] === ':desc');
  status.setAttribute('data-state', 'ready');
  status.textContent = 'Click a column heading to sort by it; click it again to reverse the order.';
  window.addEventListener('load', function () {
    var pictures = table.querySelectorAll('img.picture');
    var shown = 0;
    Array.prototype.forEach.call(pictures, function (picture) {
      if (picture.complete && picture.naturalWidth > 0) ++shown;
    });
    status.setAttribute('data-pictures', String(pictures.length));
    status.setAttribute('data-pictures-shown', String(shown));
  });
})();
)js";

// `content` goes in as finished HTML, so callers escape outside text first, while `value` is
// escaped here. `cssClass` may hold several classes, as in "size number".
std::string Cell(const char* cssClass, const std::string& value, const std::string& content) {
  std::string cell("<td class=\"");
  cell.append(cssClass).append("\"");
  // Without the attribute the script compares the cell's text. A number column needs a value
  // whenever its text is not a bare number, since a dash would turn into NaN and spoil the order.
  if (!value.empty()) cell.append(" data-value=\"").append(EscapeHTML(value)).append("\"");
  cell.append(">").append(content).append("</td>");
  return cell;
}

// Passes no sort value, because the Preview heading has no key and cannot be sorted by.
std::string PictureCell(const LinksReportRow& row) {
  std::string content;
  if (!row.picture.empty()) {
    // A data: URI is base64 of bytes: nothing in it needs escaping, and
    // escaping it would not change it.
    content.append("<img class=\"picture\" alt=\"\" src=\"").append(EscapeHTML(row.picture)).append("\">");
  } else {
    content.append("<div class=\"placeholder\">").append(EscapeHTML(row.placeholder)).append("</div>");
  }
  return Cell("preview", "", content);
}

std::string NameCell(const LinkFacts& facts) {
  std::string content(EscapeHTML(facts.name.empty() ? std::string("(no resource)") : facts.name));
  if (!facts.uri.empty()) content.append("<div class=\"address\">").append(EscapeHTML(facts.uri)).append("</div>");
  if (facts.parentLink != kInvalidUID)
    content.append("<div class=\"nested\">nested in link ").append(std::to_string(facts.parentLink)).append("</div>");
  // The sort value is the bare name, so the address and the nesting note under it do not affect
  // the order. With an empty name there is no attribute, and the cell's whole text is compared
  // instead.
  return Cell("name", facts.name, content);
}

// Writes its own td instead of using Cell, because it needs attributes that Cell does not offer:
// the status under a name of its own and the tip as a title.
std::string KorvexCellHTML(const LinkFacts& facts) {
  // The value 0 keeps the column numeric for the script; the missing data-korvex-status tells this
  // cell from one whose status really is 0.
  if (!facts.korvex.present) return Cell("korvex", "0", "&mdash;");
  std::string content(EscapeHTML(facts.korvex.text));
  if (!facts.korvex.tip.empty()) content.append("<div class=\"tip\">").append(EscapeHTML(facts.korvex.tip)).append("</div>");
  std::string cell("<td class=\"korvex\" data-value=\"");
  // The last attribute is left open here. With a tip, the next append closes it and opens title;
  // the append after that closes whichever is open, so status 2 without a tip ends in
  // data-korvex-status="2">.
  cell.append(std::to_string(facts.korvex.status)).append("\" data-korvex-status=\"").append(std::to_string(facts.korvex.status));
  if (!facts.korvex.tip.empty()) cell.append("\" title=\"").append(EscapeHTML(facts.korvex.tip));
  cell.append("\">").append(content).append("</td>");
  return cell;
}

std::string ProblemsCell(const std::vector<PreflightProblem>& problems) {
  std::string content;
  if (!problems.empty()) {
    content.append("<ul>");
    for (const PreflightProblem& problem : problems) content.append("<li>").append(EscapeHTML(problem.text)).append("</li>");
    content.append("</ul>");
  }
  // The count is written even when it is zero, so that a link without problems has a 0 to sort by
  // although its cell is empty.
  return Cell("problems", std::to_string(problems.size()), content);
}

std::string RowClasses(const std::vector<PreflightProblem>& problems) {
  std::string classes("link");
  for (const PreflightProblem& problem : problems) {
    const std::string name = ProblemClass(problem.kind);
    // Adds a class once, however many problems share it. The search includes the leading space,
    // which each added class has because "link" comes first, so a match begins at the start of a
    // class name.
    if (classes.find(" " + name) == std::string::npos) classes.append(" ").append(name);
  }
  return classes;
}

// Cells must be appended in the order of kColumns.
std::string Row(const LinksReportRow& row) {
  const LinkFacts& facts = row.facts;
  const std::vector<PreflightProblem> problems = ProblemsOfLink(facts);
  // A link without a resource carries state -1, so it is named here and not looked up.
  const std::string state = facts.resource == kInvalidUID ? "none" : ResourceStateName(facts.resourceState);
  std::string html("<tr class=\"");
  html.append(RowClasses(problems)).append("\" data-link=\"").append(std::to_string(facts.link)).append("\">");
  html.append(PictureCell(row));
  html.append(NameCell(facts));
  html.append(Cell("kind", "", LinkKindName(facts.kind)));
  html.append(KorvexCellHTML(facts));
  html.append(Cell("status", "", EscapeHTML(LinkStatusName(facts.linkStatus))));
  html.append(Cell("state", "", EscapeHTML(state)));
  // Sorting uses the plain byte count, not the formatted text, which would not compare as a
  // number.
  html.append(Cell("size number", std::to_string(facts.size), EscapeHTML(SizeText(facts.size))));
  html.append(Cell("modified", std::to_string(facts.modificationTime), EscapeHTML(TimeText(facts.modificationTime))));
  // Page 0 means the link is on no page: it shows as a dash but still sorts as 0, before page 1.
  html.append(Cell("page number", std::to_string(facts.page), facts.page > 0 ? std::to_string(facts.page) : "&mdash;"));
  html.append(ProblemsCell(problems));
  html.append("</tr>\n");
  return html;
}

std::string Heading(const Column& column) {
  std::string html("<th");
  // An empty key leaves out data-type as well, and the script attaches its click handler only to
  // headings that have it.
  if (*column.key != '\0') html.append(" data-key=\"").append(column.key).append("\" data-type=\"").append(column.type).append("\"");
  html.append(">").append(column.title).append("</th>");
  return html;
}

std::string VerdictSection(const PreflightVerdict& verdict) {
  std::string html("<p id=\"verdict\" class=\"verdict ");
  html.append(verdict.Ready() ? "ready" : "not-ready").append("\">").append(EscapeHTML(VerdictLine(verdict))).append("</p>\n");
  // With no problems the verdict line stands alone, without an empty list after it.
  if (verdict.problems.empty()) return html;
  html.append("<ul class=\"problems\">\n");
  // ProblemLine names the link, which is needed here because the list runs across all links;
  // ProblemsCell prints the bare text, as its row already shows the link.
  for (const PreflightProblem& problem : verdict.problems)
    html.append("<li>").append(EscapeHTML(ProblemLine(problem))).append("</li>\n");
  html.append("</ul>\n");
  return html;
}

}  // namespace

// Must give the names used by the rules in kStyle; RowClasses puts the result on the row.
const char* ProblemClass(PreflightProblemKind kind) {
  // The link status the Links panel shows as "modified".
  if (kind == PreflightProblemKind::kOutOfDate) return "modified";
  return ProblemKindName(kind);
}

namespace {

// The content-security-policy source that allows exactly `script`, the text
// of an inline script element: 'sha256-BASE64' of its bytes.
std::string ScriptHashSource(const std::string& script) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(script.data()), script.size());
  // The length includes the terminating NUL: 32 digest bytes give 44 base64 characters, so the
  // buffer holds 45. The padded standard alphabet is the form browsers compare with.
  char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(text) + "'";
}

}  // namespace

std::string LinksReportPage(const LinksReport& report) {
  // JudgeLinks takes bare facts, so they are copied out of the rows; the pictures, which may be
  // large, are not.
  std::vector<LinkFacts> links;
  for (const LinksReportRow& row : report.rows) links.push_back(row.facts);
  const PreflightVerdict verdict = JudgeLinks(links);
  // Escaped once for both the title and the heading below; escaping it again there would show
  // entities such as &amp; to the reader.
  const std::string name = EscapeHTML(report.documentName);

  std::string html;
  html.append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  // Nothing may be fetched: pictures are data: URIs, style and script inline.
  // Only the page's own script runs, allowed by its hash: text that got into
  // the page some other way never runs as a script.
  html.append("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
              "style-src 'unsafe-inline'; script-src ")
      .append(ScriptHashSource(kScript))
      .append("\">\n");
  html.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  html.append("<title>Links of ").append(name).append("</title>\n");
  html.append("<style>").append(kStyle).append("</style>\n</head>\n<body>\n");
  html.append("<h1>Links of ").append(name).append("</h1>\n");
  html.append(VerdictSection(verdict));
  html.append("<p class=\"made\">Made ").append(EscapeHTML(TimeText(report.made))).append(" from ");
  html.append(EscapeHTML(report.documentPath)).append(", ").append(std::to_string(report.rows.size())).append(" link(s).</p>\n");
  html.append("<table id=\"links\">\n<thead><tr>");
  for (const Column& column : kColumns) html.append(Heading(column));
  html.append("</tr></thead>\n<tbody>\n");
  for (const LinksReportRow& row : report.rows) html.append(Row(row));
  html.append("</tbody>\n</table>\n");
  // The script replaces this text and state when it runs, so "not run" remains if JavaScript is
  // off or the policy blocks the script.
  html.append("<p id=\"script-status\" data-state=\"not run\">Sorting the table needs JavaScript.</p>\n");
  // The script looks up the table and the status paragraph as soon as it runs, so it has to follow
  // both. Its text must be byte for byte what was hashed, including the line breaks at both ends;
  // even an added space would make the browser refuse it.
  html.append("<script>").append(kScript).append("</script>\n</body>\n</html>\n");
  return html;
}

}  // namespace vchost_app
