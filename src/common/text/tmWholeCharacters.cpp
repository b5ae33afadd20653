/*
 * Cuts and cleans UTF-16 text without breaking surrogate pairs. Each test looks only at a unit and
 * its direct neighbour.
 */
#include "common/text/tmWholeCharacters.h"

namespace tmWholeCharacters {

qsizetype Units(QStringView AText, qsizetype AUnits) {
  // These two guards keep both reads below in range. In "a" plus an emoji (3 units), a cap of 2
  // gives 1.
  if (AUnits >= AText.size()) return AText.size();
  if (AUnits <= 0) return 0;
  // Ending on a high surrogate whose low one follows would split the pair.
  if (AText.at(AUnits - 1).isHighSurrogate() && AText.at(AUnits).isLowSurrogate()) return AUnits - 1;
  return AUnits;
}

bool IsLoneSurrogate(QStringView AText, qsizetype AIndex) {
  // AIndex must lie inside the text; only the neighbour's position is checked.
  const QChar unit = AText.at(AIndex);
  if (unit.isHighSurrogate()) return AIndex + 1 >= AText.size() || !AText.at(AIndex + 1).isLowSurrogate();
  if (unit.isLowSurrogate()) return AIndex == 0 || !AText.at(AIndex - 1).isHighSurrogate();
  return false;
}

QString WithoutLoneSurrogates(QStringView AText, int* ACursor) {
  QString text;
  text.reserve(AText.size());
  const qsizetype cursor = ACursor ? *ACursor : 0;
  qsizetype takenBeforeCursor = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (!IsLoneSurrogate(AText, i)) {
      text.append(AText.at(i));
    } else if (i < cursor) {
      // Only units before the cursor shift it: with a lone surrogate at index 1, cursor 2 becomes
      // 1 and cursor 1 stays.
      ++takenBeforeCursor;
    }
  }
  if (ACursor) *ACursor = int(cursor - takenBeforeCursor);
  return text;
}

}  // namespace tmWholeCharacters
