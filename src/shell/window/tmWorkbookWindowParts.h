#pragma once

// The library module's parts as the workbook windows see them: the vessel
// list's expense deletion, and the tool windows the program has so far beside
// the window's own cargo history (the library's port information and
// synchronisation help pages). Every other tool answers "not available", so
// its button does nothing.

#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"

#include <QStringList>

class TtmDMLibrary;
class TtmSheetTabCustomView;
class TtmWorkbookViewModel;

class TtmWorkbookLibraryParts : public ItmVesselExpenseLink,
                                public ItmWorkbookToolOpener {
 public:
  explicit TtmWorkbookLibraryParts(TtmDMLibrary& ALibrary) : FLibrary(ALibrary) {}

  // ItmVesselExpenseLink: the library's vessel list.
  bool DeleteVesselExpense() override;

  // ItmWorkbookToolOpener.
  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) override;

 private:
  TtmDMLibrary& FLibrary;
};

namespace tmworkbookwindow {

// The sheet UIDs in the order the save puts the sheets: the order of the
// window's sheet tabs (read back after the tab view rebuilt its list); without
// a tab view, or when it lists a different set of sheets, the workbook's own
// order.
QStringList SheetOrderForSave(TtmWorkbookViewModel* AWorkbook, TtmSheetTabCustomView* ATabs);

}  // namespace tmworkbookwindow
