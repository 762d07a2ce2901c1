// A file-system path as UTF-8 text.
#pragma once

#include <string>

using IDPath = std::string;
