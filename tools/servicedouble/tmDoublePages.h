#pragma once

// The maker's web pages as the double serves them: one small page for each path
// the program opens (its title says which page it stands in for), the notice
// page with notice number 1 and a link that opens the program's user report,
// and the reports the program posts, kept in memory.

#include <QList>
#include <QString>

namespace tmservicedouble {

struct TDoublePage {
  QString Path;
  QString Title;
};

// Every page path the program opens, the notice page among them.
const QList<TDoublePage>& WebPages();
inline constexpr char kNoticePath[] = "/extension/common/notice_popup.php";
inline constexpr char kReportPath[] = "/extension/distance/sendreport/report_to_office.php";

// The page of the path (one of WebPages) for the query's user and port name.
QString PageHtml(const QString& APath, const QString& AUserID, const QString& APortName);

// A report as the program posted it: subject and content decoded.
struct TDoubleReport {
  QString UserID;
  QString Subject;
  QString Content;
};
// The report of the form fields; False when a field is missing or the encoding is
// not "base64".
bool ReadReport(const QString& ASubject, const QString& AContent, const QString& AEncoding, TDoubleReport& AReport);

}  // namespace tmservicedouble
