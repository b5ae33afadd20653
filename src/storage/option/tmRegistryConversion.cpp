/*
 * Moves the option tree to and from the registry in three sections: status, workbook defaults and
 * sheet defaults. The dispatcher at the end picks the layout by storage code, and a converter
 * passes a lambda to a section helper, which opens the key, runs the reads or writes and closes
 * it. The 3100 readers run the 3000 ones first, so newer values win over older ones; only layout
 * 3100 can be written. Apart from the 3100 approval texts, a field changes only when a usable
 * value is stored, so the caller must fill the tree before reading.
 */
#include "storage/option/tmRegistryConversion.h"

#include "common/runtime/tmError.h"
#include "model/tmVersionMap.h"

#include "platform/tmRegistry.h"

#include <cmath>
#include <limits>

using tmplatform::TmvRegistry;
using tmplatform::TmvRegistryError;

namespace {

const QString kRegistryConversionSource = QStringLiteral("TtmRegistryConversion");


// Layout 3000 keeps its values directly in this key, layout 3100 in the Option subkeys below. The
// constant must stay above the others, which are built from it: objects in one source file are
// initialised in the order of their definition.
const QString kProductKey = QStringLiteral("\\Software\\Mavrel\\Tallymar");
const QString kStatusKey = kProductKey + QStringLiteral("\\Option\\Status");
const QString kWorkBookKey = kProductKey + QStringLiteral("\\Option\\Default\\WorkBook");
const QString kSheetKey = kProductKey + QStringLiteral("\\Option\\Default\\Sheet");


// Reads of one value: a missing value leaves the field as it was, a value of
// another type raises TmvRegistryError.
class Reader {
 public:
  // Keeps only a reference. The registry must outlive the reader and already have the section's
  // key open, as the reads pass value names without a key.
  explicit Reader(const TmvRegistry& registry) : r_(registry) {}

  void Bool(const QString& name, bool& field) const {
    if (const auto v = r_.ReadBool(name)) field = *v;
  }
  void Integer(const QString& name, qint32& field) const {
    if (const auto v = r_.ReadInteger(name)) field = *v;
  }
  void Float(const QString& name, double& field) const {
    if (const auto v = r_.ReadFloat(name)) field = *v;
  }
  void Text(const QString& name, QString& field) const {
    if (const auto v = r_.ReadString(name)) field = *v;
  }
  // A stored ordinal outside the enumeration leaves the field as it was.
  template <typename E>
  void Ordinal(const QString& name, E& field, E last) const {
    // The range is tested before the cast, so -1 or a number above last is skipped without failing
    // the section, whereas a value of the wrong type still raises. The caller must pass the
    // enumerator with the highest number as last.
    if (const auto v = r_.ReadInteger(name); v && *v >= 0 && *v <= int(last)) field = E(*v);
  }
  // Float values that stand for whole numbers. A value that fits no 32-bit
  // integer cannot be taken and fails the section.
  void Truncated(const QString& name, qint32& field) const {
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto v = r_.ReadFloat(name)) field = ToInteger(std::trunc(*v), name);
  }
  // In that mode 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
  void Rounded(const QString& name, qint32& field) const {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (const auto v = r_.ReadFloat(name)) field = ToInteger(std::nearbyint(*v), name);
  }
  // For a read that the typed methods above do not cover, such as an integer value that goes into
  // a double field.
  const TmvRegistry& Registry() const { return r_; }

 private:
  // Expects a value that is already whole. The check comes before the cast because an out-of-range
  // conversion is undefined: 2147483647.0 passes, while 2147483648.0, NaN and infinity throw.
  // ReadSection catches the exception, so the field keeps its value and the reads after it are
  // skipped.
  static qint32 ToInteger(double whole, const QString& name) {
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<qint32>::min()) ||
        whole > double(std::numeric_limits<qint32>::max())) {
      throw TmvRegistryError("Value out of range for '" + name.toStdString() + "'");
    }
    return qint32(whole);
  }
  const TmvRegistry& r_;
};

