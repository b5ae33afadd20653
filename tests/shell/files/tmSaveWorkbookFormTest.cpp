// The save dialog over the program's real data modules under a test home: the file
// name proposed in the root folder, the save with the sheets in tab order and the
// active sheet kept, a read-only target, and the cargo-history rows.

#include "../tmShellTestSupport.h"
#include "common/runtime/tmError.h"
#include "model/service/tmHistoryModel.h"
#include "model/tmSheetModel.h"
#include "model/tmWorkBookModel.h"
#include "online/network/tmDataProtection.h"
#include "shell/files/tmSaveWorkbookForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmProgramShellModules.h"
#include "shell/tmProgressBar.h"
#include "tmFilesTestSupport.h"
#include "tmTestSupport.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using tmfilestest::Clean;

namespace {

class SaveWorkbookFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    store = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys.filePath("a.key"));
    previous = tmDataProtection::SetKeyStore(store.get());
    ASSERT_TRUE(application.DataModuleCreate());
    tmshelltest::StoredOptions stored(*application.SystemModel());
    TtmrOption option = stored.Read();
    option.GeneralOption.DefaultSheetCount = 3;
    ASSERT_TRUE(stored.Write(option));
    modules = std::make_unique<TtmProgramShellModules>(application.SystemModel());
    modules->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    ASSERT_TRUE(modules->StartModules()) << GlobalError.GetMessage().toStdString();
    root = Clean(rootDir.path());
    links.ProgressBar = &modules->ProgressBar();
    links.PauseBackgroundTask = [this] { return ++paused, pauseOk; };
    links.ResumeBackgroundTask = [this] { return ++resumed, true; };
    links.GetRootDir = [this] { return root; };
    links.GetDefaultDataDir = [this] { return Clean(defaults.path()); };
    ASSERT_TRUE(modules->CreateNewWorkbook(workbook)) << GlobalError.GetMessage().toStdString();
    workbook->SetIsSaved(false);
  }
  void TearDown() override {
    workbook.reset();
    modules.reset();
    tmDataProtection::SetKeyStore(previous);
    GlobalError.Clear();
  }

  QString SheetUID(TtmDMWorkbook& AModule, int AIndex) {
    return AModule.tmWorkBookModel()->GetSheetData(AIndex).Status.UID;
  }
  QStringList SheetUIDs(TtmDMWorkbook& AModule) {
    QStringList uids;
    for (int i = 0; i < AModule.WorkbookViewModel()->GetSheetCount(); ++i) uids << SheetUID(AModule, i);
    return uids;
  }
  void SelectSheet(int AIndex) {
    ASSERT_TRUE(workbook->SheetViewModel()->Deactivate(true));
    workbook->WorkbookViewModel()->SetActiveSheetIndex(AIndex);
    ASSERT_TRUE(workbook->SheetViewModel()->Activate());
  }
  // Names the voyage of the active sheet through the sheet view model, as the window does.
  void EditVoyage(const QString& AName) {
    TtmrSheetViewSet set = workbook->SheetViewModel()->GetSheetViewSet();
    set.VoyageName.SetString(AName);
    set.VoyageName.IsChanged = true;
    workbook->SheetViewModel()->SetSheetViewSet(set);
    ASSERT_EQ(workbook->SheetViewModel()->GetSheetViewSet().VoyageName.GetString(), AName);
  }
  // Names the cargo of the active sheet; its UID.
  QString NameCargo(int AIndex, const QString& AName) {
    TtmSheetViewModel* sheet = workbook->SheetViewModel();
    while (sheet->GetCargoItemCount() <= AIndex) {
      if (!sheet->AppendCargoItem()) break;
    }
    TtmrCargoViewItem item;
    sheet->GetCargoItem(AIndex, item);
    item.CargoName.SetString(AName);
    item.CargoName.IsChanged = true;
    sheet->SetCargoItem(AIndex, item);
    sheet->GetCargoItem(AIndex, item);
    EXPECT_EQ(item.CargoName.GetString(), AName) << GlobalError.GetMessage().toStdString();
    return item.ItemUID.GetItemUID();
  }
  static QString Text(const TtmrCargoItemData& AItem) { return AItem.Name + u'|' + AItem.MV; }

  tmtest::ScopedHome home;
  QTemporaryDir keys;
  QTemporaryDir rootDir;
  QTemporaryDir defaults;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store;
  tmDataProtection::TmvKeyStore* previous = nullptr;
  tmfilestest::Backend backend;
  TtmDMApplication application{QStringList{"tallymar"}};
  std::unique_ptr<TtmProgramShellModules> modules;
  std::unique_ptr<TtmDMWorkbook> workbook;
  TtmrSaveWorkbookLinks links;
  QString root;
  int paused = 0;
  int resumed = 0;
  bool pauseOk = true;
};

