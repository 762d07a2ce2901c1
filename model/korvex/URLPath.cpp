/*
 * Cuts file names and extensions out of path text at the last separator, with the URL variant
 * chaining the helpers after URI has isolated the path.
 */
#include "korvex/URLPath.h"

#include "StringUtils.h"
#include "URI.h"

namespace URLPath {
namespace {

constexpr std::size_t kNotFound = std::u16string::npos;

}  // namespace

WideString LastSegment(const WideString& path) {
  const std::u16string& text = path.u16();
  std::size_t slash = text.rfind(u'/');
  if (slash == kNotFound) return path;
  return WideString(text.substr(slash + 1));
}

WideString Extension(const WideString& fileName) {
  const std::u16string& text = fileName.u16();
  std::size_t dot = text.rfind(u'.');
  if (dot == kNotFound) return WideString();
  return WideString(text.substr(dot + 1));
}

std::string LowerCaseExtensionOfURL(const std::string& urlText) {
  URI uri;
  uri.SetURI(urlText);
  // The segment is cut first so that a dot in a folder name does not count: "/v1.2/readme" yields
  // an empty extension, not "2/readme".
  WideString extension = Extension(LastSegment(uri.GetComponent(URI::kPath)));
  extension.ToLower();
  std::string out;
  StringUtils::ConvertWideStringToUTF8(extension, out);
  return out;
}

WideString WithExtension(const WideString& fileName, const WideString& extension) {
  if (extension.empty()) return fileName;
  const std::u16string& text = fileName.u16();
  // Only the last dot counts: "a.tar.gz" with "zip" becomes "a.tar.zip".
  std::size_t dot = text.rfind(u'.');
  std::u16string stem = dot == kNotFound ? text : text.substr(0, dot);
  return WideString(stem + u"." + extension.u16());
}

}  // namespace URLPath