// Writes that stop at the first failure.
class Writer {
 public:
  // Needs the section's key open for writing, and the registry must outlive it.
  explicit Writer(TmvRegistry& registry) : r_(registry) {}
  void Bool(const QString& name, bool value) {
    // Once a write has failed, ok_ stays false and later calls do nothing, so the converters can
    // list their writes without testing each one. Values written before the failure are not taken
    // back.
    if (ok_) ok_ = r_.WriteBool(name, value);
  }
  void Integer(const QString& name, qint32 value) {
    if (ok_) ok_ = r_.WriteInteger(name, value);
  }
  void Float(const QString& name, double value) {
    if (ok_) ok_ = r_.WriteFloat(name, value);
  }
  void Text(const QString& name, const QString& value) {
    if (ok_) ok_ = r_.WriteString(name, value);
  }
  bool Ok() const { return ok_; }

 private:
  TmvRegistry& r_;
  bool ok_ = true;
};

// Reads one section from a key that must exist: opens it without creating it,
// runs the reads and closes it. False when the key cannot be opened or a read
// fails.
template <typename Reads>
bool ReadSection(TmvRegistry& registry, const QString& key, Reads reads) {
  // Returns without closing, since no key was opened. A caller for whom a missing key is normal
  // goes through ReadSectionIfPresent.
  if (!registry.OpenKeyReadOnly(key)) {
    ReportFailure(kRegistryConversionSource, QStringLiteral("the options key \"%1\" cannot be opened.").arg(key));
    return false;
  }
  bool ok = true;
  try {
    // The reads run in the order the lambda lists them. An exception skips the rest, but fields
    // assigned before it keep their new values, so a false result can leave a section partly read.
    reads(Reader(registry));
  } catch (const std::exception& e) {
    ReportFailure(kRegistryConversionSource, QStringLiteral("the options under \"%1\" cannot be read: %2")
                               .arg(key, QString::fromLocal8Bit(e.what())));
    ok = false;
  }
  // Placed after the catch, so the key is closed after a failed read too and does not stay open
  // for the next section.
  registry.CloseKey();
  return ok;
}

// Reads a section only when its key exists; a missing key reads as success.
template <typename Reads>
bool ReadSectionIfPresent(TmvRegistry& registry, const QString& key, Reads reads) {
  try {
    // An exception while looking for the key is reported as a failure. It must not be taken for a
    // missing key, which would pass as success and hide the problem.
    if (!registry.KeyExists(key)) return true;
  } catch (const std::exception& e) {
    ReportFailure(kRegistryConversionSource, QStringLiteral("the options key \"%1\" cannot be read: %2")
                               .arg(key, QString::fromLocal8Bit(e.what())));
    return false;
  }
  return ReadSection(registry, key, reads);
}

// Opens the key, creating it with its parents when missing, runs the writes and
// closes it. Nothing is written when the key can be neither opened nor made.
template <typename Writes>
bool WriteSection(TmvRegistry& registry, const QString& key, Writes writes) {
  bool ok = false;
  try {
    // The second argument asks for a missing key to be created. On failure there is nothing to
    // close, hence the direct return.
    if (!registry.OpenKey(key, true)) {
      ReportFailure(kRegistryConversionSource, QStringLiteral("the options key \"%1\" cannot be made.").arg(key));
      return false;
    }
    Writer writer(registry);
    writes(writer);
    // A refused write raises no exception in Writer and shows only here; without this line it
    // would pass unreported.
    ok = writer.Ok();
    if (!ok)
      ReportFailure(kRegistryConversionSource, QStringLiteral("the options under \"%1\" cannot be written.").arg(key));
  } catch (const std::exception& e) {
    ReportFailure(kRegistryConversionSource, QStringLiteral("the options under \"%1\" cannot be written: %2")
                               .arg(key, QString::fromLocal8Bit(e.what())));
    ok = false;
  }
  // Reached after success, a refused write and an exception alike.
  registry.CloseKey();
  return ok;
}

}  // namespace

// ---- Layout 3000 ------------------------------------------------------------

