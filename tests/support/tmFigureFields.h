#pragma once

// The figure fields of a window and what of a figure each shows, as a user
// reads it. On the GUI thread, after the field has painted (ShownFigure paints
// it first).
// - A line edit is asked where its character boundaries lie (its input
//   method's cursor position at a point): the first glyph begins half its
//   width before the first boundary past the text's start, the last one ends
//   half its width after the last boundary before the end. Its room is its
//   contents less its frame, its text margins and the buttons inside it, as
//   the line edit clips its text.
// - A label lays its text out by its alignment in its contents rectangle
//   (margin and indent taken off), where it clips it.
// - FigureFields: the currency edits and currency labels of a window (the
//   product's figure controls), and any other line edit or label whose text is
//   a figure with separators or decimals, visible ones only.
// - TipOf: the text of the tip the field shows when asked for it at its
//   middle (QToolTip); empty when it shows none.

#include <QList>
#include <QString>

class QWidget;

namespace tmtest {

struct TtmrShownFigure {
  QString Name;  // the object name, else the class name
  QString Text;
  // What a user reads: the characters that stand whole inside the room.
  QString Visible;
  double TextLeft = 0;  // widget pixels: where the first glyph begins
  double TextRight = 0;  // and where the last one ends
  double RoomLeft = 0;   // the room the field has for its text
  double RoomRight = 0;
  // What the field keeps free inside its room on each side (a line edit
  // draws its text 2 pixels in).
  double Margin = 0;
  // The width a figure may take and still show whole.
  double Usable() const { return RoomRight - RoomLeft - 2 * Margin; }
  bool IsFirstDigitInside() const { return TextLeft >= RoomLeft - 0.5; }
  bool IsWhole() const { return IsFirstDigitInside() && TextRight <= RoomRight + 0.5; }
  // "name: text (x..x in x..x)", for a failure message.
  QString Describe() const;
};

// Whether a text is a figure as the program shows one: digits with group
// separators and decimals, a sign before, a "%" (or " %") after.
bool IsFigureText(const QString& AText);
QList<QWidget*> FigureFields(QWidget* AWindow);
TtmrShownFigure ShownFigure(QWidget* AField);
QString TipOf(QWidget* AField);

}  // namespace tmtest
