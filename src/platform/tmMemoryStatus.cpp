/*
 * Derives memory figures from the text of two /proc files. GetMemoryStatus reads the files and
 * MemoryStatusFrom does the arithmetic on plain text, so it also works on prepared input. Field
 * returns -1 for a missing line, and the caller decides whether that is fatal or counts as zero.
 */
#include "tmMemoryStatus.h"

#include <QFile>
#include <QList>

namespace tmplatform {

namespace {

// The value of "Name:   1234 kB" in bytes; -1 when the line is missing.
qint64 Field(const QByteArray& text, const QByteArray& name) {
  for (const QByteArray& line : text.split('\n')) {
    // The colon belongs to the match, so a longer name with the same beginning is not taken.
    if (!line.startsWith(name + ':')) continue;
    // "MemTotal:   2048 kB" becomes the parts "2048" and "kB", giving 2048 * 1024 = 2097152 bytes.
    const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
    bool ok = false;
    const qint64 value = parts.value(0).toLongLong(&ok);
    if (!ok) return -1;
    const bool kilobytes = parts.value(1).toLower() == "kb";
    return kilobytes ? value * 1024 : value;
  }
  return -1;
}

QByteArray ReadAll(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

}  // namespace

bool MemoryStatusFrom(const QByteArray& meminfo, const QByteArray& processStatus,
                      TmvMemoryStatus& status) {
  const qint64 total = Field(meminfo, "MemTotal");
  qint64 available = Field(meminfo, "MemAvailable");
  // Kernels without MemAvailable still report MemFree, a lower estimate.
  if (available < 0) available = Field(meminfo, "MemFree");
  if (total <= 0 || available < 0) return false;
  const qint64 swapTotal = qMax<qint64>(Field(meminfo, "SwapTotal"), 0);
  const qint64 swapFree = qMax<qint64>(Field(meminfo, "SwapFree"), 0);

  TmvMemoryStatus s;
  s.TotalPhys = quint64(total);
  // Capped at the total, or the unsigned subtraction below would wrap. With 8000 total and 2000
  // available the load is 75.
  s.AvailPhys = quint64(qMin(available, total));
  s.MemoryLoad = quint32((s.TotalPhys - s.AvailPhys) * 100 / s.TotalPhys);
  s.TotalPageFile = quint64(total + swapTotal);
  s.AvailPageFile = quint64(qMin(available, total) + swapFree);
  // The user part of the address space: 128 TiB on 64-bit systems, 3 GiB on
  // 32-bit ones.
  s.TotalVirtual = sizeof(void*) == 8 ? (quint64(1) << 47) : (quint64(3) << 30);
  const qint64 used = qMax<qint64>(Field(processStatus, "VmSize"), 0);
  s.AvailVirtual = quint64(used) < s.TotalVirtual ? s.TotalVirtual - quint64(used) : 0;
  s.AvailExtendedVirtual = 0;
  // Assigned last, so a failed call leaves the caller's status untouched.
  status = s;
  return true;
}

bool GetMemoryStatus(TmvMemoryStatus& status) {
  return MemoryStatusFrom(ReadAll("/proc/meminfo"), ReadAll("/proc/self/status"), status);
}

}  // namespace tmplatform