bool TtmRegistryConversion_V3000::ConvertStatusOptionFromRegistry(TtmrStatusOptionData& AData,
                                                                  TmvRegistry& ARegistry) {
  // All three 3000 readers open this same key, one after the other, and tell their values apart by
  // name only. The names must stay exactly as stored, or the values are no longer found and the
  // fields silently keep what they had.
  return ReadSectionIfPresent(ARegistry, kProductKey, [&AData](const Reader& r) {
    TtmrStatusOptionData& d = AData;
    r.Bool("ShowTooltips", d.IsShowTooltip);
    r.Bool("SECANotice", d.ShowNotice.IsECA);
    r.Bool("CanalNotice", d.ShowNotice.IsCanal);
    r.Bool("BunkerNotice", d.ShowNotice.IsBunker);
    r.Bool("FreightNotice", d.ShowNotice.IsFreightSimulator);
    r.Text("Department", d.Information.Department);
    r.Text("TitleSalutation", d.Information.Title);
    r.Text("YourName", d.Information.Author);
    r.Text("Company", d.Information.Company);
    r.Text("YourPhone", d.Information.Phone);
    r.Text("EmailAddress", d.Information.EMail);
    r.Bool("RemovePersonalInfo", d.IsHideSheetProperty);
    r.Bool("ShowTimeZoneOfPort", d.ShowPortName.IsTimeZone);
    r.Bool("ShowFullCountryName", d.ShowPortName.IsFullCountryName);
    // This layout stores the decimal places as a float, whereas 3100 stores an integer.
    r.Truncated("Decimalplaces", d.Decimal);
    r.Bool("ShowHireCEVILOHC", d.IsHideVesselExpense);
    // TimeType is a plain flag in this layout. True selects hours; false or a missing value leaves
    // the given type, which is days under the built-in defaults.
    bool hours = false;
    r.Bool("TimeType", hours);
    if (hours) d.TimeType = TtmeTimeType::tmeTtHOURS;
    r.Bool("ApplyEUSulphurDirective", d.IsEUDirectiveECA);
    // The names count from 0, ApprovalOpt0 first, up to the size of the array. A missing entry
    // leaves its text alone.
    for (int i = 0; i < int(d.Approval.size()); ++i) {
      r.Text(QStringLiteral("ApprovalOpt%1").arg(i), d.Approval[i]);
    }
  });
}

bool TtmRegistryConversion_V3000::ConvertWorkBookDefaultOptionFromRegistry(
    TtmrWorkBookDefaultOptionData& AData, TmvRegistry& ARegistry) {
  return ReadSectionIfPresent(ARegistry, kProductKey, [&AData](const Reader& r) {
    // The count is stored as a float here: 3.0 gives 3 sheets, and a number beyond 32 bits fails
    // the section.
    r.Rounded("SheetsInNewWorkbook", AData.Count);
  });
}

bool TtmRegistryConversion_V3000::ConvertSheetDefaultOptionFromRegistry(
    TtmrSheetDefaultOptionData& AData, TmvRegistry& ARegistry) {
  return ReadSectionIfPresent(ARegistry, kProductKey, [&AData](const Reader& r) {
    TtmrSheetDefaultOptionData& d = AData;
    // A flag again: true selects the rhumb line, while false or a missing value keeps the
    // navigation type already in AData and does not reset it to the great circle.
    bool rhumbLine = false;
    r.Bool("Rhumbline", rhumbLine);
    if (rhumbLine) d.Navigation.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
    // Read from the registry directly because the value is stored as an integer while the field is
    // a double; Reader::Float would ask for a float value.
    if (const auto interval = r.Registry().ReadInteger("VeerPointInterval")) {
      d.Navigation.Point = *interval;
    }
    r.Bool("Sync Cargo and Port Rotation", d.IsSync);
    r.Float("DefaultKnots", d.Speed);
    r.Float("WeatherFactor", d.Weather);
  });
}

bool TtmRegistryConversion_V3000::ConvertStatusOptionToRegistry(TmvRegistry&,
                                                                const TtmrStatusOptionData&) {
  // Layout 3000 is only read. Each of its three writers refuses with false, leaves the registry
  // untouched and reports nothing.
  return false;
}

bool TtmRegistryConversion_V3000::ConvertWorkBookDefaultOptionToRegistry(
    TmvRegistry&, const TtmrWorkBookDefaultOptionData&) {
  return false;
}

bool TtmRegistryConversion_V3000::ConvertSheetDefaultOptionToRegistry(
    TmvRegistry&, const TtmrSheetDefaultOptionData&) {
  return false;
}

// ---- Layout 3100 ------------------------------------------------------------

