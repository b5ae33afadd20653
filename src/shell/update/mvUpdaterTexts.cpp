/*
 * Pure functions of their arguments that build the updater's strings; ProgressAlertText takes its
 * number from Percent, and nothing is kept between calls.
 */
#include "shell/update/mvUpdaterTexts.h"

#include <cmath>

namespace mvUpdaterTexts {

QString WithProductName(const QString& AText, const QString& AProductName) {
  QString text = AText;
  return text.replace(QLatin1String(kProductNameMacro), AProductName);
}

// The first " - " decides, so "A - B - C" gives "A " and "B - C".
TTitleParts SplitTitle(const QString& ATitle) {
  const qsizetype dash = ATitle.indexOf(QLatin1String(" - "));
  if (dash < 0) return {ATitle, QString()};
  return {ATitle.left(dash + 1), ATitle.mid(dash + 3)};
}

QString DownloadTitle(const QString& ATitle) {
  return QStringLiteral("Downloading ") + ATitle + QStringLiteral("...");
}

// Rounds to the nearest whole number, so 399 of 400 (99.75) already gives 100 before the end is
// reached.
int Percent(qint64 APosition, qint64 AMaximum) {
  if (AMaximum <= 0) return 0;
  return int(std::lround(double(APosition) / double(AMaximum) * 100.0));
}

// The title is appended after arg has run, so a "%1" inside a title stays as it is.
QString ProgressAlertText(qint64 APosition, qint64 AMaximum, const QString& ATitle) {
  return QStringLiteral("Processing update.\n(%1 % Downloaded)\n").arg(Percent(APosition, AMaximum)) + ATitle;
}

QString StartedAlertText(const QString& AProductName, const QString& ATitle) {
  return AProductName + QStringLiteral(" update has been started.\n") + ATitle;
}

QString CompletedAlertText(const QString& AProductName, const QString& ATitle) {
  return AProductName + QStringLiteral(" update has been completed.\n") + ATitle;
}

QString OtherUsersText(const QString& AProductName) {
  return QStringLiteral("Another windows user is currently using \"%1\".\nPlease close all of processing \"%1\", and "
                        "install it.")
      .arg(AProductName);
}

}  // namespace mvUpdaterTexts
