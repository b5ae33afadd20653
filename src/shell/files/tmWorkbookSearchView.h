#pragma once

// The search panel of the open-workbook dialog: file-name, M/V and cargo texts and
// "Include sub folders". Every edit is written into the matching property at once;
// Refresh copies the properties back into the controls. "Clear" empties the three
// texts (the check box stays); "Search" raises OnSearch.

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TtmWorkbookSearchView : public QWidget {
  Q_OBJECT
 public:
  explicit TtmWorkbookSearchView(QWidget* AParent = nullptr);

  QString FileName() const { return FFileName; }
  void SetFileName(const QString& AValue) { FFileName = AValue; }
  QString MV() const { return FMV; }
  void SetMV(const QString& AValue) { FMV = AValue; }
  QString CargoName() const { return FCargoName; }
  void SetCargoName(const QString& AValue) { FCargoName = AValue; }
  bool IsIncludeSubFolder() const { return FIsIncludeSubFolder; }
  void SetIsIncludeSubFolder(bool AValue) { FIsIncludeSubFolder = AValue; }

  void Refresh();

  std::function<void(QObject* ASender)> OnSearch;

  QLineEdit* FileNameEdit() const { return FFileNameEdit; }
  QLineEdit* MVEdit() const { return FMVEdit; }
  QLineEdit* CargoEdit() const { return FCargoEdit; }
  QCheckBox* SubFolderCheck() const { return FSubFolderCheck; }
  QPushButton* SearchButton() const { return FSearchButton; }
  QPushButton* ClearButton() const { return FClearButton; }

 private:
  QString FFileName;
  QString FMV;
  QString FCargoName;
  bool FIsIncludeSubFolder = true;
  bool FIsUpdating = false;
  QLineEdit* FFileNameEdit;
  QLineEdit* FMVEdit;
  QLineEdit* FCargoEdit;
  QCheckBox* FSubFolderCheck;
  QPushButton* FSearchButton;
  QPushButton* FClearButton;
};
