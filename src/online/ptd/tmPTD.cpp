#include "online/ptd/tmPTD.h"

#include "common/runtime/tmThreadPool.h"
#include "common/system/tmSystemUtility.h"
#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "common/text/tmFoldAccents.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/mvPTDNames.h"
#include "online/ptd/tmPortConversion.h"

#include <QEventLoop>
#include <QRegularExpression>

#include <cstring>

namespace {

_PTD_PORT ZeroPort() {
  _PTD_PORT port;
  std::memset(&port, 0, sizeof(port));
  return port;
}

_PTD_PORT NamedPort(const QString& AName) {
  _PTD_PORT port = ZeroPort();
  tmSystemUtility::CopyToCharArray(port.Name, int(sizeof(port.Name)) - 1, AName);
  return port;
}

QString NameOf(const _PTD_PORT& APort) {
  return TtmPortConversion::PortItemFromPort(APort).Name;
}

}  // namespace

TtmPTD::TtmPTD() = default;
TtmPTD::~TtmPTD() = default;

bool TtmPTD::IsShowTimeZone() const { return FPTD && FPTD->ShowPortGMTTime(); }
void TtmPTD::SetIsShowTimeZone(bool AValue) {
  if (FPTD) FPTD->SetShowPortGMTTime(AValue);
}
bool TtmPTD::IsShowFullCountryName() const { return FPTD && FPTD->ShowFullCountryName(); }
void TtmPTD::SetIsShowFullCountryName(bool AValue) {
  if (FPTD) FPTD->SetShowFullCountryName(AValue);
}

bool TtmPTD::CreatePTDData() {
  return FPTD && FPTD->LoadAndSetPortList(FPTD->ShowFullCountryName());
}

bool TtmPTD::UpdatePTDData() {
  if (!FPTD || !FPTD->Communicator()) return false;
  if (!FThreadPool) {
    FThreadPool = std::make_unique<TtmThreadPool>();
    FThreadPool->SetThreadPoolCount(1);
    FThreadPool->SetThreadName(QStringLiteral("Port table download"));
    FThreadPool->Start();
  }
  if (FProgress) FProgress->SetProgress(0);

  // The download runs on the pool; its progress and its end come back to this
  // thread as queued calls on the loop, in the order they were made, so every
  // percentage is shown before the loop ends.
  QEventLoop loop;
  TmvPortDownloadResult result;
  TtmProgress* progress = FProgress;
  const TmvTransferPercent onPercent = [&loop, progress](int APercent) {
    QMetaObject::invokeMethod(
        &loop, [progress, APercent] { if (progress) progress->SetProgress(APercent); },
        Qt::QueuedConnection);
  };
  const TmvTransferEnd onEnd = [&loop, progress] {
    QMetaObject::invokeMethod(
        &loop, [progress] { if (progress) progress->CompleteProgress(); },
        Qt::QueuedConnection);
  };
  TmvPTDFile* file = FPTD;
  FThreadPool->AddTask(
      [&loop, &result, file, onPercent, onEnd](const QVariant&) {
        result = file->DownloadPortFile(onPercent, onEnd, nullptr);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      },
      QVariant());
  loop.exec();

  const bool updated = FPTD->FinishPortUpdate(result, FPTD->ShowFullCountryName(), false);
  if (updated && FPTD->UserInterface())
    FPTD->UserInterface()->ShowInfoMessage(QStringLiteral("Port update complete."));
  return updated;
}

std::optional<_PTD_PORT> TtmPTD::FindTablePort(const QString& AText) const {
  if (!FPTD) return std::nullopt;
  // "BUSAN (KR)" finds BUSAN; "SYDNEY (AU)" finds the SYDNEY of Australia even
  // where the table holds another SYDNEY before it; "DUNKIRK (BE)" finds
  // nothing where Belgium has no DUNKIRK; "NEWCASTLE (NSW)" finds NEWCASTLE.
  // Typed accents are folded first ("Gdańsk" is GDANSK). At each step a
  // record's own name comes first, then the index's name of a renamed record,
  // so an index name finds its port only where no record's own or shown name
  // is the text: "Göteborg" is GOTHENBURG, "Pusan (KR)" BUSAN, "Kochi
  // (Cochin)" India's COCHIN, but "Kochi" Japan's KOCHI.
  const PPTD_PORT port = mvPTDNames::ResolveName(
      tmFoldAccents::Fold(AText),
      [this](const QString& AName) {
        const PPTD_PORT own = FPTD->GetPort(AName);
        return own ? own : FPTD->GetPortByIndexName(AName);
      },
      [this](const QString& AGroup) { return FPTD->IsCountry(AGroup); },
      [this](const QString& AName, const QString& ACountry) {
        const PPTD_PORT own = FPTD->GetPortOfCountry(AName, ACountry);
        return own ? own : FPTD->GetPortOfCountryByIndexName(AName, ACountry);
      });
  if (!port) return std::nullopt;
  return *port;
}

