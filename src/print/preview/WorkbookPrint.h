#pragma once

// The sheet chooser of the workbook print: a small modal dialog listing the
// workbook's sheets with a check box each, all checked at first. "Print" hands
// the UIDs of the checked sheets to the caller in tab order (result 1);
// "Cancel" and the close box answer 2 and leave the caller's list as it was.
// - Caption "Print Multi Sheets - " + the workbook's name; client 379 x 329,
//   single border with only the close box.
// - The grid fills the top 291 px (vertical scroll bar only): "No" (the tab
//   number), the check (the check-all box lies over its heading), "Voyage
//   Name" and the hidden UID; at least 15 rows, the rows past the sheets blank
//   without check box.
// - A newly focused sheet row flips its check. A click on the check cell of a
//   row not yet focused flips that row once; on the focused row it flips it.
// - The check-all box sets every sheet row to its state.
// The tabs are read through ItmPrintSheetTabs.

#include "ui/tmForm.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include <QStringList>

class QCheckBox;
class QPushButton;
class TtmControlledTableView;
class TtmDMWorkbook;
class TtmGridTableModel;

// The sheet tabs of a workbook window as the chooser reads them.
class ItmPrintSheetTabs {
 public:
  virtual ~ItmPrintSheetTabs() = default;
  // Brings the tab items up to date with the workbook.
  virtual void UpdateItems() = 0;
  virtual int ItemCount() const = 0;
  // The sheet of the tab; False when it cannot be read.
  virtual bool GetItem(int ATabIndex, TtmrSheetViewSet& AItem) = 0;
};

// One row of the chooser's grid.
struct TtmrWorkbookPrintRow {
  TtmrViewSet No;
  TtmrViewSet Check;
  TtmrViewSet VoyageName;
  TtmrViewSet UID;
};

// The rows, with no check cell on the filler rows; a click on a sheet row's
// check goes to OnCheck (nothing else of the rows is edited).
class TtmWorkbookPrintRows : public TtmGridRows<TtmrWorkbookPrintRow> {
 public:
  int SheetCount = 0;
  std::function<void(int ARow, bool AChecked)> OnCheck;
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
};

class TtmWorkbookPrintForm : public TtmPrintForm {
  Q_OBJECT
 public:
  static constexpr int kNoColumn = 0;
  static constexpr int kCheckColumn = 1;
  static constexpr int kVoyageColumn = 2;
  static constexpr int kUIDColumn = 3;
  static constexpr int kMinimumRows = 15;

  explicit TtmWorkbookPrintForm(QWidget* AParent = nullptr);
  ~TtmWorkbookPrintForm() override;

  using TtmPrintForm::ShowModal;
  int ShowModal(TtmDMWorkbook* AWorkbook, ItmPrintSheetTabs* ASheetTabs, QWidget* AOwner, QStringList& ASheetUIDs);

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridTableModel* Model() const { return FModel; }
  QCheckBox* CheckAll() const { return FCheckAll; }
  QPushButton* PrintButton() const { return FPrintButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  int SheetCount() const { return FRows.SheetCount; }
  // The check of a row: True, False, or empty for a filler row.
  QVariant RowCheck(int ARow) const;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  void done(int AResult) override;

 private:
  void CreateRows();
  void FillRows();
  void SetRowCheck(int ARow, bool AChecked);
  void FlipRow(int ARow);
  void CheckAllChanged(bool AChecked);
  void CollectCheckedUIDs();
  void PlaceCheckAll();

  TtmWorkbookPrintRows FRows;
  TtmGridController FController;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
  QCheckBox* FCheckAll;
  QPushButton* FPrintButton;
  QPushButton* FCancelButton;
  TtmDMWorkbook* FWorkbook = nullptr;
  ItmPrintSheetTabs* FSheetTabs = nullptr;
  QWidget* FOwner = nullptr;
  QStringList* FSheetUIDs = nullptr;
  // A press on a row that was not focused: its focus flipped it already, so
  // the release on its check cell flips nothing more.
  bool FPressFocusedRow = false;
  // Set while the rows are filled: focusing the first row flips nothing.
  bool FIsFilling = false;
};
