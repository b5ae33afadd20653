#include "procguard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// Processes are read from /proc. Each call takes its own snapshot of the
// process list and keeps nothing afterwards, so calls from several threads do
// not interfere.
namespace procguard {

namespace {

// The kernel's flag for its own threads (PF_KTHREAD): they run no executable.
constexpr unsigned long long kKernelThreadFlag = 0x00200000ULL;
// Longest process name the kernel keeps in "comm" (the rest is cut off).
constexpr std::size_t kCommLength = 15;

struct TProcessEntry {
  pid_t pid = 0;
  // The executable's full path, or only its file name where the path cannot
  // be read (processes of other users).
  std::string exeFile;
  uid_t realUid = 0;
  uid_t effectiveUid = 0;
};

// Reads a /proc file. A process can end while its files are read, and the
// read then fails with ESRCH; that must not throw and abort the whole scan (the
// stream reader of the standard library throws in that case), so plain read()
// is used and a failed read gives what was read so far.
std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(fd);
  return data;
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Names are 8-bit strings; only the ASCII letters are compared without case.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::string_view ExtractFileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The path without its extension (the text from the last "." of the file
// name); a folder part stays.
std::string_view RemoveExtension(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return path;
  }
  return path.substr(0, dot);
}

std::string_view ExtractFileNameNoExt(std::string_view path) {
  return RemoveExtension(ExtractFileName(path));
}

std::optional<TProcessEntry> ReadProcess(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);

  // Zombies have ended already and kernel threads are no programs.
  const std::string stat = ReadWholeFile(dir + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string state;
  long long ppid = 0, pgrp = 0, session = 0, tty = 0, tpgid = 0;
  unsigned long long flags = 0;
  if (!(fields >> state >> ppid >> pgrp >> session >> tty >> tpgid >> flags)) return std::nullopt;
  if (state == "Z" || state == "X" || state == "x") return std::nullopt;
  if (flags & kKernelThreadFlag) return std::nullopt;

  TProcessEntry entry;
  entry.pid = pid;

  std::istringstream status(ReadWholeFile(dir + "/status"));
  bool haveUids = false;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Uid:", 0) == 0) {
      std::istringstream uids(line.substr(4));
      unsigned long long real = 0, effective = 0;
      haveUids = bool(uids >> real >> effective);
      entry.realUid = uid_t(real);
      entry.effectiveUid = uid_t(effective);
      break;
    }
  }
  if (!haveUids) return std::nullopt;

  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink(dir + "/exe", ec);
  if (!ec && !exe.empty()) {
    entry.exeFile = exe.string();
    // A program whose file was replaced or removed while it runs.
    constexpr std::string_view kDeleted = " (deleted)";
    if (entry.exeFile.size() > kDeleted.size() &&
        entry.exeFile.compare(entry.exeFile.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0) {
      entry.exeFile.resize(entry.exeFile.size() - kDeleted.size());
    }
  } else {
    // The executable's path is hidden: use the process name, completed from
    // the first command-line word where the kernel cut it short.
    std::string comm = ReadWholeFile(dir + "/comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) comm.pop_back();
    const std::string cmdline = ReadWholeFile(dir + "/cmdline");
    const std::string argv0(ExtractFileName(std::string_view(cmdline.c_str())));
    if (comm.empty() || (comm.size() == kCommLength && argv0.size() > comm.size() &&
                         argv0.compare(0, comm.size(), comm) == 0)) {
      entry.exeFile = argv0;
    } else {
      entry.exeFile = comm;
    }
  }
  if (entry.exeFile.empty()) return std::nullopt;
  return entry;
}

// The running processes, in process-ID order.
std::vector<TProcessEntry> TakeSnapshot() {
  std::vector<pid_t> pids;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    try {
      pids.push_back(pid_t(std::stol(name)));
    } catch (const std::exception&) {
      // not a process ID after all
    }
  }
  std::sort(pids.begin(), pids.end());
  std::vector<TProcessEntry> entries;
  entries.reserve(pids.size());
  for (pid_t pid : pids) {
    if (auto entry = ReadProcess(pid)) entries.push_back(std::move(*entry));
  }
  return entries;
}

void GetRunningExeNames(std::vector<std::string>& names) {
  names.clear();
  for (const TProcessEntry& entry : TakeSnapshot()) {
    names.emplace_back(ExtractFileNameNoExt(entry.exeFile));
  }
}

// Processes that run as someone else (another user, or a set-user-ID program
// started by this user) are left alone.
bool IsOwnProcess(const TProcessEntry& entry) {
  const uid_t me = getuid();
  return entry.realUid == me && entry.effectiveUid == me;
}

bool EndsWithText(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && SameText(text.substr(text.size() - tail.size()), tail);
}

// The executable's file name or its whole path equals the argument. Programs
// here carry no ".exe" ending, so an argument with one matches them as well.
bool MatchesExecutable(const std::string& exeFile, std::string_view wanted) {
  const auto same = [&exeFile](std::string_view name) {
    return SameText(ExtractFileName(exeFile), name) || SameText(exeFile, name);
  };
  if (same(wanted)) return true;
  constexpr std::string_view kExe = ".exe";
  return wanted.size() > kExe.size() && EndsWithText(wanted, kExe) &&
         same(wanted.substr(0, wanted.size() - kExe.size()));
}

// Ends one process. The process is first pinned by a process descriptor and
// then checked again, so that a process ID reused since the snapshot never
// ends another program.
bool EndProcess(const TProcessEntry& entry) {
  const auto stillSame = [&entry] {
    const auto now = ReadProcess(entry.pid);
    return now && now->exeFile == entry.exeFile && IsOwnProcess(*now);
  };
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
  const long fd = syscall(SYS_pidfd_open, entry.pid, 0);
  if (fd >= 0) {
    const bool ended = stillSame() && syscall(SYS_pidfd_send_signal, int(fd), SIGKILL, nullptr, 0) == 0;
    ::close(int(fd));
    return ended;
  }
  if (errno != ENOSYS) return false;  // gone already, or not ours to open
#endif
  return stillSame() && ::kill(entry.pid, SIGKILL) == 0;
}

}  // namespace

}  // namespace procguard

extern "C" {

PROCGUARD_API int32_t PROCGUARD_CALL IsRunExe(const char* name) {
  using namespace procguard;
  try {
    const std::string_view wanted = RemoveExtension(name ? name : "");
    if (wanted.empty()) return 0;
    std::vector<std::string> names;
    GetRunningExeNames(names);
    for (const std::string& running : names) {
      if (SameText(running, wanted)) return 1;
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

PROCGUARD_API int32_t PROCGUARD_CALL TerminateProcess(const char* name) {
  using namespace procguard;
  try {
    const std::string_view wanted(name ? name : "");
    if (wanted.empty()) return 0;
    int32_t result = 0;
    for (const TProcessEntry& entry : TakeSnapshot()) {
      if (!MatchesExecutable(entry.exeFile, wanted)) continue;
      // A process that may not be ended counts as a failed attempt.
      result = IsOwnProcess(entry) && EndProcess(entry) ? 1 : 0;
    }
    return result;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
