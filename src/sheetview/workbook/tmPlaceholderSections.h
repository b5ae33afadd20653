#pragma once

// Stand-ins for the sections whose own views are not plugged into the window
// yet (the cargo section): a titled panel of the
// section's size that refreshes (and logs its refresh) like a real view, and
// presenter operations that go straight to the sheet view model, each after
// one undo point (taken back when the operation fails, which shows the
// error record). The window runs, renders and routes over them.

#include "sheetview/workbook/tmSheetSections.h"
#include "ui/tmView.h"

class QLabel;
class TtmSheetViewModel;

class TtmPlaceholderSectionView : public TtmGridView {
  Q_OBJECT
 public:
  TtmPlaceholderSectionView(const QString& AName, const QString& ATitle, int AHeight, QWidget* parent = nullptr);
  void Refresh() override;
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  int GetColumnCount() const override { return 1; }
  int GetRowCount() const override { return 1; }
  // The line under the title (what the section holds now).
  void SetSummary(const QString& AText);

 protected:
  // Its one cell is an edge on every side: each navigation key is raised as
  // a bound key.
  bool event(QEvent* event) override;

 private:
  QString FName;
  QLabel* FSummary;
};

std::unique_ptr<ItmVesselSection> TtmCreatePlaceholderVesselSection(TtmWorkbookForm* AForm, QWidget* AParent);
std::unique_ptr<ItmCargoSection> TtmCreatePlaceholderCargoSection(TtmWorkbookForm* AForm, QWidget* AParent);
std::unique_ptr<ItmPortSection> TtmCreatePlaceholderPortSection(TtmWorkbookForm* AForm, QWidget* AParent);
