// Reading the service's answer to a download-URL request.
#pragma once

#include <string>

// The text after the first "\"s3_file\":\"" of `answer` up to the next double
// quote: the URL of the original's file. Empty when there is no such key or
// no closing quote. The answer is searched, not parsed as JSON, so an escaped
// quote ends the value.
std::string FileURLOfDownloadAnswer(const std::string& answer);
