// The process-wide string tables that PMString::Translate reads.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "PMTypes.h"

// Translations of string keys, one table per locale ("en_US", "de_DE", ...).
// The resource loader adds the plug-ins' tables; Translate looks keys up.
// Thread-safe: every operation takes the one internal lock.
class VCHOST_API StringTables {
 public:
  static constexpr const char* kDefaultLocale = "en_US";

  static StringTables& Instance();

  // Adds or replaces the text of `key` in the table of `locale`.
  void Add(const std::string& locale, const std::string& key, const std::string& text);
  // Empties every table; the locale stays as it is.
  void RemoveAll();
  void SetLocale(const std::string& locale);
  // The text of `key` in the current locale's table, else in the en_US table,
  // else none.
  std::optional<std::string> Lookup(const std::string& key) const;

 private:
  StringTables() = default;

  using Table = std::unordered_map<std::string, std::string>;

  std::optional<std::string> FindLocked(const std::string& locale, const std::string& key) const;

  mutable std::mutex mutex_;
  std::map<std::string, Table> tables_;
  std::string locale_ = kDefaultLocale;
};
