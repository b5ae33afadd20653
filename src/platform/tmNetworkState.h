#pragma once

#include <QString>

// What the desktop reports about the network and the user's number format.
namespace tmplatform {

// True when the machine has a network connection: an interface other than
// loopback that is up and running and has an address. This only asks the
// system; nothing is sent.
bool IsInternetConnected();

// Tests put a probe in place of the system's answer (nullptr restores it);
// the previous probe is returned.
using TmvConnectionProbe = bool (*)();
TmvConnectionProbe SetConnectionProbe(TmvConnectionProbe probe);

// The decimal and thousands separators of the user's regional format.
struct TmvNumberSeparators {
  QString Decimal;
  QString Thousand;
};
TmvNumberSeparators UserNumberSeparators();

}  // namespace tmplatform
