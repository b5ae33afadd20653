#pragma once

// The product's tool tips. A control's alternate caption holds a keyword
// "#MSG<n>" that one built-in table of 78 texts turns into words; TtmToolTips
// shows text, number and label-and-value tips through the maker's tip window
// next to the cursor, rebuilding a tip only when another sender asks or the
// window was hidden. TtmGridToolTipController drives it from the mouse moving
// over a grid: headers explain themselves through their alternate captions,
// cells through a handler of the frame.

#include "ui/grid/tmGridSurface.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class TmvToolTips;
class TtmControlledTableView;

// Where a tip of size ATip goes in a parent of size AParent for a cursor at
// ACursor (parent coordinates): 15 right of and 20 below the cursor; left of
// the cursor when it would pass the parent's width; above it when it would
// pass the parent's height less 20.
QPoint TtmToolTipPosition(QSize AParent, QPoint ACursor, QSize ATip);

class TtmToolTips : public QObject {
  Q_OBJECT
 public:
  static constexpr int KeywordCount = 78;

  explicit TtmToolTips(QObject* parent = nullptr);

  // The window that shows the tips; nothing is shown while it is not set.
  QPointer<TmvToolTips> ToolTips;
  bool Enabled() const { return FEnabled; }
  // Stores the switch and hides the window, in both directions.
  void SetEnabled(bool AEnabled);
  // Every show and hide request.
  int UpdateCount() const { return FUpdateCount; }
  bool Visible() const;
  // The object that asked for the tip shown last; nullptr after a hide.
  QObject* Sender() const { return FSender; }
  // The cursor in screen coordinates (QCursor::pos unless a test sets it).
  std::function<QPoint()> CursorPosition;

  // "#MSG<n>" (any case) gives entry n of the table, or "" when n is out of
  // range or no number; any other text is its own tip.
  static QString GetToolTipMsgAsKeyWord(const QString& AKeywordString);
  // "#13#10" becomes a line break; trailing blanks and line breaks go.
  static QString PrepareText(const QString& AHint);

  void ShowToolTips(const QString& AHint, QObject* ASender, const QColor& AFontColor);
  // The number formatted ",0.######".
  void ShowToolTips(double AFloatHint, QObject* ASender, const QColor& AFontColor);
  void ShowToolTips(const QString& AHint, const QString& AValue, QObject* ASender,
                    const QColor& AFontColor, Qt::Alignment AAlignment);
  void HideToolTips();
  // Moves a visible tip next to the cursor.
  void Reposition();

 private:
  // Counts the request and tells whether the window is to be (re)filled.
  bool BeginShow(QObject* ASender);
  void EndShow(QObject* ASender);

  bool FEnabled = true;
  int FUpdateCount = 0;
  QPointer<QObject> FSender;
};

enum class TtmeGridToolTipCellHintType { tmeGttchtNone, tmeGttchtSingleText, tmeGttchtSingleFloat, tmeGttchtValue };

struct TtmrGridToolTipCellHint {
  TtmeGridToolTipCellHintType HintType = TtmeGridToolTipCellHintType::tmeGttchtNone;
  QString TextHint;
  QString TextValue;
  Qt::Alignment TextValueAlignment = Qt::AlignLeft;
  double FloatHint = 0;
};

using TtmGridToolTipGetCellHint =
    std::function<void(int ARecordIndex, int AItemIndex, TtmrGridToolTipCellHint& Hint)>;

// Tips over a grid. Positions are those of the grid's hit test.
class TtmGridToolTipController : public QObject {
  Q_OBJECT
 public:
  explicit TtmGridToolTipController(QObject* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  IGridSurface* GridView = nullptr;
  TtmGridToolTipGetCellHint OnGetCellHint;

  void ProcessGridMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
  void ProcessGridMouseLeave(QObject* Sender);

  // Feeds the controller from a widget of the grid (data area, header, band
  // strip): its mouse moves, mapped by AToGrid into the hit test's
  // coordinates, and its leave events.
  void Watch(QWidget* AWidget, std::function<QPoint(QPoint)> AToGrid);
  // Takes the view as GridView and watches its data area, column header and
  // band strip.
  void WatchView(TtmControlledTableView* AView);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TWatched {
    QPointer<QWidget> Widget;
    std::function<QPoint(QPoint)> ToGrid;
  };
  static bool PositionChanged(const TtmrGridPosition& APrevious, const TtmrGridPosition& ACurrent);

  TtmrGridPosition FPrevious;
  QList<TWatched> FWatched;
};
