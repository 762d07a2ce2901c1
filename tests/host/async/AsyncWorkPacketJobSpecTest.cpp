// Job specifications: which jobs a specification matches.
#include <gtest/gtest.h>

#include "AsyncWorkPacketJobSpec.h"

namespace {

// Gives each number its own address, 0x1000 for 1 and 0x2000 for 2, to be compared and never
// dereferenced: no database stands behind it.
IDataBase* FakeDatabase(int which) { return reinterpret_cast<IDataBase*>(static_cast<std::uintptr_t>(0x1000 * which)); }

AsyncWorkPacketJobSpec Full(int database, int64 domain, int64 user, const char* name = "kCheckHTTPLinks") {
  return AsyncWorkPacketJobSpec(name, FakeDatabase(database), domain, user);
}

TEST(AsyncWorkPacketJobSpecTest, JobsAreTheSameExactlyWhenTheirThreePropertiesMatch) {
  // Holds one property of the three, so the domain and the user job are left open when it is used
  // as a query.
  AsyncWorkPacketJobSpec onlyDatabase;
  onlyDatabase.SetProperty(AsyncWorkPacketJobSpec::kDatabaseProp, FakeDatabase(1));
  AsyncWorkPacketJobSpec lacksUserID = Full(1, 35840, 7);
  lacksUserID.RemoveProperty(AsyncWorkPacketJobSpec::kUserJobIDProp);
  struct Case {
    const char* what;
    AsyncWorkPacketJobSpec query;
    AsyncWorkPacketJobSpec job;
    bool matches;
  };
  // The query's properties decide, so matching has a direction: a query with just the database
  // matches a full job, while a full query does not match the job that lacks its user job ID.
  for (const Case& testCase : std::vector<Case>{
           {"all three equal", Full(1, 35840, 7), Full(1, 35840, 7), true},
           {"the name is no part of the identity", Full(1, 35840, 7, "kOther"), Full(1, 35840, 7), true},
           {"another database", Full(2, 35840, 7), Full(1, 35840, 7), false},
           {"another domain", Full(1, 35841, 7), Full(1, 35840, 7), false},
           {"another user job", Full(1, 35840, 8), Full(1, 35840, 7), false},
           {"a database query matches the database's jobs", onlyDatabase, Full(1, 35840, 7), true},
           {"and no other database's", onlyDatabase, Full(2, 35840, 7), false},
           {"an empty query matches every job", AsyncWorkPacketJobSpec(), Full(3, 1, 2), true},
           {"a job without a queried property does not match", Full(1, 35840, 7), lacksUserID, false},
       }) {
    EXPECT_EQ(testCase.query.Matches(testCase.job), testCase.matches) << testCase.what;
  }
}

TEST(AsyncWorkPacketJobSpecTest, PropertiesReadBackAsSet) {
  AsyncWorkPacketJobSpec spec = Full(1, 35840, 7);
  EXPECT_EQ(spec.GetName(), "kCheckHTTPLinks");
  EXPECT_EQ(spec.GetProperty(AsyncWorkPacketJobSpec::kDatabaseProp), AsyncWorkPacketJobSpec::Value(FakeDatabase(1)));
  // The braces give the literal the int64 type that Full passes for the domain, so both sides hold
  // the same kind of value.
  EXPECT_EQ(spec.GetProperty(AsyncWorkPacketJobSpec::kJobDomainIDProp), AsyncWorkPacketJobSpec::Value(int64{35840}));
  spec.RemoveProperty(AsyncWorkPacketJobSpec::kUserJobIDProp);
  // After the removal the property reads as absent, not as the 7 it was made with.
  EXPECT_FALSE(spec.GetProperty(AsyncWorkPacketJobSpec::kUserJobIDProp));
}

}  // namespace
