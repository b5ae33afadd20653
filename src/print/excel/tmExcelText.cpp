/*
 * Checks a copy of the text unit by unit and overwrites unfit units in place, so length and
 * positions stay as they were.
 */
#include "print/excel/tmExcelText.h"

#include "common/text/tmWholeCharacters.h"

namespace tmspreadsheet {

namespace {

bool ExcelHolds(char16_t AUnit) {
  if (AUnit < 0x20) return AUnit == u'\t' || AUnit == u'\n' || AUnit == u'\r';
  return AUnit != 0xFFFE && AUnit != 0xFFFF;
}

}  // namespace

QString ExcelText(const QString& AText) {
  QString text = AText;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    // A surrogate is judged by its neighbours, any other unit by its value alone; overwriting a
    // lone one breaks no pair, so later checks still hold.
    if (unit.isSurrogate() ? tmWholeCharacters::IsLoneSurrogate(text, i) : !ExcelHolds(unit.unicode())) {
      text[i] = QChar(kExcelReplacementCharacter);
    }
  }
  return text;
}

}  // namespace tmspreadsheet
