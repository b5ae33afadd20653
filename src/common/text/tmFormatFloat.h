#pragma once

#include <QLocale>
#include <QString>

// Formats a number by a display format in the style the program's grids,
// reports and view models use:
// - up to three sections separated by ";": positive, negative, zero. With a
//   negative section the number is written without its sign (the section
//   carries it); an empty section falls back to the first one.
// - "0" a digit always written, "#" a digit written only when significant,
//   "." the decimal point (the first one counts), "," anywhere in the section
//   groups the integer digits by thousands.
// - anything else, and text in single or double quotes, is copied as it
//   stands before or after the number (" %" does not scale the value).
// - rounding is half away from zero on the decimal figure (15 significant
//   digits), and the locale gives the decimal and group separators.
QString tmFormatFloat(const QString& format, double value, const QLocale& locale = QLocale());
