#pragma once

// Figures on printed pages. A page may cut a text (an account name) at its
// cell's edge, as a spreadsheet does, but never a figure: a figure cut on the
// left reads as another figure ("2,000.000" for "52,000.000").
// - IsFigure: a text that is a number as the prints write it: digits with the
//   group separators and decimal point (the user's and ",", "."), a sign before
//   it, a "%" after it; blanks around it do not count. A date, a time or a
//   text with letters is no figure.
// - FittingScale: the factor (at most 1) a text of ANeeded width is drawn at so
//   that it fits ARoom, with ASlack left for devices whose glyphs come out a
//   little wider than measured; 1 when it fits.

#include <QString>

class TtmPrintFigures {
 public:
  static bool IsFigure(const QString& AText);
  static double FittingScale(double ANeeded, double ARoom, double ASlack = 0.98);
};
