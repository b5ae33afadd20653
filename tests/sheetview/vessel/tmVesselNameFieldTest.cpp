// The vessel-name cell as a search field, with a drop-down list over the fake
// vessel list: pick with Down and Enter, confirm an unmatched text, commit a typed
// name with Tab, Escape, and Delete on the unedited cell.

#include "tmVesselSectionFixture.h"

#include "sheetview/tmSectionGrid.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "ui/controls/tmVesselDropDownList.h"
#include "ui/grid/tmGridDelegate.h"

#include <QLineEdit>
#include <QTest>

namespace tmsheetviewtest {
namespace {

// The list as the shared vessel list will offer it: the vessels whose name starts
// with the text (any case), in ID order, the first row selected when shown.
class FakeVesselDropDownList : public ItmVesselDropDownList {
 public:
  void SetVLS(ItmVLS* AVLS) override { FList = dynamic_cast<tmtest::VesselListFake*>(AVLS); }
  void SetParentForListBox(QWidget*) override {}
  void ShowList(const QString& AText, QWidget* AEditCell) override {
    HideList();
    if (!FList) return;
    for (const TmvVesselData& vessel : FList->Vessels) {
      if (vessel.MV.startsWith(AText, Qt::CaseInsensitive)) Rows << vessel.ID;
    }
    if (Rows.isEmpty()) return;
    Visible = true;
    Selected = 0;
    ShownUnder = AEditCell;
  }
  void HideList() override {
    Visible = false;
    Rows.clear();
    Selected = -1;
    ShownUnder = nullptr;
  }
  void MoveSelection(int ADelta) override { Selected = qBound(0, Selected + ADelta, int(Rows.size()) - 1); }
  bool IsListVisible() const override { return Visible; }
  bool HasListFocus() const override { return ListFocus; }
  bool GetSelectedVesselID(int& AVesselID) const override {
    if (Selected < 0 || Selected >= Rows.size()) return false;
    AVesselID = Rows[Selected];
    return true;
  }
  int RowsPerPage() const override { return 8; }
  void RecomputeWidth() override { ++WidthComputations; }
  void SetOnRowClick(const std::function<void()>& AHandler) override { OnRowClick = AHandler; }

  QList<int> Rows;
  int Selected = -1;
  bool Visible = false;
  bool ListFocus = false;  // the user is clicking into the list
  QWidget* ShownUnder = nullptr;
  int WidthComputations = 0;
  std::function<void()> OnRowClick;

 private:
  tmtest::VesselListFake* FList = nullptr;
};

class VesselNameFieldTest : public VesselSectionTest {
 protected:
  void SetUp() override {
    VesselSectionTest::SetUp();
    window = std::make_unique<QWidget>();
    view = new TtmVesselParticularView(window.get());
    window->resize(view->size());
    info = view->VesselInfoView();
    info->SetVesselList(&dropDown);
    info->SetVLS(&list);
    view->SetOnChangeInfoViewSet([this](TtmrVesselInfoViewSet ASet) { changes << ASet; });
    view->SetOnInputVesselName([this](TtmrViewSet ACell) { inputs << ACell; });
    view->Refresh();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    info->Grid()->Grid()->setFocus();
    ASSERT_TRUE(info->Grid()->Controller.TryFocus(0, 0));
  }
  void TearDown() override {
    TtmViewMessage::Process(true);
    window.reset();
    VesselSectionTest::TearDown();
  }
  QWidget* Type(const QString& AText) {
    QTest::keyClick(info->Grid()->Grid(), AText.at(0).toLatin1());
    QWidget* editor = info->Grid()->Grid()->Delegate()->CurrentEditor();
    if (editor && AText.size() > 1) QTest::keyClicks(editor, AText.mid(1));
    return editor;
  }
  void Settle() {
    TtmViewMessage::Process(true);
    QCoreApplication::processEvents();
  }

  FakeVesselDropDownList dropDown;
  std::unique_ptr<QWidget> window;
  TtmVesselParticularView* view = nullptr;
  TtmVesselInfoView* info = nullptr;
  QList<TtmrVesselInfoViewSet> changes;
  QList<TtmrViewSet> inputs;
};

TEST_F(VesselNameFieldTest, DownAndEnterPickTheSecondMatch) {
  QWidget* editor = Type("SEA");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(dropDown.Visible);
  EXPECT_EQ(dropDown.ShownUnder, editor);
  EXPECT_EQ(dropDown.Rows, (QList<int>{10, 11}));
  EXPECT_EQ(dropDown.Selected, 0);
  EXPECT_GT(dropDown.WidthComputations, 0);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(dropDown.Selected, 1);
  QTest::keyClick(editor, Qt::Key_Down);  // clamped at the last row
  EXPECT_EQ(dropDown.Selected, 1);
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].VesselID.IsChanged);
  EXPECT_EQ(changes[0].VesselID.GetInteger(), 11);
  EXPECT_FALSE(changes[0].VesselName.IsChanged);
  EXPECT_FALSE(dropDown.Visible);
  EXPECT_TRUE(inputs.isEmpty());  // the commit after Enter raises nothing
}

