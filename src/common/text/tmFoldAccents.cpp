/*
 * Accents are stripped in two steps: canonical decomposition splits a letter from its marks so
 * that the marks can be skipped, and a small table then replaces the stroked letters that
 * decomposition leaves whole.
 */
#include "common/text/tmFoldAccents.h"

namespace tmFoldAccents {

namespace {

QChar PlainLetter(QChar AChar) {
  switch (AChar.unicode()) {
    case 0x0141: return QLatin1Char('L');  // Ł
    case 0x0142: return QLatin1Char('l');  // ł
    case 0x0110: return QLatin1Char('D');  // Đ
    case 0x0111: return QLatin1Char('d');  // đ
    case 0x00D8: return QLatin1Char('O');  // Ø
    case 0x00F8: return QLatin1Char('o');  // ø
    case 0x0126: return QLatin1Char('H');  // Ħ
    case 0x0127: return QLatin1Char('h');  // ħ
    case 0x0166: return QLatin1Char('T');  // Ŧ
    case 0x0167: return QLatin1Char('t');  // ŧ
    case 0x0131: return QLatin1Char('i');  // ı
    default: return AChar;
  }
}

}  // namespace

QString Fold(const QString& AText) {
  const QString decomposed = AText.normalized(QString::NormalizationForm_D);
  QString folded;
  folded.reserve(decomposed.size());
  for (const QChar ch : decomposed) {
    // ń (U+0144) arrives as n and U+0301, so only the n stays. Halves of a surrogate pair are no
    // marks by category and are copied unchanged.
    const QChar::Category category = ch.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
      continue;
    folded.append(PlainLetter(ch));
  }
  return folded;
}

}  // namespace tmFoldAccents
