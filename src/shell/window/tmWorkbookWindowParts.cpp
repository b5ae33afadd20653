/*
 * Links a workbook window to the library module: the window asks for a tool, a page, a canal-toll
 * address or a print preview, and the request goes to the library, its browser, its vessel list or
 * the tools opener. The library's own pages sit behind a small tool class, so the window runs them
 * like a dialog. The object also serves the tools opener as page opener and tool shell, so tool
 * windows come back here for pages, port names and prints. Browser commands pass through the main
 * form first, and a separate helper works out the sheet order for a save.
 */
#include "shell/window/tmWorkbookWindowParts.h"

#include "print/template/AnalysisPrint.h"
#include "print/template/BunkerSimulatorPrint.h"
#include "print/template/WorkbookResultPrint.h"

#include "common/types/tmmvType.h"
#include "model/service/tmOnlineInterfaces.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "shell/modules/DMLibrary.h"
#include "shell/tmMainForm.h"
#include "shell/vessel/VesselDetail.h"
#include "shell/vessel/VesselManager.h"
#include "vessellist/mvVLS.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QAction>
#include <QSet>

namespace {

// A page of the library's browser. When it does not open and nobody is signed
// on, the library runs the window's fallback.
class TtmLibraryPageTool : public ItmWorkbookToolWindow {
 public:
  TtmLibraryPageTool(TtmDMLibrary& ALibrary, TtmeWorkbookTool AKind) : FLibrary(ALibrary), FKind(AKind) {}

  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override {
    QAction fallback;
    // The action lives on the stack, so the fallback can run only while the library call below is
    // under way. Without a fallback the library gets a null action instead of one that does
    // nothing.
    if (AArgs.Fallback) QObject::connect(&fallback, &QAction::triggered, [run = AArgs.Fallback] { run(); });
    QAction* fallbackAction = AArgs.Fallback ? &fallback : nullptr;
    const bool opened =
        FKind == TtmeWorkbookTool::PortInfoPage
            ? FLibrary.ShowPortInfoPage(AArgs.PortName, AArgs.Width, AArgs.Height, AArgs.Window, fallbackAction)
            : FLibrary.OpenSyncHelpPage(fallbackAction);
    return opened ? mrOk : mrCancel;
  }

 private:
  TtmDMLibrary& FLibrary;
  TtmeWorkbookTool FKind;
};

}  // namespace

// FTools gets this object in two roles while it is still being built. Members are initialised in
// the order the header declares them: FPortTable exists by then, but the two print pointers come
// after FTools, so the opener must not ask for them in its constructor.
TtmWorkbookLibraryParts::TtmWorkbookLibraryParts(TtmDMLibrary& ALibrary, const ItmOptions* AOptions)
    : FLibrary(ALibrary), FOptions(AOptions), FPortTable(&ALibrary.PTD()), FTools({this, ALibrary.PageViews(), this}) {}

bool TtmWorkbookLibraryParts::DeleteVesselExpense() { return FLibrary.VLS().DeleteVesselExpense(); }

std::unique_ptr<ItmWorkbookToolWindow> TtmWorkbookLibraryParts::CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) {
  switch (AKind) {
    case TtmeWorkbookTool::PortInfoPage:
    case TtmeWorkbookTool::SyncHelpPage:
      // One class serves both pages; the kind passed here decides in ShowModal which page the
      // library opens.
      return std::make_unique<TtmLibraryPageTool>(FLibrary, AKind);
    case TtmeWorkbookTool::VesselDetail:
      return std::make_unique<TtmVesselDetailForm>(FLibrary.VLS().VLS(), FOptions);
    case TtmeWorkbookTool::FindPort: return std::make_unique<TtmFindPortTool>(FLibrary.FindPortAndInfo(), AOwner);
    case TtmeWorkbookTool::VesselManager:
    case TtmeWorkbookTool::VesselList: {
      // The vessel list may be null, so it is tested before its sign-in model is asked for. Both
      // kinds share one form, and the last argument tells it to act as the list.
      TmvVLS* vls = FLibrary.VLS().VLS();
      return std::make_unique<TtmVesselManagerForm>(vls, vls ? vls->SignInModel() : nullptr, FOptions,
                                                    AKind == TtmeWorkbookTool::VesselList);
    }
    default:
      // The cargo history is the window's own.
      return FTools.CreateTool(AKind, AOwner);
  }
}

bool TtmWorkbookLibraryParts::OpenPage(const TtmrPageRequest& ARequest) {
  TtmrLibraryPageRequest request;
  request.PortName = ARequest.PortName;
  request.Size = ARequest.ClientSize;
  request.Control = ARequest.Owner;
  switch (ARequest.Kind) {
    case TtmePageKind::PortInfo: return FLibrary.Browser().OpenPage(TtmeLibraryPage::tmeLpPortInfo, request);
    case TtmePageKind::BunkerPrice: return FLibrary.Browser().OpenPage(TtmeLibraryPage::tmeLpBunkerPrice, request);
    case TtmePageKind::SECAList: return FLibrary.Browser().OpenPage(TtmeLibraryPage::tmeLpSECAList, request);
    case TtmePageKind::AnalysisHelp: return FLibrary.Browser().OpenPage(TtmeLibraryPage::tmeLpAnalysisHelp, request);
  }
  // Reached only by a kind that no case handles. A new page kind needs its own case, or its
  // request fails here without a message.
  return false;
}

