#include "tmViewModelFixture.h"

#include "common/runtime/tmCommonRuntime.h"

#include <gtest/gtest.h>

namespace {

using tmtest::CountingObserver;
using tmtest::TestViewModel;
using tmtest::Turn;

class ViewModelUpdaterTest : public ::testing::Test {
 protected:
  // The deferred calls that carry notifications live while the runtime runs.
  void SetUp() override {
    TtmCommonRuntime::Start();
    vm.AttachObserver(&observer, &CountingObserver::Changed);
  }
  void TearDown() override { TtmCommonRuntime::Stop(); }
  TestViewModel vm;
  CountingObserver observer;
};

TEST_F(ViewModelUpdaterTest, NestedEditsCalculateTwiceCommitOnceNotifyOnce) {
  const int modelCommits = vm.Model.UpdateCount();
  ASSERT_TRUE(vm.SetVersion(7, /*AInner=*/true));
  // Each level that commits with calculation calculates: inner and outer.
  EXPECT_EQ(vm.Model.CalculateCount, 2);
  // The working copy is taken over once, at the outer end.
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
  EXPECT_EQ(vm.Model.Data().DataVersion, 7);
  // Both levels notified with AIsUpdated, but no observer ran yet.
  EXPECT_EQ(vm.UpdateCount(), 2);
  EXPECT_EQ(observer.Calls, 0);
  Turn();
  EXPECT_EQ(observer.Calls, 1);
  Turn();
  EXPECT_EQ(observer.Calls, 1);
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 0);
  EXPECT_FALSE(vm.Model.IsUpdating());
}

TEST_F(ViewModelUpdaterTest, InnerLevelWithoutCommitIsCommittedByTheOuter) {
  const int modelCommits = vm.Model.UpdateCount();
  ASSERT_TRUE(vm.Updater.BeginUpdater());
  ASSERT_TRUE(vm.Updater.BeginUpdater());
  TtmrWorkBookData data = vm.Model.Data();
  data.DataVersion = 42;
  ASSERT_TRUE(vm.Model.SetData(data));
  // The inner caller sees its own False; nothing is dropped.
  EXPECT_FALSE(vm.Updater.EndUpdater(false, true, false));
  EXPECT_EQ(vm.Model.CalculateCount, 0);
  EXPECT_TRUE(vm.Model.IsUpdating());
  EXPECT_TRUE(vm.Updater.EndUpdater(true, true, true));
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
  EXPECT_EQ(vm.Model.Data().DataVersion, 42);
  EXPECT_EQ(vm.UpdateCount(), 1);  // only the committing level notified
}

TEST_F(ViewModelUpdaterTest, OneEndTooManyKeepsDepthAtZero) {
  const int modelCommits = vm.Model.UpdateCount();
  ASSERT_TRUE(vm.Updater.BeginUpdater());
  EXPECT_TRUE(vm.Updater.EndUpdater(true, false, true));
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
  vm.Updater.EndUpdater(true, false, true);
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 0);
  // The model was not ended a second time: no second commit.
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
  // The bracket still works afterwards.
  ASSERT_TRUE(vm.Updater.BeginUpdater());
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 1);
  vm.Updater.EndUpdater(false, true, true);
}

TEST_F(ViewModelUpdaterTest, ReadingBracketCommitsNothing) {
  ASSERT_TRUE(vm.SetVersion(3));
  const int modelCommits = vm.Model.UpdateCount();
  const int viewModelCount = vm.UpdateCount();
  int seen = 0;
  vm.Updater.Read([&] { seen = vm.Model.Data().DataVersion; });
  EXPECT_EQ(seen, 3);  // the reading sees every earlier commit
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits);
  EXPECT_EQ(vm.UpdateCount(), viewModelCount);
  EXPECT_EQ(vm.Model.CalculateCount, 1);  // only the earlier edit calculated
}

TEST_F(ViewModelUpdaterTest, FailedWorkIsDroppedAndFailedCalculationFails) {
  const int modelCommits = vm.Model.UpdateCount();
  EXPECT_FALSE(vm.Updater.Edit([] { return false; }));
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits);
  EXPECT_EQ(vm.Model.CalculateCount, 0);

  vm.Model.CalculateResult = false;
  EXPECT_FALSE(vm.SetVersion(5));
  // The edit itself is committed; the result reports the failed calculation.
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
}

TEST_F(ViewModelUpdaterTest, ExceptionClosesTheLevelAndPropagates) {
  EXPECT_THROW(vm.Updater.Edit([]() -> bool { throw std::runtime_error("work failed"); }),
               std::runtime_error);
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 0);
  EXPECT_FALSE(vm.Model.IsUpdating());

  vm.Model.ThrowInCalculate = true;
  const int modelCommits = vm.Model.UpdateCount();
  EXPECT_THROW(vm.SetVersion(9), std::runtime_error);
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 0);
  EXPECT_FALSE(vm.Model.IsUpdating());
  // The level was closed with its commit before the exception went on.
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
}

}  // namespace
