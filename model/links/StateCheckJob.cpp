/*
 * Builds the job description by which the work manager recognises a resource's check.
 */
#include "links/StateCheckJob.h"

AsyncWorkPacketJobSpec StateCheckJobSpec(const UIDRef& resource) {
  return AsyncWorkPacketJobSpec(kStateCheckJobName, resource.GetDataBase(), kStateCheckJobDomain,
                                static_cast<int64>(resource.GetUID()));
}
