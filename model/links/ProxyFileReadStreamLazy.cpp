#include "links/ProxyFileReadStreamLazy.h"

#include "HostIDs.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

void ProxyFileReadStreamLazy::SetInnerStream(IPMStream* stream) {
  // The stream's own IPMStream, in case the caller handed another interface of it.
  IPMStream* adopted = nullptr;
  if (stream != nullptr) {
    adopted = static_cast<IPMStream*>(stream->QueryInterface(IID_IPMSTREAM));
    stream->Release();
  }
  IPMStream* previous = inner_;
  inner_ = adopted;
  if (previous != nullptr) previous->Release();
}

CREATE_PMINTERFACE(ProxyFileReadStreamLazy, kProxyFileReadStreamLazyImpl);
