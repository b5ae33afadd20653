#pragma once

// Saves a workbook, under its file name or under a new one, for a workbook window.
// For a save under a new name (an empty file name) it asks for the name with a file
// dialog shown through the modal backend, which refuses a file that another workbook
// window of the program holds (saving over it would leave two windows with different
// sheets under one file) and names that window; then, inside the modal progress window,
// it puts the sheets into the order of the window's tabs, turns the cargoes edited
// since the last save into cargo-history rows, saves through the workbook data
// module and makes the previously active sheet active again.
//
// The stay-on-top windows are ordinary windows while it runs and the open-workbook
// background task is paused; both are restored after every save, successful or not.
// Made once and reused: each save overwrites the state of the previous one.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TtmDMWorkbook;
class TtmProgressBar;

struct TtmrSaveWorkbookLinks {
  TtmProgressBar* ProgressBar = nullptr;
  // The open-workbook background task; none: nothing to pause.
  std::function<bool()> PauseBackgroundTask;
  std::function<bool()> ResumeBackgroundTask;
  // The stored workbook root folder ("TMDRootDir") and the default folder.
  std::function<QString()> GetRootDir;
  std::function<QString()> GetDefaultDataDir;
  // The title of another workbook window than AOwnerForm that holds the file; empty
  // when none does (none given: no window is asked).
  std::function<QString(const QString& AFileName, QWidget* AOwnerForm)> GetOtherWindowOfFile;
};

class TtmSaveWorkbookForm : public QObject {
  Q_OBJECT
 public:
  explicit TtmSaveWorkbookForm(const TtmrSaveWorkbookLinks& ALinks, QObject* AParent = nullptr);

  // Saves the workbook to AFileName (empty: asks for one) with its sheets in the
  // order of ASheetOrder (sheet UIDs, first tab first). 1 saved (the workbook then
  // counts as unchanged and carries the file's name), 2 the user cancelled the file
  // dialog, 3 failed (the message was shown, or GlobalError says why).
  int SaveWorkbook(TtmDMWorkbook& ADMWorkbook, QWidget* AOwnerForm, const QString& AFileName,
                   const QStringList& ASheetOrder);

  // The target of the last save.
  QString FileName() const { return FFileName; }
  // The initial folder of the file dialog: the stored root when it exists, else the
  // default folder.
  QString InitialDir() const;
  // The name the file dialog proposes: the workbook's name made unique in AFolder.
  static QString ProposedFileName(const QString& AFolder, const QString& AWorkbookName);
  static QString Filter();

 private:
  // Asks for the target; False when the user cancelled.
  bool AskFileName();
  void DoSave(int& AModalResult);
  bool ApplySheetOrder();
  bool ApplyCargoHistory();
  bool AddSheetHistory(int ASheetIndex, const QStringList& ACargoUIDs);

  TtmrSaveWorkbookLinks FLinks;
  TtmDMWorkbook* FDMWorkbook = nullptr;
  QWidget* FOwnerForm = nullptr;
  QString FFileName;
  QStringList FSheetOrder;
};
