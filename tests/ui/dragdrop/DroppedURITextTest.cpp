// The URI a dragged text or URL stands for: its first line, and only an
// http or https URI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringUtils.h"
#include "dragdrop/DroppedURIText.h"

namespace {

TEST(DroppedURIText, TheFirstLineWhenItIsAnHTTPURI) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    std::string uri;  // when accepted
  };
  const std::vector<Case> cases{
      {"one line", "https://dam.example/v4/media/A1/photo.tif", true, "https://dam.example/v4/media/A1/photo.tif"},
      {"http", "http://host/pic.png", true, "http://host/pic.png"},
      {"the scheme in capitals", "HTTPS://host/pic.png", true, "HTTPS://host/pic.png"},
      {"CR LF, then a second URI", "https://host/a.png\r\nhttps://host/b.png", true, "https://host/a.png"},
      {"LF, then a title", "https://host/a.png\nA picture of a cat", true, "https://host/a.png"},
      {"a lone CR", "https://host/a.png\rmore", true, "https://host/a.png"},
      {"a trailing line break", "https://host/a.png\r\n", true, "https://host/a.png"},
      {"blanks around the line", " \thttps://host/a.png \t\nnext", true, "https://host/a.png"},
      {"words first, the URI on the next line", "a caption\r\nhttps://host/a.png", false, ""},
      {"an empty first line", "\nhttps://host/a.png", false, ""},
      {"empty", "", false, ""},
      {"a tab inside the line", "https://host/a\t.png", false, ""},
      {"a blank inside the line", "https://host/a b.png", false, ""},
      {"another control character", std::string("https://host/a") + '\x01' + ".png", false, ""},
      {"DEL", "https://host/a\x7f.png", false, ""},
      {"a NUL byte", std::string("https://host/a\0.png", 20), false, ""},
      {"ftp", "ftp://host/a.png", false, ""},
      {"a file URI", "file:///etc/passwd", false, ""},
      {"a path", "/tmp/photo.png", false, ""},
      {"no host", "https:///a.png", false, ""},
      {"no authority at all", "https:a.png", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value that no case expects, so that a refused text can be seen to leave the output
    // argument alone.
    URI uri(WideString("https://untouched/"));
    EXPECT_EQ(DroppedURIText(c.text, uri), c.accepted);
    // Compared as text, so the capitals of "HTTPS" have to survive.
    std::string text;
    StringUtils::ConvertWideStringToUTF8(uri.GetURI(), text);
    EXPECT_EQ(text, c.accepted ? c.uri : std::string("https://untouched/"));
  }
}

}  // namespace
