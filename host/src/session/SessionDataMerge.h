// Writing back the session data of one session among several.
#pragma once

#include "databases/DatabaseFile.h"

namespace host {

// The session data to write at quit: what is on disk now (`disk`), with the
// values this session changed taken from `ours`. A value is one slot of one
// object (an interface's persistent data); this session changed it when its
// bytes in `ours` differ from those in `base`, the image taken when the
// session had read the file. So a value another session wrote meanwhile (a
// token renewed by a watch, a preference set) survives unless this session
// changed that very value, and the later writer wins only there.
//
// Objects this session deleted (in `base`, not in `ours`) are left out, and
// so are those another session deleted that this one did not change;
// objects it made are added; objects only `disk` holds (made by another
// session) are kept. Where both made an object under one UID with another
// class, ours wins. The root is ours; the next UID the larger of both.
// Pure function; any thread.
DatabaseImage MergeSessionData(const DatabaseImage& base, const DatabaseImage& ours, const DatabaseImage& disk);

}  // namespace host
