/*
 * Turns answers of the platform layer and the registry into the text forms that callers expect.
 * Folder paths pass through WithSeparator, processor and serial texts through the two Format
 * functions, which take plain values and so can be used without querying the machine. Where an
 * answer cannot be had, the text functions mostly return an empty string instead of raising.
 * Nothing is cached: each call asks again.
 */
#include "common/system/mvSystemInfo.h"

#include "common/system/mvRegUtils.h"
#include "platform/tmPlatformPaths.h"
#include "platform/tmSystemQueries.h"

#include <QDir>
#include <QSysInfo>

using tmplatform::SpecialFolder;
using tmplatform::TmvSpecialFolder;

namespace {

// An empty folder stays empty, because adding the separator would turn "unknown" into the root
// folder "/". "/tmp" becomes "/tmp/", and "/tmp/" is returned as it is.
QString WithSeparator(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
  return folder + u'/';
}

}  // namespace

QString TmvSystemInfo::GetWindowsDir() { return QStringLiteral("/"); }

QString TmvSystemInfo::GetSystemDir() { return {}; }

QString TmvSystemInfo::GetApplicationDataDir() {
  return WithSeparator(SpecialFolder(TmvSpecialFolder::AppData));
}

QString TmvSystemInfo::GetMyDocumentsDir() {
  const QString documents = SpecialFolder(TmvSpecialFolder::Documents);
  if (!documents.isEmpty()) return WithSeparator(documents);
  const QString fallback = GetApplicationDataDir() + QStringLiteral("Mavrel");
  QDir().mkpath(fallback);
  return fallback;
}

QString TmvSystemInfo::GetUserTempDir() {
  const QString temp = SpecialFolder(TmvSpecialFolder::Temp);
  QDir().mkpath(temp);
  return WithSeparator(temp);
}

QString TmvSystemInfo::GetWindowsSessionID() { return QStringLiteral("0"); }

QString TmvSystemInfo::GetWindowsUserName() { return tmplatform::LoginUserName(); }

QString TmvSystemInfo::GetComputerName() { return tmplatform::HostName().toUpper().left(15); }

bool TmvSystemInfo::IsAdmin() { return tmplatform::IsAdministrator(); }

bool TmvSystemInfo::IsWin64() { return tmplatform::Is32BitProcessOn64BitSystem(); }

// The try block spans the whole body, so a registry error in the second read also discards the
// text already built. A Version of "9.11" with a MinorVersion of "0" gives "MSIE 9.11 0".
QString TmvSystemInfo::GetIEVersion() try {
  using mvRegUtils::TmvRootKey;
  const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer");
  if (!mvRegUtils::RegKeyExists(key, TmvRootKey::LocalMachine)) return {};
  QString result = "MSIE " + mvRegUtils::RegReadString(key, QStringLiteral("Version"), QString(),
                                                       TmvRootKey::LocalMachine).trimmed();
  const QString settings =
      QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
  // Tested first so that a missing MinorVersion adds no trailing blank.
  if (mvRegUtils::RegValueExists(settings, QStringLiteral("MinorVersion"), TmvRootKey::LocalMachine)) {
    result += " " + mvRegUtils::RegReadString(settings, QStringLiteral("MinorVersion"), QString(),
                                              TmvRootKey::LocalMachine);
  }
  return result;
} catch (const tmplatform::TmvRegistryError&) {
  return {};  // a value of another type: the answer stays empty
}

QString TmvSystemInfo::GetOS() { return QSysInfo::prettyProductName(); }

bool TmvSystemInfo::isOSLessThenWidowsVista() { return false; }

QString TmvSystemInfo::GetCPU() {
  const tmplatform::TmvCpuInfo cpu = tmplatform::ReadCpuInfo();
  return FormatCPU(cpu.Name, cpu.MHz);
}

QString TmvSystemInfo::FormatCPU(const QString& name, int megahertz) {
  if (megahertz <= 0) return name;
  // Dividing by 1000.0 rather than 1000 keeps the fraction: 3593 MHz becomes 3.593 and is shown as
  // "3.59GHz".
  return name + " " + QString::number(megahertz / 1000.0, 'f', 2) + "GHz";
}

QString TmvSystemInfo::GetHDDSerial() {
  const auto serial = tmplatform::RootVolumeSerial();
  // Tests whether a serial was obtained, not its value, so a serial of 0 still gives "0000-0000".
  return serial ? FormatSerial(*serial) : QString();
}

QString TmvSystemInfo::FormatSerial(quint32 serial) {
  // Padding to eight digits keeps the split after the fourth correct for small numbers: 0x1A2B3C
  // becomes "001A2B3C" and then "001A-2B3C".
  const QString hex = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
  return hex.left(4) + u'-' + hex.mid(4);
}

// A value of another type raises in the read and is answered like a missing one, with an empty
// text.
QString TmvSystemInfo::GetDefaultMUA() try {
  return mvRegUtils::RegReadString(QStringLiteral("SOFTWARE\\Clients\\Mail"), QString(), QString(),
                                   mvRegUtils::TmvRootKey::LocalMachine);
} catch (const tmplatform::TmvRegistryError&) {
  return {};
}

QString TmvSystemInfo::GetMSOfficeVersion() { return {}; }

QString TmvSystemInfo::GetResolution() {
  const QSize size = tmplatform::PrimaryScreenSize();
  // QSize counts as empty when either side is 0 or less, so a half-known size is not reported.
  if (size.isEmpty()) return {};
  return QString::number(size.width()) + u'x' + QString::number(size.height());
}
