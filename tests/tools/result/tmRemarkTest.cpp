// The Remark window on the active sheet: the sheet's remark in the memo, OK
// storing the trimmed text under one undo point "Remark", blanks and line
// breaks only storing an empty remark, Escape changing nothing, and the render.

#include "tmToolsFixture.h"

#include "tools/result/Remark.h"
#include "ui/controls/mvcxMemo.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include <QPushButton>

namespace tmtoolstest {
namespace {

// Each test starts from a freshly loaded sample sheet, whose remark is empty, and reads results
// back through the view model rather than from the form.
class RemarkTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    LoadSampleSheet();
  }
  QString Remark() { return vm->GetSheetViewSet().Remark.GetString(); }
  // Edits a copy of the whole view set and writes it back with IsChanged raised. The undo points
  // are cleared last, so a later check sees only what the dialog itself added.
  void SetRemark(const QString& AText) {
    TtmrSheetViewSet set = vm->GetSheetViewSet();
    set.Remark.SetString(AText);
    set.Remark.IsChanged = true;
    vm->SetSheetViewSet(set);
    Turn();
    vm->ClearUndoPoints();
  }
};

TEST_F(RemarkTest, OKStoresTheTypedTextTrimmedUnderOneUndoPoint) {
  TtmRemarkForm form(owner.get());
  // Queued before ShowModal, which does not return until the dialog closes; the steps inside run
  // while it is open.
  ThenShow([&](QDialog&) {
    EXPECT_EQ(form.windowTitle(), "Remark");
    EXPECT_EQ(form.size(), QSize(577, 467));
    EXPECT_EQ(form.cxmRemark->geometry(), QRect(0, 0, 577, 428));
    EXPECT_EQ(form.cxbOK->geometry(), QRect(0, 428, 577, 39));
    EXPECT_EQ(form.cxbOK->text(), "OK");
    EXPECT_EQ(form.cxmRemark->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(form.cxmRemark->hasFocus());
    EXPECT_TRUE(form.cxmRemark->toPlainText().isEmpty());
    tmtest::ExpectCleanRender(form, QStringLiteral("RemarkForm"));
    Type("  Check laytime");
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    // The memo keeps the leading blanks and both line breaks; trimming shows only in the stored
    // remark.
    EXPECT_EQ(form.cxmRemark->toPlainText(), "  Check laytime\n\n");
    QTest::mouseClick(form.cxbOK, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrOk);
  Turn();
  EXPECT_EQ(Remark(), "Check laytime");
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Remark"});
}

TEST_F(RemarkTest, ShowsTheStoredRemarkAndStoresBlanksAndLineBreaksAsEmpty) {
  SetRemark("Load at night\nno Sundays");
  TtmRemarkForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(form.cxmRemark->toPlainText(), "Load at night\nno Sundays");
    // With everything selected, the first typed blank replaces the old remark, leaving only
    // blanks, a tab and line breaks to store.
    form.cxmRemark->selectAll();
    Type(" ");
    Key(Qt::Key_Return);
    Type("\t ");
    Key(Qt::Key_Return);
    QTest::mouseClick(form.cxbOK, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrOk);
  Turn();
  EXPECT_EQ(Remark(), "");
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Remark"});
}

TEST_F(RemarkTest, EscapeLeavesTheRemarkAndTheUndoHistoryAlone) {
  SetRemark("Keep me");
  TtmRemarkForm form(owner.get());
  ThenShow([&](QDialog&) {
    Type(" and more");
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrCancel);
  Turn();
  EXPECT_EQ(Remark(), "Keep me");
  // This holds only because SetRemark cleared the undo point history after storing the text.
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

}  // namespace
}  // namespace tmtoolstest
