#include "shell/window/tmWorkbookWindowParts.h"

#include "common/types/tmmvType.h"
#include "model/service/tmOnlineInterfaces.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "shell/modules/DMLibrary.h"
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

TtmWorkbookLibraryParts::TtmWorkbookLibraryParts(TtmDMLibrary& ALibrary)
    : FLibrary(ALibrary), FTools({this, ALibrary.PageViews()}) {}

bool TtmWorkbookLibraryParts::DeleteVesselExpense() { return FLibrary.VLS().DeleteVesselExpense(); }

std::unique_ptr<ItmWorkbookToolWindow> TtmWorkbookLibraryParts::CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) {
  switch (AKind) {
    case TtmeWorkbookTool::PortInfoPage:
    case TtmeWorkbookTool::SyncHelpPage:
      return std::make_unique<TtmLibraryPageTool>(FLibrary, AKind);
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
  return false;
}

bool TtmWorkbookLibraryParts::CanalTollAddress(const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfo,
                                               QString& AURL) {
  QString url;
  if (!FLibrary.Browser().BuildCanalTollURL(url, APortName, AVesselInfo)) return false;
  AURL = url;
  return true;
}

bool TtmWorkbookLibraryParts::OpenAddress(const QString& AURL, QSize AClientSize, QWidget* AOwner) {
  return FLibrary.Browser().LoadURL(AURL, AClientSize.width(), AClientSize.height(), AOwner);
}

QStringList tmworkbookwindow::SheetOrderForSave(TtmWorkbookViewModel* AWorkbook, TtmSheetTabCustomView* ATabs) {
  QStringList order;
  if (!AWorkbook) return order;
  for (int i = 0; i < AWorkbook->GetSheetCount(); ++i) order << AWorkbook->GetSheetViewSet(i).ItemUID.GetItemUID();
  if (!ATabs) return order;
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
