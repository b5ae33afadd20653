#pragma once

// What the four option pages (General, Personal Information, Navigation,
// Canal) share: the page control that hosts a page's frame at its designed
// size in the tool windows' 8-point face, the titled section, and the figure
// edit of the General and Canal pages.
//
// TtmOptionFigureEdit: a tool currency edit with one decimal (",0.0" shown
// also while editing), right-aligned, no negative values, at most Cap
// characters typed, never empty (an empty or unreadable text becomes 0 when
// committed). CheckOnCommit turns a value into the one to keep when the value
// is committed (Enter, leaving the edit), so that "0.5" can be typed through
// "0"; CheckOnChange does so on every text change.

#include "tools/frame/tmToolFrame.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QGroupBox;

class TtmOptionPageControl : public QWidget {
  Q_OBJECT
 public:
  QSize DesignSize() const { return FDesignSize; }

 protected:
  TtmOptionPageControl(QWidget* AParent, const QString& AName, QSize ADesignSize);
  // The frame fills the page; a font that needs more room than the design
  // makes the page larger.
  void Host(QWidget* AFrame);
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  QSize FDesignSize;
};

// A titled section of a page, with its grid (narrow margins, rows close
// together, so that the sections fit the designed page).
struct TtmrOptionSection {
  QGroupBox* Box;
  QGridLayout* Grid;
};
TtmrOptionSection TtmOptionSection(const QString& ACaption, QWidget* AParent);
// A check box or radio button of a page: 17 pixels high unless the face needs more.
template <class TButton>
TButton* TtmOptionRow(TButton* AButton) {
  AButton->setFixedHeight(std::max(17, AButton->fontMetrics().height() + 3));
  return AButton;
}

class TtmOptionFigureEdit : public TtmToolCurrencyEdit {
  Q_OBJECT
 public:
  TtmOptionFigureEdit(QWidget* AParent, int ACap);

  double Figure() const { return Cell().GetFloat(); }
  void SetFigure(double AValue);

  std::function<double(double)> CheckOnCommit;
  std::function<double(double)> CheckOnChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Check(const std::function<double(double)>& ARule, bool AIsCommit);
  // A text that makes no figure (emptied) is committed as 0, so that the edit
  // is never left empty.
  void CommitNoFigure();
};