TEST_F(VesselNameFieldTest, UnmatchedTextConfirmedAndTypedNameLeftWithTab) {
  QWidget* editor = Type("ZZZ");
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(dropDown.Visible);  // nothing matches
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].VesselName.IsChanged);
  EXPECT_EQ(changes[0].VesselName.GetString(), "ZZZ");
  EXPECT_TRUE(inputs.isEmpty());

  info->Grid()->Grid()->setFocus();
  ASSERT_TRUE(info->Grid()->Controller.TryFocus(0, 0));
  editor = Type("MY SHIP");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Tab);
  Settle();
  ASSERT_EQ(inputs.size(), 1);
  EXPECT_TRUE(inputs[0].IsChanged);
  EXPECT_EQ(inputs[0].GetString(), "MY SHIP");
  EXPECT_EQ(changes.size(), 1);
}

TEST_F(VesselNameFieldTest, EscapeRaisesNothingAndDeleteInputsAnEmptyName) {
  QWidget* editor = Type("SEA");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(dropDown.Visible);
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(inputs.isEmpty());

  info->Grid()->Grid()->setFocus();
  ASSERT_TRUE(info->Grid()->Controller.TryFocus(0, 0));
  QTest::keyClick(info->Grid()->Grid(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(inputs.size(), 1);
  EXPECT_TRUE(inputs[0].IsChanged);
  EXPECT_TRUE(inputs[0].GetString().isEmpty());
  EXPECT_TRUE(changes.isEmpty());  // the grid's own Delete never ran
}

// Escape keeps the text change that restores the old text from filtering;
// the next letter typed filters again, also in a cell opened by that letter.
TEST_F(VesselNameFieldTest, TypingAfterEscapeFiltersAgain) {
  QWidget* editor = Type("SEA");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  Settle();
  ASSERT_FALSE(dropDown.Visible);
  info->Grid()->Grid()->setFocus();
  ASSERT_TRUE(info->Grid()->Controller.TryFocus(0, 0));
  editor = Type("SE");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(dropDown.Visible);
  EXPECT_EQ(dropDown.Rows, (QList<int>{10, 11}));
  QTest::keyClick(editor, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(inputs.isEmpty());
}

// The grid losing the focus hides the list, unless the focus went into the
// list itself. The stored name typed again commits nothing, so only the exit
// rule can hide the list here.
TEST_F(VesselNameFieldTest, LeavingTheGridHidesTheListUnlessTheListHasTheFocus) {
  auto* other = new QLineEdit(window.get());
  other->show();
  info->DataSet.VesselName.SetString(QStringLiteral("SEA BREEZE"));
  info->Refresh();
  const auto retype = [this] {
    info->Grid()->Grid()->setFocus();
    ASSERT_TRUE(info->Grid()->Controller.TryFocus(0, 0));
    Settle();  // the focus notification's turn
    QTest::keyClick(info->Grid()->Grid(), Qt::Key_F2);
    QWidget* editor = info->Grid()->Grid()->Delegate()->CurrentEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, 'X');  // "SEA BREEZEX": no match
    QTest::keyClick(editor, Qt::Key_Backspace);
    ASSERT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "SEA BREEZE");
    ASSERT_TRUE(dropDown.Visible);
  };
  retype();
  dropDown.ListFocus = true;
  other->setFocus();
  Settle();
  EXPECT_TRUE(dropDown.Visible);

  dropDown.ListFocus = false;
  retype();
  other->setFocus();
  Settle();
  EXPECT_FALSE(dropDown.Visible);
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(inputs.isEmpty());
}

TEST_F(VesselNameFieldTest, TearingTheViewDownWithTheNameEditorOpenIsSafe) {
  // The name editor open with the keyboard focus while the view is deleted:
  // the focus leaves the grid as its widgets go, which is no exit the
  // half-destroyed view may handle.
  auto* other = new QLineEdit(window.get());
  other->show();
  QWidget* editor = Type(QStringLiteral("SEA"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->hasFocus());
  delete view;
  view = nullptr;
  info = nullptr;
  Settle();
  other->setFocus();
  Settle();
  EXPECT_TRUE(other->hasFocus());
}

}  // namespace
}  // namespace tmsheetviewtest
