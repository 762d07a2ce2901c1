/*
 * Defaults for a handler that takes data in but gives none out; subclasses supply Clear and the
 * conversion.
 */
#include "CDataExchangeHandlerFor.h"

ErrorCode CDataExchangeHandlerFor::CreateScrapStorage() {
  Clear();
  return kSuccess;
}

ErrorCode CDataExchangeHandlerFor::AddExternalizePromises(PMDataObject*) { return kSuccess; }

ErrorCode CDataExchangeHandlerFor::FulfillPromise(PMDataObject*, PMFlavor) { return kFailure; }

ErrorCode CDataExchangeHandlerFor::Externalize(PMDataObject*, PMFlavor) { return kFailure; }

// The scrap is cleared before the conversion, so its old contents are lost even when that fails.
ErrorCode CDataExchangeHandlerFor::Internalize(PMDataObject* data, PMFlavor flavor) {
  if (data == nullptr) return kFailure;
  if (CreateScrapStorage() != kSuccess) return kFailure;
  return ConvertExternalFlavor(data, flavor);
}
