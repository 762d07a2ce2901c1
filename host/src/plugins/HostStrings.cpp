/*
 * Holds the host's interface texts in a constant table and copies them into the process-wide
 * string tables, from which the panel's column names and statuses are translated.
 */
#include "plugins/HostStrings.h"

#include <array>

#include "plugins/StringTables.h"

namespace host {
namespace {

struct HostString {
  const char* locale;
  const char* key;
  const char* text;
};

// Each key appears once per locale. With the locale de_DE, "#LinkStatusMissing" gives "Fehlt";
// with a locale that has no table, the lookup falls back to en_US and gives "Missing".
constexpr std::array kHostStrings{
    // The Links panel's own columns and the link statuses its Status column shows.
    HostString{"en_US", "#LinkInfoNameStr", "Name"},
    HostString{"en_US", "#LinkInfoStatusStr", "Status"},
    HostString{"en_US", "#LinkInfoPageStr", "Page"},
    HostString{"en_US", "#LinkInfoSizeStr", "Size"},
    HostString{"en_US", "#LinkStatusOK", "OK"},
    HostString{"en_US", "#LinkStatusMissing", "Missing"},
    HostString{"en_US", "#LinkStatusModified", "Modified"},
    HostString{"en_US", "#LinkStatusServerError", "Server error"},
    HostString{"en_US", "#LinkStatusInaccessible", "Inaccessible"},
    HostString{"en_US", "#LinkStatusNoHandler", "No handler"},
    HostString{"de_DE", "#LinkInfoNameStr", "Name"},
    HostString{"de_DE", "#LinkInfoStatusStr", "Status"},
    HostString{"de_DE", "#LinkInfoPageStr", "Seite"},
    HostString{"de_DE", "#LinkInfoSizeStr", "Größe"},
    HostString{"de_DE", "#LinkStatusOK", "OK"},
    HostString{"de_DE", "#LinkStatusMissing", "Fehlt"},
    HostString{"de_DE", "#LinkStatusModified", "Geändert"},
    HostString{"de_DE", "#LinkStatusServerError", "Serverfehler"},
    HostString{"de_DE", "#LinkStatusInaccessible", "Kein Zugriff"},
    HostString{"de_DE", "#LinkStatusNoHandler", "Kein Handler"},
};

}  // namespace

// Calling this again is harmless, since Add replaces the text of an existing key. After RemoveAll
// it must run again, or the keys have no text.
void AddHostStrings() {
  for (const HostString& entry : kHostStrings) StringTables::Instance().Add(entry.locale, entry.key, entry.text);
}

}  // namespace host
