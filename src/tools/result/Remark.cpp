/*
 * Edits the active sheet's remark in a modal window: the text is read from the sheet, and only OK
 * writes it back, trimmed and behind an undo point.
 */
#include "tools/result/Remark.h"

#include "ui/controls/mvcxMemo.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QPushButton>

TtmRemarkForm::TtmRemarkForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Remark"), kClientSize, TBorder::Single),
      cxmRemark(new TmvcxMemo(this)),
      cxbOK(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("RemarkForm"));
  cxmRemark->setObjectName(QStringLiteral("cxmRemark"));
  cxmRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cxmRemark->setGeometry(0, 0, kClientSize.width(), kMemoHeight);
  cxbOK->setObjectName(QStringLiteral("cxbOK"));
  cxbOK->setGeometry(0, kMemoHeight, kClientSize.width(), kClientSize.height() - kMemoHeight);
  connect(cxbOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

int TtmRemarkForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm) {
  TtmSheetViewModel* sheet = AWorkbook ? AWorkbook->SheetViewModel() : nullptr;
  // Without a workbook or an active sheet the window is never shown.
  if (!sheet) return mrAbort;
  cxmRemark->clear();
  cxmRemark->setPlainText(sheet->GetSheetViewSet().Remark.GetString());
  CenterOver(AWorkbookForm);
  const int result = ShowModal();
  if (result != mrOk) return result;
  sheet->PushUndoPoint(windowTitle());
  // The view set is read again after the undo point and only its Remark is replaced, so the other
  // cells go back as the sheet has them now.
  TtmrSheetViewSet set = sheet->GetSheetViewSet();
  // QString::trimmed drops blanks, tabs and line breaks at both ends.
  set.Remark.SetString(cxmRemark->toPlainText().trimmed());
  set.Remark.IsChanged = true;
  sheet->SetSheetViewSet(set);
  return result;
}

void TtmRemarkForm::InitFocus() {
  cxmRemark->setFocus(Qt::OtherFocusReason);
  // Moves without selecting, so typing adds to the remark and does not replace it.
  cxmRemark->moveCursor(QTextCursor::End);
}
