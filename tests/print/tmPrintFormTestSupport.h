#pragma once

// What the tests of the tool prints share: a fixture over a print view filled
// from data made in the test, the preview's Excel command followed to the file
// name its save dialog proposes, and the failure of a print whose template is
// missing.

#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetPreviewForm.h"
#include "print/tmSpreadSheetTemplate.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QToolBar>

#include <functional>
#include <utility>

namespace tmprintform {

// A print view (TView: one of the tool prints' views) on the shipped template
// ATemplatePath, with two decimals and the approval block shown; the reads
// go to the filled document by the loaded template's tag positions.
template <typename TView>
class TemplatePrintTest : public ::testing::Test {
 protected:
  explicit TemplatePrintTest(QString ATemplatePath) : FTemplatePath(std::move(ATemplatePath)) {}
  void SetUp() override {
    GlobalError.Clear();
    view.Frame().Template().SetTemplatePath(FTemplatePath);
    view.DecimalPlace = 2;
    view.ShowSignBlock = true;
  }
  void TearDown() override { GlobalError.Clear(); }

  TtmSpreadSheetDocument& Document() { return view.Frame().SpreadSheet().SheetTable(); }
  const TtmSpreadSheetTemplate& Template() { return view.Frame().Template(); }
  void Fill() { ASSERT_TRUE(view.Frame().UpdateFrame(true)) << GlobalError.GetMessage().toStdString(); }
  int Row(const QString& ATag) {
    EXPECT_TRUE(Template().ContainKey(ATag)) << ATag.toStdString();
    return Template().GetValue(ATag).y();
  }
  // What the cell of the tag shows ARow rows below its template row, once
  // AGone rows above it were deleted.
  QString At(const QString& ATag, int ARow = 0, int AGone = 0) {
    return Document().CellText(Row(ATag) + ARow - AGone, Template().GetValue(ATag).x());
  }
  bool Exists(const QString& ATag, int ARow) {
    const QPoint at = Template().GetValue(ATag);
    return Document().Cell(at.y() + ARow, at.x()) != nullptr;
  }
  // The tags of the loaded template.
  QSet<QString> Tags() {
    QSet<QString> tags;
    for (auto it = Template().Tags().cbegin(); it != Template().Tags().cend(); ++it) tags << it.key();
    return tags;
  }

  tmtest::RecordingShell shell;
  TView view;

 private:
  QString FTemplatePath;
};

// The command of the preview's tool bar with that text; nullptr when missing.
inline QAction* PreviewCommand(QDialog& APreview, const QString& ABar, const QString& AText) {
  QToolBar* bar = static_cast<TtmSpreadSheetPreviewForm&>(APreview).Bar(ABar);
  if (!bar) return nullptr;
  for (QAction* action : bar->actions())
    if (action->text() == AText) return action;
  return nullptr;
}

// Scripts the next preview: AOnPreview reads it, then its Excel command runs
// and the save dialog's proposed file name lands in AProposed; both are
// cancelled.
inline void ThenExcelProposal(tmtest::ScriptedModalBackend& AModal, QString& AProposed,
                              std::function<void(QDialog&)> AOnPreview = {}) {
  AModal.Then([AOnPreview](QDialog& APreview) {
    if (AOnPreview) AOnPreview(APreview);
    if (QAction* excel = PreviewCommand(APreview, QStringLiteral("Output"), QStringLiteral("Export To Excel")))
      excel->trigger();
    return int(QDialog::Rejected);
  });
  AModal.Then([&AProposed](QDialog& ADialog) {
    AProposed = QFileInfo(static_cast<QFileDialog&>(ADialog).selectedFiles().value(0)).fileName();
    return int(QDialog::Rejected);
  });
}

// A print that failed for its missing template "missing.json": the reason in
// the error record, and no dialog shown.
inline void ExpectMissingTemplateFailure(const tmtest::ScriptedModalBackend& AModal) {
  EXPECT_TRUE(AModal.Shown.isEmpty()) << AModal.Shown.join('|').toStdString();
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json")) << GlobalError.GetMessage().toStdString();
}

}  // namespace tmprintform
