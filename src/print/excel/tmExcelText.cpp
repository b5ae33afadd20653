#include "print/excel/tmExcelText.h"

namespace tmspreadsheet {

namespace {

bool ExcelHolds(char16_t AUnit) {
  if (AUnit < 0x20) return AUnit == u'\t' || AUnit == u'\n' || AUnit == u'\r';
  return AUnit != 0xFFFE && AUnit != 0xFFFF;
}

}  // namespace

QString ExcelText(const QString& AText) {
  QString text = AText;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t unit = text.at(i).unicode();
    if (QChar::isHighSurrogate(unit)) {
      if (i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        ++i;  // a whole pair
        continue;
      }
      text[i] = QChar(kExcelReplacementCharacter);
    } else if (QChar::isLowSurrogate(unit) || !ExcelHolds(unit)) {
      // A low surrogate reached here has no high one before it.
      text[i] = QChar(kExcelReplacementCharacter);
    }
  }
  return text;
}

qsizetype ExcelTextUnits(QStringView AText, qsizetype AUnits) {
  if (AUnits >= AText.size()) return AText.size();
  if (AUnits <= 0) return 0;
  // Ending on a high surrogate whose low one follows would split the pair.
  if (AText.at(AUnits - 1).isHighSurrogate() && AText.at(AUnits).isLowSurrogate()) return AUnits - 1;
  return AUnits;
}

}  // namespace tmspreadsheet
