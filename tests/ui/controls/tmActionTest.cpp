#include "ui/tmAction.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmModalBackend.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

// A shown form with one list on a test clock and two actions that record
// every run of their handlers and end events.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(200, 100);
    list.SetClock([this] { return now; });
    for (TtmAction* action : {a, b}) {
      action->OnExecute = [this](TtmAction* sender) { runs << sender->objectName(); };
      action->OnActionEndEvent = [this](TtmAction* sender) { ends << sender->objectName(); };
    }
    a->setObjectName("actA");
    b->setObjectName("actB");
  }
  void TearDown() override { TtmActionList::EnableActionLists(true); }

  // Runs the step with the log on the console and answers what it wrote.
  template <class Step>
  QString Logged(Step step) {
    TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
    testing::internal::CaptureStdout();
    step();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    TtmLog::SetMode(TtmeLogMode::tmeLmNone);
    return out;
  }

  std::int64_t now = 1000;
  QWidget form;
  TtmActionList list{&form};
  TtmAction* a = new TtmAction(&list, &form);
  TtmAction* b = new TtmAction(&list, &form);
  QStringList runs;
  QStringList ends;
};

TEST_F(ActionTest, ARepeatWithinTheIntervalIsRefused) {
  EXPECT_TRUE(a->Execute());
  now += 200;  // 200 < 300: refused, and the refusal does not restart the interval
  const QString log = Logged([&] { EXPECT_TRUE(a->Execute()); });
  EXPECT_TRUE(log.contains("[DEBUG: TtmActionList") &&
              log.contains("Prevent Action [actA]. Because Action Interval [300 ms]"))
      << log.toStdString();
  b->Execute();  // another action of the list runs at once
  now += 200;    // 400 ms after actA ran, but actB is now the last action
  a->Execute();
  a->Execute();  // same clock: within the interval again
  now += 300;    // exactly the interval: no longer "fewer than 300 ms"
  a->Execute();
  EXPECT_EQ(runs, QStringList({"actA", "actB", "actA", "actA"}));
  // The end event follows every execution, refused or not.
  EXPECT_EQ(ends.size(), 6);

  // Ignoring the interval, or an interval of 0, lets a repeat through.
  runs.clear();
  a->IgnoreActionInterval = true;
  a->Execute();
  a->IgnoreActionInterval = false;
  list.SetActionInterval(0);
  a->Execute();
  EXPECT_EQ(runs, QStringList({"actA", "actA"}));
}

// A command that brought up a dialog the user answered (the sheet chooser,
// cancelled at once) is given again within the interval: the user met the
// dialog, so this is a new command and runs; a second click without a dialog
// in between is still a repeat.
TEST_F(ActionTest, TheSameCommandAfterAnAnsweredDialogIsNoRepeat) {
  tmtest::ScriptedModalBackend backend;
  a->OnExecute = [this](TtmAction* sender) {
    runs << sender->objectName();
    QDialog chooser;
    TtmModalBackend::Execute(chooser);
  };
  backend.ThenAnswer(QDialog::Rejected);
  backend.ThenAnswer(QDialog::Rejected);
  EXPECT_TRUE(a->Execute());
  now += 100;  // well within the 300 ms
  EXPECT_TRUE(a->Execute());
  EXPECT_EQ(runs, QStringList({"actA", "actA"}));
  // No dialog since the last run: refused as a repeat.
  a->OnExecute = [this](TtmAction* sender) { runs << sender->objectName(); };
  now += 1000;
  a->Execute();
  now += 100;
  a->Execute();
  EXPECT_EQ(runs, QStringList({"actA", "actA", "actA"}));
}

TEST_F(ActionTest, ADoubleClickOnAToolButtonRunsTheActionOnce) {
  auto* button = new QToolButton(&form);
  button->setDefaultAction(a);
  button->setGeometry(10, 10, 60, 24);
  form.show();
  // A double click: two clicks at the same moment of the list's clock.
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(), 20);
  EXPECT_EQ(runs, QStringList({"actA"}));
  EXPECT_EQ(ends.size(), 2);  // both clicks reached the action
  now += 400;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(runs, QStringList({"actA", "actA"}));
}

