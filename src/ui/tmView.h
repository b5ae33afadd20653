#pragma once

#include "ui/viewitems/core/tmGridCellPoint.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>

// The base of every content view (a sheet section, a tool panel, a print
// view): refreshed from its view model and able to take the initial focus.
class TtmView : public QWidget {
  Q_OBJECT
 public:
  explicit TtmView(QWidget* parent = nullptr);

  // Refreshes done so far.
  std::int32_t RefreshSequence() const { return FRefreshSequence; }
  // Reloads the view's controls; the base counts the refresh. Concrete views
  // call it and log their own debug line with the count.
  virtual void Refresh();
  // Takes the keyboard focus when visible and enabled.
  virtual void InitFocus();

 private:
  std::int32_t FRefreshSequence = 0;
};

class TtmGridView;
using TtmGridViewFocusEvent = std::function<void(TtmGridView* ASender)>;
// Raised when a navigation key would leave the grid; the handler may move the
// focus to another grid and clear Key.
using TtmGridViewBoundKeyEvent = std::function<void(int& Key, Qt::KeyboardModifiers Shift,
                                                    int ARecordIndex, int AItemIndex)>;

// A view holding grids: the focused cell, the grid's size, a cell address
// other grids can ask for, the bound-key hook, a focus notification raised
// once on the turn after the view was focused, and default number formats.
class TtmGridView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmGridView(QWidget* parent = nullptr);
  ~TtmGridView() override;

  TtmGridViewFocusEvent OnFocus;
  QString CurrencyFormat = QStringLiteral(",0.00");
  QString EditFormat = QStringLiteral("0.00");
  std::int32_t DecimalPlace = 2;
  // The system date-time format while no format of its own is set.
  QString DateFormat() const;
  void SetDateFormat(const QString& AFormat) { FDateFormat = AFormat; }

  const TtmGridViewBoundKeyEvent& OnBoundKey() const { return FOnBoundKey; }
  // Grid views pass the handler on to their grid controllers as well.
  virtual void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler);
  virtual int GetFocusedRecordIndex() const { return 0; }
  virtual int GetFocusedItemIndex() const { return 0; }
  virtual int GetColumnCount() const { return 0; }
  virtual int GetRowCount() const { return 0; }
  // (this view, -1, -1, -1) in the base; grid views add their focused cell.
  virtual TtmrGridCellPoint GetGridPoint();
  virtual void SetGridPoint(const TtmrGridCellPoint& APoint) { Q_UNUSED(APoint); }
  // Focuses (record, item) in answer to a key arriving from another grid; the
  // base only notifies the focus.
  virtual void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex);

  // Focuses the view, then notifies the focus.
  void SetFocus();
  bool IsNotifiedOnFocus() const { return FIsNotifiedOnFocus; }
  // The index under which this view's name is registered for cell points.
  std::int32_t GridViewIndex() const { return FGridViewIndex; }

 protected:
  void NotifyFocus();

 private:
  void DoNotifyFocus(const QVariant& AParam);

  bool FIsNotifiedOnFocus = false;
  QString FDateFormat;
  TtmGridViewBoundKeyEvent FOnBoundKey;
  std::int32_t FGridViewIndex;
};
