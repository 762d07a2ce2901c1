/*
 * Copies a flavor's stream into a buffer and makes an untranslatable string of it.
 */
#include "dragdrop/FlavorText.h"

#include <vector>

#include "InterfacePtr.h"

PMString ReadFlavorText(PMDataObject* data, PMFlavor flavor) {
  PMString text;
  text.SetTranslatable(kFalse);
  if (data == nullptr) return text;
  const int32 size = data->GetSizeOfFlavorData(flavor);
  InterfacePtr<IPMStream> stream(data->QueryStreamForFlavor(flavor));
  if (size <= 0 || !stream) return text;
  // The extra zero byte ends the C string when the data has no NUL: 5 bytes of data get a buffer
  // of 6.
  std::vector<char> bytes(static_cast<std::size_t>(size) + 1, '\0');
  stream->XferByte(reinterpret_cast<uchar*>(bytes.data()), static_cast<uint32>(size));
  text.SetCString(bytes.data(), 0);
  stream->Seek(0, IPMStream::kSeekFromStart);
  return text;
}