bool TtmRegistryConversion_V3100::ConvertStatusOptionFromRegistry(TtmrStatusOptionData& AData,
                                                                  TmvRegistry& ARegistry) {
  // The older values go in first, so they hold wherever the 3100 key lacks a value; in the reverse
  // order they would override newer settings. When this step fails, the 3100 key is not read at
  // all.
  if (!TtmRegistryConversion_V3000::ConvertStatusOptionFromRegistry(AData, ARegistry)) return false;
  return ReadSectionIfPresent(ARegistry, kStatusKey, [&AData](const Reader& r) {
    TtmrStatusOptionData& d = AData;
    r.Bool("ShowTooltip", d.IsShowTooltip);
    r.Bool("ShowSECANotice", d.ShowNotice.IsECA);  // older name, superseded by the next
    r.Bool("ShowECANotice", d.ShowNotice.IsECA);
    r.Bool("ShowCanalNotice", d.ShowNotice.IsCanal);
    r.Bool("ShowBunkerNotice", d.ShowNotice.IsBunker);
    r.Bool("ShowFreightNotice", d.ShowNotice.IsFreightSimulator);
    r.Bool("ShowLsBunkerValueNotice", d.ShowNotice.IsLsBunkerValue);
    // Builds both value names from the canal's name: "Suez" gives InsertSuezCanal and
    // SuezCanalStayTime. The writer spells these names out in full, so a change has to be made in
    // both places.
    const auto canal = [&r](const QString& name, TtmrInsertCanal& c) {
      r.Bool("Insert" + name + "Canal", c.IsInsert);
      // The stay goes through a local that starts at 0, so a missing, zero or negative value
      // leaves the field alone. Panama then keeps its default of 0.875 day, for example.
      double stay = 0;
      r.Float(name + "CanalStayTime", stay);
      if (stay > 0) c.StayTime = stay;
    };
    canal("Suez", d.Canal.Suez);
    canal("Panama", d.Canal.Panama);
    canal("Kiel", d.Canal.Kiel);
    r.Bool("UseDoverTSS", d.IsDoverTSS);  // older name, superseded by the next
    r.Bool("DoverTSS", d.IsDoverTSS);
    r.Text("Department", d.Information.Department);
    r.Text("Title", d.Information.Title);
    r.Text("Author", d.Information.Author);
    r.Text("Company", d.Information.Company);
    r.Text("Phone", d.Information.Phone);
    r.Text("EMail", d.Information.EMail);
    r.Bool("HideSheetProperty", d.IsHideSheetProperty);
    r.Bool("ShowPortTimeZone", d.ShowPortName.IsTimeZone);
    r.Bool("ShowPortFullCountryName", d.ShowPortName.IsFullCountryName);
    r.Integer("Decimal", d.Decimal);
    r.Bool("HideVesselExpense", d.IsHideVesselExpense);
    // Here the value is an enumeration ordinal, unlike the flag of the same name in layout 3000,
    // so it can also switch back from hours to another type.
    r.Ordinal("TimeType", d.TimeType, TtmeTimeType::tmeTtHOURS);
    r.Bool("EUDirective", d.IsEUDirectiveECA);
    for (int i = 0; i < int(d.Approval.size()); ++i) {
      // Cleared first, unlike the other fields: once the status key exists, a missing entry means
      // an empty text. If ApprovalOpt0 held a text but Approval0 is missing, entry 0 ends up empty
      // and the older text does not come back.
      d.Approval[i].clear();
      r.Text(QStringLiteral("Approval%1").arg(i), d.Approval[i]);
    }
  });
}

bool TtmRegistryConversion_V3100::ConvertWorkBookDefaultOptionFromRegistry(
    TtmrWorkBookDefaultOptionData& AData, TmvRegistry& ARegistry) {
  // With 5 sheets stored in the 3000 layout and a SheetCount of 3, the result is 3; without
  // SheetCount it stays 5.
  if (!TtmRegistryConversion_V3000::ConvertWorkBookDefaultOptionFromRegistry(AData, ARegistry)) {
    return false;
  }
  return ReadSectionIfPresent(ARegistry, kWorkBookKey, [&AData](const Reader& r) {
    r.Integer("SheetCount", AData.Count);
  });
}

