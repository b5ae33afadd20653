/*
 * Classifies port records into the kinds a port cell can show, derives the cell's texts from that
 * kind, and resets, tests and prints the rows and totals built around such cells. A record enters
 * through Assign, SetPort, SetCoordinate or SetInput, which set the kind together with the data;
 * the display, port name and canal queries then go by the kind. The name lives in a fixed byte
 * array and is converted from the ANSI code page whenever it is read. Display texts and the canal
 * test come from a table that the caller passes and that may be null.
 */
#include "ui/viewitems/core/tmPortViewType.h"

#include "common/system/tmSystemUtility.h"
#include "platform/tmAnsiCodePage.h"

#include <cstring>

namespace {

constexpr std::size_t kNameSize = sizeof(_PTD_PORT::Name);

// The search is bounded by the array, so a name that fills it without a terminating zero is still
// read correctly. The view points into APort and must not outlive it.
QByteArrayView NameBytes(const _PTD_PORT& APort) {
  const auto* end = static_cast<const char*>(std::memchr(APort.Name, 0, kNameSize));
  return QByteArrayView(APort.Name, end ? end - APort.Name : qsizetype(kNameSize));
}

}  // namespace

void TtmrPortViewData::Init() {
  FDataType = TtmePortViewDataType::tmePvdtNone;
  // Clearing the record bytewise requires _PTD_PORT to stay a plain struct; a member with a
  // constructor, such as a QString, would be corrupted here.
  std::memset(&FDataValue, 0, sizeof FDataValue);
}

void TtmrPortViewData::Assign(const _PTD_PORT& APort, bool AIsEntered) {
  FDataValue = APort;
  const QString name = GetName();
  // The order of the tests decides: a "DEC:" name is a coordinate even when NameType is set. An
  // empty name that the user entered passes this first test, and with NameType 0 it ends as
  // malformed, which GetDisplayName shows as "Invalid Port".
  if (!AIsEntered && name.isEmpty()) {
    FDataType = TtmePortViewDataType::tmePvdtNone;
  } else if (name.contains(QStringLiteral("DEC:"))) {
    FDataType = TtmePortViewDataType::tmePvdtCoordinate;
  } else if (FDataValue.NameType != 0) {
    FDataType = TtmePortViewDataType::tmePvdtPort;
  } else {
    FDataType = TtmePortViewDataType::tmePvdtMalformed;
  }
}

void TtmrPortViewData::SetPort(const _PTD_PORT* APort) {
  if (!APort) {
    Init();
    return;
  }
  // The caller vouches for the record: unlike Assign, neither the name nor NameType is looked at.
  FDataType = TtmePortViewDataType::tmePvdtPort;
  FDataValue = *APort;
}

void TtmrPortViewData::SetCoordinate(const _PTD_PORT& APort) {
  FDataType = TtmePortViewDataType::tmePvdtCoordinate;
  FDataValue = APort;
}

void TtmrPortViewData::SetInput(const QString& AText) {
  FDataType = TtmePortViewDataType::tmePvdtInput;
  const QByteArray bytes = tmplatform::StringToAnsi(AText);
  // Without this the tail of a longer earlier name would show through: "Rio" copied over
  // "Rotterdam" would read "Rioterdam".
  std::memset(FDataValue.Name, 0, kNameSize);
  // The last byte stays the terminating zero.
  std::memcpy(FDataValue.Name, bytes.constData(),
              std::min<std::size_t>(std::size_t(bytes.size()), kNameSize - 1));
}

bool TtmrPortViewData::IsCanal(ItmPortViewTable* APTD) const {
  // The kind is tested first, so a coordinate, typed or malformed name is no canal whatever its
  // text, and the table is asked only when there is one.
  return FDataType == TtmePortViewDataType::tmePvdtPort && APTD && APTD->IsCanal(GetName());
}

QString TtmrPortViewData::GetName() const {
  return tmplatform::AnsiToString(NameBytes(FDataValue));
}

// Use this where unresolved text must not pass for a port; GetName returns the stored name
// whatever the kind.
QString TtmrPortViewData::GetPortName() const {
  if (FDataType == TtmePortViewDataType::tmePvdtPort ||
      FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
    return GetName();
  }
  return {};
}

