#pragma once

// The navigation formula control (215 x 56): great circle, or rhumb line with
// a turning point every VeerPointInterval nautical miles. Used by the
// navigation option window and the Navigation page of the options.
//
// Its frame (background #F8F9F9) holds the radio buttons "Great Circle Line"
// (checked as designed) and "Rhumbline points in every", the interval edit
// (a whole number shown as ",0", at most 3 characters, no negative values,
// 100 as designed), the unit "NM" and the note "* No turning point in case of
// [0] NM.".
//
//   - The interval edit is enabled for rhumb line only; as the control starts
//     on great circle, it starts disabled.
//   - Choosing a button sets Rhumbline and switches the edit.
//   - Typing into the edit sets VeerPointInterval to the typed figure rounded
//     to the nearest whole number, a half to the even one (2.5 gives 2, 3.5
//     gives 4); leaving the edit (Enter, or the focus going) shows that
//     number, 0 for an emptied edit.
//   - SetRhumbline checks the matching button; SetVeerPointInterval shows the
//     number in the edit.

#include <QWidget>

class QLabel;
class QRadioButton;
class TNavigationFormulaFrame;
class TmvcxCurrencyEdit;

class TmvNavigationFormula : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{215, 56};

  explicit TmvNavigationFormula(QWidget* AParent = nullptr);

  bool Rhumbline() const { return FRhumbline; }
  void SetRhumbline(bool AValue);
  int VeerPointInterval() const { return FVeerPointInterval; }
  void SetVeerPointInterval(int AValue);

  TNavigationFormulaFrame* Frame() const { return FFrame; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Choose(bool ARhumbline);
  void IntervalEdited(const QString& AText);
  void ShowInterval();

  bool FRhumbline = false;
  int FVeerPointInterval = 0;
  bool FIsFilling = false;
  TNavigationFormulaFrame* FFrame;
};

class TNavigationFormulaFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TNavigationFormulaFrame(QWidget* AParent);

  QRadioButton* rbGreatCircle;
  QRadioButton* rbRhumbline;
  TmvcxCurrencyEdit* edInterval;
  QLabel* lblNM;
  QLabel* lblNote;
};