bool TtmRegistryConversion_V3100::ConvertSheetDefaultOptionFromRegistry(
    TtmrSheetDefaultOptionData& AData, TmvRegistry& ARegistry) {
  // As for the status section: the older values form the base and a failure ends the read.
  if (!TtmRegistryConversion_V3000::ConvertSheetDefaultOptionFromRegistry(AData, ARegistry)) {
    return false;
  }
  return ReadSectionIfPresent(ARegistry, kSheetKey, [&AData](const Reader& r) {
    TtmrSheetDefaultOptionData& d = AData;
    // The last argument is the highest ordinal accepted. An enumerator added behind it is ignored
    // on reading until this limit is raised; the same holds for RouteType below.
    r.Ordinal("NavigationType", d.Navigation.NavigationType, TtmeNavigationType::tmeNtRhumbLine);
    r.Float("NavigationPoint", d.Navigation.Point);
    r.Bool("Sync", d.IsSync);
    r.Float("VesselSpeed", d.Speed);
    r.Float("WeatherFactor", d.Weather);
    r.Ordinal("RouteType", d.RouteType, TtmeRouteType::tmeRtJWLA022);
    r.Bool("PassSuezCanal", d.Canal.IsSuez);
    r.Bool("PassPanamaCanal", d.Canal.IsPanama);
    r.Bool("PassKielCanal", d.Canal.IsKiel);
    r.Bool("ECAGlobal", d.ECA.IsGlobal);
    r.Bool("ECALocal", d.ECA.IsLocal);
    r.Bool("ECASelective", d.ECA.IsSelective);
  });
}

bool TtmRegistryConversion_V3100::ConvertStatusOptionToRegistry(TmvRegistry& ARegistry,
                                                                const TtmrStatusOptionData& AData) {
  // The superseded names ShowSECANotice and UseDoverTSS are not written. An old value left under
  // them does no harm, because the reader takes the newer name afterwards.
  return WriteSection(ARegistry, kStatusKey, [&AData](Writer& w) {
    const TtmrStatusOptionData& d = AData;
    w.Bool("ShowTooltip", d.IsShowTooltip);
    w.Bool("ShowECANotice", d.ShowNotice.IsECA);
    w.Bool("ShowCanalNotice", d.ShowNotice.IsCanal);
    w.Bool("ShowBunkerNotice", d.ShowNotice.IsBunker);
    w.Bool("ShowFreightNotice", d.ShowNotice.IsFreightSimulator);
    w.Bool("ShowLsBunkerValueNotice", d.ShowNotice.IsLsBunkerValue);
    w.Bool("InsertSuezCanal", d.Canal.Suez.IsInsert);
    w.Float("SuezCanalStayTime", d.Canal.Suez.StayTime);
    w.Bool("InsertPanamaCanal", d.Canal.Panama.IsInsert);
    w.Float("PanamaCanalStayTime", d.Canal.Panama.StayTime);
    w.Bool("InsertKielCanal", d.Canal.Kiel.IsInsert);
    w.Float("KielCanalStayTime", d.Canal.Kiel.StayTime);
    w.Bool("DoverTSS", d.IsDoverTSS);
    w.Text("Department", d.Information.Department);
    w.Text("Title", d.Information.Title);
    w.Text("Author", d.Information.Author);
    w.Text("Company", d.Information.Company);
    w.Text("Phone", d.Information.Phone);
    w.Text("EMail", d.Information.EMail);
    w.Bool("HideSheetProperty", d.IsHideSheetProperty);
    w.Bool("ShowPortTimeZone", d.ShowPortName.IsTimeZone);
    w.Bool("ShowPortFullCountryName", d.ShowPortName.IsFullCountryName);
    w.Integer("Decimal", d.Decimal);
    w.Bool("HideVesselExpense", d.IsHideVesselExpense);
    // The enumerator's number becomes part of the stored format, so reordering the enumeration
    // would change the meaning of options already saved.
    w.Integer("TimeType", qint32(d.TimeType));
    for (int i = 0; i < int(d.Approval.size()); ++i) {
      // Empty texts are written as well, so a text the user has cleared replaces the one stored
      // earlier.
      w.Text(QStringLiteral("Approval%1").arg(i), d.Approval[i]);
    }
  });
}

bool TtmRegistryConversion_V3100::ConvertWorkBookDefaultOptionToRegistry(
    TmvRegistry& ARegistry, const TtmrWorkBookDefaultOptionData& AData) {
  // The workbook part has a key of its own, so a failure here leaves the stored status and sheet
  // options as they are.
  return WriteSection(ARegistry, kWorkBookKey,
                      [&AData](Writer& w) { w.Integer("SheetCount", AData.Count); });
}

