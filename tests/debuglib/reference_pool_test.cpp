/*
 * Checks a process-wide object pool that keeps one queue of idle objects and a set of counters per
 * type. The tests acquire, release, add and remove objects, then compare the counters the pool
 * reports with the number of live objects counted by the test's own class. Because the pool and
 * its strict flag are static, the fixture resets both around each test. Tests often hold on to a
 * released pointer on purpose, to look at the object or to compare its identity.
 */
#include "debuglib/reference_pool.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "debuglib/zt_exception.hpp"
#include "expect_zt_exception.hpp"

namespace zt::debuglib {
namespace {

// Counts its clears and how many of its kind are alive, so a double free or a leak shows.
class Entry : public IReference {
 public:
  Entry() { ++alive; }
  ~Entry() override { --alive; }
  void Clear() override {
    ++clears;
    text.clear();
  }
  // Shared by the whole test program, so a test can expect 0 here because earlier tests emptied
  // the pool and dropped their pointers.
  static inline int alive = 0;
  int clears = 0;
  std::string text;
};

class Other : public IReference {
 public:
  void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ReferencePool::ClearAll();
    ReferencePool::EnableStrictCheck(false);
  }
  // Finds a pool's figures by the address of its type descriptor, which is the same object for
  // each use of a type. With no match the test is marked failed but runs on, so a record of -1
  // counts is returned.
  static ReferencePoolInfo InfoOf(const Type& type) {
    for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos())
      if (info.Type() == &type) return info;
    ADD_FAILURE() << "no pool for " << type.FullName();
    return ReferencePoolInfo(nullptr, -1, -1, -1, -1, -1, -1);
  }
};

TEST_F(ReferencePoolTest, AReleasedObjectIsClearedAndHandedOutAgain) {
  std::shared_ptr<Entry> first = ReferencePool::Acquire<Entry>();
  first->text = "kept";
  ReferencePool::Release(first);
  EXPECT_EQ(first->clears, 1);
  EXPECT_TRUE(first->text.empty());

  std::shared_ptr<IReference> second = ReferencePool::Acquire(&Type::Of<Entry>());
  EXPECT_EQ(second.get(), first.get());

  const ReferencePoolInfo info = InfoOf(Type::Of<Entry>());
  // Two acquires but one object made: the second acquire took back the released one. One release
  // against two acquires leaves 1 in use and 0 idle.
  EXPECT_EQ(info.AcquireReferenceCount(), 2);
  EXPECT_EQ(info.AddReferenceCount(), 1);
  EXPECT_EQ(info.ReleaseReferenceCount(), 1);
  EXPECT_EQ(info.UsingReferenceCount(), 1);
  EXPECT_EQ(info.UnusedReferenceCount(), 0);
  EXPECT_EQ(info.RemoveReferenceCount(), 0);
}

TEST_F(ReferencePoolTest, IdleObjectsComeBackInTheOrderOfRelease) {
  auto a = ReferencePool::Acquire<Entry>();
  auto b = ReferencePool::Acquire<Entry>();
  // Released in the opposite order to their acquisition, so a queue and a stack would give
  // different answers below.
  ReferencePool::Release(b);
  ReferencePool::Release(a);
  EXPECT_EQ(ReferencePool::Acquire<Entry>(), b);
  EXPECT_EQ(ReferencePool::Acquire<Entry>(), a);
}