QString TtmrPortViewData::GetDisplayName(ItmPortViewTable* APTD, bool AIsShort) const {
  QString text;
  switch (FDataType) {
    case TtmePortViewDataType::tmePvdtPort:
    case TtmePortViewDataType::tmePvdtCoordinate:
      if (APTD) text = APTD->GetDisplayPortName(FDataValue);
      break;
    case TtmePortViewDataType::tmePvdtMalformed:
      text = GetName();
      if (text.isEmpty()) text = QStringLiteral("Invalid Port");
      break;
    case TtmePortViewDataType::tmePvdtNone:
    case TtmePortViewDataType::tmePvdtInput:
      break;
  }
  if (AIsShort) {
    // "Suez (N) [EG]" becomes "Suez -N " with the space before the bracket kept. The parentheses
    // are touched only when a "[" was found; "Suez (N)" alone comes back unchanged.
    const qsizetype bracket = text.indexOf(u'[');
    if (bracket >= 0) {
      text.truncate(bracket);
      text.replace(u'(', u'-');
      text.remove(u')');
    }
  }
  return text;
}

double TtmrPortViewData::GetTimeZone() const {
  return tmSystemUtility::HoursMinutesToDays(FDataValue.TimeZone);
}

void TtmrPortViewSet::Init(TtmViewControls AControls, TtmViewEffects AEffects) {
  Data.Init();
  Controls = AControls;
  Effects = AEffects;
  IsChanged = false;
}

QString TtmrPortViewSet::ToString() const {
  return IsChanged ? Data.GetName() + QStringLiteral(" (*)") : Data.GetName();
}

void TtmrPortTypeViewSet::Init(TtmViewControls AControls, TtmViewEffects AEffects) {
  // The base part resets the data, controls and effects shared with the other cells; the ballast
  // flag exists only in this type and needs its own reset.
  TtmrViewSet::Init(AControls, AEffects);
  IsExpectedBallastButLaden = false;
}

QString TtmrPortTypeViewSet::ToString() const {
  QString text = Data.GetString();
  if (IsExpectedBallastButLaden) text += QStringLiteral(" [IsExpectedBallastButLaden]");
  if (IsChanged) text += QStringLiteral(" (*)");
  return text;
}

// Resets the row member by member, so a member added to the struct has to be added here as well,
// or a reused row keeps its old value.
void TtmrPortViewItem::Init() {
  ItemID.Init();
  ItemUID.Init();
  ItemNo.SetNull();
  IsFixedItem = false;
  // Called on its own type so that the ballast flag is cleared too, which is why PortType is not
  // in the loop below.
  PortType.Init();
  CargoItemUID.Init();
  CargoAccount.clear();
  CargoName.clear();
  PortUID.Init();
  Port.Init();
  // The list holds pointers, so the row's own cells are reset and not copies of them.
  for (TtmrViewSet* cell :
       {&PortLsType, &Distance, &DistanceInSeca, &WeatherFactor, &Speed, &SeaDay, &SeaDayInSeca,
        &LDRate, &PortIdleDay, &PortWorkDay, &UseShoreCrane, &Demurrage, &Despatch, &PortCharge,
        &Arrival, &Departure, &IsAutoInsertCanal}) {
    cell->Init();
  }
  ArrivalString.clear();
  DepartureString.clear();
  IsSynchronized = false;
  ComingRouteType = TtmePortComingRouteType::tmePcrtNone;
}

void TtmrPortViewItem::Init(std::int32_t AItemID) {
  // The full reset comes first because it also clears ItemID.
  Init();
  ItemID.SetItemID(AItemID);
}

bool TtmrPortViewItem::IsEmpty() const {
  // Only the kind None counts as an empty port, so a typed or malformed name already makes the row
  // non-empty. IDs, cargo texts and the flags do not count as content.
  if (!PortType.IsEmpty() || !Port.Data.IsNone()) return false;
  for (const TtmrViewSet* cell :
       {&Distance, &DistanceInSeca, &WeatherFactor, &Speed, &SeaDay, &LDRate, &PortIdleDay,
        &PortWorkDay, &Demurrage, &Despatch, &PortCharge, &Arrival, &Departure}) {
    if (!cell->IsEmpty()) return false;
  }
  return true;
}

