/*
 * Drives the loading of a workbook file with fake windows, a fake background task and a loader
 * that only records the file names. LoadWorkbook picks the window: one that already has the file,
 * after a question, else an empty one, else a new one. It answers 1 when the file was loaded, 2
 * when the request was declined or came during another load, and 3 when it failed. Dialogs take
 * the queued steps in the order they open, so a question's answer must be queued before the
 * progress window's step.
 */
#include "common/runtime/tmError.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/tmProgressBar.h"
#include "shell/tmShellInterfaces.h"
#include "tmFakeWorkbookWindow.h"
#include "tmScriptedModalBackend.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using FakeWindow = TtmFakeWorkbookWindow;

// Owns its windows through pointers, so an address handed out in form stays valid when the list
// grows.
class FakeWindows : public ItmWorkbookWindows {
 public:
  bool FindWorkbookFormByFile(ItmWorkbookWindow*& form, const QString& fileName) override {
    for (auto& w : list)
      if (w->IsLoaded() && w->LoadFile() == fileName) return form = w.get(), true;
    return false;
  }
  bool FindEmptyWorkbookForm(ItmWorkbookWindow*& form) override {
    for (auto& w : list)
      if (w->IsEmptyWorkbook()) return form = w.get(), true;
    return false;
  }
  bool CreateWorkbookForm(ItmWorkbookWindow*& form, std::unique_ptr<TtmDMWorkbook>& module) override {
    // At the limit the error is set and false returned, with form and module left as they were.
    // The caller can rely on form only after true.
    if (list.size() >= 25) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                           QStringLiteral("Max Workbook is 25!"));
      return false;
    }
    // Takes the module over as a real window would, leaving the caller's pointer empty.
    module.reset();
    list.push_back(std::make_unique<FakeWindow>());
    form = list.back().get();
    return true;
  }
  void SetRDMLTarget(ItmWorkbookWindow*, const QString&) override {}
  bool IsRDMLTarget(ItmWorkbookWindow*, const QString&) const override { return false; }
  std::vector<std::unique_ptr<FakeWindow>> list;
};

class FakeTask : public ItmBackgroundTask {
 public:
  // Counts the call before answering, so a refused pause is counted too.
  bool PauseBackgroundTask() override { return ++paused, pauseOk; }
  bool ResumeBackgroundTask() override { return ++resumed, true; }
  bool pauseOk = true;
  int paused = 0;
  int resumed = 0;
};

class LoadWorkbookTest : public ::testing::Test {
 protected:
  // The form is declared last: it is given the windows, the progress bar and the task, and its
  // loader uses loads and inside, so all of these must be built before it and outlive it.
  LoadWorkbookTest()
      : form(windows, progress, task, [this](std::unique_ptr<TtmDMWorkbook>&, const QString& f,
                                             const QString&) {
          loads << f;
          // Lets a test act in the middle of a load, while the form is busy.
          if (inside) inside();
          return true;
        }) {}
  QString MakeFile(const QString& name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return file.fileName();
  }
  // The progress window runs in its real modal loop.
  void ThenProgress() {
    backend.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  }

  tmtest::ScriptedModalBackend backend;
  QTemporaryDir dir;
  FakeWindows windows;
  TtmProgressBar progress;
  FakeTask task;
  QStringList loads;
  std::function<void()> inside;
  TtmLoadWorkbookForm form;
};

TEST(LoadWorkbookProgress, MaximumFromFileSize) {
  // 1 MiB: 1048576 * 100 / 20971520 = 5; just under 20 MiB: 99.
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(0), 100);
  // An empty or unknown size gives the full 100, not 0.
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(-1), 100);
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(20971520), 100);
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(1048576), 5);
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(20971519), 99);
  // The division rounds down: 209715 * 100 = 20971500 is just below 20971520 and gives 0; one byte
  // more would give 1.
  EXPECT_EQ(TtmLoadWorkbookForm::ProgressMaxForSize(209715), 0);
}