TEST_F(ReferencePoolTest, ADoubleReleaseFailsWhenStrictAndIsNeverFreedTwiceWhenLax) {
  ReferencePool::EnableStrictCheck(true);
  auto strict = ReferencePool::Acquire<Entry>();
  ReferencePool::Release(strict);
  ExpectZTException([&] { ReferencePool::Release(strict); }, "The reference has been released.");
  EXPECT_EQ(InfoOf(Type::Of<Entry>()).UnusedReferenceCount(), 1);
  // The test's own pointer must go first, otherwise the object would outlive ClearAll and the
  // count of live objects would stay at 1.
  strict.reset();
  ReferencePool::ClearAll();
  ASSERT_EQ(Entry::alive, 0);

  ReferencePool::EnableStrictCheck(false);
  auto lax = ReferencePool::Acquire<Entry>();
  ReferencePool::Release(lax);
  ReferencePool::Release(lax);
  // The same object now sits in the queue twice, so the idle count is 2 with one object alive.
  // Shared ownership destroys it once, when the last of the two entries goes.
  EXPECT_EQ(InfoOf(Type::Of<Entry>()).UnusedReferenceCount(), 2);
  lax.reset();
  EXPECT_EQ(Entry::alive, 1);
  ReferencePool::ClearAll();
  EXPECT_EQ(Entry::alive, 0);
  EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST_F(ReferencePoolTest, RemoveDropsAtMostTheIdleObjectsOldestFirst) {
  ReferencePool::Add(&Type::Of<Entry>(), 3);
  EXPECT_EQ(Entry::alive, 3);
  // Asks for 5 with 3 idle; the counter grows by the 3 really removed.
  ReferencePool::Remove(&Type::Of<Entry>(), 5);
  ReferencePoolInfo info = InfoOf(Type::Of<Entry>());
  EXPECT_EQ(info.RemoveReferenceCount(), 3);
  EXPECT_EQ(info.UnusedReferenceCount(), 0);
  EXPECT_EQ(Entry::alive, 0);

  auto old_one = ReferencePool::Acquire<Entry>();
  auto new_one = ReferencePool::Acquire<Entry>();
  ReferencePool::Release(old_one);
  ReferencePool::Release(new_one);
  // Takes the object released first, so the next acquire has to return the newer one.
  ReferencePool::Remove<Entry>(1);
  EXPECT_EQ(ReferencePool::Acquire<Entry>(), new_one);

  ReferencePool::Add<Entry>(2);
  ReferencePool::RemoveAll<Entry>();
  info = InfoOf(Type::Of<Entry>());
  EXPECT_EQ(info.UnusedReferenceCount(), 0);
  // The counters add up over the pool's life. Removed: 3 + 1 + 2 = 6. Added: 3 by Add, 2 made by
  // the acquires on an empty queue and 2 by the last Add, 7 in total.
  EXPECT_EQ(info.RemoveReferenceCount(), 6);
  EXPECT_EQ(info.AddReferenceCount(), 7);
}

TEST_F(ReferencePoolTest, EachTypeHasItsOwnPool) {
  ReferencePool::Add<Entry>(1);
  ReferencePool::Add<Other>(2);
  // Counts pools, not the three objects in them.
  EXPECT_EQ(ReferencePool::Count(), 2);
  EXPECT_EQ(InfoOf(Type::Of<Entry>()).UnusedReferenceCount(), 1);
  EXPECT_EQ(InfoOf(Type::Of<Other>()).UnusedReferenceCount(), 2);
  EXPECT_EQ(Type::Of<Other>().FullName(), "zt::debuglib::(anonymous namespace)::Other");
}

TEST_F(ReferencePoolTest, RejectedArgumentsRaiseTheirMessages) {
  struct Case {
    const char* name;
    bool strict;
    std::function<void()> call;
    std::string message;
  };
  // The library's full name for its string type varies between implementations, so the expected
  // messages are built from it at run time.
  const std::string text_type = Type::Of<std::string>().FullName();
  const Case cases[] = {
      {"missing reference", false, [] { ReferencePool::Release(nullptr); }, "Reference is invalid."},
      {"missing type, strict", true, [] { ReferencePool::Acquire(nullptr); }, "Reference type is invalid."},
      {"missing type, lax", false, [] { ReferencePool::Add(nullptr, 1); }, "ReferenceType is invalid."},
      {"not a class", true, [] { ReferencePool::Acquire(&Type::Of<int>()); },
       "Reference type is not a non-abstract class type."},
      {"abstract", true, [] { ReferencePool::Remove(&Type::Of<IReference>(), 1); },
       "Reference type is not a non-abstract class type."},
      {"not pooled, strict", true, [] { ReferencePool::RemoveAll(&Type::Of<std::string>()); },
       "Reference type '" + text_type + "' is invalid."},
      // Without the check a type that cannot be made still fails cleanly when an object is needed.
      {"not pooled, lax", false, [] { ReferencePool::Acquire(&Type::Of<std::string>()); },
       "Reference type '" + text_type + "' is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, since strict and lax rows are mixed and the flag would carry over. A
    // missing type also has a differently worded message in each mode.
    ReferencePool::EnableStrictCheck(c.strict);
    ExpectZTException(c.call, c.message);
  }
}

TEST_F(ReferencePoolTest, ObjectsMadeOutsideThePoolOfAnUnknownTypeAreRefused) {
  class Stranger : public IReference {
   public:
    void Clear() override {}
  };
  // The class is local and nothing here registers it with the pool beforehand. The refused release
  // must not leave an empty pool behind.
  EXPECT_THROW(ReferencePool::Release(std::make_shared<Stranger>()), ZTException);
  EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST_F(ReferencePoolTest, AcquireAndReleaseFromSeveralThreadsKeepTheCounts) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      // Each thread holds one object at a time, so 4 threads never need more than 4 objects for
      // their 4 * 200 = 800 acquires.
      for (int i = 0; i < kRounds; ++i) ReferencePool::Release(ReferencePool::Acquire<Entry>());
    });
  for (std::thread& thread : threads) thread.join();
  const ReferencePoolInfo info = InfoOf(Type::Of<Entry>());
  EXPECT_EQ(info.AcquireReferenceCount(), kThreads * kRounds);
  EXPECT_EQ(info.ReleaseReferenceCount(), kThreads * kRounds);
  EXPECT_EQ(info.UsingReferenceCount(), 0);
  // With the threads joined, each object made is back in the queue.
  EXPECT_EQ(info.UnusedReferenceCount(), info.AddReferenceCount());
  EXPECT_LE(info.AddReferenceCount(), kThreads);
}

}  // namespace
}  // namespace zt::debuglib
