// The host's locale setting: which product is running (InDesign or InCopy)
// and the language of its user interface.
#pragma once

#include <string>

#include "PMTypes.h"

// Product IDs as the locale setting carries them. The high byte names the
// product: 0x02 InDesign, 0x04 InCopy, 0xFF any product.
inline constexpr uint16 kInDesignProductID = 0x0201;
inline constexpr uint16 kInCopyProductID = 0x0401;
inline constexpr uint16 kAnyProductID = 0xFFFF;

// One locale: the product and the user-interface language ("en_US", "de_DE").
class VCHOST_API PMLocaleId {
 public:
  PMLocaleId() = default;
  PMLocaleId(uint16 productID, std::string userInterfaceLanguage)
      : productID_(productID), language_(std::move(userInterfaceLanguage)) {}

  uint16 GetProductID() const { return productID_; }
  const std::string& GetUserInterfaceLanguage() const { return language_; }

 private:
  uint16 productID_ = kAnyProductID;
  std::string language_ = "en_US";
};

class VCHOST_API WLocaleSetting {
 public:
  // The running session's locale; outside a session any product in en_US.
  // Any thread: the setting is fixed when the session starts.
  static PMLocaleId GetLocale();
};
