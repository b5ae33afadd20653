#pragma once

// The bunker simulator window ("[voyage] Bunker Simulator", 1116 x 703, wider
// where the price view's figures need it): a
// modeless, top-most window centred over its workbook window, holding the
// vessel particular view (vessel information locked), the supply view, the
// price view with its import button and the total view, each filled by its
// presenter from the bunker simulator view model.
//
// The workbook window activates the view model before it makes the window;
// Show stores the workbook, sets the caption, makes the presenters, attaches
// the two observers and shows the window. Nothing is filled in Show: the
// notification queued by the activation fills every view on the next turn.
// A refresh runs every presenter inside one update bracket of both view
// models (total, price, supply, vessel) and never commits. The supply view's
// port column is rebuilt only after the sheet view model notified (or at the
// first fill); the simulator's own edits keep it.
//
// Any edit of a view or a fuel filter change marks the window modified.
// Closing (Close, Escape, the close box) detaches the observers and frees the
// presenters; when modified it pushes one undo point labelled with the caption,
// applies the simulator to the sheet (Deactivate(True)) and shows the bunker
// notice while the option asks for it ("Do not show again." turns it off and
// saves the options); else it drops the simulator's work (Deactivate(False)).
// A failed deactivation shows the error record. The close callback runs in
// every case; the window frees itself afterwards.
//
// The import button copies the sheet's bunker unit prices into the start
// prices after the user agreed (not an edit). "Index (by VIVOZE)" opens the
// bunker price page (660 x 630) through the page opener when there is one.
// The print button previews the simulator print in portrait, the window sent
// to the bottom meanwhile; it is disabled while the shell has no such print.
//
// The views lie at fixed places on one panel (the window's designed client
// area), whose height follows the price view (hidden fuels shrink it) through a
// smooth resizer and whose width follows the price view's at once (the
// workbook's decimals widen its figures). The window's client area is that
// panel wherever the screen's work area holds it; on a smaller work area the
// window is cut to the area and scroll bars reach the rest of the panel, whose
// views keep their places and sizes.

#include "ui/tmForm.h"

#include <QPointer>

#include <functional>
#include <memory>

class ItmOptions;
class ItmPageOpener;
class ItmPortViewTable;
class ItmToolShell;
class QPushButton;
class QToolButton;
class TtmBunkerPriceView;
class TtmBunkerSimulatorBoundKeyHandler;
class TtmBunkerSimulatorViewModel;
class TtmBunkerSupplyView;
class TtmBunkerTotalView;
class TtmDMWorkbook;
class TtmPanelSmoothResizer;
class QScrollArea;
class TtmSheetViewModel;
class TtmVesselParticularView;
class ItmBunkerBoundKeyView;

struct TtmrBunkerSimulatorLinks {
  ItmOptions* Options = nullptr;
  ItmPageOpener* Pages = nullptr;
  ItmPortViewTable* PortTable = nullptr;
  // The print preview (the print button is enabled only when it has one).
  ItmToolShell* Shell = nullptr;
  // Runs the apply at closing (the undo point and the simulator's data into the
  // sheet) the way the workbook window takes every change of the sheet; without
  // it the apply runs alone.
  std::function<void(const std::function<void()>&)> ChangeSheet;
};

class TtmBunkerSimulatorForm : public TtmCalculatorForm {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 1116;
  static constexpr int kClientHeight = 703;
  static constexpr int kVesselPanelHeight = 104;
  static constexpr int kMarginPanelHeight = 20;
  static constexpr int kTotalPanelHeight = 184;
  static constexpr int kButtonPanelHeight = 25;

  using TCloseCallback = std::function<void(QWidget* AWindow)>;

  TtmBunkerSimulatorForm(QWidget* AOwner, TCloseCallback AOnClose, const TtmrBunkerSimulatorLinks& ALinks = {});
  ~TtmBunkerSimulatorForm() override;

  void Show(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm);

  // Observer of the bunker simulator view model.
  void RefreshViews();
  // Observer of the sheet view model: the next refresh rebuilds the port column.
  void SheetViewModelChanged();

  bool IsModified() const { return FIsModified; }
  bool IsPortsCurrent() const { return FIsPortsCurrent; }
  // The height the panel of the views animates to.
  int WantedHeight() const;
  // The width of the panel of the views: the side panels, the supply panel and
  // the right panel, which is as wide as the price view needs (at least the
  // designed 387).
  int WantedWidth() const;

  // The scroll area that fills the window and the panel of the views in it.
  QScrollArea* Scroller;
  QWidget* Panels;
  TtmVesselParticularView* VesselParticularView;
  TtmBunkerSupplyView* SupplyView;
  TtmBunkerPriceView* PriceView;
  TtmBunkerTotalView* TotalView;
  QToolButton* ImportButton;
  QPushButton* CloseButton;
  QPushButton* IndexButton;
  QToolButton* PrintButton;
  TtmPanelSmoothResizer* Resizer;

 public:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TPresenters;
  struct TAdapters;
  void WireEvents();
  void Relayout();
  int RightPanelWidth() const;
  // The supply view's panel: 719, or wider with the view.
  int SupplyPanelWidth() const;
  // Gives the panel its wanted width.
  void FitWidth();
  // Gives the window's client area the panel's size where the work area holds
  // it, else the area's, with room for the scroll bars that then show.
  void FitToPanels();
  // Scrolls a widget of the panel that took the keyboard focus into sight.
  void ShowFocused(QWidget* AWidget);
  void Detach();
  void Finish();
  void ImportClick();
  void IndexClick();
  void PrintClick();
  void ProcessBoundKey(ItmBunkerBoundKeyView* AView, int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex,
                       int AItemIndex);
  TtmSheetViewModel* SheetViewModel() const;
  TtmBunkerSimulatorViewModel* SimulatorViewModel() const;

  TCloseCallback FOnClose;
  TtmrBunkerSimulatorLinks FLinks;
  QPointer<TtmDMWorkbook> FWorkbook;
  QPointer<QWidget> FWorkbookForm;
  bool FIsModified = false;
  bool FIsPortsCurrent = false;
  bool FIsAttached = false;
  bool FIsClosed = false;
  std::unique_ptr<TAdapters> FAdapters;
  std::unique_ptr<TPresenters> FPresenters;
  std::unique_ptr<TtmBunkerSimulatorBoundKeyHandler> FBoundKeyHandler;
  QMetaObject::Connection FFocusWatch;
};
