#include "links/StateStamps.h"

#include <string>

namespace StateStamps {

namespace {

std::string Ticks(IDTime time) { return std::to_string(time.GetTime()); }

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char character : text) {
    if (character < '0' || character > '9') return false;
  }
  return true;
}

}  // namespace

WideString AssetStamp(bool highResolution, IDTime modificationTime, std::string_view sizeText,
                      std::string_view lowURL, std::string_view extension) {
  std::string text = "http korvex ";
  text += highResolution ? "high" : "low";
  text += ' ';
  text += Ticks(modificationTime);
  text += ' ';
  text += sizeText;
  text += " {\"Data\":{\"LowURL\":\"";
  text += lowURL;
  text += "\",\"HighExt\":\"";
  text += extension;
  text += "\"}}";
  return WideString(text);
}

std::optional<std::string> AssetStampSizeText(const WideString& stamp) {
  const std::string text = stamp.GetSystemString();
  std::string_view rest(text);
  for (const std::string_view prefix : {std::string_view("http korvex high "), std::string_view("http korvex low ")}) {
    if (rest.substr(0, prefix.size()) == prefix) {
      rest.remove_prefix(prefix.size());
      const std::size_t ticksEnd = rest.find(' ');
      if (ticksEnd == std::string_view::npos || !IsDigits(rest.substr(0, ticksEnd))) return std::nullopt;
      rest.remove_prefix(ticksEnd + 1);
      const std::string_view size = rest.substr(0, rest.find(' '));
      if (!IsDigits(size) || size.size() > 20) return std::nullopt;
      return std::string(size);
    }
  }
  return std::nullopt;
}

WideString WorkflowStamp(std::string_view version, const WideString& name, std::string_view highURL) {
  std::string head = "http korvex wf ";
  head += version;
  head += " {\"Data\":{\"Version\":\"";
  head += version;
  head += "\",\"Name\":\"";
  std::string tail = "\",\"HighURL\":\"";
  tail += highURL;
  tail += "\"}}";
  // The name is wide text, so the narrow parts around it are built first and joined to it here.
  WideString stamp(head);
  stamp.Append(name);
  stamp.Append(tail);
  return stamp;
}

// With time 500 and size 20 this gives "http web 500 20".
WideString WebStamp(IDTime modificationTime, uint64 size) {
  return WideString("http web " + Ticks(modificationTime) + " " + std::to_string(size));
}

}  // namespace StateStamps
