// Base of link-resource handlers: the defaults of ILinkResourceHandler for a
// handler that offers nothing beyond what a subclass overrides (no streams,
// no copying, editing, revealing, sharing, fetching or locking).
#pragma once

#include "CPMUnknown.h"
#include "ILinkResourceHandler.h"

// A subclass supplies at least Init, the URI check, the two names and, when it
// says it can, the local file.
class CLinkResourceHandler : public CPMUnknown<ILinkResourceHandler> {
 public:
  // The handler keeps `boss` without counting it and has no fields of its own, so every default
  // below answers from its arguments or a constant alone.
  explicit CLinkResourceHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}

  // Compares the two URIs as they stand and resolves nothing. A subclass whose scheme can spell
  // one resource in two ways has to override this, or the two spellings count as different
  // resources.
  bool16 AreResourceIdsEquivalent(const URI& first, const URI& second) const override { return first == second; }
  FileTypeInfo GetResourceDataType(const UIDRef&, const URI&) override { return FileTypeInfo(); }
  PMString GetResourceFormatName(const UIDRef&, const URI&) override { return PMString(); }
  // Stamps are compared as plain text with no notion of older or newer, so two empty stamps are
  // equivalent.
  bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const override {
    return first == second ? kTrue : kFalse;
  }
  // The capability queries do not consult each other: a subclass that answers kTrue here still
  // reports kFalse from CanReadWriteResource until it overrides that too.
  bool16 CanReadResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanReadWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanCreateResourceStream(const UIDRef&, const URI&, bool16) const override { return kFalse; }
  // Null goes with the kFalse of CanCreateResourceStream; a subclass that changes that answer must
  // override the matching Create methods as well.
  IPMStream* CreateResourceReadStream(const UIDRef&, const URI&) override { return nullptr; }
  IPMStream* CreateResourceWriteStream(const UIDRef&, const URI&) override { return nullptr; }
  IPMStream* CreateResourceReadWriteStream(const UIDRef&, const URI&) override { return nullptr; }
  bool16 CanCacheResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanEmbedResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanUnembedResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanCopyToFile(const UIDRef&, const URI&) const override { return kFalse; }
  // The IDFile is left untouched, so only the return code tells the caller that there is no copy.
  ErrorCode CopyToFile(const UIDRef&, const URI&, IDFile&) override { return kFailure; }
  bool16 CanEditResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode EditResource(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResource(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInBridge(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResourceInBridge(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInMiniBridge(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResourceInMiniBridge(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInLibrary(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanShareResource(const UIDRef&, const URI&) const override { return kFalse; }
  // The one query here that defaults to kTrue, in line with CanWriteResource answering kFalse;
  // override the two together.
  bool16 IsResourceReadOnly(const UIDRef&, const URI&) const override { return kTrue; }
  ErrorCode ShareResource(const UIDRef&, const URI&) override { return kFailure; }
  // Takes the caller's reference to `callback` and releases it: no fetch runs.
  ErrorCode StartResourceFetch(const UIDRef&, const URI&, IPMUnknown* callback) override {
    // An override that does not call this version takes over the duty to release `callback`, on
    // its failure paths too, or the reference leaks.
    if (callback != nullptr) callback->Release();
    return kFailure;
  }
  bool16 IsResourceFetchRunning(const UIDRef&, const URI&) const override { return kFalse; }
  // Constant, so 0 does not mean that a fetch has just begun; IsResourceFetchRunning tells whether
  // there is one.
  int32 GetResourceFetchProgress(const UIDRef&, const URI&) const override { return 0; }
  bool16 CanEnsureLocalFile(const UIDRef&, const URI&) const override { return kFalse; }
  // Fails without setting the IDFile; a subclass overrides this together with CanEnsureLocalFile.
  ErrorCode EnsureLocalFile(const UIDRef&, const URI&, IDFile&) override { return kFailure; }
  bool16 CanLockResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode LockResource(const UIDRef&, const URI&) override { return kFailure; }
};
