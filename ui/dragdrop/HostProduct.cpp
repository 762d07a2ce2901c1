/*
 * Tells the host product by one byte of its locale.
 */
#include "dragdrop/HostProduct.h"

#include "WLocaleSetting.h"

bool HostIsInDesign() {
  // Takes bits 8 to 15: 0x0203 gives 0x02.
  const uint32 product = (WLocaleSetting::GetLocale().GetProductID() >> 8) & 0xFFU;
  return product == 0x02 || product == 0xFF;
}
