// Reading the service's answer to a download-URL request.
#pragma once

#include <string>

// The string value after the first "\"s3_file\":\"" of `answer`, decoded as
// the JSON string it is ("https:\/\/store\/A1?x=1\u0026sig=s" is the URL
// "https://store/A1?x=1&sig=s"): the URL of the original's file. Empty when
// there is no such key, no closing quote, the value is not valid JSON string
// text, or it decodes to a double quote or a control character. The answer
// is searched, not parsed as a whole.
std::string FileURLOfDownloadAnswer(const std::string& answer);
