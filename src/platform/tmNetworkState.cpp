#include "tmNetworkState.h"

#include <QLocale>
#include <QNetworkInterface>

namespace tmplatform {

bool IsInternetConnected() {
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& iface : interfaces) {
    const auto flags = iface.flags();
    if (flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
      continue;
    if (!iface.addressEntries().isEmpty()) return true;
  }
  return false;
}

TmvNumberSeparators UserNumberSeparators() {
  const QLocale locale = QLocale::system();
  return {locale.decimalPoint(), locale.groupSeparator()};
}

}  // namespace tmplatform
