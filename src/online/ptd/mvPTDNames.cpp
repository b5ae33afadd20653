#include "online/ptd/mvPTDNames.h"

namespace mvPTDNames {

bool SplitTrailingGroup(const QString& AText, QString& ARest, QString& AGroup) {
  if (!AText.endsWith(QLatin1Char(')'))) return false;
  // The "(" that the closing ")" matches, so that a country name with a group
  // of its own ("Congo (Brazzaville)") stays whole.
  qsizetype open = AText.size() - 1;
  for (int depth = 0; open >= 0; --open) {
    if (AText.at(open) == QLatin1Char(')')) ++depth;
    if (AText.at(open) == QLatin1Char('(') && --depth == 0) break;
  }
  if (open < 0) return false;
  ARest = AText.left(open).trimmed();
  AGroup = AText.mid(open + 1, AText.size() - open - 2).trimmed();
  return true;
}

QString BaseName(const QString& AName) {
  QString rest, group;
  return SplitTrailingGroup(AName, rest, group) ? rest : AName;
}

}  // namespace mvPTDNames
