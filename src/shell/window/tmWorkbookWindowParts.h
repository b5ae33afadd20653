#pragma once

// The library module's parts as the workbook windows see them: the vessel
// list's expense deletion, the library's port information and synchronisation
// help pages, the page opener of the tool windows (over the library's
// browser) and their page views, and every other tool window through the tools
// opener. A tool without a window in this build answers "not available", so
// its button does nothing.

#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"
#include "tools/tmToolsOpener.h"
#include "ui/pages/tmPageOpener.h"

#include <QStringList>

class TtmDMLibrary;
class TtmSheetTabCustomView;
class TtmWorkbookViewModel;

class TtmWorkbookLibraryParts : public ItmVesselExpenseLink,
                                public ItmWorkbookToolOpener,
                                public ItmPageOpener {
 public:
  // The tool windows open pages here and make their page panels' views with
  // the library's page views.
  explicit TtmWorkbookLibraryParts(TtmDMLibrary& ALibrary);

  // ItmVesselExpenseLink: the library's vessel list.
  bool DeleteVesselExpense() override;

  // ItmWorkbookToolOpener: the library's pages, else the tools opener.
  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) override;

  // ItmPageOpener: the library's browser.
  bool OpenPage(const TtmrPageRequest& ARequest) override;
  bool OpenAddress(const QString& AURL, QSize AClientSize, QWidget* AOwner) override;
  bool CanalTollAddress(const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfo, QString& AURL) override;

 private:
  TtmDMLibrary& FLibrary;
  TtmToolsOpener FTools;
};

namespace tmworkbookwindow {

// The sheet UIDs in the order the save puts the sheets: the order of the
// window's sheet tabs (read back after the tab view rebuilt its list); without
// a tab view, or when it lists a different set of sheets, the workbook's own
// order.
QStringList SheetOrderForSave(TtmWorkbookViewModel* AWorkbook, TtmSheetTabCustomView* ATabs);

}  // namespace tmworkbookwindow
