// The other-expense view model on a new sheet (no other expenses), with the
// registry in the test's own home.

#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

#include "tmToolViewModelFixture.h"

#include <QDir>
#include <QFile>

namespace tmtest {
namespace {

class OtherExpenseTest : public ToolViewModelTest {
 protected:
  QStringList Names() {
    QStringList names;
    TtmrOtherExpenseViewItem item;
    for (int i = 0; i < otherExpense.GetOtherExpenseCount(); ++i) {
      otherExpense.GetOtherExpenseItem(i, item);
      names.append(item.Item.GetString());
    }
    return names;
  }

  void Enter(int AIndex, const QString& AName, const double* ACost = nullptr) {
    TtmrOtherExpenseViewItem item;
    otherExpense.GetOtherExpenseItem(AIndex, item);
    item.Item.SetString(AName);
    item.Item.IsChanged = true;
    if (ACost) {
      item.Cost.SetFloat(*ACost);
      item.Cost.IsChanged = true;
    }
    otherExpense.SetOtherExpenseItem(AIndex, item);
  }

  static QStringList Padded(QStringList ANames, int ACount) {
    while (ANames.size() < ACount) ANames.append(QString());
    return ANames;
  }

  QString StoredList() { return TtmRegistryUtil::EnsureString("OtherExpensesList", "<none>"); }
};

}  // namespace

TEST(OtherExpenseNamesTest, QuotingAndSplitting) {
  using H = TtmOtherExpenseItemHandler;
  struct Case {
    QString Text;
    QStringList Names;
  } const cases[] = {
      {"Agency,\"Port Dues\",Survey", {"Agency", "Port Dues", "Survey"}},
      {"\"a\"\"b\",c,", {"a\"b", "c", ""}},
      {"  x , y", {"x", "y"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(H::SplitNames(c.Text), c.Names) << c.Text.toStdString();
  // Written: quotes only where needed, inner quotes doubled.
  EXPECT_EQ(H::JoinNames({"Agency", "Port Dues", "Survey"}), "Agency,\"Port Dues\",Survey");
  EXPECT_EQ(H::JoinNames({"a,b", "say \"hi\"", "c"}), "\"a,b\",\"say \"\"hi\"\"\",c");
  EXPECT_EQ(H::JoinNames({}), "");
  const QStringList odd = {"a,b", "say \"hi\"", "tab\there", "plain"};
  EXPECT_EQ(H::SplitNames(H::JoinNames(odd)), odd);
}

TEST_F(OtherExpenseTest, EmptySheetTakesTheRememberedNames) {
  NewAndActivate();
  ASSERT_TRUE(TtmRegistryUtil::SaveString("OtherExpensesList", "Agency,\"Port Dues\",Survey"));
  ASSERT_TRUE(otherExpense.ActiveAndLoadDefault()) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(sheet.IsActiveOtherExpense());
  EXPECT_EQ(Names(), Padded({"Agency", "Port Dues", "Survey"}, 12));  // 3 named + 9 empty
  EXPECT_EQ(otherExpense.GetMinItemCount(), 12);
  EXPECT_EQ(otherExpense.GetMaxItemCount(), 100);
}

TEST_F(OtherExpenseTest, OkCompactsPadsAndRemembersTheNames) {
  NewAndActivate();
  ASSERT_TRUE(otherExpense.ActiveAndLoadDefault());
  ASSERT_EQ(otherExpense.GetOtherExpenseCount(), 12);  // nothing remembered yet
  // Lines 0..11 named n0..n11 except 3 and 7; n5 has only a cost of 0 entered.
  for (int i = 0; i < 12; ++i) {
    if (i != 3 && i != 7) Enter(i, QStringLiteral("n%1").arg(i));
  }
  const double zero = 0;
  const double cost = 250;
  Enter(5, "", &zero);   // no name, cost 0 entered: the cost cell is not empty
  Enter(9, "n9", &cost);

  ASSERT_TRUE(otherExpense.CompactItems());
  const QStringList kept = {"n0", "n1", "n2", "n4", "", "n6", "n8", "n9", "n10", "n11"};
  EXPECT_EQ(Names(), Padded(kept, 12));
  ASSERT_TRUE(otherExpense.DeactivateAndSaveDefault());
  EXPECT_FALSE(sheet.IsActiveOtherExpense());
  // Non-empty names in order.
  EXPECT_EQ(StoredList(), "n0,n1,n2,n4,n6,n8,n9,n10,n11");

  // The sheet has lines now: the remembered names are not loaded again, the list is
  // padded to 12, and the total is the one entered cost.
  ASSERT_TRUE(TtmRegistryUtil::SaveString("OtherExpensesList", "Agency,Survey"));
  ASSERT_TRUE(otherExpense.ActiveAndLoadDefault());
  EXPECT_EQ(Names(), Padded(kept, 12));
  TtmrOtherExpenseViewSet set;
  otherExpense.GetOtherExpenseSet(set);
  EXPECT_DOUBLE_EQ(set.Total.GetFloat(), 250.0);
  TtmrOtherExpenseViewItem item;
  otherExpense.GetOtherExpenseItem(4, item);  // the line of the entered 0
  EXPECT_FALSE(item.Cost.IsEmpty());
  otherExpense.GetOtherExpenseItem(0, item);
  EXPECT_TRUE(item.Cost.IsEmpty());
}

TEST_F(OtherExpenseTest, ListLimits) {
  NewAndActivate();
  ASSERT_TRUE(otherExpense.Activate());
  ASSERT_EQ(otherExpense.GetOtherExpenseCount(), 12);
  EXPECT_FALSE(otherExpense.DeleteItem(0));
  ASSERT_TRUE(otherExpense.AppendItem());
  EXPECT_FALSE(otherExpense.DeleteItem(13));
  EXPECT_TRUE(otherExpense.DeleteItem(12));
  EXPECT_EQ(otherExpense.GetOtherExpenseCount(), 12);

  // Insert before an existing line; at the count the model refuses.
  Enter(0, "first");
  ASSERT_TRUE(otherExpense.InsertItem(0));
  EXPECT_EQ(Names().value(1), "first");
  EXPECT_FALSE(otherExpense.InsertItem(otherExpense.GetOtherExpenseCount()));
  EXPECT_FALSE(otherExpense.InsertItem(-1));

  // Moves inside the list only; clear keeps the line.
  ASSERT_TRUE(otherExpense.MoveItem(1, 2));
  EXPECT_EQ(Names().value(2), "first");
  EXPECT_FALSE(otherExpense.MoveItem(2, 13));
  ASSERT_TRUE(otherExpense.ClearItem(2));
  EXPECT_TRUE(Names().value(2).isEmpty());
  EXPECT_FALSE(otherExpense.ClearItem(13));

  while (otherExpense.GetOtherExpenseCount() < 100) ASSERT_TRUE(otherExpense.AppendItem());
  EXPECT_FALSE(otherExpense.AppendItem());
  EXPECT_FALSE(otherExpense.InsertItem(0));
  EXPECT_EQ(otherExpense.GetOtherExpenseCount(), 100);
}

TEST_F(OtherExpenseTest, LinesReachTheSheetWhenTheNamesCannotBeSaved) {
  NewAndActivate();
  ASSERT_TRUE(otherExpense.ActiveAndLoadDefault());
  const double cost = 1800;
  Enter(0, "Survey", &cost);
  ASSERT_TRUE(otherExpense.CompactItems());

  // A plain file where the registry folder belongs: no hive can be written.
  ASSERT_TRUE(QDir(QDir(home.Path()).filePath("Registry")).removeRecursively());
  QFile blocker(QDir(home.Path()).filePath("Registry"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_FALSE(otherExpense.ItemHandler()->SaveItemToRegistry({"Survey"}));

  EXPECT_TRUE(otherExpense.DeactivateAndSaveDefault());
  EXPECT_FALSE(sheet.IsActiveOtherExpense());
  ASSERT_TRUE(otherExpense.Activate());
  EXPECT_EQ(Names().value(0), "Survey");
  TtmrOtherExpenseViewSet set;
  otherExpense.GetOtherExpenseSet(set);
  EXPECT_DOUBLE_EQ(set.Total.GetFloat(), 1800.0);
}

}  // namespace tmtest