TEST_F(SaveWorkbookFormTest, ProposedNameInitialFolderAndFilter) {
  QFile taken(root + "/Work3.tmd3");
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  EXPECT_EQ(TtmSaveWorkbookForm::ProposedFileName(root, "Work3"), "Work3 (1).tmd3");
  EXPECT_EQ(TtmSaveWorkbookForm::ProposedFileName(root, "Work4"), "Work4.tmd3");
  // A loaded workbook's name carries its extension.
  EXPECT_EQ(TtmSaveWorkbookForm::ProposedFileName(root, "Work3.tmd3"), "Work3 (1).tmd3");
  EXPECT_EQ(TtmSaveWorkbookForm::Filter(), "Mavrel Tallymar 3.5 Workbook (*.tmd3)");

  TtmSaveWorkbookForm form(links);
  EXPECT_EQ(form.InitialDir(), root);
  root = root + "/gone";
  EXPECT_EQ(form.InitialDir(), Clean(defaults.path()));
}

TEST_F(SaveWorkbookFormTest, SavedUnderANewNameWithTheSheetsInTabOrder) {
  const QString name = workbook->WorkbookName();
  ASSERT_TRUE(name.startsWith("Work")) << name.toStdString();
  QFile taken(root + u'/' + name + ".tmd3");
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  const QStringList before = SheetUIDs(*workbook);
  ASSERT_EQ(before.size(), 3);
  // The user moved the last tab to the front, works on the middle sheet and edits it.
  const QStringList tabs{before[2], before[0], before[1]};
  SelectSheet(1);
  EditVoyage("EDITED VOYAGE");
  ASSERT_TRUE(workbook->GetIsChanged());

  const QString expected = root + u'/' + name + " (1).tmd3";
  backend.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    EXPECT_EQ(Clean(dialog.directory().path()), root);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Mavrel Tallymar 3.5 Workbook (*.tmd3)"});
    EXPECT_EQ(dialog.defaultSuffix(), "tmd3");
    EXPECT_EQ(Clean(dialog.selectedFiles().value(0)), expected);
    // The dialog's own accept (its Save button), with the checks of this program.
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return dialog.result();
  });
  TtmSaveWorkbookForm form(links);
  ASSERT_EQ(form.SaveWorkbook(*workbook, nullptr, QString(), tabs), 1)
      << GlobalError.GetMessage().toStdString() << " | " << backend.Shown.join("|").toStdString();
  EXPECT_EQ(Clean(form.FileName()), expected);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(workbook->GetIsChanged());
  EXPECT_EQ(workbook->WorkbookName(), name + " (1).tmd3");
  // The sheets now stand in tab order; the sheet worked on is active again.
  EXPECT_EQ(SheetUIDs(*workbook), tabs);
  EXPECT_EQ(workbook->WorkbookViewModel()->GetActiveSheetIndex(), 2);
  EXPECT_TRUE(workbook->SheetViewModel()->GetIsActivated());
  // The summary document lies beside the workbook.
  EXPECT_TRUE(QFileInfo::exists(expected));
  EXPECT_TRUE(QFileInfo::exists(expected + "info"));

  // Reopened: tab order, and the edit is there.
  std::unique_ptr<TtmDMWorkbook> loaded;
  ASSERT_TRUE(modules->CreateWorkbookFromFile(loaded, expected, before[1]))
      << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(SheetUIDs(*loaded), tabs);
  EXPECT_EQ(loaded->WorkbookViewModel()->GetActiveSheetIndex(), 2);
  EXPECT_EQ(loaded->SheetViewModel()->GetSheetViewSet().VoyageName.GetString(), "EDITED VOYAGE");
}

