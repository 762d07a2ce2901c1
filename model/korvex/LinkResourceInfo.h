// ILinkResourceInfo of the host's link resources: sorts the resource's URI
// into an asset, workflow or web link, cuts the identifiers out of the URI
// and the stamp, builds the Korvex API URLs and keeps the link's resolution
// and access marks.
#pragma once

#include <string>

#include "CPMUnknown.h"
#include "ILinkResourceInfo.h"

class ILinkResource;
class URI;

// Not persistent: rebuilt by ReadFromResource from the resource's URI and
// stamp; the resolution survives in the stamp. No lock: the host calls
// ReadFromResource on the thread that initialises the resource handler (which
// may be a worker thread) and the setters on the main thread, never both at
// once for one resource.
class LinkResourceInfo : public CPMUnknown<ILinkResourceInfo> {
 public:
  explicit LinkResourceInfo(IPMUnknown* boss);

  bool IsHTTPS() const override { return isHTTPS_; }
  bool ReadFromResource() override;
  bool IsHTTP() const override { return isHTTP_; }
  bool IsReadFrom(const URI& uri) const override;
  bool IsKorvexAsset() const override { return isKorvexAsset_; }
  bool IsNotDocumentType() const override { return isNotDocumentType_; }
  bool IsWorkflowFile() const override { return isWorkflowFile_; }
  void SetAuthenticated(bool authenticated) override { authenticated_ = authenticated; }
  bool IsAuthenticated() const override { return authenticated_; }
  void SetAuthorized(bool authorized) override { authorized_ = authorized; }
  bool IsAuthorized() const override { return authorized_; }
  std::string GetURL() const override { return url_; }
  std::string GetRenditionURL() const override;
  std::string GetHighURL() const override { return highURL_; }
  std::string GetNamingURL() const override { return isNotDocumentType_ ? lowURL_ : highURL_; }
  std::string GetStateURL() const override { return stateURL_; }
  std::string GetUserURL() const override { return userURL_; }
  std::string GetLongName() const override { return longName_; }
  std::string GetAssetID() const override { return assetID_; }
  std::string GetJobID() const override { return jobID_; }
  std::string GetVersion() const override { return version_; }
  int32 GetResolution() const override { return resolution_; }
  WideString GetDisplayName(bool plain) const override;
  std::string GetExtension() const override;
  PMString GetFileType() const override;
  PMString GetStoredFileType() const override { return fileType_; }
  void SetLastCheckTime(uint64 time) override;
  uint64 GetLastCheckTime() const override { return lastCheckTime_; }
  bool ResolveFileType(const std::string& url) override;
  void SetLowURL(const std::string& url) override { lowURL_ = url; }
  void SetUserURL(const std::string& url) override;
  void SetResolution(int32 resolution) override { resolution_ = resolution; }
  void SetName(const WideString& name) override { name_ = name; }
  void SetFileType(const PMString& fileType) override { fileType_ = fileType; }
  void ApplyAssetMetadata(const WideString& stamp) override;
  void ApplyWorkflowMetadata(const WideString& stamp) override;

 private:
  void Reset();
  bool ReadFrom(const ILinkResource& resource);
  void ReadWorkflowLink(const WideString& stamp);
  void ReadAssetLink(const WideString& stamp);
  void ReadPathName(const URI& uri);
  // The resolution of an asset link read for the first time: from the
  // stamp's "low"/"high" word, else from the session's link preference.
  static int32 InitialResolution(const WideString& stamp);

  bool isHTTP_ = false;
  bool isKorvexAsset_ = false;
  bool isNotDocumentType_ = false;
  bool isWorkflowFile_ = false;
  bool isHTTPS_ = false;
  bool authenticated_ = true;
  bool authorized_ = true;
  std::string url_;
  std::string highURL_;
  std::string lowURL_;
  std::string stateURL_;
  std::string userURL_;
  std::string longName_;
  std::string assetID_;
  std::string jobID_;
  std::string version_;
  WideString name_;
  std::string extension_;  // lower case, without the dot
  PMString fileType_;
  int32 resolution_ = kResolutionUndecided;
  uint64 lastCheckTime_ = 0;
};
