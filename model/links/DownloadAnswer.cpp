/*
 * Turns a URL that cannot be read into an empty string.
 */
#include "links/DownloadAnswer.h"

#include "util/JSONStringText.h"

std::string FileURLOfDownloadAnswer(const std::string& answer) {
  return JSONStringText::PlainValueAfter(answer, "\"s3_file\":\"").value_or(std::string());
}
