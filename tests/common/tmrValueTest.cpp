/*
 * Checks how a TtmrValue filled through one setter reads back through the getters of other kinds.
 * Numbers, booleans and enumerations are read through the value's text, so locale, digit count and
 * spelling decide the result, and a text that does not fit gives the kind's default instead of an
 * error. Dates differ: the texts and the number tried here do not read as dates. The default
 * locale and the TZ variable are process-wide, so the test that changes one resets it before it
 * ends.
 */
#include "common/types/tmrValue.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <ctime>

namespace {

TtmrValue Str(const char* text) {
  TtmrValue v;
  v.SetString(QString::fromUtf8(text));
  return v;
}

// An explicit null, which is another state than a default-constructed TtmrValue: it is IsNull but
// neither IsEmpty nor IsClear.
TtmrValue Null() {
  TtmrValue v;
  v.SetVariant(QVariant::fromValue(nullptr));
  return v;
}

TEST(Value, FloatsAreReadThroughFifteenSignificantDigits) {
  TtmrValue v;
  v.SetFloat(1.0 / 3.0);
  EXPECT_EQ(v.AsString(), "0.333333333333333");
  // The getter parses the fifteen-digit text, so later digits are lost: 1/3 comes back as exactly
  // 0.333333333333333 and no longer equals the double that was stored.
  EXPECT_EQ(v.AsFloat(), 0.333333333333333);
  EXPECT_NE(v.AsFloat(), 1.0 / 3.0);

  v.SetFloat(2.0 / 3.0);
  EXPECT_EQ(v.AsFloat(), 0.666666666666667);
  v.SetFloat(12.0);
  EXPECT_EQ(v.AsString(), "12");
  EXPECT_EQ(v.AsInteger(), 12);
  v.SetFloat(-0.5);
  EXPECT_EQ(v.AsString(), "-0.5");
  EXPECT_EQ(v.AsFloat(), -0.5);
  EXPECT_EQ(v.AsInteger(), 0);  // "-0.5" is no integer text
}

TEST(Value, NumbersUseTheLocaleDecimalSeparatorBothWays) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TtmrValue v;
  v.SetFloat(1234.5);
  const QString text = v.AsString();
  const double back = v.AsFloat();
  const double fromDot = Str("2.5").AsFloat();
  // Back to the C locale before the checks, since the default locale is shared by the whole
  // process and other tests expect a dot.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(text, "1234,5");
  EXPECT_EQ(back, 1234.5);
  EXPECT_EQ(fromDot, 0.0);  // not a number in that locale
}

// The integer reading accepts only plain integer text that fits 32 bits, so 12.5 and 1e3 give 0
// there. The boolean reading takes a nonzero number as true, and also the word true, written True
// or TRUE. Spaces around a number do not matter.
TEST(Value, TextsConvertToEachKindOrGiveTheDefault) {
  const struct {
    TtmrValue value;
    double asFloat;
    int asInteger;
    bool asBoolean;
  } cases[] = {
      {Str("12.5"), 12.5, 0, true},
      {Str("42"), 42, 42, true},
      {Str(" 7 "), 7, 7, true},
      {Str("0"), 0, 0, false},
      {Str("abc"), 0, 0, false},
      {Str("True"), 0, 0, true},
      {Str("false"), 0, 0, false},
      {Str("TRUE"), 0, 0, true},
      {Str("1e3"), 1000, 0, true},
      {Str("99999999999"), 99999999999.0, 0, true},  // beyond 32 bits
      {Str("nan"), 0, 0, false},
      {Str(""), 0, 0, false},
      {Null(), 0, 0, false},
      {TtmrValue{}, 0, 0, false},
  };
  for (const auto& c : cases) {
    const std::string label = c.value.AsVariant().toString().toStdString();
    EXPECT_EQ(c.value.AsFloat(), c.asFloat) << label;
    EXPECT_EQ(c.value.AsInteger(), c.asInteger) << label;
    EXPECT_EQ(c.value.AsBoolean(), c.asBoolean) << label;
  }
}

