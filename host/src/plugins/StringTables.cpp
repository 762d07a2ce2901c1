/*
 * Keeps one table of texts per locale and answers lookups from the current locale first, then from
 * the default one. FindLocked takes no lock itself: its caller must already hold the mutex, which
 * is not recursive, so locking again there would be undefined behaviour.
 */
#include "plugins/StringTables.h"

StringTables& StringTables::Instance() {
  static StringTables instance;
  return instance;
}

void StringTables::Add(const std::string& locale, const std::string& key, const std::string& text) {
  std::lock_guard lock(mutex_);
  tables_[locale][key] = text;
}

void StringTables::RemoveAll() {
  std::lock_guard lock(mutex_);
  tables_.clear();
}

void StringTables::SetLocale(const std::string& locale) {
  std::lock_guard lock(mutex_);
  locale_ = locale;
}

// Falls back per key, so a partly translated locale still yields default texts for its gaps.
std::optional<std::string> StringTables::Lookup(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto text = FindLocked(locale_, key)) return text;
  return FindLocked(kDefaultLocale, key);
}

std::optional<std::string> StringTables::FindLocked(const std::string& locale, const std::string& key) const {
  const auto table = tables_.find(locale);
  if (table == tables_.end()) return std::nullopt;
  const auto entry = table->second.find(key);
  if (entry == table->second.end()) return std::nullopt;
  return entry->second;
}
