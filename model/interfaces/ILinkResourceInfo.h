// What an http or https link resource points to at the Korvex service, and
// which URLs serve it. Added to the host's link-resource bosses.
#pragma once

#include <string>

#include "IPMUnknown.h"
#include "PMString.h"
#include "VarnelConnectorID.h"
#include "WideString.h"

class URI;

// Not persistent: rebuilt from the resource's URI and stamp by
// ReadFromResource. No lock: ReadFromResource may run on the thread that
// initialises the resource handler, the setters on the main thread.
class ILinkResourceInfo : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEINFO;

  // Resolutions.
  enum : int32 { kResolutionUndecided = 0, kResolutionLow = 1, kResolutionHigh = 2 };

  virtual bool IsHTTPS() const = 0;
  // Re-derives every field from the resource's URI and stamp; false when the
  // resource has no ILinkResource or its scheme is not http or https.
  virtual bool ReadFromResource() = 0;
  virtual bool IsHTTP() const = 0;
  // True when ReadFromResource last read an http or https resource at `uri`:
  // what it holds needs no new reading until the resource is relinked.
  virtual bool IsReadFrom(const URI& uri) const = 0;
  virtual bool IsKorvexAsset() const = 0;
  virtual bool IsNotDocumentType() const = 0;
  virtual bool IsWorkflowFile() const = 0;
  virtual void SetAuthenticated(bool authenticated) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SetAuthorized(bool authorized) = 0;
  virtual bool IsAuthorized() const = 0;
  virtual std::string GetURL() const = 0;
  // The URL of the resolution in force.
  virtual std::string GetRenditionURL() const = 0;
  virtual std::string GetHighURL() const = 0;
  virtual std::string GetNamingURL() const = 0;
  virtual std::string GetStateURL() const = 0;
  virtual std::string GetUserURL() const = 0;
  virtual std::string GetLongName() const = 0;
  virtual std::string GetAssetID() const = 0;
  virtual std::string GetJobID() const = 0;
  virtual std::string GetVersion() const = 0;
  virtual int32 GetResolution() const = 0;
  virtual WideString GetDisplayName(bool plain) const = 0;
  virtual std::string GetExtension() const = 0;
  virtual PMString GetFileType() const = 0;
  virtual PMString GetStoredFileType() const = 0;
  // Keeps the later of the stored time and `time` (IDTime ticks).
  virtual void SetLastCheckTime(uint64 time) = 0;
  virtual uint64 GetLastCheckTime() const = 0;
  // Asks the service for the file type of `url` (blocking); true when it is a document type.
  virtual bool ResolveFileType(const std::string& url) = 0;
  virtual void SetLowURL(const std::string& url) = 0;
  virtual void SetUserURL(const std::string& url) = 0;
  virtual void SetResolution(int32 resolution) = 0;
  virtual void SetName(const WideString& name) = 0;
  virtual void SetFileType(const PMString& fileType) = 0;
  virtual void ApplyAssetMetadata(const WideString& stamp) = 0;
  virtual void ApplyWorkflowMetadata(const WideString& stamp) = 0;
};
