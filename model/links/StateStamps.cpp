/*
 * Joins values into the stamp texts of asset, workflow and web links. Spacing and key texts must
 * stay exact, since the host compares stamps and the metadata is found by its keys.
 */
#include "links/StateStamps.h"

#include <string>

namespace StateStamps {

namespace {

std::string Ticks(IDTime time) { return std::to_string(time.GetTime()); }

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
