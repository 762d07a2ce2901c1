// The per-document marker of the asset URI that a drop is placing.
#pragma once

#include "IPMUnknown.h"
#include "URI.h"
#include "VarnelConnectorID.h"

// On every document's root object. Not saved with the document. Main thread
// only: used by the drop command while the host executes it.
class IDropURILinkStatus : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDROPURILINKSTATUS;

  // Stores a copy of `uri` and sets the status flag to true.
  virtual void SetURI(const URI& uri) = 0;
  // Whether the stored URI has a scheme component.
  virtual bool HasURI() const = 0;
  // Stores an empty URI and sets the status flag to true.
  virtual void Reset() = 0;
  virtual URI GetURI() const = 0;
  virtual bool GetStatusFlag() const = 0;
  virtual void SetStatusFlag(bool flag) = 0;
};
