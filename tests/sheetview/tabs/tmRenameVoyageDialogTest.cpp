// The rename dialog of a sheet tab: where it opens, Enter and Esc in its edit,
// the OK button, and its look.

#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "ui/dialogs/mvMsgBox.h"

#include "../tmSheetViewTestSupport.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// The tests open the rename dialog over a visible owner window and check its result, its position
// and its look. The scripted backend takes the place of the modal loop: a callback queued with
// Then runs during ShowModal, works on the dialog, and returns the modal result. It must therefore
// be queued before ShowModal is called.
class RenameVoyageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.resize(600, 200);
    owner.move(100, 80);
    owner.show();
  }
  QWidget owner;
  tmtest::ScriptedModalBackend backend;
};

TEST_F(RenameVoyageDialogTest, EnterConfirmsEscCancels) {
  struct Case {
    const char* name;
    Qt::Key key;
    int result;
  };
  for (const Case& c : {Case{"enter", Qt::Key_Return, mrOk}, Case{"esc", Qt::Key_Escape, mrCancel}}) {
    SCOPED_TRACE(c.name);
    TtmRenameVoyageDialog dialog(&owner);
    QString shownText;
    backend.Then([&](QDialog& ADialog) {
      ADialog.show();
      QLineEdit* edit = dialog.VoyageNameEdit();
      shownText = edit->text();
      edit->clear();
      QTest::keyClicks(edit, QStringLiteral("MV TALLY 7"));
      QTest::keyClick(edit, c.key);
      // The key press has already closed the dialog with its result, which is handed on as the
      // result of ShowModal.
      return ADialog.result();
    });
    EXPECT_EQ(dialog.ShowModal(QStringLiteral("voyage1"), QRect(10, 0, 90, 25)), c.result);
    EXPECT_EQ(shownText, "voyage1");
    // The typed name can be read after Esc too, so a caller has to go by the result and not by the
    // name.
    EXPECT_EQ(dialog.VoyageName(), "MV TALLY 7");
  }
}

TEST_F(RenameVoyageDialogTest, OpensAtTheBottomCentreOfTheTab) {
  TtmRenameVoyageDialog dialog(&owner);
  QPoint shownAt;
  backend.Then([&](QDialog& ADialog) {
    ADialog.show();
    shownAt = ADialog.pos();
    return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("OK"));
  });
  // Left 10, right 99: floor(109 / 2) = 54; bottom 24.
  EXPECT_EQ(dialog.ShowModal(QStringLiteral("voyage1"), QRect(10, 0, 90, 25)), mrOk);
  // QRect counts its last pixel as inside: right is 10 + 90 - 1 = 99 and bottom is 0 + 25 - 1 =
  // 24. The point is relative to the owner and is mapped to the screen.
  EXPECT_EQ(dialog.ShowPoint(), owner.mapToGlobal(QPoint(54, 24)));
  EXPECT_EQ(shownAt, dialog.ShowPoint());
  EXPECT_EQ(dialog.windowTitle(), "Rename Voyage");
}

TEST_F(RenameVoyageDialogTest, Renders) {
  TtmRenameVoyageDialog dialog(&owner);
  // This test shows the dialog without ShowModal, so it fills in the name itself.
  dialog.VoyageNameEdit()->setText(QStringLiteral("voyage1"));
  dialog.show();
  tmsheetviewtest::ExpectCleanRender(dialog, QStringLiteral("RenameVoyageDialog"));
}

}  // namespace
