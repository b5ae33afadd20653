#pragma once

#include "common/widgets/tmUserInput.h"
#include "ui/controls/mvcxFocusControl.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

class QAction;
class QIcon;

// The maker's edit fields over QLineEdit. Every one has the focus targets
// (Enter, and the arrows: Left only with the caret at 0, Right only with the
// caret at the end of the text, Up and Down always) and select-all on the
// first click after the field received the focus (AutoSelectAll, on by
// default). The focus move comes first; the field's own key handling runs as
// well.
class TmvcxCustomEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TmvcxCustomEdit(QWidget* parent = nullptr);

  bool AutoSelectAll = true;
  TFocusControl& FocusControl() { return FFocusControl; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TFocusControl FFocusControl;
  bool FFirstClick = false;
};

// An edit that shows its whole text as a hint while the mouse is over it and
// the text is wider than the field less a margin.
class TmvcxHintedEdit : public TmvcxCustomEdit {
  Q_OBJECT
 public:
  TmvcxHintedEdit(int hintMargin, QWidget* parent);

  // Whether the text, in the field's font, is wider than the width less the margin.
  bool IsTextOverflowing() const;
  // Whether the overflow hint is showing now.
  bool IsHintShown() const { return FHintShown; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int FHintMargin;
  bool FHintShown = false;
};

// Text edit: at most 100 characters (a cap in UTF-16 units that keeps
// characters whole, TtmTextCap); overflow hint at the width less 10.
class TmvcxTextEdit : public TmvcxHintedEdit {
  Q_OBJECT
 public:
  explicit TmvcxTextEdit(QWidget* parent = nullptr);
};

// Button edit: buttons inside the field; overflow hint at the width less 21.
class TmvcxButtonEdit : public TmvcxHintedEdit {
  Q_OBJECT
 public:
  explicit TmvcxButtonEdit(QWidget* parent = nullptr);
  // Adds a button at the right end; answers its index.
  int AddButton(const QIcon& icon, const QString& hint = QString());

 signals:
  void OnButtonClick(QObject* sender, int index);

 private:
  QList<QAction*> FButtons;
};

// Currency edit: at most 10 characters, "-" refused when PlusOnly is on or the
// text already holds one, text that is no number becomes 0 when validated (no
// message), buttons inside the field. Only what can make a figure is taken:
// digits, one decimal point, the group separators and a leading minus; a key
// that cannot is refused, and so is a decimal past the typed decimals (a grid
// column's edit format), when set.
// A figure wider than the field is never shown with its leading digits cut:
// while the user is not in the field it shows from its first digit (the caret
// at the start), and its tip shows the whole figure.
class TmvcxCurrencyEdit : public TmvcxCustomEdit {
  Q_OBJECT
 public:
  explicit TmvcxCurrencyEdit(QWidget* parent = nullptr);

  bool PlusOnly = false;
  // Formats of the shown and the edited figure and the decimal places.
  QString DisplayFormat = QStringLiteral(",0.00");
  QString EditFormat = QStringLiteral("0.00");
  int DecimalPlaces = 2;
  int AddButton(const QIcon& icon, const QString& hint = QString());
  // The value of the text; 0 for a text that is no number.
  double Value() const;
  void SetValue(double value);
  // Replaces a text that is no number by "0".
  void ValidateValue();
  // Reads the text as a number in the user's locale or with "." decimals.
  static bool ParseNumber(const QString& text, double& value);
  // The most decimals a user can type (-1: no limit, the default).
  int TypedDecimals() const { return FTypedDecimals; }
  void SetTypedDecimals(int APlaces) { FTypedDecimals = APlaces; }
  // A figure rounded half away from zero to the typed decimals (unchanged
  // without a limit).
  double RoundedToTypedDecimals(double AValue) const;
  // The decimal places of an edit format ("0.00": 2, ",0": 0; -1 for none).
  static int DecimalsOfFormat(const QString& AEditFormat);
  // The room the field has for its text: its width less the frame, the
  // margins and the buttons inside it.
  int TextRoom() const;
  // Whether the text is wider than that room.
  bool IsFigureCut() const;
  // The width the field needs to show AFigure whole.
  int WidthFor(const QString& AFigure) const;
  // The figures of an ordinary voyage reach 9,999,999.999: every figure field
  // is at least wide enough for it (in the user's number format).
  static QString OrdinaryFigure();

 signals:
  void OnButtonClick(QObject* sender, int index);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QAction*> FButtons;
  int FTypedDecimals = -1;
};

// Combo box with focus targets: Left with the caret at 0, Right, Up and Down
// (the last two consume the key when they moved the focus) while the list is
// closed; Enter by the Enter rule, not while the list is open. CloseUp is
// raised when the open list closes (an item taken, or the list left), and
// CloseUpCause then tells how it closed. Tab and Shift+Tab in the open list,
// and Enter with no item marked, close the list and reach the combo box as
// its own keys. A press outside the open list closes it; where the owner
// answers the close-up, it goes no further (the toolkit does not pass it on)
// and the owner decides what becomes of it.
class TmvcxComboBox : public QComboBox {
  Q_OBJECT
 public:
  // How the open list closed last.
  enum class TCloseUpCause {
    Choice,        // Enter on a marked entry, or a click on an entry
    Escape,        // Escape (or the list's own closing keys)
    PressOutside,  // a mouse press outside the list (CloseUpPress says where)
    Other          // closed by the program or the window system
  };

  explicit TmvcxComboBox(QWidget* parent = nullptr);
  TFocusControl& FocusControl() { return FFocusControl; }
  void showPopup() override;
  void hidePopup() override;
  TCloseUpCause CloseUpCause() const { return FCloseUpCause; }
  // The screen point of the press that closed the list (PressOutside).
  QPointF CloseUpPress() const { return FCloseUpPress; }
  // Where the user was as the list closed. From then until the owner has
  // answered the close-up (CloseUpAnswered), what the user gives waits, so
  // that it goes where the close-up leaves the keyboard.
  const TtmUserInput::TStamp& CloseUpStamp() const { return FCloseUpStamp; }
  // The owner answers every close-up (a grid's editor): what the user gives
  // after the close-up waits for its answer.
  void SetAnswersCloseUp(bool AAnswers) { FAnswersCloseUp = AAnswers; }
  void CloseUpAnswered() { FCloseUpHold.reset(); }

 signals:
  void CloseUp();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key that closes the open list: what kind of close-up it makes.
  void NoteClosingKey(const QKeyEvent& AKey);

  TFocusControl FFocusControl;
  bool FIsQuietClose = false;
  TCloseUpCause FCloseUpCause = TCloseUpCause::Other;
  QPointF FCloseUpPress;
  TtmUserInput::TStamp FCloseUpStamp;
  std::unique_ptr<TtmUserInput::THold> FCloseUpHold;
  bool FAnswersCloseUp = false;
};
