#pragma once

#include "ui/viewitems/core/tmPortListTable.h"

#include <QStringList>

#include <cstring>
#include <deque>

namespace tmuitest {

// A port table of a few dozen ports in sort order: five ROT… ports, a port that
// only contains "ROT", twenty "SAN PORT nn" ports and some others. GetPort
// builds the coordinate record as the port table does ("DEC:" lat lon).
class FakePortTable : public ItmPortListTable {
 public:
  FakePortTable() {
    const char* names[] = {"AARHUS [DK]", "BUSAN [KR]", "HAMBURG [DE]", "PORT ROTTERDAM EAST [XX]",
                           "ROSTOCK [DE]", "ROTA [ES]", "ROTHESAY [CA]", "ROTI [ID]", "ROTTERDAM [NL]",
                           "ROTTNEROS [SE]"};
    for (const char* name : names) Add(name);
    for (int i = 1; i <= 20; ++i) Add(QStringLiteral("SAN PORT %1 [US]").arg(i, 2, 10, QLatin1Char('0')));
    Add(QStringLiteral("SINGAPORE [SG]"));
    Add(QStringLiteral("TOKYO [JP]"));
  }

  int SortedPortCount() const override { return int(Texts.size()); }
  QString SortedPortText(int AIndex) const override { return Texts.value(AIndex); }
  const _PTD_PORT* SortedPort(int AIndex) const override { return &Ports.at(size_t(AIndex)); }
  _PTD_PORT GetPort(double ATimeZone, double ALongitude, double ALatitude) override {
    _PTD_PORT port{};
    const QByteArray name = QStringLiteral("DEC:%1 %2").arg(ALatitude).arg(ALongitude).toLatin1();
    std::strncpy(port.Name, name.constData(), sizeof(port.Name) - 1);
    port.Latitude = ALatitude;
    port.Longitude = ALongitude;
    port.TimeZone = ATimeZone;
    return port;
  }

  // A typed name: a record of the table by its name, any case, blanks around
  // it ignored; else only the name.
  _PTD_PORT GetPort(const QString& APortName) override {
    const QString typed = APortName.trimmed();
    for (const _PTD_PORT& port : Ports) {
      if (typed.compare(QLatin1String(port.Name), Qt::CaseInsensitive) == 0) return port;
    }
    _PTD_PORT port{};
    std::strncpy(port.Name, APortName.toLatin1().constData(), sizeof(port.Name) - 1);
    return port;
  }

  QStringList Texts;
  std::deque<_PTD_PORT> Ports;

 private:
  void Add(const QString& AText) {
    _PTD_PORT port{};
    const QByteArray name = AText.section(QLatin1String(" ["), 0, 0).toLatin1();
    std::strncpy(port.Name, name.constData(), sizeof(port.Name) - 1);
    port.NameType = 'P';
    port.ID = int(Ports.size()) + 1;
    Ports.push_back(port);
    Texts << AText;
  }
};

}  // namespace tmuitest