std::optional<_PTD_PORT> TtmPTD::ParseCoordinate(const QString& AText) {
  static const QRegularExpression decimal(
      QStringLiteral("^(?:DEC:)(\\-?[0-9]{1,2}(?:\\.[0-9]+)?)[ \\t\\p{Zs}]+"
                     "(\\-?[0-9]{1,3}(?:\\.[0-9]+)?)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = decimal.match(AText);
  if (match.hasMatch()) {
    double latitude = 0, longitude = 0;
    if (mvUtils::TryStrToFloatAnySeparator(match.captured(1), latitude) &&
        mvUtils::TryStrToFloatAnySeparator(match.captured(2), longitude))
      return GetPort(tmSystemUtility::TimeZoneFromLongitude(longitude), longitude, latitude);
    return std::nullopt;
  }
  TGeoPoint point;
  mvUtilsForUI::ParseLatLonText(AText, point);
  if (point.Latitude < -90 || point.Latitude > 90 || point.Longitude < -180 ||
      point.Longitude > 180)
    return std::nullopt;
  return GetPort(tmSystemUtility::TimeZoneFromLongitude(point.Longitude), point.Longitude, point.Latitude);
}

_PTD_PORT TtmPTD::GetPort(double ATimeZone, double ALongitude, double ALatitude) {
  _PTD_PORT port = NamedPort(QStringLiteral("DEC:") + mvUtils::FloatToDotStr(ALatitude) +
                             QLatin1Char(' ') + mvUtils::FloatToDotStr(ALongitude));
  port.Latitude = ALatitude;
  port.Longitude = ALongitude;
  port.TimeZone = ATimeZone;
  return port;
}

_PTD_PORT TtmPTD::GetPort(const QString& APortName) {
  if (!FPTD) return ZeroPort();
  // A name the table does not know is kept as plain text, never with the
  // question marks that unaccented single-byte text would put in its place.
  const QString name = tmFoldAccents::Fold(APortName);
  if (auto port = FindTablePort(name)) return *port;
  if (auto port = ParseCoordinate(name)) return *port;
  return NamedPort(name);
}

_PTD_PORT TtmPTD::GetPort(const _PTD_PORT& APort) {
  if (!FPTD) return ZeroPort();
  const QString name = NameOf(APort);
  if (auto port = FindTablePort(name)) return *port;
  if (auto port = ParseCoordinate(name)) return *port;
  return APort;
}

QString TtmPTD::GetDisplayPortName(const _PTD_PORT& AData, bool AIsShowTimeZone,
                                   bool AIsShowFullCountryName) {
  const QString name = NameOf(AData);
  if (name.isEmpty()) return QString();
  if (name.contains(QStringLiteral("DEC:")))
    return mvUtilsForUI::FormatPositionWithZone(AData.Latitude, AData.Longitude, AData.TimeZone,
                                                AIsShowTimeZone);
  if (!FPTD) return QString();
  return FPTD->GetDisplayPortName(AData, AIsShowTimeZone, AIsShowFullCountryName);
}

QString TtmPTD::GetDisplayPortName(const _PTD_PORT& AData) {
  return GetDisplayPortName(AData, IsShowTimeZone(), IsShowFullCountryName());
}

bool TtmPTD::IsCanal(const QString& APortName) {
  if (!FPTD) return false;
  return APortName.size() >= 11 &&
         APortName.right(10).compare(QStringLiteral("Canal (RP)"), Qt::CaseInsensitive) == 0;
}

bool TtmPTD::IsCoordinate(const QString& APortName) {
  if (!FPTD || FindTablePort(APortName)) return false;
  return ParseCoordinate(APortName).has_value();
}

TtmrPortItem TtmPTD::PortItemFromPort(const _PTD_PORT& APort) {
  return TtmPortConversion::PortItemFromPort(APort);
}

_PTD_PORT TtmPTD::PortItemToPort(const TtmrPortItem& APortItem) {
  return TtmPortConversion::PortItemToPort(APortItem);
}