TEST(Value, BooleansAndIntegersReadThroughTheirText) {
  TtmrValue v;
  v.SetBoolean(true);
  EXPECT_EQ(v.AsString(), "True");
  EXPECT_TRUE(v.AsBoolean());
  EXPECT_EQ(v.AsInteger(), 0);
  v.SetBoolean(false);
  EXPECT_EQ(v.AsString(), "False");
  EXPECT_FALSE(v.AsBoolean());

  v.SetInteger(-17);
  EXPECT_EQ(v.AsString(), "-17");
  EXPECT_EQ(v.AsInteger(), -17);
  EXPECT_EQ(v.AsFloat(), -17.0);
  EXPECT_TRUE(v.AsBoolean());
}

// Blank is the widest state: it holds for no value, an explicit null, the empty text and a null
// object pointer, but not for zero. Clear covers no value and the null pointer, yet not the
// explicit null.
TEST(Value, BlankEmptyNullAndClear) {
  const TtmrValue empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.IsClear());
  EXPECT_TRUE(empty.IsBlank());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.AsString(), QString());

  const TtmrValue null = Null();
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(null.IsEmpty());
  EXPECT_FALSE(null.IsClear());
  EXPECT_TRUE(null.IsBlank());
  EXPECT_EQ(null.AsString(), QString());

  EXPECT_TRUE(Str("").IsBlank());
  EXPECT_FALSE(Str("").IsEmpty());
  EXPECT_FALSE(Str("0").IsBlank());
  TtmrValue zero;
  zero.SetInteger(0);
  EXPECT_FALSE(zero.IsBlank());

  TtmrValue object;
  object.SetVariant(QVariant::fromValue(static_cast<QObject*>(nullptr)));
  EXPECT_TRUE(object.IsClear());
  EXPECT_TRUE(object.IsBlank());

  zero.Clear();
  EXPECT_TRUE(zero.IsEmpty());
}

// Runs a block with the process in a zone that has daylight-saving gaps.
class BerlinZone {
 public:
  BerlinZone() : previous_(qgetenv("TZ")) {
    qputenv("TZ", "Europe/Berlin");
    tzset();
  }
  ~BerlinZone() {
    // A null array means TZ was not set at all, which differs from set but empty, so the variable
    // is removed again.
    if (previous_.isNull()) {
      qunsetenv("TZ");
    } else {
      qputenv("TZ", previous_);
    }
    tzset();
  }

 private:
  QByteArray previous_;
};

TEST(Value, DatesAreKeptExactlyAndOnlyDatesReadAsDates) {
  // 2025-03-30 02:30 falls into the daylight-saving gap in Berlin; the value must not
  // move.
  BerlinZone zone;
  TDateTime when = 0;
  ASSERT_TRUE(tmDateTime::TryEncode(2025, 3, 30, 2, 30, 15, 250, when));
  TtmrValue v;
  v.SetDateTime(when);
  EXPECT_NEAR(v.AsDateTime(), when, 1e-9);
  // 45746 is the day count of 2025-03-30 from 1899-12-30, and the time is 9015.25 of 86400
  // seconds. A shift by one hour would be about 0.0417, far above the tolerance.
  EXPECT_NEAR(v.AsDateTime(), 45746.0 + (2 * 3600 + 30 * 60 + 15.25) / 86400.0, 1e-9);
  EXPECT_FALSE(v.AsString().isEmpty());

  TtmrValue early;
  // The whole part counts days back from 1899-12-30, but the fraction still runs forward: -1 is
  // the 29th and .25 is 06:00 on it.
  early.SetDateTime(-1.25);  // 1899-12-29 06:00
  EXPECT_DOUBLE_EQ(early.AsDateTime(), -1.25);

  EXPECT_EQ(Str("2025-01-01").AsDateTime(), 0.0);
  EXPECT_EQ(Str("01/01/2025").AsDateTime(), 0.0);
  TtmrValue number;
  number.SetFloat(45658.5);
  EXPECT_EQ(number.AsDateTime(), 0.0);

  TtmrValue date;
  date.SetVariant(QDate(1970, 1, 1));
  EXPECT_EQ(date.AsDateTime(), 25569.0);
}

