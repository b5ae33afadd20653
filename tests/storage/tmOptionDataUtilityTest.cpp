#include "storage/tmOptionDataUtility.h"

#include "tmOptionTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionDataUtilityTest, NewDataWithoutSourceGivesACompleteEmptyTree) {
  auto tree = TtmOptionDataUtility::NewData();
  ASSERT_TRUE(tree && tree->Default && tree->Default->WorkBook && tree->Default->Sheet &&
              tree->Status && tree->Common);
  EXPECT_EQ(tree->Default->WorkBook->Count, 0);
  EXPECT_EQ(*tree->Default->Sheet, TtmrSheetDefaultOptionData());
  EXPECT_EQ(*tree->Status, TtmrStatusOptionData());
  EXPECT_TRUE(tree->Status->Information.Author.isEmpty());
  EXPECT_EQ(tree->Status->TimeType, TtmeTimeType::tmeTtDefaultTime);
}

TEST(OptionDataUtilityTest, NewDataDeepCopiesAndFillsMissingParts) {
  auto source = tmtest::FilledTree();
  auto copy = TtmOptionDataUtility::NewData(source.get());
  EXPECT_NE(copy->Status.get(), source->Status.get());
  EXPECT_NE(copy->Default->Sheet.get(), source->Default->Sheet.get());
  EXPECT_EQ(*copy->Status, *source->Status);
  EXPECT_EQ(*copy->Default->Sheet, *source->Default->Sheet);
  EXPECT_EQ(copy->Default->WorkBook->Count, 7);

  // The copy is independent of its source.
  copy->Status->Information.Author = "Other";
  copy->Default->WorkBook->Count = 1;
  EXPECT_EQ(source->Status->Information.Author, "Hana Søndergaard");
  EXPECT_EQ(source->Default->WorkBook->Count, 7);

  // A source with missing parts gives a complete copy with empty records there.
  TtmWorkBookDefaultOptionDataUtility::DisposeData(source->Default->WorkBook);
  TtmStatusOptionDataUtility::DisposeData(source->Status);
  EXPECT_EQ(source->Status, nullptr);
  auto partial = TtmOptionDataUtility::NewData(source.get());
  ASSERT_TRUE(partial->Default->WorkBook && partial->Status);
  EXPECT_EQ(partial->Default->WorkBook->Count, 0);
  EXPECT_EQ(*partial->Status, TtmrStatusOptionData());
  EXPECT_EQ(partial->Default->Sheet->Speed, 12.75);
}

TEST(OptionDataUtilityTest, DisposeDataEmptiesThePointerAndLeavesEmptyOnesAlone) {
  auto tree = tmtest::FilledTree();
  TtmOptionDataUtility::DisposeData(tree);
  EXPECT_EQ(tree, nullptr);
  TtmOptionDataUtility::DisposeData(tree);
  EXPECT_EQ(tree, nullptr);
  std::unique_ptr<TtmrDefaultOptionData> none;
  TtmDefaultOptionDataUtility::DisposeData(none);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
