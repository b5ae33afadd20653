#pragma once

// The sheet tab strip of a workbook window: one tab per sheet, captioned with its
// voyage name, on a tab bar that is not focusable, shows its close button on the
// active tab only, lets tabs be dragged into a new order and ends with a new-tab
// button (a refresh touches only the tabs whose sheets changed, so a workbook of N
// sheets fills its strip in time linear in N); a pop-up menu (rename, remark, copy, insert, delete, duplicate into
// another workbook, properties); and a slider panel above the tabs that opens
// when they no longer fit.
//
// New, inserted and copied tabs type their caption in one character per
// AnimateInterval, a deleted tab erases its caption, and the slider panel grows or
// shrinks in steps; all on a timer, never a nested message loop. The tab's UID and
// final title are set at once, so UpdateItems and the selection never see a
// half-drawn tab, and the tab bar stays disabled until an animation ends, which
// refuses a second command meanwhile. At most 150 tabs; the last tab cannot be
// deleted.
//
// The strip keeps no order or selection of its own: a drag asks for the sheet to be
// moved when it ends (put back when that fails), and the highlighted tab is the one
// of the UID last selected (SelectItem after every activation), also after a tab
// erased itself. Selecting a tab scrolls the strip only when it is not wholly shown,
// and one step to the end for the last tab.

#include "sheetview/tabs/tmSheetTabBar.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"

#include <QPointer>

class QMenu;
class QSlider;
class QTabBar;
class QTimer;
class QToolButton;
class TtmRenameVoyageDialog;

class TtmSheetTabFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTabLimit = TtmSheetTabCustomView::kItemCapacity;
  static constexpr int kPanelMaximum = 20;
  static constexpr int kPanelMinimum = 1;

  explicit TtmSheetTabFrame(TtmSheetTabCustomView* AView, QWidget* AParent = nullptr);

  QTabBar* TabControl() const { return FTabs; }
  QWidget* TopPanel() const { return FTopPanel; }
  QSlider* TrackBar() const { return FTrackBar; }
  QToolButton* NewTabButton() const { return FNewTab; }
  QMenu* PopupMenu() const { return FMenu; }
  bool IsAnimating() const;

  // Brings the tabs in line with the view's items in one pass: tabs whose sheet
  // stays keep their place and are renamed only when their title changed, the
  // others are removed or made; the bar is laid out once (see TtmSheetTabBar). A
  // running caption animation ends.
  void UpdateTabs();
  void SelectTab(int AIndex);
  // The sheet of AUID is the active one: its tab is highlighted now, or when it is
  // made (a new tab comes after its sheet).
  void SelectItem(const QString& AUID);
  // The tab of the active sheet (the UID last selected) when it is there, else -1.
  int ActiveIndex() const;
  // The tabs' UIDs in visual order, tabs being erased included.
  QStringList TabUIDs() const;
  void NewTab();
  void InsertTab(bool AIsCopy);
  void DeleteTab(int AIndex);
  void RenameTab();
  // The tabs in visual order (UID, final title), without tabs being erased.
  QList<QPair<QString, QString>> Tabs() const;
  void SetTitle(int AIndex, const QString& ATitle);
  // Grows or shrinks the slider panel towards its size for the tabs now shown.
  void UpdateSliderPanel();
  // The dialog that renames the current tab (created for each rename).
  TtmRenameVoyageDialog* RenameDialog() const { return FRenameDialog; }

 signals:
  // The slider panel's height after each step of its animation.
  void PanelHeightChanged(int AHeight);

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void ShowError();
  // A drag ended: the workbook's sheets follow the order it left.
  void DragDone();
  bool MoveItem(const QString& AUID, int AIndex);
  void AnimateCaption(int AIndex, const QString& ATitle);
  void EraseCaption(int AIndex);
  void AnimationDone();
  void CurrentChanged(int AIndex);
  void UpdateCloseButtons();
  void BuildDuplicateMenu();
  bool IsTabsFullyShown() const;
  void PanelStep();
  void SetPanelHeight(int AHeight);
  int Interval() const;

  TtmSheetTabCustomView* FView;
  QWidget* FTopPanel;
  QSlider* FTrackBar;
  TtmSheetTabBar* FTabs;
  QToolButton* FNewTab;
  QMenu* FMenu;
  QMenu* FDuplicateMenu;
  QTimer* FCaptionTimer;
  QTimer* FPanelTimer;
  QPointer<TtmRenameVoyageDialog> FRenameDialog;
  int FSelectedIndex = -1;
  // The sheet whose tab is highlighted: the active sheet, by UID.
  QString FActiveUID;
  // The order of the tabs and the tab under the pointer when a button went down,
  // and whether tabs moved since (a drag).
  QStringList FPressOrder;
  QString FPressedUID;
  bool FIsDragged = false;
  bool FIsUpdating = false;
  bool FIsChanging = false;
  bool FIsMoving = false;
  bool FIsSizingPanel = false;
  // The running caption animation: the tab (by UID), the full title, characters shown;
  // for an erase, the characters left.
  QString FAnimatedUID;
  QString FAnimatedTitle;
  int FAnimatedLength = 0;
  bool FIsErasing = false;
  int FPanelTarget = kPanelMinimum;
};

class TtmSheetTabView : public TtmSheetTabCustomView {
  Q_OBJECT
 public:
  static constexpr int kTabHeight = 25;

  explicit TtmSheetTabView(QWidget* AParent = nullptr);

  // Milliseconds per animation step.
  int AnimateInterval = 10;
  TtmSheetTabFrame* Frame() const { return FFrame; }

  void AddNewItem() override;
  void UpdateItems() override;
  void CopyItem() override;
  void ChangeItemName(const QString& AName) override;
  void SelectItem(const QString& AUID) override;
  void Refresh() override;

 private:
  TtmSheetTabFrame* FFrame;
};
