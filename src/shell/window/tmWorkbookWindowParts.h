#pragma once

// The library module's parts as the workbook windows see them: the vessel
// list's expense deletion, the library's port information and synchronisation
// help pages, the page opener of the tool windows (over the library's
// browser) and their page views, the library's port table as the tool windows
// show port names, the canal-toll page's address and the commands of the
// maker's pages (through the main form), the find-port dialog over the
// library's port table, and every other tool window through
// the tools opener. A tool without a window in this build answers "not
// available", so its button does nothing.

#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookPortTable.h"
#include "sheetview/workbook/tmWorkbookToolOpener.h"
#include "tools/tmToolShell.h"
#include "tools/tmToolsOpener.h"
#include "ui/pages/tmPageOpener.h"

#include <QStringList>

class ItmBrowserCommand;
class ItmOptions;
class TtmAnalysisPrintForm;
class TtmDMLibrary;
class TtmSheetTabCustomView;
class TtmWorkbookResultPrintForm;
class TtmWorkbookViewModel;

class TtmWorkbookLibraryParts : public ItmVesselExpenseLink,
                                public ItmWorkbookToolOpener,
                                public ItmPageOpener,
                                public ItmToolShell {
 public:
  // AOptions: the user's options the vessel detail editor reads (none: the
  // defaults). The tool windows open pages here and make their page panels'
  // views with the library's page views.
  explicit TtmWorkbookLibraryParts(TtmDMLibrary& ALibrary, const ItmOptions* AOptions = nullptr);

  // ItmVesselExpenseLink: the library's vessel list.
  bool DeleteVesselExpense() override;

  // ItmWorkbookToolOpener: the library's pages, else the tools opener.
  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) override;
  QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs) override {
    return FTools.ShowModeless(AKind, AOwner, AArgs);
  }
  bool HasModeless(TtmeWorkbookModeless AKind) const override { return FTools.HasModeless(AKind); }

  // ItmPageOpener: the library's browser.
  bool OpenPage(const TtmrPageRequest& ARequest) override;
  bool OpenAddress(const QString& AURL, QSize AClientSize, QWidget* AOwner) override;

  // ItmToolShell: the library's port table with the options' display settings.
  ItmPortViewTable* PortViewTable() override { return &FPortTable; }
  // The bunker simulator print's preview; a print that cannot be filled is logged.
  bool HasBunkerSimulatorPrint() const override { return true; }
  void PreviewBunkerSimulatorPrint(TtmDMWorkbook* AWorkbook, TtmePrintViewMode AMode, QWidget* AOwner) override;
  // The workbook result print the program made once (none: the workbook
  // result window's print button stays disabled); a print that cannot be
  // filled is logged.
  void SetWorkbookResultPrint(TtmWorkbookResultPrintForm* APrint) { FWorkbookResultPrint = APrint; }
  bool HasWorkbookResultPrint() const override { return FWorkbookResultPrint != nullptr; }
  void PreviewWorkbookResultPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) override;
  // The analysis print the program made once (none: the analyzer's print
  // button stays disabled); a print that cannot be filled is logged.
  void SetAnalysisPrint(TtmAnalysisPrintForm* APrint) { FAnalysisPrint = APrint; }
  bool HasAnalysisPrint() const override { return FAnalysisPrint != nullptr; }
  void PreviewAnalysisPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) override;
  // The library's canal-toll address, with its fallback rule.
  bool CanalTollURL(QString& AURL, const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfoSet,
                    const std::function<void()>& AFallback) override;
  // The main form's commands; a command left to the caller only from an https
  // address of the maker's hosts. 0 without the main form.
  int ExecuteBrowserCommand(const QString& AURL, QString& ACommand, QString& AArgument) override;
  // The main form that runs the commands of the maker's pages.
  void SetBrowserCommand(ItmBrowserCommand* ACommands) { FCommands = ACommands; }

 private:
  TtmDMLibrary& FLibrary;
  const ItmOptions* FOptions;
  TtmWorkbookPortTable FPortTable;
  ItmBrowserCommand* FCommands = nullptr;
  TtmToolsOpener FTools;
  TtmAnalysisPrintForm* FAnalysisPrint = nullptr;
  TtmWorkbookResultPrintForm* FWorkbookResultPrint = nullptr;
};

namespace tmworkbookwindow {

// The sheet UIDs in the order the save puts the sheets: the order of the
// window's sheet tabs (read back after the tab view rebuilt its list); without
// a tab view, or when it lists a different set of sheets, the workbook's own
// order.
QStringList SheetOrderForSave(TtmWorkbookViewModel* AWorkbook, TtmSheetTabCustomView* ATabs);

}  // namespace tmworkbookwindow
