// Base of data exchange handlers that only take data in: a handler names
// its flavor and converts; the base prepares the scrap, internalizes, and
// offers nothing to externalize.
#pragma once

#include "CPMUnknown.h"
#include "IDataExchangeHandler.h"

// Main thread only.
class VCHOST_API CDataExchangeHandlerFor : public CPMUnknown<IDataExchangeHandler> {
 public:
  explicit CDataExchangeHandlerFor(IPMUnknown* boss) : CPMUnknown<IDataExchangeHandler>(boss) {}

  // Clears the scrap: the scrap lives on the handler's own boss, so there is
  // nothing else to make.
  ErrorCode CreateScrapStorage() override;
  // None: the handler only takes data in.
  std::vector<PMFlavor> GetExternalizeFlavors() const override { return {}; }
  // Nothing to promise: kSuccess without touching `data`.
  ErrorCode AddExternalizePromises(PMDataObject* data) override;
  // kFailure: no flavor was promised.
  ErrorCode FulfillPromise(PMDataObject* data, PMFlavor flavor) override;
  // kFailure: the handler writes nothing out.
  ErrorCode Externalize(PMDataObject* data, PMFlavor flavor) override;
  // CreateScrapStorage, then ConvertExternalFlavor; kFailure without data.
  ErrorCode Internalize(PMDataObject* data, PMFlavor flavor) override;
};
