/*
 * Answers from the system's interface list whether the machine is connected, unless a probe has
 * been set, and reads the number separators from the system locale.
 */
#include "tmNetworkState.h"

#include <QLocale>
#include <QNetworkInterface>

#include <atomic>

namespace tmplatform {

namespace {
std::atomic<TmvConnectionProbe> gProbe{nullptr};
}  // namespace

TmvConnectionProbe SetConnectionProbe(TmvConnectionProbe probe) { return gProbe.exchange(probe); }

bool IsInternetConnected() {
  // Loaded once, so the pointer tested is the pointer called even if another thread swaps the
  // probe.
  if (const TmvConnectionProbe probe = gProbe.load()) return probe();
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& iface : interfaces) {
    const auto flags = iface.flags();
    if (flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
      continue;
    // One interface that passes is enough; the order does not matter.
    if (!iface.addressEntries().isEmpty()) return true;
  }
  return false;
}

TmvNumberSeparators UserNumberSeparators() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint(), locale.groupSeparator()};
}

}  // namespace tmplatform