QString TtmrPortViewItem::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemID", ItemID);
    d.Field("ItemUID", ItemUID);
    d.Field("ItemNo", ItemNo);
    d.Field("IsFixedItem", IsFixedItem);
    // Passed as text from its own ToString, so that the ballast marker appears in the description.
    d.Field("PortType", PortType.ToString());
    d.Field("CargoItemUID", CargoItemUID);
    d.Field("CargoAccount", CargoAccount);
    d.Field("CargoName", CargoName);
    d.Field("PortUID", PortUID);
    d.Field("Port", Port);
    d.Field("PortLsType", PortLsType);
    d.Field("Distance", Distance);
    d.Field("DistanceInSeca", DistanceInSeca);
    d.Field("WeatherFactor", WeatherFactor);
    d.Field("Speed", Speed);
    d.Field("SeaDay", SeaDay);
    d.Field("SeaDayInSeca", SeaDayInSeca);
    d.Field("LDRate", LDRate);
    d.Field("PortIdleDay", PortIdleDay);
    d.Field("PortWorkDay", PortWorkDay);
    d.Field("UseShoreCrane", UseShoreCrane);
    d.Field("Demurrage", Demurrage);
    d.Field("Despatch", Despatch);
    d.Field("PortCharge", PortCharge);
    d.Field("Arrival", Arrival);
    d.Field("Departure", Departure);
    d.Field("IsSynchronized", IsSynchronized);
    d.Field("IsAutoInsertCanal", IsAutoInsertCanal);
    // A scoped enum does not convert to a number by itself; tmePcrtSomeECA, for instance, is
    // passed as 2.
    d.Field("ComingRouteType", std::int32_t(ComingRouteType));
  });
}

void TtmrPortResultViewSet::Init() {
  // Results are bare values and are set to null, while the cells further down carry controls and
  // effects and go through Init.
  for (TtmViewData* value :
       {&Summary, &ResultOfDistance, &ResultOfDistanceInSeca, &ResultOfSeaDay,
        &ResultOfSeaDayInSeca, &ResultOfPortIdleDay, &ResultOfPortWorkDay, &ResultOfDemurrage,
        &ResultOfDespatch, &ResultOfPortCharge, &ResultOfArrival, &ResultOfDeparture}) {
    value->SetNull();
  }
  IsCustomDistance = false;
  IsMalformedPort = false;
  for (TtmrViewSet* cell : {&TimeUnit, &IsPassSuez, &IsPassPanama, &IsPassKiel}) cell->Init();
  TimeZone.Init();
}

QString TtmrPortResultViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Summary", Summary);
    d.Field("ResultOfDistance", ResultOfDistance);
    d.Field("IsCustomDistance", IsCustomDistance);
    d.Field("IsMalformedPort", IsMalformedPort);
    d.Field("ResultOfDistanceInSeca", ResultOfDistanceInSeca);
    d.Field("ResultOfSeaDay", ResultOfSeaDay);
    d.Field("ResultOfSeaDayInSeca", ResultOfSeaDayInSeca);
    d.Field("ResultOfPortIdleDay", ResultOfPortIdleDay);
    d.Field("ResultOfPortWorkDay", ResultOfPortWorkDay);
    d.Field("ResultOfDemurrage", ResultOfDemurrage);
    d.Field("ResultOfDespatch", ResultOfDespatch);
    d.Field("ResultOfPortCharge", ResultOfPortCharge);
    d.Field("ResultOfArrival", ResultOfArrival);
    d.Field("ResultOfDeparture", ResultOfDeparture);
    d.Field("TimeUnit", TimeUnit);
    d.Field("TimeZone", TimeZone);
    d.Field("IsPassSuez", IsPassSuez);
    d.Field("IsPassPanama", IsPassPanama);
    d.Field("IsPassKiel", IsPassKiel);
  });
}
