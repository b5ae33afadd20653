#pragma once

// What the port charge and liner term windows ask of the program, faked: a
// port table that knows ROTTERDAM (NL), SANTOS (BR) and the canal point SUEZ
// CANAL (RP) (EG); the shell's display table over it ("NAME (CC)"); a shell
// that builds canal-toll addresses while signed in (else it runs the fallback,
// as the library does) and splits the maker's link commands of https pages on
// the maker's main host; and a page view that records what it was asked and
// lets the test play the page's events.

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "model/records/tmValueRecords.h"
#include "model/service/tmOnlineInterfaces.h"
#include "tools/tmToolShell.h"
#include "ui/pages/tmEmbeddedPageView.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmVesselViewType.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstring>
#include <functional>
#include <memory>

namespace tmportchargetest {

class CanalPorts : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (AName == "ROTTERDAM") Table(port, "NL", 'P');
    if (AName == "SANTOS") Table(port, "BR", 'P');
    if (AName == "SUEZ CANAL (RP)") Table(port, "EG", 'R');
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QString::fromLatin1(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override { return QString::fromLatin1(APort.Name); }
  // As the port table says: a name longer than 10 characters ending with "Canal (RP)".
  bool IsCanal(const QString& AName) override {
    return AName.size() > 10 && AName.endsWith(QStringLiteral("Canal (RP)"), Qt::CaseInsensitive);
  }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }

 private:
  static void Table(_PTD_PORT& APort, const char* ACountry, char AType) {
    APort.NameType = AType;
    std::memcpy(APort.CountryCode2, ACountry, 2);
  }
};

class CanalPortViewTable : public ItmPortViewTable {
 public:
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(APort.Name), QString::fromLatin1(APort.CountryCode2));
  }
  bool IsCanal(const QString& AName) override { return CanalPorts().IsCanal(AName); }
};

class CanalShell : public ItmToolShell {
 public:
  ItmPortViewTable* PortViewTable() override { return &Ports; }
  bool CanalTollURL(QString& AURL, const QString& APortName, const TtmrVesselInfoViewSet& AVesselInfoSet,
                    const std::function<void()>& AFallback) override {
    PortNames << APortName;
    VesselIDs << AVesselInfoSet.VesselID.GetInteger();
    if (!IsSignedIn) {
      if (AFallback) AFallback();
      return false;
    }
    AURL = QStringLiteral("https://www.mavrel.example/extension/portinfo/canalTollForApply.php?pc=TY&pname=") +
           QString::fromLatin1(QUrl::toPercentEncoding(APortName));
    return true;
  }
  int ExecuteBrowserCommand(const QString& AURL, QString& ACommand, QString& AArgument) override {
    if (!mvUtils::ParseLinkText(AURL, ACommand, AArgument) || ACommand.isEmpty()) return 0;
    const QUrl address(AURL);
    const QString maker = tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maMainHost);
    return address.scheme() == QLatin1String("https") && address.host() == maker ? 1 : 0;
  }
  CanalPortViewTable Ports;
  bool IsSignedIn = true;
  QStringList PortNames;
  QList<int> VesselIDs;
};

// A page that shows nothing; the test plays its events.
class FakePageView : public ItmEmbeddedPageView {
 public:
  explicit FakePageView(QWidget* AParent) : FWidget(new QWidget(AParent)) {
    FWidget->setObjectName(QStringLiteral("FakePage"));
  }
  QWidget* Widget() override { return FWidget; }
  void Load(const QString& AURL) override { Loaded << AURL; }
  void TakeFocus() override { FWidget->setFocus(); }
  QStringList Loaded;

 private:
  QPointer<QWidget> FWidget;
};

class FakePageViews : public ItmEmbeddedPageViewFactory {
 public:
  std::unique_ptr<ItmEmbeddedPageView> CreatePageView(QWidget* AParent) override {
    auto view = std::make_unique<FakePageView>(AParent);
    Last = view.get();
    ++Made;
    return view;
  }
  // The view made last (owned by the window that asked for it).
  FakePageView* Last = nullptr;
  int Made = 0;
};

}  // namespace tmportchargetest
