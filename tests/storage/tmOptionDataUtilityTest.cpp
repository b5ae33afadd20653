/*
 * Checks that a new option tree is empty, that a copy shares nothing with its source, and that
 * disposing a part or the whole puts the values back to those of a new tree.
 */
#include "storage/option/tmOptionDataUtility.h"

#include "tmOptionTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionDataUtilityTest, NewCopyAndDisposeOfTheTree) {
  const TtmrOptionData empty = TtmOptionDataUtility::NewData();
  EXPECT_EQ(empty.Default.WorkBook.Count, 0);
  EXPECT_EQ(empty.Default.Sheet.Navigation.NavigationType, TtmeNavigationType::tmeNtDefaultNavigation);
  EXPECT_TRUE(empty.Default.Sheet.Navigation.Status.UID.isEmpty());
  EXPECT_TRUE(empty.Status.Information.Author.isEmpty());
  EXPECT_EQ(empty.Status.TimeType, TtmeTimeType::tmeTtDefaultTime);

  const TtmrOptionData source = tmtest::FilledTree();
  TtmrOptionData copy = TtmOptionDataUtility::NewData(source);
  EXPECT_EQ(copy, source);
  copy.Status.Information.Author = "Other";
  copy.Default.WorkBook.Count = 1;
  EXPECT_EQ(source.Status.Information.Author, "Hana Søndergaard");
  EXPECT_EQ(source.Default.WorkBook.Count, 7);

  // Disposing the status half alone must leave Default as it was, so the sheet still equals the
  // source before the whole tree is cleared.
  TtmStatusOptionDataUtility::DisposeData(copy.Status);
  EXPECT_EQ(copy.Status, TtmrStatusOptionData());
  EXPECT_EQ(copy.Default.Sheet, source.Default.Sheet);
  TtmOptionDataUtility::DisposeData(copy);
  EXPECT_EQ(copy, empty);
}

}  // namespace