TEST_F(ActionTest, SwitchedOffListsRefuseAllButTheIgnoringActions) {
  b->IgnoreActionListsDisable = true;
  TtmActionList::EnableActionLists(false);
  const QString log = Logged([&] {
    EXPECT_TRUE(a->Execute());
    EXPECT_TRUE(b->Execute());
  });
  EXPECT_TRUE(log.contains("Prevent Action [actA]. Because Disable State.")) << log.toStdString();
  EXPECT_EQ(runs, QStringList({"actB"}));
  EXPECT_EQ(ends, QStringList({"actA", "actB"}));

  TtmActionList::EnableActionLists(true);
  a->Execute();
  EXPECT_EQ(runs, QStringList({"actB", "actA"}));
}

TEST_F(ActionTest, TheBeginEventCanVetoTheAction) {
  a->OnActionBeginEvent = [](TtmAction*, bool& handled) { handled = true; };
  EXPECT_TRUE(list.ExecuteAction(a));
  now += 1000;
  EXPECT_TRUE(a->Execute());
  EXPECT_TRUE(runs.isEmpty());
  EXPECT_EQ(ends, QStringList({"actA"}));

  // A begin event that throws is logged and counts as not handled.
  a->OnActionBeginEvent = [](TtmAction*, bool&) { throw std::runtime_error("begin failed"); };
  now += 1000;
  const QString log = Logged([&] { EXPECT_TRUE(a->Execute()); });
  EXPECT_TRUE(log.contains("[WARNI: TtmActionList") && log.contains("Error occured [begin failed]"))
      << log.toStdString();
  EXPECT_EQ(runs, QStringList({"actA"}));

  // The list's own execute event comes first: when it handles the action the
  // begin event is not asked.
  bool asked = false;
  a->OnActionBeginEvent = [&asked](TtmAction*, bool&) { asked = true; };
  list.OnExecute = [](QAction*, bool& handled) { handled = true; };
  now += 1000;
  EXPECT_TRUE(list.ExecuteAction(a));
  EXPECT_FALSE(asked);
}

TEST_F(ActionTest, AListLimitedByModalLevelRefusesWhileADialogIsOpen) {
  list.SetIsPreventByModalLevel(true);
  b->IgnorePreventWhenModal = true;
  tmtest::ScriptedModalBackend backend;
  QString log;
  int levelInside = -1;
  backend.Then([&](QDialog&) {
    levelInside = TtmModalBackend::ModalLevel();
    log = Logged([&] {
      a->Execute();
      b->Execute();
    });
    return 1;
  });
  QDialog dialog;
  EXPECT_EQ(TtmModalBackend::Execute(dialog), 1);
  EXPECT_EQ(levelInside, 1);
  EXPECT_EQ(TtmModalBackend::ModalLevel(), 0);
  EXPECT_TRUE(log.contains("Prevent Action [actA]. Because ModalLevel limitation [0 < 1]"))
      << log.toStdString();
  EXPECT_EQ(runs, QStringList({"actB"}));

  // With no dialog open the list lets it through; a list allowing level 1
  // lets it through with one dialog open.
  now += 1000;
  a->Execute();
  list.SetPreventWhenModal(1);
  backend.Then([&](QDialog&) {
    now += 1000;
    a->Execute();
    return 1;
  });
  TtmModalBackend::Execute(dialog);
  EXPECT_EQ(runs, QStringList({"actB", "actA", "actA"}));
}

