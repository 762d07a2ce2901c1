// WLocaleSetting: the product and language the session was started with.
#include "WLocaleSetting.h"

#include "session/Session.h"

PMLocaleId WLocaleSetting::GetLocale() {
  host::Session* session = host::Session::Current();
  if (session == nullptr) return PMLocaleId();
  const vchost::SessionOptions& options = session->Options();
  const uint16 product = options.product == vchost::Product::kInCopy ? kInCopyProductID : kInDesignProductID;
  return PMLocaleId(product, options.locale);
}
