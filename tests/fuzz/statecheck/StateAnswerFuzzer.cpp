// libFuzzer target for the readers of state answers: any bytes a server may
// send as an asset answer, a workflow media list or response headers. The
// input is split at its first NUL: before it the workflow key, after it the
// answer (without a NUL, the key is empty and the whole input is the answer).
// Besides the sanitizers it checks that what is read stands in the stamps
// as it was read: every value that goes into a stamp's metadata comes back
// from the stamp reader unchanged, so no answer can cut or add a member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "korvex/StampReader.h"
#include "links/RedirectTarget.h"
#include "links/ServerTime.h"
#include "links/StateAnswerReader.h"
#include "links/StateStamps.h"
#include "links/WebHeaderReader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The text the stamp holds for a UTF-8 value (invalid bytes are replaced
// when the stamp is made).
std::string AsStored(const std::string& value) { return WideString(value).GetSystemString(); }

void CheckAsset(std::string_view body) {
  const StateAnswerReader::AssetAnswer answer = StateAnswerReader::ReadAssetAnswer(body);
  if (answer.sizeText) Require(IsDecimal(*answer.sizeText));
  Require(answer.extension.find('"') == std::string::npos);
  const std::string lowURL = answer.thumbnailURL.value_or("");
  Require(lowURL.find('"') == std::string::npos);
  const WideString stamp = StateStamps::AssetStamp(true, answer.modificationTime.value_or(IDTime()),
                                                   answer.sizeText.value_or("0"), lowURL, answer.extension);
  const StampReader::AssetMetadata metadata = StampReader::ReadAssetMetadata(stamp);
  Require(metadata.lowURL == AsStored(lowURL));
  Require(metadata.extension == AsStored(answer.extension));
}

void CheckWorkflow(std::string_view body, std::string_view key) {
  const StateAnswerReader::WorkflowAnswer answer = StateAnswerReader::ReadWorkflowAnswer(body, key);
  if (!answer.entryFound) {
    Require(!answer.highURL && !answer.name && !answer.version && !answer.size && !answer.modificationTime);
    return;
  }
  if (!answer.version) return;
  Require(!answer.version->empty() && answer.version->find('"') == std::string::npos);
  const std::string highURL = answer.highURL.value_or("");
  const WideString name = answer.name.value_or(WideString());
  const WideString stamp = StateStamps::WorkflowStamp(*answer.version, name, highURL);
  const StampReader::WorkflowMetadata metadata = StampReader::ReadWorkflowMetadata(stamp);
  Require(metadata.version == AsStored(*answer.version));
  Require(metadata.name == name);
  Require(metadata.highURL == AsStored(highURL));
}

void CheckHeaders(std::string_view headers) {
  const WebHeaderReader::WebHeaders found = WebHeaderReader::ReadWebHeaders(headers);
  if (found.Found()) {
    const std::string stamp = StateStamps::WebStamp(found.modificationTime.value_or(IDTime()), found.size.value_or(0))
                                  .GetSystemString();
    Require(stamp.rfind("http web ", 0) == 0 && stamp.find('"') == std::string::npos);
  }
  if (const std::optional<std::string> location = WebHeaderReader::FindLocation(headers)) {
    Require(!location->empty() && location->find("\r\n") == std::string::npos);
    if (const std::optional<std::string> target = ResolveRedirectTarget("http://web.test/dir/page", *location)) {
      Require(target->rfind("http://", 0) == 0 || target->rfind("https://", 0) == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view::size_type split = input.find('\0');
  const std::string_view key = split == std::string_view::npos ? std::string_view() : input.substr(0, split);
  const std::string_view answer = split == std::string_view::npos ? input : input.substr(split + 1);

  CheckAsset(answer);
  CheckWorkflow(answer, key);
  CheckHeaders(answer);
  ParseServerTime(AssetTimeText(answer));
  ParseServerTime(WorkflowTimeText(answer));
  return 0;
}
