#pragma once

// What the tool windows ask of the program, faked for the tool window tests:
// a port table that knows BUSAN (KR), SINGAPORE (SG) and ROTTERDAM (NL), the shell's port
// display table over it ("NAME (CC)", with " [+hh:mm]" when the time zone is
// shown), and a page opener that records what it was asked and answers Opens.

#include "model/service/tmOnlineInterfaces.h"
#include "model/records/tmValueRecords.h"
#include "tools/tmToolShell.h"
#include "ui/pages/tmPageOpener.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QList>
#include <QString>

#include <cstring>

namespace tmtoolstest {

// Knows BUSAN, SINGAPORE and ROTTERDAM; any other name is a record holding only its name.
class ToolPorts : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (AName == "BUSAN") Table(port, "KR", 9.0);
    if (AName == "SINGAPORE") Table(port, "SG", 8.0);
    if (AName == "ROTTERDAM") Table(port, "NL", 1.0);
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QString::fromLatin1(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override { return QString::fromLatin1(APort.Name); }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }

 private:
  static void Table(_PTD_PORT& APort, const char* ACountry, double AZone) {
    APort.NameType = 'P';
    std::memcpy(APort.CountryCode2, ACountry, 2);
    APort.TimeZone = AZone;
  }
};

class ToolPortViewTable : public ItmPortViewTable {
 public:
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    QString name = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(APort.Name), QString::fromLatin1(APort.CountryCode2));
    if (IsShowTimeZone) name += QStringLiteral(" [+%1:00]").arg(int(APort.TimeZone), 2, 10, QLatin1Char('0'));
    return name;
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsShowTimeZone = false;
};

class FakeToolShell : public ItmToolShell {
 public:
  ItmPortViewTable* PortViewTable() override { return &Ports; }
  ToolPortViewTable Ports;
};

class RecordingPages : public ItmPageOpener {
 public:
  bool OpenPage(const TtmrPageRequest& ARequest) override {
    Requests << ARequest;
    return Opens;
  }
  bool OpenAddress(const QString& AURL, QSize, QWidget*) override {
    Addresses << AURL;
    return Opens;
  }
  QList<TtmrPageRequest> Requests;
  QStringList Addresses;
  bool Opens = true;
};

}  // namespace tmtoolstest
