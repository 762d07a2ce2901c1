// How the host's work manager knows the state check of one link resource.
#pragma once

#include "AsyncWorkPacketJobSpec.h"
#include "UIDRef.h"

// The name of every link state check job.
inline constexpr const char* kStateCheckJobName = "kCheckHTTPLinks";
// The job domain of link state checks: the host's number for link work.
inline constexpr int64 kStateCheckJobDomain = 0x8C00;

// The job description of the state check of `resource`: its database, the
// job domain and its UID. Two checks of one resource are described alike,
// so the work manager finds a queued or running one by it.
AsyncWorkPacketJobSpec StateCheckJobSpec(const UIDRef& resource);
