/*
 * Answers script reads and writes of the cache and checking settings. AccessCacheProperty gets the
 * session's properties, then sends a get to GetCacheProperty and a set to the setter of that
 * property. The folder and limit setters store the new value first, ask the cache to take it up,
 * and store the old value again if it refuses. The interval touches the properties alone, and the
 * size is read from the cache itself.
 */
#include "scripting/CacheScriptProperties.h"

#include <limits>

#include "IHTTPLinkResourceCache.h"
#include "IScriptRequestData.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace vc_script {
namespace {

constexpr uint32 kMaximumCacheLimit = 100000;  // megabytes, as the properties file allows
constexpr int32 kMinimumInterval = 3;
constexpr int32 kMaximumInterval = 300;

template <class T>
InterfacePtr<T> SessionInterface() {
  // Can be null when the session lacks the interface, so callers test the result before use.
  return InterfacePtr<T>(GetExecutionContextSession(), UseDefaultIID());
}

void Reply(IScriptRequestData* request, IScript* target, ScriptID property, const ScriptData& value) {
  request->AppendReturnData(target, property, value);
}

// The integer of a set into `value`; a missing or wrong value is reported.
ErrorCode ReadInt32(IScriptRequestData* request, ScriptID property, int32& value, ScriptData& data) {
  // The caller owns `data` because a later range error is reported with the value as the script
  // sent it.
  if (const ErrorCode missing = ReadRequestValue(request, property, data)) return missing;
  if (data.GetInt32(value) != kSuccess) return ReportWrongType(request, property, ScriptData::Kind::kInt32);
  return kSuccess;
}

ErrorCode SetCacheDir(IScriptRequestData* request, IVCProperties* properties) {
  ScriptData data;
  if (const ErrorCode missing = ReadRequestValue(request, kCacheDirProperty, data)) return missing;
  IDFile folder;
  if (data.GetFile(folder, request->GetRequestContext()) != kSuccess)
    return ReportWrongType(request, kCacheDirProperty, ScriptData::Kind::kFile);
  // Tested before the property is written, so a missing path or a plain file leaves the settings
  // alone.
  if (!folder.Exists() || !folder.GetAttribute(AFile::kIsFolder)) return ReportError(request, kScriptInvalidParameterError);
  const IDFile previous = properties->GetCacheDir();
  // The folder already in use succeeds here without the cache being asked to switch.
  if (folder.GetPath() == previous.GetPath()) return kSuccess;
  properties->SetCacheDir(folder);
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionInterface<IHTTPLinkResourceCache>();
  // A session without a cache counts as a refusal too, so the new folder does not stay set.
  if (cache && cache->UseConfiguredFolder()) return kSuccess;
  // Refused: the property keeps naming the folder the cache uses, and the
  // cache forgets the problem it found with the refused one.
  properties->SetCacheDir(previous);
  if (cache) cache->UseConfiguredFolder();
  return ReportError(request, kScriptInvalidParameterError);
}

ErrorCode SetCacheLimit(IScriptRequestData* request, IVCProperties* properties) {
  ScriptData data;
  int32 value = 0;
  if (const ErrorCode failure = ReadInt32(request, kCacheLimitProperty, value, data)) return failure;
  // Unsigned, so that a negative limit is out of range too.
  const uint32 megabytes = static_cast<uint32>(value);
  // For example, -1 becomes 4294967295 and is rejected, while 0 and 100000 both pass.
  if (megabytes > kMaximumCacheLimit) return ReportOutOfRange(request, data);
  const uint32 previous = properties->GetCacheLimit();
  // Setting the limit already in force returns before ApplySizeLimit, so it does not make the
  // cache apply that limit again.
  if (megabytes == previous) return kSuccess;
  properties->SetCacheLimit(megabytes);
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionInterface<IHTTPLinkResourceCache>();
  if (cache && cache->ApplySizeLimit()) return kSuccess;
  // Refused: the property and the cache keep the limit they had.
  properties->SetCacheLimit(previous);
  // Runs after the old limit is stored again, so the cache goes back to it. The result is ignored
  // because the script gets an error either way.
  if (cache) cache->ApplySizeLimit();
  return ReportError(request, kScriptInvalidParameterError);
}

ErrorCode SetLinkStatusInterval(IScriptRequestData* request, IVCProperties* properties) {
  ScriptData data;
  int32 value = 0;
  if (const ErrorCode failure = ReadInt32(request, kLinkStatusIntervalProperty, value, data)) return failure;
  // Both ends are allowed: 3 and 300 pass, 2 and 301 are reported. The test is on the signed
  // value, so the cast below never meets a negative number.
  if (value < kMinimumInterval || value > kMaximumInterval) return ReportOutOfRange(request, data);
  properties->SetLinkStatusInterval(static_cast<uint32>(value));
  return kSuccess;
}

// The size in full: a 32-bit integer while it fits, else a real number
// (cutting it to 32 bits would report a 5 GiB cache as 1 GiB).
ScriptData CacheSizeValue(uint64 bytes) {
  ScriptData value;
  // 2147483647 bytes still go out as an integer, 2147483648 as a real number; a double holds whole
  // numbers exactly up to 2^53.
  if (bytes <= static_cast<uint64>(std::numeric_limits<int32>::max())) {
    value.SetInt32(static_cast<int32>(bytes));
  } else {
    value.SetReal(static_cast<double>(bytes));
  }
  return value;
}

ErrorCode GetCacheProperty(ScriptID property, IScriptRequestData* request, IScript* target, IVCProperties* properties) {
  ScriptData value;
  if (property == kCacheDirProperty) value.SetFile(properties->GetCacheDir());
  if (property == kCacheLimitProperty) value.SetInt32(static_cast<int32>(properties->GetCacheLimit()));
  if (property == kLinkStatusIntervalProperty) value.SetInt32(static_cast<int32>(properties->GetLinkStatusInterval()));
  if (property == kCacheSizeProperty) {
    InterfacePtr<IHTTPLinkResourceCache> cache = SessionInterface<IHTTPLinkResourceCache>();
    // Leaves before Reply, so a failed get appends no value to the request.
    if (!cache) return kFailure;
    uint64 folderSize = 0;
    // GetSize needs `folderSize` as an argument, but only its return value is reported.
    value = CacheSizeValue(cache->GetSize(folderSize));
  }
  Reply(request, target, property, value);
  return kSuccess;
}

}  // namespace

bool IsCacheProperty(ScriptID property) {
  // A property added to the get or set branches must be listed here as well, or
  // AccessCacheProperty turns it away before reaching them.
  return property == kCacheDirProperty || property == kCacheLimitProperty || property == kCacheSizeProperty ||
         property == kLinkStatusIntervalProperty;
}

ErrorCode AccessCacheProperty(ScriptID property, IScriptRequestData* request, IScript* target) {
  InterfacePtr<IVCProperties> properties = SessionInterface<IVCProperties>();
  if (!properties || !IsCacheProperty(property)) return kFailure;
  if (request->IsPropertyGet()) return GetCacheProperty(property, request, target, properties);
  if (!request->IsPropertyPut()) return kFailure;
  if (property == kCacheDirProperty) return SetCacheDir(request, properties);
  if (property == kCacheLimitProperty) return SetCacheLimit(request, properties);
  if (property == kLinkStatusIntervalProperty) return SetLinkStatusInterval(request, properties);
  return kFailure;  // the cache size cannot be set
}

}  // namespace vc_script
