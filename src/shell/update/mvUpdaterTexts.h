#pragma once

// The texts the updater's window and alerts build from the release title and the
// product name.

#include <QString>

namespace mvUpdaterTexts {

// "$PRODUCT_NAME" in the window's texts stands for the product name.
constexpr char kProductNameMacro[] = "$PRODUCT_NAME";
QString WithProductName(const QString& AText, const QString& AProductName);

// A title with " - " splits into the update title (up to and including the blank
// where " - " starts) and the date (the text after " - "); without it the whole title
// is the update title and there is no date.
struct TTitleParts {
  QString UpdateTitle;
  QString Date;
};
TTitleParts SplitTitle(const QString& ATitle);
// "Downloading " + title + "...".
QString DownloadTitle(const QString& ATitle);

// The rounded percentage of position in maximum; 0 for a maximum of 0 or less.
int Percent(qint64 APosition, qint64 AMaximum);
// "Processing update." / "(<percent> % Downloaded)" / the title, one a line.
QString ProgressAlertText(qint64 APosition, qint64 AMaximum, const QString& ATitle);
// "<product> update has been started." / the title, and "... completed."
QString StartedAlertText(const QString& AProductName, const QString& ATitle);
QString CompletedAlertText(const QString& AProductName, const QString& ATitle);
// The warning when the program runs more than once (other users): two lines.
QString OtherUsersText(const QString& AProductName);

}  // namespace mvUpdaterTexts
