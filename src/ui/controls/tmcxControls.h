#pragma once

// The product's own controls over the maker's: labels, buttons, a radio
// button and a check box that explain themselves through an alternate
// caption ("#MSG" keyword or plain text) shown by TtmToolTips; a currency label formatting a
// TtmrValue; a label that takes one click per interval; a button with a click
// throttle and an optional synchronous click under the hourglass; and a
// button that works for a grid (keeps its selection visible, hands the focus
// back, refuses to click while the grid's controller holds a reservation).

#include "common/types/tmrValue.h"
#include "ui/controls/mvcxControls.h"
#include "ui/controls/mvcxEdits.h"

#include <QPointer>
#include <QRadioButton>
#include <QString>

#include <functional>

class QTimer;
class TtmGridController;
class TtmGridSelectStyleController;
class TtmToolTips;

// Shows the text of AAlternateCaption at ASender in black through ATips, or
// hides the tip when the caption is empty. Nothing without ATips.
void TtmShowAlternateCaptionTip(TtmToolTips* ATips, QObject* ASender, const QString& AAlternateCaption);

class TtmcxLabel : public TmvcxLabel {
  Q_OBJECT
 public:
  explicit TtmcxLabel(QWidget* parent = nullptr);
  explicit TtmcxLabel(const QString& text, QWidget* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  QString AlternateCaption;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A label showing a value formatted with CurrencyFormat, right-justified
// unless the text is longer than a positive TextAlignmentLength or wider than
// the label (then it starts at its first digit); its tip is the value as a
// number (through ToolTips, else the label's own tip while the figure is cut).
class TtmcxCurrencyLabel : public TmvcxLabel {
  Q_OBJECT
 public:
  explicit TtmcxCurrencyLabel(QWidget* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  int TextAlignmentLength = 0;
  QString CurrencyFormat() const { return FCurrencyFormat; }
  // Shows the stored value again with the new format.
  void SetCurrencyFormat(const QString& AFormat);
  TtmrValue Value() const { return FValue; }
  // An unassigned value shows no text; any other is read as a number (Null
  // and texts that are no number as 0).
  void SetValue(const TtmrValue& AValue);
  // Whether the text is wider than the label's room for it.
  bool IsFigureCut() const;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowValue();
  void Align();

  QString FCurrencyFormat = QStringLiteral(",0");
  TtmrValue FValue;
};

// A label that accepts at most one click per ClickInterval: a click starts
// the one-shot timer and disables the label until it fires.
class TtmcxTimerLabel : public TtmcxLabel {
  Q_OBJECT
 public:
  explicit TtmcxTimerLabel(QWidget* parent = nullptr);

  int ClickInterval = 3000;
  QTimer* ClickTimer() const { return FTimer; }
  // What the timer does when it fires: stop and enable the label again.
  void TimerTick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QTimer* FTimer;
};

// A currency edit whose ToolTips, when set, show its figure in full while the
// mouse moves over it (then it needs no other tip).
class TtmcxCurrencyEdit : public TmvcxCurrencyEdit {
  Q_OBJECT
 public:
  explicit TtmcxCurrencyEdit(QWidget* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// The product's button. Its click is the OnClick signal: ignored when fewer
// than ClickInterval ms passed since the last accepted click; with
// IsSynchronousClick the button is disabled under the hourglass while the
// click runs and takes the focus afterwards.
class TtmcxButton : public TmvcxButton {
  Q_OBJECT
 public:
  explicit TtmcxButton(QWidget* parent = nullptr);
  explicit TtmcxButton(const QString& text, QWidget* parent = nullptr);

  bool IsSynchronousClick = false;
  QPointer<TtmToolTips> ToolTips;
  QString AlternateCaption;
  int ClickInterval = 0;
  // Milliseconds of a steady clock; tests put their own in place.
  std::function<qint64()> Clock;

  // The button's click as a press delivers it.
  virtual void ProcessClick();

 signals:
  void OnClick();

 protected:
  // The throttle and the synchronous form around OnClick.
  void DoClick();
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Init();

  bool FHasLastClick = false;
  qint64 FLastClick = 0;
};

class TtmcxRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TtmcxRadioButton(QWidget* parent = nullptr);
  explicit TtmcxRadioButton(const QString& text, QWidget* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  QString AlternateCaption;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// The maker's check box with the same alternate-caption tip as the radio button.
class TtmcxCheckbox : public TmvcxCheckbox {
  Q_OBJECT
 public:
  explicit TtmcxCheckbox(QWidget* parent = nullptr);
  explicit TtmcxCheckbox(const QString& text, QWidget* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  QString AlternateCaption;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A button that acts on a grid: while it has the focus the grid's selection
// stays visible; a click runs unless the grid's controller holds a reserved
// focus, and the grid gets the focus back afterwards.
class TtmcxButtonForGridControl : public TtmcxButton {
  Q_OBJECT
 public:
  explicit TtmcxButtonForGridControl(QWidget* parent = nullptr);
  explicit TtmcxButtonForGridControl(const QString& text, QWidget* parent = nullptr);

  QPointer<QWidget> Grid;
  TtmGridSelectStyleController* GridSelectStyleController = nullptr;
  QPointer<TtmGridController> GridController;

  void ProcessClick() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
