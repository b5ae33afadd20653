#pragma once

// The port charge window: the charges of one port line of the port rotation
// (tmPortChargeView.h), a modal tool of the tool window frame over the port
// charge view model, centred over the workbook window. Caption "Port Charge"
// (also the label of the undo point its OK pushes).
//
// Its panels follow the lines: 351 wide and 19 per line + 185 high, at most
// 508. They lie at those places on one panel (Panels) in a frameless scroll
// area (Scroller): the window is the panel's size where the work area of the
// workbook window's screen holds it, else as large as the area and the panel
// scrolls (the canal port's 1121 pixels on a screen 1024 wide); the panels
// are never laid out smaller. A canal port shows, right of the charges, a 770-wide panel with the
// maker's canal-toll calculator page for the port and the sheet's vessel,
// which the shell's page-view factory makes (no factory, or no view: the
// window opens without the panel, and the toll is typed by hand). The panel's
// spinner turns until the page has loaded. When the page goes to an address
// of the maker's own https hosts that carries the command "canalToll" with an
// amount (read with "." as the decimal separator), that amount becomes the
// cost of the "Canal Toll" line and the port switches to the detailed
// charges; Escape in the page closes the window with Cancel.
//
// A refused activation gives Abort (3) without a word. A canal page whose
// address cannot be built (nobody signed in: the caller's action has then
// run) gives Abort too, without showing the window, the view model left
// inactive. OK pushes one undo point "Port Charge" and applies the charges
// (remembered as this port name's recent charges); any other result drops
// them; a failed finish gives Abort without a word.

#include "common/widgets/tmUserInput.h"
#include "tools/frame/tmToolFrame.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QPointer>

#include <functional>
#include <memory>

class ItmEmbeddedPageView;
class ItmEmbeddedPageViewFactory;
class ItmToolShell;
class QScrollArea;
class TmvRotateImage;
class TtmBackgroundPanel;
class TtmDMWorkbook;
class TtmPortChargeView;
class TtmPortChargeViewModel;

class TtmPortChargeForm : public TtmToolForm {
  Q_OBJECT
 public:
  static constexpr int kPortPanelWidth = 351;
  static constexpr int kCanalPanelWidth = 770;
  static constexpr int kMaxClientHeight = 508;

  // AShell: the port table and the canal-toll address; APageViews: the
  // page view of the canal panel (either may be none).
  explicit TtmPortChargeForm(QWidget* AOwner, ItmToolShell* AShell = nullptr,
                             ItmEmbeddedPageViewFactory* APageViews = nullptr);
  ~TtmPortChargeForm() override;

  // AAction runs when the canal page needs a sign-in that is not there.
  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm, const std::function<void()>& AAction,
                const TtmrPortViewItem& APortItem);
  using TtmToolForm::ShowModal;

  // The observer of the view model: every line, the port's set, then the
  // view's refresh.
  void RefreshView();
  // The client height for that many lines.
  static int ClientHeightFor(int ALineCount);

  // The scroll area filling the window and its content, which holds the two
  // panels side by side.
  QScrollArea* Scroller;
  QWidget* Panels;
  TtmBackgroundPanel* tmPortChargePanel;
  TtmPortChargeView* tmPortChargeView;
  TtmBackgroundPanel* tmCanalCalcPanel;
  TmvRotateImage* mvRotateImage;
  // The canal panel's page while the window shows one.
  ItmEmbeddedPageView* PageView() const { return FPage.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes the window for the port's lines and, for a canal port, starts its
  // page; False when the page's address cannot be built.
  bool SizeAndCanalPage(const TtmrPortViewItem& APortItem, bool AIsCanal, const std::function<void()>& AAction);
  // The window's client: the panels' size, or as much of it as the work area
  // of the workbook window's screen holds, with scroll bars.
  void FitToPanels();
  void PageLoadEnd(bool AIsMainFrame);
  void PageAddressChange(const QString& AURL);

  ItmToolShell* FShell;
  ItmEmbeddedPageViewFactory* FPageViews;
  TtmDMWorkbook* FWorkbook = nullptr;
  QPointer<QWidget> FWorkbookForm;
  TtmPortChargeViewModel* FViewModel = nullptr;
  std::unique_ptr<ItmEmbeddedPageView> FPage;
  bool FIsPainted = false;
  // Where the user was as the window first painted itself: its first focus,
  // given again when the page has loaded, moves the keyboard only when the
  // user has given nothing since.
  TtmUserInput::TStamp FShownAt;
};
