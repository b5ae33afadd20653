#include "print/preview/PrintPreview.h"

#include "print/preview/tmPrintSheetLoad.h"
#include "print/report/tmReportPage.h"
#include "ui/tmViewUtils.h"

#include <QKeyEvent>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <stdexcept>

namespace {

constexpr int kPrintPreviewWidth = 1222;
constexpr int kPrintPreviewHeight = 999;

}  // namespace

TtmPrintPreviewForm::TtmPrintPreviewForm(const TtmrPrintPreviewLinks& ALinks, QWidget* AParent)
    : TtmSubForm(AParent), FLinks(ALinks), FView(new TtmPrintPreviewView(this)) {
  setObjectName(QStringLiteral("PrintPreviewForm"));
  setWindowTitle(QStringLiteral("Preview"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  setFont(QFont(TtmReportPage::FontFamily(), 8));
  resize(kPrintPreviewWidth, kPrintPreviewHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  FView->SetPTD(FLinks.PTD);
  FView->OnCloseClick = [this](QObject*) { reject(); };
  FView->OnPrintClick = [this](QObject*) {
    if (FView->PrintPreview()) accept();
  };
  // The window sees Page Up and Page Down first, whichever of its controls has
  // the focus (the page area and the outline would take them otherwise).
  for (QWidget* child : FView->findChildren<QWidget*>()) child->installEventFilter(this);
}

TtmPrintPreviewForm::~TtmPrintPreviewForm() = default;

ItmPrintProgress& TtmPrintPreviewForm::Progress() { return FLinks.Progress ? *FLinks.Progress : FStraightProgress; }

int TtmPrintPreviewForm::ShowModal(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget* AOwner,
                                   TtmePrintViewMode APrintMode) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  FWorkbook = AWorkbook;
  FSheetUIDs = ASheetUIDs;
  FPrintMode = APrintMode;
  FOwner = AOwner;
  const int prepared = Progress().ShowModal(TtmePrintProgressKind::tmePpkPrintWorkbook, AOwner,
                                            int(ASheetUIDs.size()),
                                            [this](int& AModalResult) { RunPreparation(AModalResult); });
  if (prepared == 3) return 3;
  FView->Print();
  setWindowTitle(QStringLiteral("Preview - ") + (AWorkbook ? AWorkbook->WorkbookName() : QString()));
  PlaceWindow();
  TtmViewUtils::SetListNoTopMost(topMost);
  const int result = TtmSubForm::ShowModal();
  TtmViewUtils::SetListTopMost(topMost);
  return result;
}

void TtmPrintPreviewForm::RunPreparation(int& AModalResult) {
  AModalResult = 3;
  try {
    if (PrepareSheets(AModalResult)) AModalResult = 1;
  } catch (...) {
    Progress().CompleteProgress();
    throw;
  }
  Progress().CompleteProgress();
}

bool TtmPrintPreviewForm::PrepareSheets(int& AModalResult) {
  if (!FWorkbook || !FWorkbook->WorkbookViewModel() || !FWorkbook->SheetViewModel()) return false;
  TtmWorkbookViewModel& workbook = *FWorkbook->WorkbookViewModel();
  TtmSheetViewModel& sheet = *FWorkbook->SheetViewModel();
  const int activeIndex = workbook.GetActiveSheetIndex();
  if (!DeactivateSheet(sheet)) return false;
  // Whatever happens, the sheet active before is active again.
  auto restore = [&] {
    workbook.SetActiveSheetIndex(activeIndex);
    return ActivateSheet(sheet);
  };
  bool result = true;
  try {
    FView->Init();
    for (const QString& uid : FSheetUIDs) {
      // A UID that names no sheet adds nothing (the active index would stay
      // and print the sheet active now a second time).
      const int index = workbook.SheetIndexByUID(uid);
      if (index < 0) continue;
      if (!AddSheetPages(index)) {
        result = false;
        break;
      }
    }
    if (result) AModalResult = 1;
  } catch (...) {
    restore();
    throw;
  }
  const bool restored = restore();
  return result && restored;
}

bool TtmPrintPreviewForm::AddSheetPages(int AIndex) {
  TtmWorkbookViewModel& workbook = *FWorkbook->WorkbookViewModel();
  TtmSheetViewModel& sheet = *FWorkbook->SheetViewModel();
  workbook.SetActiveSheetIndex(AIndex);
  if (!ActivateSheet(sheet)) return false;
  bool result = false;
  try {
    if (sheet.BeginUpdate()) {
      try {
        LoadSheetIntoView();
        FView->PrepareSheet();
        Progress().IncreaseProgress();
      } catch (...) {
        sheet.EndUpdate(false);
        throw;
      }
      result = sheet.EndUpdate(false);
    }
  } catch (...) {
    DeactivateSheet(sheet);
    throw;
  }
  const bool deactivated = DeactivateSheet(sheet);
  return result && deactivated;
}

void TtmPrintPreviewForm::LoadSheetIntoView() {
  TmLoadSheetPrintSets(*FWorkbook, *FView);
  FView->PrintOption().PrintMode = FPrintMode;
  if (!TmLoadPrintOtherExpenses(*FWorkbook, *FView)) throw std::runtime_error("The other expenses cannot be read.");
}

bool TtmPrintPreviewForm::ActivateSheet(TtmSheetViewModel& ASheet) { return ASheet.Activate(); }

bool TtmPrintPreviewForm::DeactivateSheet(TtmSheetViewModel& ASheet) { return ASheet.Deactivate(false); }

void TtmPrintPreviewForm::keyPressEvent(QKeyEvent* AEvent) {
  FView->PreviewKeyDown(AEvent->key());
  if (AEvent->key() == Qt::Key_PageUp || AEvent->key() == Qt::Key_PageDown) return;
  TtmSubForm::keyPressEvent(AEvent);
}

void TtmPrintPreviewForm::wheelEvent(QWheelEvent* AEvent) {
  if (AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
  FView->MouseWheel(AEvent->angleDelta().y());
  AEvent->accept();
}

bool TtmPrintPreviewForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
      FView->PreviewKeyDown(key);
      return true;
    }
  }
  return TtmSubForm::eventFilter(AWatched, AEvent);
}

void TtmPrintPreviewForm::PlaceWindow() {
  // The designed size at the first showing, the size the user left it at
  // later; both are the window's frame and shrink to the screen's work area
  // where it cannot hold them.
  const QSize frame = FPlacedBefore ? size().grownBy(TtmViewUtils::FrameMargins(this))
                                    : QSize(kPrintPreviewWidth, kPrintPreviewHeight);
  FPlacedBefore = true;
  if (FOwner) {
    TtmViewUtils::SetFrameSizeCentered(this, frame, TtmViewUtils::ScreenRect(FOwner));
    return;
  }
  const QScreen* screen = this->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  TtmViewUtils::SetFrameSizeCentered(this, frame, area, area);
}
