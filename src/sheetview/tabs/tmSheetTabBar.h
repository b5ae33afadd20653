#pragma once

// The tab bar of the sheet tab strip, made to take many tabs at once.
//
// QTabBar lays out every tab again for each tab added (shown or not), removed or
// renamed, and for each button it places on a tab; a layout asks every tab for its
// size, which shapes its caption. With a close button of its own on every tab,
// filling a bar of N tabs shaped N x N captions. Here:
// - InsertTabs makes many tabs at once: each new tab is hidden as soon as it is made
//   (a layout passes over hidden tabs without a look), and all are shown together
//   afterwards, so the bar is laid out once, not once per tab;
// - the size of a caption is worked out once and kept (until the font or style
//   changes), so a layout after a change of one tab only adds up known sizes;
// - one close button serves the bar: it sits on the current tab (the strip shows the
//   close button of the current tab only) and moves when another tab becomes
//   current; a click on it asks to close that tab through tabCloseRequested. Every
//   tab keeps room for the button, so no tab moves when the current tab changes.
//   The button is a child of the bar laid over the current tab's room, not a tab
//   button of QTabBar: handing a tab button over lays the whole bar out again,
//   which scrolled a strip that did not fit so that the tab just clicked stood at
//   its right end. A click on a wholly shown tab leaves the strip where it is.
//   The button lies over the tab's place, not over the tab as drawn: while a tab
//   is dragged, and while the dropped tab slides to its place, it is hidden;
// - a change of many tabs runs inside a TtmSheetTabBatch, which takes the bar off
//   the screen meanwhile, so that it is painted and fitted once when it ends.

#include <QHash>
#include <QPointer>
#include <QTabBar>

class QAbstractButton;
class QTimer;

class TtmSheetTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit TtmSheetTabBar(QWidget* AParent = nullptr);

  // The side of a tab the close button takes (the style's choice).
  ButtonPosition CloseSide() const;
  // The close button, on the current tab; none while the bar has no tabs.
  QAbstractButton* CloseButton() const;
  // The tab the close button is shown on (the current tab while it is in view), or -1.
  int CloseButtonIndex() const;
  // Puts the close button on the current tab (made on first use); hidden while the
  // current tab is scrolled out of view.
  void PlaceCloseButton();
  // The tab lies wholly in view (not scrolled off, not under the scroll buttons).
  bool IsTabWhollyShown(int AIndex) const;
  // A tab is dragged, or the dropped one still slides to its place.
  bool IsDragging() const;
  // Scrolls the current tab into view when it is not wholly shown (the bar lays
  // itself out, which brings its current tab in); a tab in view stays where it is.
  void ShowCurrentTab();
  // Kept for callers that take the button off before tabs go; the button belongs
  // to the bar, so nothing needs doing.
  void ReleaseCloseButton() {}
  // Inserts one tab per caption at AIndex, in order (see above); the current tab
  // stays the one it was (the first new tab in a bar that had none).
  void InsertTabs(int AIndex, const QStringList& ACaptions);

 protected:
  QSize tabSizeHint(int AIndex) const override;
  QSize minimumTabSizeHint(int AIndex) const override;
  void changeEvent(QEvent* AEvent) override;
  void tabLayoutChange() override;
  void resizeEvent(QResizeEvent* AEvent) override;
  // The scroll buttons move the tabs without a layout: the button follows here.
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;

 private:
  int CloseButtonRoom() const;
  // The right end of the area in which tabs show (left of the scroll buttons).
  int ViewRight() const;
  // The sizes known by caption, for tabSizeHint and minimumTabSizeHint.
  QSize KnownSize(QHash<QString, QSize>& ASizes, int AIndex, bool AIsMinimum) const;

  mutable QHash<QString, QSize> FSizes;
  mutable QHash<QString, QSize> FMinimumSizes;
  QPointer<QAbstractButton> FCloseButton;
  // Where the left button went down, and whether the bar drags a tab since.
  QPoint FPressAt;
  bool FIsDragging = false;
  // Runs while a dropped tab slides to its place.
  QTimer* FSlideTimer;
};

// Holds a sheet tab bar off the screen while many of its tabs change; the bar is laid
// out once when the batch ends. A batch of a hidden bar, or of a single change, does
// nothing.
class TtmSheetTabBatch {
 public:
  TtmSheetTabBatch(QTabBar* ABar, bool AIsMany);
  ~TtmSheetTabBatch();
  TtmSheetTabBatch(const TtmSheetTabBatch&) = delete;
  TtmSheetTabBatch& operator=(const TtmSheetTabBatch&) = delete;

 private:
  QPointer<QTabBar> FBar;
};