bool TtmRegistryConversion_V3100::ConvertSheetDefaultOptionToRegistry(
    TmvRegistry& ARegistry, const TtmrSheetDefaultOptionData& AData) {
  // The names must match those in the 3100 sheet reader. If one is changed on this side only, the
  // saved value is not found at the next load and the field keeps its earlier value without an
  // error.
  return WriteSection(ARegistry, kSheetKey, [&AData](Writer& w) {
    const TtmrSheetDefaultOptionData& d = AData;
    w.Float("NavigationPoint", d.Navigation.Point);
    w.Bool("Sync", d.IsSync);
    w.Float("VesselSpeed", d.Speed);
    w.Float("WeatherFactor", d.Weather);
    w.Bool("PassSuezCanal", d.Canal.IsSuez);
    w.Bool("PassPanamaCanal", d.Canal.IsPanama);
    w.Bool("PassKielCanal", d.Canal.IsKiel);
    w.Bool("ECAGlobal", d.ECA.IsGlobal);
    w.Bool("ECALocal", d.ECA.IsLocal);
    w.Bool("ECASelective", d.ECA.IsSelective);
    w.Integer("NavigationType", qint32(d.Navigation.NavigationType));
    w.Integer("RouteType", qint32(d.RouteType));
  });
}

// ---- Dispatcher -------------------------------------------------------------

bool TtmRegistryConversion::ConvertOptionFromRegistry(TtmrOptionData& AData, TmvRegistry& ARegistry,
                                                      int AStorageCode, int ASection) {
  // Just two storage codes are known here. Another code gives false before the registry is
  // touched, and no failure is reported.
  const bool v3000 = AStorageCode == tmVersionMap::kSQLFamily_V3000;
  if (!v3000 && AStorageCode != tmVersionMap::kSQLFamily_V3100) return false;
  // One call handles one section, so a full load takes three calls with 0, 1 and 2. The sections
  // fail independently: a false for one says nothing about the others.
  switch (ASection) {
    case 0:
      return v3000 ? TtmRegistryConversion_V3000::ConvertStatusOptionFromRegistry(AData.Status,
                                                                                    ARegistry)
                   : TtmRegistryConversion_V3100::ConvertStatusOptionFromRegistry(AData.Status,
                                                                                    ARegistry);
    case 1:
      return v3000 ? TtmRegistryConversion_V3000::ConvertWorkBookDefaultOptionFromRegistry(
                         AData.Default.WorkBook, ARegistry)
                   : TtmRegistryConversion_V3100::ConvertWorkBookDefaultOptionFromRegistry(
                         AData.Default.WorkBook, ARegistry);
    case 2:
      return v3000 ? TtmRegistryConversion_V3000::ConvertSheetDefaultOptionFromRegistry(
                         AData.Default.Sheet, ARegistry)
                   : TtmRegistryConversion_V3100::ConvertSheetDefaultOptionFromRegistry(
                         AData.Default.Sheet, ARegistry);
    default: return false;
  }
}

bool TtmRegistryConversion::ConvertOptionToRegistry(const TtmrOptionData& AData,
                                                    TmvRegistry& ARegistry, int AStorageCode,
                                                    int ASection) {
  // The same choice as for reading, but with the 3000 code each section ends in a writer that
  // refuses, so the result is false for that layout.
  const bool v3000 = AStorageCode == tmVersionMap::kSQLFamily_V3000;
  if (!v3000 && AStorageCode != tmVersionMap::kSQLFamily_V3100) return false;
  // The section numbers must keep the same meaning as in ConvertOptionFromRegistry.
  switch (ASection) {
    case 0:
      return v3000 ? TtmRegistryConversion_V3000::ConvertStatusOptionToRegistry(ARegistry,
                                                                                  AData.Status)
                   : TtmRegistryConversion_V3100::ConvertStatusOptionToRegistry(ARegistry,
                                                                                  AData.Status);
    case 1:
      return v3000 ? TtmRegistryConversion_V3000::ConvertWorkBookDefaultOptionToRegistry(
                         ARegistry, AData.Default.WorkBook)
                   : TtmRegistryConversion_V3100::ConvertWorkBookDefaultOptionToRegistry(
                         ARegistry, AData.Default.WorkBook);
    case 2:
      return v3000 ? TtmRegistryConversion_V3000::ConvertSheetDefaultOptionToRegistry(
                         ARegistry, AData.Default.Sheet)
                   : TtmRegistryConversion_V3100::ConvertSheetDefaultOptionToRegistry(
                         ARegistry, AData.Default.Sheet);
    default: return false;
  }
}