TEST_F(SaveWorkbookFormTest, TheFileDialogRefusesAMissingFolderAndAsksBeforeReplacing) {
  QFile existing(root + "/kept.tmd3");
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  int stillOpen = 0;
  backend.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    const auto accept = [&] { QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection); };
    dialog.selectFile(root + "/missing/x.tmd3");
    accept();  // the information message; the dialog stays open
    if (dialog.result() == 0) ++stillOpen;
    dialog.selectFile(root + "/kept.tmd3");
    accept();  // the replace question, answered No: still open
    if (dialog.result() == 0) ++stillOpen;
    dialog.selectFile(root + "/new.tmd3");
    accept();
    return dialog.result();
  });
  backend.ThenAnswer(1);                // "Cannot save this directory."
  backend.ThenAnswer(mrNo);  // replace kept.tmd3? No
  TtmSaveWorkbookForm form(links);
  ASSERT_EQ(form.SaveWorkbook(*workbook, nullptr, QString(), SheetUIDs(*workbook)), 1)
      << backend.Shown.join("|").toStdString();
  EXPECT_EQ(stillOpen, 2);
  EXPECT_EQ(backend.Shown.value(1), "Cannot save this directory.");
  EXPECT_TRUE(backend.Shown.value(2).startsWith("kept.tmd3 already exists.")) << backend.Shown.value(2).toStdString();
  EXPECT_EQ(Clean(form.FileName()), root + "/new.tmd3");
  EXPECT_TRUE(QFileInfo::exists(root + "/new.tmd3"));
  EXPECT_EQ(QFileInfo(root + "/kept.tmd3").size(), 0);
}

// A file that another workbook window holds is refused before the replace question,
// in a box that names that window; the dialog stays for another name and nothing is
// written over the file. The window asked about is never the one saving.
TEST_F(SaveWorkbookFormTest, TheFileDialogRefusesAFileOpenInAnotherWindowNamingIt) {
  const QString held = root + "/held.tmd3";
  {
    QFile file(held);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the other window's workbook");
  }
  QWidget owner;
  QStringList asked;
  links.GetOtherWindowOfFile = [&](const QString& AFileName, QWidget* AOwnerForm) {
    asked << Clean(AFileName);
    EXPECT_EQ(AOwnerForm, &owner);
    return Clean(AFileName) == held ? QStringLiteral("held.tmd3 - Mavrel Tallymar") : QString();
  };
  int stillOpen = 0;
  backend.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    const auto accept = [&] { QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection); };
    dialog.selectFile(held);
    accept();  // refused: the dialog stays open
    if (dialog.result() == 0) ++stillOpen;
    dialog.selectFile(root + "/free.tmd3");
    accept();
    return dialog.result();
  });
  backend.ThenAnswer(1);  // the refusal's box
  TtmSaveWorkbookForm form(links);
  ASSERT_EQ(form.SaveWorkbook(*workbook, &owner, QString(), SheetUIDs(*workbook)), 1)
      << backend.Shown.join("|").toStdString();
  EXPECT_EQ(stillOpen, 1);
  EXPECT_EQ(backend.Shown.value(1),
            "You cannot save over running Workbook!\n\nIt is open in the window \"held.tmd3 - Mavrel Tallymar\".\n"
            "Close that window first, or save under another name.");
  EXPECT_EQ(asked, (QStringList{held, root + "/free.tmd3"}));
  QFile file(held);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "the other window's workbook");
  EXPECT_EQ(Clean(form.FileName()), root + "/free.tmd3");
}

TEST_F(SaveWorkbookFormTest, ACancelledFileDialogSavesNothing) {
  backend.ThenAnswer(QDialog::Rejected);
  TtmSaveWorkbookForm form(links);
  EXPECT_EQ(form.SaveWorkbook(*workbook, nullptr, QString(), SheetUIDs(*workbook)), 2);
  EXPECT_EQ(paused, 0);
  EXPECT_TRUE(QDir(root).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveWorkbookFormTest, AReadOnlyTargetIsRefused) {
  const QString path = root + "/fixed.tmd3";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("old");
  file.close();
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
  EditVoyage("NOT SAVED");
  backend.ThenAnswer(1);
  TtmSaveWorkbookForm form(links);
  EXPECT_EQ(form.SaveWorkbook(*workbook, nullptr, path, SheetUIDs(*workbook)), 3);
  EXPECT_EQ(backend.Shown.value(0), "Cannot save to read-only file.");
  EXPECT_TRUE(workbook->GetIsChanged());
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "old");
  EXPECT_EQ(resumed, 1);
}

