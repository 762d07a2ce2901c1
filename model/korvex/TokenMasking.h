// Keeping the token refresh's secrets out of its log record. Pure
// functions: any thread. The mask is the one every log uses (kLogMask).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// `body`, an application/x-www-form-urlencoded text, with the value of every
// field named in `names` replaced by the mask (a field is "name=value",
// fields are separated by "&"). Other fields stay as they are.
std::string MaskFormFields(std::string_view body, std::initializer_list<std::string_view> names);

// `text` with the value of every string member named in `names` replaced by
// the mask. Unlike the answer reader it accepts blanks around the colon and
// skips escaped quotes, so no spelling of a token member reaches a log.
std::string MaskStringMembers(std::string_view text, std::initializer_list<std::string_view> names);