TEST_F(LoadWorkbookTest, NewFileGoesIntoEmptyWindowOrANewOne) {
  const QString a = MakeFile("a.tmd3");
  windows.list.push_back(std::make_unique<FakeWindow>());
  windows.list[0]->empty = true;
  ThenProgress();
  ItmWorkbookWindow* shown = nullptr;
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 1);
  EXPECT_EQ(shown, windows.list[0].get());
  EXPECT_EQ(windows.list[0]->replaced, 1);
  EXPECT_EQ(windows.list.size(), 1u);
  // Each pause must be matched by one resume, or the background task would stay stopped after the
  // load.
  EXPECT_EQ(task.paused, 1);
  EXPECT_EQ(task.resumed, 1);

  // The fake keeps its file name empty even after ReplaceWorkbook, so the same path is not found
  // as open and no question comes up. With no empty window left, a second one is created.
  windows.list[0]->empty = false;
  ThenProgress();
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 1);
  EXPECT_EQ(windows.list.size(), 2u);
  EXPECT_EQ(shown, windows.list[1].get());
}

TEST_F(LoadWorkbookTest, ReopenNoAnswersCancelYesReplacesInSameWindow) {
  const QString a = MakeFile("a.tmd3");
  windows.list.push_back(std::make_unique<FakeWindow>());
  windows.list[0]->file = a;
  // Only the question has a step here, because after No neither the progress window nor the loader
  // is reached.
  backend.ThenPress("No");
  ItmWorkbookWindow* shown = nullptr;
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 2);
  EXPECT_TRUE(loads.isEmpty());
  backend.ThenPress("Yes");
  ThenProgress();
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 1);
  EXPECT_EQ(shown, windows.list[0].get());
  EXPECT_EQ(windows.list[0]->replaced, 1);
  EXPECT_EQ(windows.list.size(), 1u);
}

TEST_F(LoadWorkbookTest, MissingFileOrRefusedPauseAnswer3WithNotFound) {
  ItmWorkbookWindow* shown = nullptr;
  EXPECT_EQ(form.LoadWorkbook(shown, dir.filePath("gone.tmd3"), nullptr, {}), 3);
  const QString a = MakeFile("a.tmd3");
  // The file exists this time; the refused pause alone leads to the same answer and message.
  task.pauseOk = false;
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 3);
  EXPECT_EQ(backend.Shown, QStringList({"Not found file.", "Not found file."}));
  EXPECT_TRUE(loads.isEmpty());
  // The busy flag was cleared: a later load runs.
  task.pauseOk = true;
  ThenProgress();
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 1);
}

TEST_F(LoadWorkbookTest, RequestDuringLoadAnswers2AndTwentySixthWindowFails) {
  const QString a = MakeFile("a.tmd3");
  int inner = -1;
  // The inner request comes from within the loader. It is turned away before it reaches the loader
  // again, so this does not recurse. The -1 would remain if the hook had not run.
  inside = [&] {
    ItmWorkbookWindow* other = nullptr;
    inner = form.LoadWorkbook(other, a, nullptr, {});
  };
  ThenProgress();
  ItmWorkbookWindow* shown = nullptr;
  EXPECT_EQ(form.LoadWorkbook(shown, a, nullptr, {}), 1);
  EXPECT_EQ(inner, 2);
  // The hook must not run again in the load below.
  inside = nullptr;

  while (windows.list.size() < 25) windows.list.push_back(std::make_unique<FakeWindow>());
  ThenProgress();
  backend.ThenAnswer(QMessageBox::Ok);
  // Cleared because the first load left its window here; the check below needs to see that the
  // failed load sets none.
  shown = nullptr;
  EXPECT_EQ(form.LoadWorkbook(shown, MakeFile("b.tmd3"), nullptr, {}), 3);
  EXPECT_EQ(shown, nullptr);
  // The text set as the global error by the fake reaches the user, and only once.
  EXPECT_EQ(backend.Shown.count("Max Workbook is 25!"), 1);
}

}  // namespace
