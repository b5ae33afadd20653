#pragma once

#include <QByteArray>
#include <QtGlobal>

// The memory figures of the extended Windows memory status, in bytes, taken
// from /proc: physical memory (MemTotal, MemAvailable), the commit limit of
// physical memory plus swap as the page file, and the process's own address
// space as its virtual memory.
namespace tmplatform {

struct TmvMemoryStatus {
  quint32 MemoryLoad = 0;  // percent of physical memory in use
  quint64 TotalPhys = 0;
  quint64 AvailPhys = 0;
  quint64 TotalPageFile = 0;
  quint64 AvailPageFile = 0;
  quint64 TotalVirtual = 0;
  quint64 AvailVirtual = 0;
  quint64 AvailExtendedVirtual = 0;  // always 0
};

// The status of this machine and process; False when /proc cannot be read.
bool GetMemoryStatus(TmvMemoryStatus& status);

// The status from the texts of /proc/meminfo and /proc/self/status.
bool MemoryStatusFrom(const QByteArray& meminfo, const QByteArray& processStatus,
                      TmvMemoryStatus& status);

}  // namespace tmplatform