TEST(Value, EnumerationsAreStoredAsTheirDisplayTexts) {
  TtmrValue v;
  v.SetPortType(TtmePortType::tmePtDischarging);
  EXPECT_EQ(v.AsVariant(), QVariant(QString("Dischg.")));
  EXPECT_EQ(v.AsPortType(), TtmePortType::tmePtDischarging);
  // Reading accepts the long text as well as the stored short one, but letter case must match: the
  // lowercase word gives the default member.
  EXPECT_EQ(Str("Discharging").AsPortType(), TtmePortType::tmePtDischarging);
  EXPECT_EQ(Str("discharging").AsPortType(), TtmePortType::tmePtDefaultPort);

  v.SetUnitType(258);
  EXPECT_EQ(v.AsString(), "TPI");
  EXPECT_EQ(v.AsUnitType(), 258);
  EXPECT_EQ(Str("R/T").AsUnitType(), 67);
  v.SetUnitType(3);  // no such unit: the empty text
  EXPECT_EQ(v.AsVariant(), QVariant(QString()));
  EXPECT_EQ(v.AsUnitType(), 0);

  v.SetBunkerType(21);
  EXPECT_EQ(v.AsString(), "MGO");
  EXPECT_EQ(v.AsBunkerType(), 21);
  v.SetSecaPortType(3);
  EXPECT_EQ(v.AsString(), "SecaCustomPortAndDistance");
  EXPECT_EQ(v.AsSecaPortType(), 3);

  // The value keeps only a text, so the member read back is the one that text leads to: here BTBT,
  // not the LIO that was set.
  v.SetLinerTermType(TtmeLinerTermType::tmeLttLIO);
  EXPECT_EQ(v.AsLinerTermType(), TtmeLinerTermType::tmeLttBTBT);

  v.SetSpeedType(TtmeSpeedType::tmeStEconomic);
  EXPECT_EQ(v.AsString(), "Eco");
  EXPECT_EQ(v.AsSpeedType(), TtmeSpeedType::tmeStEconomic);
  v.SetQuantityType(TtmeQuantityType::tmeQtMT);
  EXPECT_EQ(v.AsQuantityType(), TtmeQuantityType::tmeQtMT);
  v.SetPriceType(TtmePriceType::tmePtFIFO);
  EXPECT_EQ(v.AsPriceType(), TtmePriceType::tmePtFIFO);
  v.SetVesselType(TtmeVesselType::tmeVtLTC);
  EXPECT_EQ(v.AsVesselType(), TtmeVesselType::tmeVtLTC);
  v.SetLayTimeTermType(TtmeLayTimeTermType::tmeLtttHINC);
  EXPECT_EQ(v.AsString(), "SHINC(FHINC)");
  EXPECT_EQ(v.AsLayTimeTermType(), TtmeLayTimeTermType::tmeLtttHINC);
  v.SetTimeType(TtmeTimeType::tmeTtHOURS);
  EXPECT_EQ(v.AsTimeType(), TtmeTimeType::tmeTtHOURS);
  v.SetNavigationType(TtmeNavigationType::tmeNtRhumbLine);
  EXPECT_EQ(v.AsString(), "Rhumbline");
  EXPECT_EQ(v.AsNavigationType(), TtmeNavigationType::tmeNtRhumbLine);
  v.SetRouteType(TtmeRouteType::tmeRtJWLA022);
  EXPECT_EQ(v.AsRouteType(), TtmeRouteType::tmeRtJWLA022);
  v.SetFreightType(TtmeFreightType::tmeFtNormal);
  EXPECT_EQ(v.AsFreightType(), TtmeFreightType::tmeFtNormal);
  v.SetHoliDayType(TtmeHoliDayType::tmeHtFactor);
  EXPECT_EQ(v.AsString(), "Constant");
  EXPECT_EQ(v.AsHoliDayType(), TtmeHoliDayType::tmeHtFactor);

  // Null and numbers read as no member.
  EXPECT_EQ(Null().AsHoliDayType(), TtmeHoliDayType::tmeHtDefaultHoliDay);
  TtmrValue number;
  // The integer's text is "2", which is no display text, so the default comes back.
  number.SetInteger(2);
  EXPECT_EQ(number.AsSpeedType(), TtmeSpeedType::tmeStDefaultSpeed);
}

}  // namespace