TEST_F(ActionTest, AShortcutActionIsRefusedWhileAnotherWindowIsActive) {
  a->setShortcut(QKeySequence("Ctrl+K"));
  form.show();
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  const QString log = Logged([&] {
    EXPECT_TRUE(a->Execute());
    b->Execute();
  });
  EXPECT_TRUE(log.contains("Prevent Action [actA]. Because Global Shortcut")) << log.toStdString();
  EXPECT_EQ(runs, QStringList({"actB"}));

  // The action ignoring the test, and the list not testing, let it through.
  a->IgnorePreventGlobalShortCut = true;
  a->Execute();
  a->IgnorePreventGlobalShortCut = false;
  list.SetIsPreventGlobalShortCut(false);
  now += 1000;
  a->Execute();
  list.SetIsPreventGlobalShortCut(true);
  EXPECT_EQ(runs, QStringList({"actB", "actA", "actA"}));

  // With its own form active it runs.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  now += 1000;
  a->Execute();
  EXPECT_EQ(runs.size(), 4);
}

TEST_F(ActionTest, AModalProcessingActionRunsInsideTheModalState) {
  a->IsModalProcessing = true;
  int levelInside = -1;
  a->OnExecute = [&](TtmAction*) { levelInside = TtmModalBackend::ModalLevel(); };
  EXPECT_TRUE(a->Execute());
  EXPECT_EQ(levelInside, 1);

  // A handler that throws: the modal processor answers 3, Execute False, the
  // end event still runs.
  a->OnExecute = [](TtmAction*) { throw std::runtime_error("handler failed"); };
  now += 1000;
  ends.clear();
  EXPECT_FALSE(a->Execute());
  EXPECT_EQ(ends, QStringList({"actA"}));

  // No handler: result 2, False. Refused by the list: False, no modal state.
  a->OnExecute = nullptr;
  now += 1000;
  EXPECT_FALSE(a->Execute());
  bool ran = false;
  a->OnExecute = [&ran](TtmAction*) { ran = true; };
  EXPECT_FALSE(a->Execute());  // same clock: within the interval
  EXPECT_FALSE(ran);
  EXPECT_EQ(ends.size(), 3);
}

TEST_F(ActionTest, AnActionWithoutListOrHandler) {
  TtmAction lone(nullptr);
  EXPECT_FALSE(lone.Execute());
  int calls = 0;
  lone.OnExecute = [&calls](TtmAction*) { ++calls; };
  lone.trigger();
  lone.trigger();  // no list: no interval
  EXPECT_EQ(calls, 2);

  // A handler error raised by a trigger stops at the action, logged.
  lone.OnExecute = [](TtmAction*) { throw std::runtime_error("boom"); };
  const QString log = Logged([&] { lone.trigger(); });
  EXPECT_TRUE(log.contains("Error occured [boom]")) << log.toStdString();
}

}  // namespace

namespace {

// The modal level counts the dialogs open through the backend, nested ones
// too, and drops back when a backend throws.
TEST(ModalLevelTest, CountsNestedDialogsAndRecoversFromAThrowingBackend) {
  tmtest::ScriptedModalBackend backend;
  QDialog outer;
  QDialog inner;
  int levelInOuter = -1;
  int levelInInner = -1;
  backend.Then([&](QDialog&) {
    levelInOuter = TtmModalBackend::ModalLevel();
    TtmModalBackend::Execute(inner);
    return 1;
  });
  backend.Then([&](QDialog&) {
    levelInInner = TtmModalBackend::ModalLevel();
    return 1;
  });
  EXPECT_EQ(TtmModalBackend::Execute(outer), 1);
  EXPECT_EQ(levelInOuter, 1);
  EXPECT_EQ(levelInInner, 2);
  EXPECT_EQ(TtmModalBackend::ModalLevel(), 0);

  backend.Then([](QDialog&) -> int { throw std::runtime_error("backend failed"); });
  EXPECT_THROW(TtmModalBackend::Execute(outer), std::runtime_error);
  EXPECT_EQ(TtmModalBackend::ModalLevel(), 0);
}

}  // namespace
