/*
 * Checks the stack of sheet snapshots and the dictionary that keeps one such stack for each sheet
 * UID, including their behaviour when empty.
 */
#include "model/tmStorage.h"

#include "model/tmDataUtility.h"

#include <gtest/gtest.h>

namespace {

// The voyage serves as a label that tells the snapshots apart.
TtmrSheetData Snapshot(const QString& AVoyage) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.Voyage = AVoyage;
  return sheet;
}

TEST(StorageTest, StackOfSnapshots) {
  TtmStorage stack;
  EXPECT_FALSE(stack.Pop().has_value());
  // Having nothing to remove still counts as success, unlike Pop, which returns no value.
  EXPECT_TRUE(stack.RemoveBottom());
  EXPECT_EQ(stack.Count(), 0);

  stack.Push(Snapshot("1"));
  stack.Push(Snapshot("2"));
  stack.Push(Snapshot("3"));
  EXPECT_TRUE(stack.RemoveBottom());  // "1" goes
  EXPECT_EQ(stack.Pop()->Voyage, "3");
  // Extract takes the newest snapshot off as Pop does, so the stack is empty afterwards.
  EXPECT_EQ(stack.Extract()->Voyage, "2");
  EXPECT_FALSE(stack.Pop().has_value());

  stack.Push(Snapshot("4"));
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
}

TEST(StorageTest, DictionaryByUID) {
  TtmStorageDictionary dictionary;
  EXPECT_EQ(dictionary.GetStorage(QString()), nullptr);
  EXPECT_EQ(dictionary.Count(), 0);

  TtmStorage* a = dictionary.GetStorage("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(dictionary.GetStorage("A"), a);
  a->Push(Snapshot("a1"));
  dictionary.GetStorage("B")->Push(Snapshot("b1"));
  EXPECT_EQ(dictionary.FindStorage("C"), nullptr);
  EXPECT_EQ(dictionary.Count(), 2);

  EXPECT_TRUE(dictionary.ClearStorage());
  // Clearing empties the stacks but keeps their entries.
  EXPECT_EQ(dictionary.Count(), 2);
  EXPECT_EQ(dictionary.FindStorage("A")->Count(), 0);

  dictionary.GetStorage("B")->Push(Snapshot("b2"));
  EXPECT_TRUE(dictionary.RemoveStorage("B"));
  EXPECT_EQ(dictionary.FindStorage("B"), nullptr);
  EXPECT_FALSE(dictionary.RemoveStorage("B"));
  EXPECT_EQ(dictionary.GetStorage("B")->Count(), 0);  // a new, empty stack
}

}  // namespace
