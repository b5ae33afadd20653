#pragma once

// Carries out the sheet operations the tab strip asks for on the workbook and
// sheet view models of one workbook window's data module: add, insert, copy,
// delete, select and rename sheets, copy a sheet into another workbook, the list
// of duplicate targets ("New Workbook" and the other open workbooks), and the
// loading of the tabs. Leaving a sheet saves it into the workbook (Deactivate
// with save) except when it is the sheet being deleted.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TtmDMWorkbook;
class TtmSheetTabCustomView;

class TtmSheetTabPresenter {
 public:
  // The data modules of the open workbook windows, in window order.
  using TOpenWorkbooks = std::function<std::vector<TtmDMWorkbook*>()>;

  TtmSheetTabPresenter(TtmSheetTabCustomView* AView, TtmDMWorkbook* AWorkbook);

  void SetOpenWorkbooks(TOpenWorkbooks AOpenWorkbooks) { FOpenWorkbooks = std::move(AOpenWorkbooks); }

  bool DeactivateSheet(bool AIsSave);
  bool ActivateSheet(int AIndex);
  void AddSheet(QString& AUID, QString& ATitle, bool& IsSuccess);
  void InsertSheet(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess);
  void CopySheet(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess);
  void DeleteSheet(const QString& AUID, bool& IsSuccess);
  // A dragged tab: its sheet goes to AIndex; the active sheet stays active.
  void MoveSheet(const QString& AUID, int AIndex, bool& IsSuccess);
  void SelectSheet(const QString& AUID, bool& IsSuccess);
  void ChangeSheetName(const QString& AUID, const QString& ATitle, bool& IsSuccess);
  bool CopySheetInto(const QString& ASrcUID, TtmDMWorkbook* ATargetWorkbook);
  void UpdateDuplicateTargets();
  // -1 ("New Workbook", or an index outside the list) or the target window's index.
  int GetDuplicateTarget(int AIndex) const;
  const QStringList& DuplicateTargets() const { return FDuplicateTargets; }
  void LoadTabs();
  void SelectActiveTab();

 private:
  // The active sheet's item UID and voyage name.
  void ActiveItem(QString& AUID, QString& ATitle) const;

  TtmSheetTabCustomView* FView;
  TtmDMWorkbook* FWorkbook;
  TOpenWorkbooks FOpenWorkbooks;
  QStringList FDuplicateTargets;
  std::vector<int> FDuplicateObjects;
};
