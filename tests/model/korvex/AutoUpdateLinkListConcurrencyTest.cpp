// The links remembered between a link command's signals are per thread:
// a command processed on one thread never sees another thread's list.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "korvex/AutoUpdateLinkList.h"

namespace {

IDataBase* FakeDatabase(std::uintptr_t number) { return reinterpret_cast<IDataBase*>(number); }

TEST(AutoUpdateLinkListTest, EachThreadHasItsOwnList) {
  std::vector<UIDRef>& mainList = AutoUpdateLinkList::OfThisThread();
  mainList.assign({UIDRef(FakeDatabase(0x10), 7)});
  std::promise<void> filled;
  std::promise<void> checked;
  std::vector<UIDRef> seenByWorker;
  std::thread worker([&] {
    std::vector<UIDRef>& list = AutoUpdateLinkList::OfThisThread();
    seenByWorker = list;
    list.assign({UIDRef(FakeDatabase(0x20), 9), UIDRef(FakeDatabase(0x20), 11)});
    filled.set_value();
    checked.get_future().wait();
    seenByWorker = AutoUpdateLinkList::OfThisThread();
  });
  filled.get_future().wait();
  // The worker's before-signal did not touch this thread's list, and this
  // thread's next before-signal does not touch the worker's.
  EXPECT_EQ(AutoUpdateLinkList::OfThisThread().size(), 1u);
  EXPECT_EQ(AutoUpdateLinkList::OfThisThread().front().GetUID(), 7u);
  AutoUpdateLinkList::OfThisThread().clear();
  checked.set_value();
  worker.join();
  ASSERT_EQ(seenByWorker.size(), 2u);
  EXPECT_EQ(seenByWorker[1].GetUID(), 11u);
  EXPECT_TRUE(AutoUpdateLinkList::OfThisThread().empty());
}

TEST(AutoUpdateLinkListTest, NewThreadStartsWithAnEmptyList) {
  AutoUpdateLinkList::OfThisThread().assign({UIDRef(FakeDatabase(0x10), 3)});
  std::size_t size = 99;
  std::thread([&] { size = AutoUpdateLinkList::OfThisThread().size(); }).join();
  EXPECT_EQ(size, 0u);
  AutoUpdateLinkList::OfThisThread().clear();
}

}  // namespace
