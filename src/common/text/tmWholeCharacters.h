#pragma once

// Texts are counted in UTF-16 units (as QString, QLineEdit's maximum length
// and the Excel formats count them), but a character beyond U+FFFF (an emoji,
// a rare CJK ideograph) takes two of them, a pair of surrogates. The rules
// here keep such a character whole wherever a text is measured against a cap
// or cut: every cap of the program, the editors' and the file writers', goes
// through them.

#include <QString>
#include <QStringView>

namespace tmWholeCharacters {

// The number of units of the longest start of AText of at most AUnits units
// that does not end between the two halves of a pair.
qsizetype Units(QStringView AText, qsizetype AUnits);

// Whether the unit at AIndex is a lone surrogate: a high one without its low
// one after it, or a low one without its high one before it. No reader
// decodes it; written to UTF-8 it becomes "?" or U+FFFD.
bool IsLoneSurrogate(QStringView AText, qsizetype AIndex);

// AText without its lone surrogates. When ACursor is given (a position in
// AText), it moves back by the units taken out before it.
QString WithoutLoneSurrogates(QStringView AText, int* ACursor = nullptr);

}  // namespace tmWholeCharacters