bool TtmWorkbookLibraryParts::OpenAddress(const QString& AURL, QSize AClientSize, QWidget* AOwner) {
  return FLibrary.Browser().LoadURL(AURL, AClientSize.width(), AClientSize.height(), AOwner);
}

bool TtmWorkbookLibraryParts::CanalTollURL(QString& AURL, const QString& APortName,
                                           const TtmrVesselInfoViewSet& AVesselInfoSet,
                                           const std::function<void()>& AFallback) {
  // As in the page tool, the action ends with this call, so the fallback must be triggered before
  // ShowCanalTollPage returns.
  QAction fallback;
  if (AFallback) QObject::connect(&fallback, &QAction::triggered, [AFallback] { AFallback(); });
  return FLibrary.ShowCanalTollPage(AURL, APortName, AFallback ? &fallback : nullptr, AVesselInfoSet);
}

// A result of 1 tells the caller to carry out ACommand itself; 0 means nothing is left for it to
// do. Any other non-zero answer of the main form also becomes 1.
int TtmWorkbookLibraryParts::ExecuteBrowserCommand(const QString& AURL, QString& ACommand, QString& AArgument) {
  if (!FCommands || FCommands->ExecuteBrowserCommand(AURL, ACommand, AArgument) == 0) return 0;
  // A page elsewhere may not hand the program figures: the commands left to
  // the caller count only on the maker's own https addresses.
  if (TtmMainForm::IsSignInQueryAllowed(AURL)) return 1;
  TtmLog::Warn(QStringLiteral("Browser command [%1] of a page outside the maker's hosts ignored").arg(ACommand),
               QStringLiteral("TtmWorkbookLibraryParts"));
  // Both texts are emptied so that a caller looking at them instead of the result finds no command
  // either.
  ACommand.clear();
  AArgument.clear();
  return 0;
}

// The tab order is taken only as a full reordering of the workbook's sheets, so a save by it drops
// none. With sheets A, B, C, the tabs C, A, B give C, A, B. The tabs C, A, A pass the count test
// but repeat A, so the result is A, B, C.
QStringList tmworkbookwindow::SheetOrderForSave(TtmWorkbookViewModel* AWorkbook, TtmSheetTabCustomView* ATabs) {
  QStringList order;
  if (!AWorkbook) return order;
  for (int i = 0; i < AWorkbook->GetSheetCount(); ++i) order << AWorkbook->GetSheetViewSet(i).ItemUID.GetItemUID();
  if (!ATabs) return order;
  // Must come before the count and the reads below, which would otherwise see the list as it was
  // before the latest sheet changes.
  ATabs->UpdateItems();
  if (ATabs->ItemCount() != order.size()) return order;
  QStringList tabOrder;
  const QSet<QString> sheets(order.cbegin(), order.cend());
  for (int i = 0; i < ATabs->ItemCount(); ++i) {
    TtmrSheetViewSet item;
    if (!ATabs->GetItem(i, item)) return order;
    const QString uid = item.ItemUID.GetItemUID();
    // A tab of no sheet of this workbook, or a sheet twice: the tabs are stale.
    if (!sheets.contains(uid) || tabOrder.contains(uid)) return order;
    tabOrder << uid;
  }
  return tabOrder;
}

void TtmWorkbookLibraryParts::PreviewBunkerSimulatorPrint(TtmDMWorkbook* AWorkbook, TtmePrintViewMode AMode,
                                                          QWidget* AOwner) {
  // Made anew for each preview and destroyed on return, unlike the other two prints, which are set
  // from outside and kept between calls.
  TtmBunkerSimulatorPrintForm print(&FPortTable, AOwner);
  if (!print.Preview(AWorkbook, AMode)) {
    TtmLog::Warn(QStringLiteral("BunkerSimulatorPrint: ") + GlobalError.GetMessage(),
                 QStringLiteral("TtmWorkbookLibraryParts"));
    // GlobalError is shared, so its text is cleared once logged and is not taken for the reason of
    // a later failure.
    GlobalError.Clear();
  }
}

void TtmWorkbookLibraryParts::PreviewWorkbookResultPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) {
  (void)AOwner;
  if (!FWorkbookResultPrint) return;
  // Only 1 counts as a preview shown; any other result is logged as a failure.
  if (FWorkbookResultPrint->Preview(AWorkbook) != 1) {
    TtmLog::Warn(QStringLiteral("WorkbookResultPrint: ") + GlobalError.GetMessage(),
                 QStringLiteral("TtmWorkbookLibraryParts"));
    GlobalError.Clear();
  }
}

void TtmWorkbookLibraryParts::PreviewAnalysisPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) {
  (void)AOwner;
  if (!FAnalysisPrint) return;
  if (FAnalysisPrint->Preview(AWorkbook) != 1) {
    TtmLog::Warn(QStringLiteral("AnalysisPrint: ") + GlobalError.GetMessage(), QStringLiteral("TtmWorkbookLibraryParts"));
    GlobalError.Clear();
  }
}
