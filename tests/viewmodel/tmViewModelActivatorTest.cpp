/*
 * Drives a TestViewModel through activation and deactivation and checks the order of the steps in
 * its Log, the commits that result and whether the observer hears of them. The fixture starts the
 * runtime and attaches one observer before each test. UpdateCount moves as soon as the view model
 * notifies, while observer.Calls moves only when Turn() delivers the deferred call, so a check on
 * the observer needs a Turn() before it.
 */
#include "tmViewModelFixture.h"

#include "common/runtime/tmCommonRuntime.h"

#include <gtest/gtest.h>

namespace {

using tmtest::CountingObserver;
using tmtest::TestViewModel;
using tmtest::Turn;

class ViewModelActivatorTest : public ::testing::Test {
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

TEST_F(ViewModelActivatorTest, ActivationOpensViewDBAndCountsAsApplied) {
  ASSERT_TRUE(vm.Activate());
  EXPECT_TRUE(vm.IsActivated());
  EXPECT_TRUE(vm.ViewDB.IsOpened());
  EXPECT_EQ(vm.Model.CalculateCount, 1);
  EXPECT_TRUE(vm.Updater.IsApplied());
  Turn();
  EXPECT_EQ(observer.Calls, 1);

  // IsApplied holds until the next commit.
  ASSERT_TRUE(vm.SetVersion(2));
  EXPECT_FALSE(vm.Updater.IsApplied());
  EXPECT_TRUE(vm.Apply());
  EXPECT_TRUE(vm.Updater.IsApplied());
}

TEST_F(ViewModelActivatorTest, ActiveViewModelIsDeactivatedWithoutApplyFirst) {
  ASSERT_TRUE(vm.Activate());
  vm.Log.clear();
  ASSERT_TRUE(vm.Activate());
  // The second Activate closes the open state without applying it and then opens it again. The
  // plain "do deactivate" entry shows that DoDeactivate got False.
  EXPECT_EQ(vm.Log, (QStringList{"do deactivate", "do activate"}));
  EXPECT_FALSE(vm.Log.contains("model apply"));
  EXPECT_TRUE(vm.IsActivated());
}

TEST_F(ViewModelActivatorTest, RefusedActivationNotifiesNobody) {
  vm.Activator.AllowActivate = false;
  const int count = vm.UpdateCount();
  EXPECT_FALSE(vm.Activate());
  EXPECT_FALSE(vm.IsActivated());
  EXPECT_EQ(vm.UpdateCount(), count);
  Turn();
  EXPECT_EQ(observer.Calls, 0);
  // CanActivate refuses before DoActivate is reached, so not even "do activate" is logged.
  EXPECT_TRUE(vm.Log.isEmpty());
}

TEST_F(ViewModelActivatorTest, FailedActivationStaysInactiveButKeepsItsWrites) {
  const int modelCommits = vm.Model.UpdateCount();
  // This runs from DoActivate, inside the updater's open bracket, so the write belongs to that
  // bracket even though the step then reports failure.
  vm.Activator.OnActivate = [this] {
    TtmrWorkBookData data = vm.Model.Data();
    data.DataVersion = 11;
    vm.Model.SetData(data);
    return false;
  };
  EXPECT_FALSE(vm.Activate());
  EXPECT_FALSE(vm.IsActivated());
  // The bracket always ends with commit: the write stays.
  EXPECT_EQ(vm.Model.UpdateCount(), modelCommits + 1);
  EXPECT_EQ(vm.Model.Data().DataVersion, 11);
  EXPECT_EQ(vm.Updater.StartUpdateCount(), 0);
  Turn();
  EXPECT_EQ(observer.Calls, 1);  // observers hear of the failed activation too
}

TEST_F(ViewModelActivatorTest, DeactivateWithApplySavesViewDBBeforeModelApply) {
  ASSERT_TRUE(vm.Activate());
  // Gives the save something to write: ViewProperty must hold this flag afterwards, with the
  // boolean spelled "True".
  vm.ViewDB.Dictionary()->SetAsBoolean("Result", "ExistHireDay", true);
  vm.Log.clear();
  EXPECT_TRUE(vm.Deactivate(true));
  EXPECT_EQ(vm.Log, (QStringList{"do deactivate apply", "view db save", "model apply"}));
  EXPECT_FALSE(vm.IsActivated());
  EXPECT_FALSE(vm.ViewDB.IsOpened());
  EXPECT_TRUE(vm.ViewProperty.contains("ExistHireDay=\"True\""));

  vm.Log.clear();
  EXPECT_TRUE(vm.Deactivate(true));  // not active: nothing happens
  EXPECT_TRUE(vm.Log.isEmpty());
}

TEST_F(ViewModelActivatorTest, DeactivateWithoutApplyClosesOnly) {
  ASSERT_TRUE(vm.Activate());
  vm.Log.clear();
  // Taken after activation, which raises the count itself, so the comparison covers the
  // deactivation alone.
  const int count = vm.UpdateCount();
  EXPECT_TRUE(vm.Deactivate(false));
  EXPECT_EQ(vm.Log, (QStringList{"do deactivate"}));
  EXPECT_FALSE(vm.ViewDB.IsOpened());
  EXPECT_EQ(vm.UpdateCount(), count);  // deactivation notifies nobody
}

}  // namespace
