/*
 * Builds texts with TtmRecordDescriptor and compares them character by character: StartRecord and
 * EndRecord set the braces, Field adds an indented line between them, and lines are parted by CR
 * LF.
 */
#include "common/types/tmRecordDescriptor.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordDescriptor, EmptyAndBareRecords) {
  TtmRecordDescriptor none;
  EXPECT_EQ(none.ToString(), QString());

  TtmRecordDescriptor bare;
  bare.StartRecord();
  bare.EndRecord();
  EXPECT_EQ(bare.ToString(), "{\r\n}");
}

TEST(RecordDescriptor, FieldsAreIndentedTwoBlanksPerLevel) {
  TtmRecordDescriptor d;
  d.StartRecord();
  d.Field("A", "x");
  d.Field("C", 1);
  d.EndRecord();
  EXPECT_EQ(d.ToString(), "{\r\n  A: x\r\n  C: 1\r\n}");

  TtmRecordDescriptor kinds;
  kinds.StartRecord();
  kinds.Field("Text", QString("abc"));
  kinds.Field("Flag", true);
  kinds.Field("Off", false);
  kinds.Field("Ratio", 0.25);
  // Reals are written with up to 15 significant digits.
  kinds.Field("Third", 1.0 / 3.0);
  kinds.Field("Count", -3);
  // A record started inside another opens its brace right behind the last field, so "-3{" has no
  // line break, and its own fields are indented by four.
  kinds.StartRecord();
  kinds.Field("Inner", 2);
  kinds.EndRecord();
  kinds.EndRecord();
  EXPECT_EQ(kinds.ToString(),
            "{\r\n  Text: abc\r\n  Flag: True\r\n  Off: False\r\n  Ratio: 0.25\r\n"
            "  Third: 0.333333333333333\r\n  Count: -3{\r\n    Inner: 2\r\n  }\r\n}");
}

TEST(RecordDescriptor, ANestedRecordIsPassedAsItsOwnText) {
  TtmRecordDescriptor inner;
  inner.StartRecord();
  inner.Field("B", 2);
  inner.EndRecord();

  TtmRecordDescriptor outer;
  outer.StartRecord();
  // The inner text is inserted as it is: its lines keep their own indent of two and its closing
  // brace stays at the margin.
  outer.Field("Inner", inner.ToString());
  outer.EndRecord();
  EXPECT_EQ(outer.ToString(), "{\r\n  Inner: {\r\n  B: 2\r\n}\r\n}");
}

}  // namespace
