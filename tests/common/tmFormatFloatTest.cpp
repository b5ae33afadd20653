#include "common/text/tmFormatFloat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatFloat, DisplayFormatsOfGridsAndReports) {
  struct Case {
    const char* Format;
    double Value;
    const char* Expected;
  };
  const QLocale c = QLocale::c();
  const Case cases[] = {
      {",0.00", 1234.5, "1,234.50"},
      {",0.00", -1234.5, "-1,234.50"},
      {",0.00", 1234567.891, "1,234,567.89"},
      {",0.######", 0.12345678, "0.123457"},  // 0.1234567|8 rounds up
      {",0.######", 2.5, "2.5"},              // optional decimals dropped while zero
      {",0.0 %", 12.34, "12.3 %"},            // the literal does not scale
      {"0.00;-,0.00", 1234.5, "1234.50"},
      {"0.00;-,0.00", -1234.5, "-1,234.50"},  // the negative section writes the sign
      {"0.00;(0.00);zero", 0, "zero"},
      {"0.00;(0.00)", -3.456, "(3.46)"},
      {"#00", 5, "05"},
      {"#00", 123, "123"},
      {",0", 999.5, "1,000"},                 // half away from zero: 999.5 -> 1000
      {",0", -2.5, "-3"},
      {"0.00", 1.005, "1.01"},                // the decimal figure 1.005 rounds up
      {"0.00", -0.001, "0.00"},               // no minus sign on a zero result
      {"#.##", 0.5, ".5"},
      {"'USD' ,0.00", 12, "USD 12.00"},
      {"0", 0.4, "0"},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(tmFormatFloat(t.Format, t.Value, c), QString(t.Expected))
        << t.Format << " of " << t.Value;
  }
}

TEST(FormatFloat, UsesTheLocaleSeparators) {
  const QLocale german(QLocale::German, QLocale::Germany);
  EXPECT_EQ(tmFormatFloat(",0.00", 1234.5, german), "1.234,50");
  // The same figure asked again, in turn, in each locale keeps that locale's separators.
  const QLocale c = QLocale::c();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(tmFormatFloat(",0.00", 1234.5, c), "1,234.50") << pass;
    EXPECT_EQ(tmFormatFloat(",0.00", 1234.5, german), "1.234,50") << pass;
  }
  // Another format of the same figure is its own.
  EXPECT_EQ(tmFormatFloat("0.0", 1234.5, c), "1234.5");
}

}  // namespace
