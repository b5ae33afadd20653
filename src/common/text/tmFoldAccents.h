#pragma once

// Typed names reach the port table without their accents: "Gdańsk" is GDANSK,
// "Constanța" CONSTANTA, "Paranaguá" PARANAGUA. The table and the port cells
// hold single-byte names, in which most accented letters have no place.

#include <QString>

namespace tmFoldAccents {

// The text with every letter decomposed (Unicode canonical decomposition) and
// its combining marks dropped; the stroked letters that have no decomposition
// (Ł, Đ, Ø, Ħ, Ŧ and the dotless ı) become their plain letters.
QString Fold(const QString& AText);

}  // namespace tmFoldAccents
