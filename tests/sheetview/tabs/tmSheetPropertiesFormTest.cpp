// The properties window over the real sheet view model of a new workbook: the
// caption, the author cells in the edits, OK with and without edits (undo point,
// every cell written), Cancel, and its look.

#include "sheetview/tabs/tmSheetPropertiesForm.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include "common/runtime/tmError.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/tips/tmToolTips.h"

#include "../tmSheetSliceFixture.h"
#include "tmScriptedModalBackend.h"

#include <QLineEdit>

namespace {

using tmsheetviewtest::SheetSliceTest;

// The tests open the properties form on the view model of a new workbook and compare the author
// cells and the undo points before and after it closes. A callback queued on the scripted backend
// runs while ShowModal is open, so it can read the filled edits, change them and press a button.
// Undo points are cleared after the author has been set up, so that what is found later comes from
// the time the form was open.
class SheetPropertiesTest : public SheetSliceTest {
 protected:
  bool LoadsSample() const override { return false; }

  void SetAuthor(const QString& ADepartment, const QString& AName) {
    // Starts from the current author set and flags just the two cells it changes.
    TtmrPersonalInfoViewSet author = vm->GetAuthorViewSet();
    author.Department.SetString(ADepartment);
    author.Department.IsChanged = true;
    author.Name.SetString(AName);
    author.Name.IsChanged = true;
    vm->SetAuthorViewSet(author);
  }

  tmtest::ScriptedModalBackend backend;
};

TEST_F(SheetPropertiesTest, OkWritesEverySixCellsAndRecordsTheUndoPoint) {
  SetAuthor(QStringLiteral("Chartering"), QStringLiteral("Kim"));
  vm->ClearUndoPoints();
  // Read before the form opens, because both the caption and the undo hint are built from the
  // voyage name.
  const QString voyage = vm->GetSheetViewSet().VoyageName.GetString();
  TtmSheetPropertiesForm form;
  QStringList shown;
  backend.Then([&](QDialog& ADialog) {
    // The texts are collected before anything is changed, so they show what ShowModal loaded. Edit
    // 0 is the department, edit 2 the name and edit 4 the phone.
    for (int i = 0; i < TtmSheetPropertiesForm::kEditCount; ++i) shown << form.Edit(i)->text();
    // Meanwhile the department changes underneath; the form still holds the old
    // text, and OK writes it back with the others although it was not edited.
    SetAuthor(QStringLiteral("Operations"), QStringLiteral("Kim"));
    form.Edit(4)->setText(QStringLiteral("+81 3 1234"));
    return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("OK"));
  });
  EXPECT_EQ(form.ShowModal(40, 30, vm), mrOk);
  EXPECT_EQ(shown, (QStringList{"Chartering", "", "Kim", "", "", ""}));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("[%1] Properties").arg(voyage));
  const TtmrPersonalInfoViewSet author = vm->GetAuthorViewSet();
  // "Chartering" has replaced the "Operations" set in the meantime, which shows that OK writes
  // unedited cells as well.
  EXPECT_EQ(author.Department.GetString(), "Chartering");
  EXPECT_EQ(author.Name.GetString(), "Kim");
  EXPECT_EQ(author.Phone.GetString(), "+81 3 1234");
  const QList<QString> hints = UndoHints(vm);
  ASSERT_FALSE(hints.isEmpty());
  // The form's own point is expected at the front of the list, with the window caption as its
  // hint.
  EXPECT_EQ(hints.first(), QStringLiteral("[%1] Properties").arg(voyage));
}

TEST_F(SheetPropertiesTest, OkWithoutEditsStillRecordsTheUndoPoint) {
  vm->ClearUndoPoints();
  TtmSheetPropertiesForm form;
  backend.ThenPress(QStringLiteral("OK"));
  EXPECT_EQ(form.ShowModal(40, 30, vm), mrOk);
  // The stack was emptied just before, so the single point comes from pressing OK, even with no
  // cell changed.
  EXPECT_EQ(UndoHints(vm).size(), 1);
}

TEST_F(SheetPropertiesTest, CancelChangesNothing) {
  SetAuthor(QStringLiteral("Chartering"), QStringLiteral("Kim"));
  vm->ClearUndoPoints();
  TtmSheetPropertiesForm form;
  backend.Then([&](QDialog& ADialog) {
    // The new text stays in the edit until OK is pressed, so Cancel has nothing to restore in the
    // model.
    form.Edit(0)->setText(QStringLiteral("Sales"));
    return tmtest::ScriptedModalBackend::Press(ADialog, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(form.ShowModal(40, 30, vm), mrCancel);
  EXPECT_EQ(vm->GetAuthorViewSet().Department.GetString(), "Chartering");
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(SheetPropertiesTest, Renders) {
  TtmSheetPropertiesForm form;
  backend.Then([&](QDialog& ADialog) {
    ADialog.show();
    // Rendered inside the callback, where ShowModal has already prepared the form; returning
    // mrCancel then ends it without a button press.
    tmsheetviewtest::ExpectCleanRender(ADialog, QStringLiteral("SheetPropertiesForm"));
    return int(mrCancel);
  });
  form.ShowModal(40, 30, vm);
}

}  // namespace