TEST_F(SaveWorkbookFormTest, ABackgroundTaskThatWillNotPauseAborts) {
  pauseOk = false;
  TtmSaveWorkbookForm form(links);
  EXPECT_EQ(form.SaveWorkbook(*workbook, nullptr, root + "/x.tmd3", SheetUIDs(*workbook)), 3);
  EXPECT_FALSE(QFileInfo::exists(root + "/x.tmd3"));
  EXPECT_EQ(resumed, 0);
}

TEST_F(SaveWorkbookFormTest, MarkedCargoesBecomeHistoryRows) {
  const QStringList sheets = SheetUIDs(*workbook);
  // Sheet 0: three named cargoes, two of them marked.
  const QString coal = NameCargo(0, "COAL");
  NameCargo(1, "ORE");
  const QString grain = NameCargo(2, "GRAIN");
  // A loading port that is not in the rotation: its time is not taken.
  TtmrCargoItemData third = workbook->tmSheetModel()->GetCargoItemData(2);
  third.LoadingPort.Name = "NOWHERE";
  third.LoadingTime = 45000;
  ASSERT_TRUE(workbook->tmSheetModel()->SetCargoItemData(2, third));
  ASSERT_EQ(workbook->tmSheetModel()->GetCargoItemData(2).LoadingTime, 45000);
  TtmWorkbookHistory* history = workbook->WorkbookHistory();
  history->Clear();
  history->Add(1, coal);
  history->Add(1, grain);
  history->Add(1, QStringLiteral("no-such-cargo"));
  // Sheet 1: two named cargoes, the sheet marked as a whole (its vessel changed).
  SelectSheet(1);
  TtmrVesselSectionData vessel = workbook->tmSheetModel()->VesselSectionData();
  vessel.MV = "PANAMAX STAR";
  ASSERT_TRUE(workbook->tmSheetModel()->SetVesselSectionData(vessel));
  NameCargo(0, "SALT");
  NameCargo(1, "SUGAR");
  history->Add(0, QString());

  TtmHistoryModel* model = workbook->tmHistoryModel();
  ASSERT_EQ(model->ItemListCount(), 0);

  TtmSaveWorkbookForm form(links);
  ASSERT_EQ(form.SaveWorkbook(*workbook, nullptr, root + "/cargo.tmd3", sheets), 1)
      << GlobalError.GetMessage().toStdString() << " | " << backend.Shown.join("|").toStdString();
  // The sheets are taken from the last marked to the first: sheet 1 with every
  // non-empty cargo (SALT, SUGAR), then the two marked cargoes of sheet 0 (COAL,
  // GRAIN); ORE, the unknown UID and the empty rows add nothing: 2 + 2 = 4 rows.
  EXPECT_EQ(model->ItemListCount(), 4);
  EXPECT_EQ(Text(model->FirstItemData()), "SALT|PANAMAX STAR");
  EXPECT_EQ(Text(model->LastItemData()), "GRAIN|");
  EXPECT_EQ(model->LastItemData().LoadingTime, 0);
  EXPECT_EQ(history->Count(), 0);
  EXPECT_EQ(workbook->WorkbookViewModel()->GetActiveSheetIndex(), 1);

  // Nothing marked since: the next save adds no row; one marked cargo adds one.
  ASSERT_EQ(form.SaveWorkbook(*workbook, nullptr, root + "/cargo.tmd3", sheets), 1);
  EXPECT_EQ(model->ItemListCount(), 4);
  SelectSheet(0);
  history->Add(1, coal);
  ASSERT_EQ(form.SaveWorkbook(*workbook, nullptr, root + "/cargo.tmd3", sheets), 1);
  EXPECT_EQ(model->ItemListCount(), 5);
  EXPECT_EQ(Text(model->LastItemData()), "COAL|");
}

}  // namespace
