#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

// Facts about the machine and the session, read from the operating system.
namespace tmplatform {

// The logged-on user's login name; empty when unknown.
QString LoginUserName();

// The host name without its domain; empty when unknown.
QString HostName();

// Whether the user is root or a member of an administrators' group ("sudo",
// "wheel" or "admin"), whether or not the process runs elevated.
bool IsAdministrator();

// Whether the process runs a 32-bit build on a 64-bit system.
bool Is32BitProcessOn64BitSystem();

// The 32-bit serial of the file system that holds the system root "/";
// nothing when it cannot be read.
std::optional<quint32> RootVolumeSerial();

// The primary screen's size in device pixels; empty without a GUI application.
QSize PrimaryScreenSize();

// The first processor of a /proc/cpuinfo listing: its model name (or, where
// the listing has none, the architecture) and its clock in MHz (0 if absent).
struct TmvCpuInfo {
  QString Name;
  int MHz = 0;
};
TmvCpuInfo ParseCpuInfo(const QByteArray& cpuinfo);
TmvCpuInfo ReadCpuInfo();

}  // namespace tmplatform
