#include "print/tmPrintFigures.h"

#include <QLocale>

#include <algorithm>

bool TtmPrintFigures::IsFigure(const QString& AText) {
  QStringView text = QStringView(AText).trimmed();
  if (text.startsWith(u'-') || text.startsWith(u'+') || text.startsWith(QChar(0x2212))) text = text.mid(1);
  if (text.endsWith(u'%')) text = text.chopped(1).trimmed();
  const QLocale locale;
  const QString group = locale.groupSeparator();
  const QString point = locale.decimalPoint();
  bool digit = false;
  for (const QChar c : text) {
    if (c.isDigit()) {
      digit = true;
    } else if (c != u',' && c != u'.' && !group.contains(c) && !point.contains(c)) {
      return false;
    }
  }
  return digit;
}

double TtmPrintFigures::FittingScale(double ANeeded, double ARoom, double ASlack) {
  if (ANeeded <= 0 || ANeeded <= ARoom) return 1;
  return std::max(ARoom, 0.0) / ANeeded * ASlack;
}
