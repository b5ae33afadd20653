#include "vessellist/widgets/mvVesselReport.h"

#include "common/system/mvSystemInfo.h"
#include "common/text/mvUtils.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "platform/tmMail.h"
#include "platform/tmRegularFile.h"
#include "ui/controls/mvcxFocusControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

ItmVesselReport* gVesselReport = nullptr;

// The mail attachments' folder, made once per program run (again when it is gone: a
// cleaner of the temporary folder may remove it).
QString VesselReportMailFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir()) {
    folder = std::make_unique<QTemporaryDir>(QDir(TmvSystemInfo::GetUserTempDir())
                                                 .filePath(QStringLiteral("tallymar-mail-XXXXXX")));
    if (!folder->isValid()) return QString();
    // A mail program that took a report reads it when the mail is sent, which may be
    // after the program has ended: the folder stays.
    folder->setAutoRemove(false);
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return folder->path();
}

}  // namespace

ItmVesselReport* ItmVesselReport::Current() { return gVesselReport; }

ItmVesselReport* ItmVesselReport::SetCurrent(ItmVesselReport* AReport) {
  ItmVesselReport* previous = gVesselReport;
  gVesselReport = AReport;
  return previous;
}

bool MailVesselReport(const TmvVesselData& AVessel) {
  ItmVesselReport* report = ItmVesselReport::Current();
  if (!report) return false;
  const QString folder = VesselReportMailFolder();
  if (folder.isEmpty()) return false;
  const QString path = QDir(folder).filePath(mvUtils::MakeValidFileName(AVessel.MV) + QStringLiteral(".pdf"));
  QFile::remove(path);
  if (!report->ExportPDF(AVessel, path)) {
    tmplatform::RemoveRegularFile(path);
    return false;
  }
  TmvHourGlassScope hourglass(nullptr);
  tmplatform::TmvMailDescription mail;
  mail.Attachs << path;
  // Made for this mail alone: it goes when no mail program takes the mail, also when
  // the mail helper answers that only later (the user is told then).
  tmplatform::TmvMailHandOff handOff;
  handOff.MadeForMail << path;
  if (mvUtilsForUI::OutlookSendMail(mail, true, handOff)) return true;
  // No mail helper started (the user has been told).
  tmplatform::RemoveRegularFile(path);
  return false;
}
