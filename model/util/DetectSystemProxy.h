// The proxy configured in the system settings, per URL scheme.
#pragma once

#include <string>

#include "PMTypes.h"

// The proxy text for `schemeWord` ("http" or "https") in a named-proxy list
// such as "http=H:8080;https=H:8443", and its port. The entry is found by the
// first occurrence of the word: followed by "=", the entry runs from after
// the "=" to the next ";", tab or blank and gets the word and "://" put in
// front unless it begins with the word; followed by ":", the entry runs from
// the word itself to the next separator; anything else finds nothing. The
// host is the entry before its last ":" (the whole entry when "/" follows
// that ":"); the port is the run of digits after the last ":", 0 when there
// is none or it does not fit a signed 32-bit number.
// True (with `host` non-empty) when a proxy was found; otherwise `host` is
// empty and `port` 0. Any thread.
bool FindProxyInList(const std::string& proxyList, const std::string& schemeWord, std::string& host, uint32& port);

// FindProxyInList over the system's default proxy configuration, when it is
// a named proxy. Any failure means no proxy. Any thread.
bool DetectSystemProxy(const std::string& schemeWord, std::string& host, uint32& port);
