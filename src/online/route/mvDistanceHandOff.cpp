// The hand-off of a route to the standalone distance program: the check that the
// program is installed, the enciphered file in a folder private to the user, and the
// shell's "open" of that file.

#include "mvDistanceService.h"

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "online/tmOnlineUI.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmShell.h"
#include "platform/tmSystemQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kDistanceHandOffSource = QStringLiteral("TDistanceData");
constexpr int kMinimumProductBuild = 3110;

// The user's own folder below the temporary folder, which other users may write
// to: made owner-only, and refused when it is a link or belongs to someone else.
QString PrivateTempDir() {
  const QString user = mvUtils::AlphaNumericOnly(tmplatform::LoginUserName(), 32);
  return TmvSystemInfo::GetUserTempDir() + QStringLiteral("tallymar-route-") +
         (user.isEmpty() ? QStringLiteral("user") : user);
}

bool EnsurePrivateDir(const QString& APath) {
  QFileInfo info(APath);
  if (!info.exists() && !QDir().mkdir(APath)) {
    TtmLog::Warn(QStringLiteral("Cannot create the folder %1.").arg(APath), kDistanceHandOffSource);
    return false;
  }
  info = QFileInfo(APath);
  if (info.isSymLink() || !info.isDir()) {
    TtmLog::Warn(QStringLiteral("%1 is not a plain folder; the route file is not written.").arg(APath),
                 kDistanceHandOffSource);
    return false;
  }
#ifdef Q_OS_UNIX
  if (info.ownerId() != ::getuid()) {
    TtmLog::Warn(QStringLiteral("%1 belongs to another user; the route file is not written.").arg(APath),
                 kDistanceHandOffSource);
    return false;
  }
#endif
  return QFile::setPermissions(APath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
}

}  // namespace

QString TDistanceData::HandOffFilePath(TSavePCType AProductType) {
  return PrivateTempDir() + QLatin1Char('/') +
         (AProductType == TSavePCType::spctOV ? QStringLiteral("RDMLForTly3.rdmltem")
                                              : QStringLiteral("RDMLForTly3.rdmldem"));
}

QString TDistanceData::DownloadPageURL(const QString& ASSID) {
  return QStringLiteral("https://%1/download/?sid=%2")
      .arg(tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maMainHost),
           mvUtils::URLEncode(ASSID));
}

bool TDistanceData::CheckDistanceProgram(const QString& ASSID) {
  bool installed = false;
  try {
    const QString key = QLatin1String(kDistanceProgramKey);
    bool ok = false;
    const int build = mvRegUtils::RegValueExists(key, QStringLiteral("ProductBuild"))
                          ? mvRegUtils::RegReadString(key, QStringLiteral("ProductBuild"), QString())
                                .trimmed()
                                .toInt(&ok)
                          : 0;
    const QString dir = mvRegUtils::RegReadString(key, QStringLiteral("InstallDir"), QString());
    installed = ok && build >= kMinimumProductBuild && !dir.isEmpty() &&
                QFileInfo(QDir(dir).filePath(QStringLiteral("distance.exe"))).isFile();
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("The distance program's registry values cannot be read: %1")
                     .arg(QString::fromUtf8(e.what())),
                 kDistanceHandOffSource);
  }
  if (installed) return true;
  ItmOnlineUI::Current().ShowMessageBox(QLatin1String(kInstallDistanceMessage),
                                        ItmOnlineUI::kInformation);
  ItmOnlineUI::Current().OpenURLInBrowser(DownloadPageURL(ASSID));
  return false;
}

bool TDistanceData::SaveToRDMLEx(TSavePCType AProductType, const QString& ASSID) const {
  if (AProductType == TSavePCType::spctTY && !CheckDistanceProgram(ASSID)) return false;
  const QByteArray bytes =
      RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkHandOff),
                    tmplatform::StringToAnsi(HandOffRDMLString()));
  const QString path = HandOffFilePath(AProductType);
  if (!EnsurePrivateDir(QFileInfo(path).path())) return false;
  QFile::remove(path);
  // Created anew, never through a link left in its place.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) {
    TtmLog::Warn(QStringLiteral("Cannot write the route file %1: %2").arg(path, file.errorString()),
                 kDistanceHandOffSource);
    return false;
  }
  file.close();
  if (!QFileInfo::exists(path)) return false;
  tmplatform::TmvShellBackend::Current().OpenUrl(QUrl::fromLocalFile(path));
  return true;
}
