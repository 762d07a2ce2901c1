// The rival plug-in's ITestValue, which it adds to the session workspace that
// the test plug-in already gives one.
#include "PlugIn.h"
#include "RivalTestValueIDs.h"
#include "TestValue.h"

namespace {

using RivalTestValue = TestValue<kRivalInitialValue>;

}  // namespace

CREATE_PERSIST_PMINTERFACE(RivalTestValue, kRivalTestValueImpl);
