/*
 * Asks the C library, the kernel and Qt for facts about the user, the machine and the screen.
 * Nothing is kept between calls, and a query that fails ends in an empty, false or fallback
 * result, not an error. The processor facts come in two steps: ReadCpuInfo fetches the text and
 * ParseCpuInfo works on the bytes alone, so a listing from elsewhere parses the same way.
 */
#include "tmSystemQueries.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QVariant>

#include <grp.h>
#include <pwd.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cmath>
#include <vector>

namespace tmplatform {

namespace {

// The entry's texts lie in buffer, so the name is copied out before buffer goes. An unknown group
// and a failed lookup both give an empty name, which matches no group in IsAdministrator.
QString GroupName(gid_t gid) {
  group entry{};
  group* found = nullptr;
  std::vector<char> buffer(16384);
  if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return QString::fromLocal8Bit(found->gr_name);
}

}  // namespace

QString LoginUserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // getpwuid_r also returns 0 when the user has no entry, so found has to be checked too.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return QString::fromLocal8Bit(found->pw_name);
  }
  return qEnvironmentVariable("USER");
}

QString HostName() {
  const QString host = QSysInfo::machineHostName();
  return host.left(host.indexOf(u'.'));  // the whole name when it has no dot
}

bool IsAdministrator() {
  if (getuid() == 0 || geteuid() == 0) return true;
  // Called with size 0, getgroups only counts the groups; the second call fills the list.
  std::vector<gid_t> groups(size_t(std::max(0, getgroups(0, nullptr))));
  const int count = getgroups(int(groups.size()), groups.data());
  groups.resize(size_t(std::max(0, count)));
  // getgroups need not list the primary group, so it is added; a duplicate only costs another
  // lookup.
  groups.push_back(getgid());
  for (gid_t gid : groups) {
    const QString name = GroupName(gid);
    if (name == u"sudo" || name == u"wheel" || name == u"admin") return true;
  }
  return false;
}

bool Is32BitProcessOn64BitSystem() {
  return QT_POINTER_SIZE == 4 &&
         QSysInfo::currentCpuArchitecture() != QSysInfo::buildCpuArchitecture();
}

std::optional<quint32> RootVolumeSerial() {
  struct statfs info {};
  if (statfs("/", &info) != 0) return std::nullopt;
  return quint32(info.f_fsid.__val[0]);
}

QSize PrimaryScreenSize() {
  // Read through the meta-object system, so that this layer needs Qt Core
  // only: a GUI application offers its primary screen as a property.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return {};
  const QVariant screenValue = app->property("primaryScreen");
  QObject* screen = screenValue.isValid() ? screenValue.value<QObject*>() : nullptr;
  if (!screen) return {};
  const QSize size = screen->property("size").toSize();
  const double ratio = screen->property("devicePixelRatio").toDouble();
  // A property that is missing reads as 0, and the size is then returned unscaled.
  if (ratio <= 0) return size;
  // The size is in device-independent pixels: 1536 x 864 at a ratio of 1.25 gives 1920 x 1080.
  return QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
}

TmvCpuInfo ParseCpuInfo(const QByteArray& cpuinfo) {
  TmvCpuInfo cpu;
  bool seen = false;
  for (const QByteArray& rawLine : cpuinfo.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.isEmpty()) {
      // Blank lines ahead of the first block are skipped; only one after it ends the loop.
      if (seen) break;  // the end of the first processor's block
      continue;
    }
    seen = true;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    const QByteArray key = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (key == "model name" && cpu.Name.isEmpty()) {
      cpu.Name = QString::fromUtf8(value);
    } else if (key == "cpu MHz" && cpu.MHz == 0) {
      bool ok = false;
      const double mhz = value.toDouble(&ok);
      // A clock of "2399.998" is kept as 2400; text that is no number leaves 0.
      if (ok && mhz > 0) cpu.MHz = int(std::lround(mhz));
    }
  }
  if (cpu.Name.isEmpty()) cpu.Name = QSysInfo::currentCpuArchitecture();
  return cpu;
}

// When the listing cannot be opened, parsing empty bytes still gives the architecture as name and
// 0 MHz.
TmvCpuInfo ReadCpuInfo() {
  QFile file(QStringLiteral("/proc/cpuinfo"));
  // /proc files report size 0: read until the end.
  if (!file.open(QIODevice::ReadOnly)) return ParseCpuInfo({});
  return ParseCpuInfo(file.readAll());
}

}  // namespace tmplatform
