/*
 * Keeps one workbook module in a plain window and tells the main form, through the callbacks in
 * events_, what happens to it. Questions about the workbook are answered from module_, which may
 * be null and then reads as not loaded and unchanged. Create builds the window and reports it;
 * activation and closing arrive as Qt events and are passed on until closed_ is set by the first
 * accepted close.
 */
#include "tmStandInWorkbookWindow.h"

#include "common/runtime/tmError.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TtmStandInWorkbookWindow::TtmStandInWorkbookWindow(std::unique_ptr<TtmDMWorkbook> module,
                                                   const TtmrWorkbookWindowEvents& events)
    : module_(std::move(module)), events_(events) {
  // A workbook the window opens with counts as saved: the sheets' activation
  // while the module was made is no edit of the user's.
  if (module_) module_->SetIsSaved(false);
  // The window has no parent to free it: an accepted close deletes it, and the pointers handed to
  // the callbacks are dead from then on.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  layout->addWidget(label_);
  resize(640, 400);
  UpdateText();
}

TtmStandInWorkbookWindow::~TtmStandInWorkbookWindow() = default;

ItmWorkbookWindow* TtmStandInWorkbookWindow::Create(std::unique_ptr<TtmDMWorkbook> module,
                                                    const TtmrWorkbookWindowEvents& events) {
  auto* window = new TtmStandInWorkbookWindow(std::move(module), events);
  if (events.OnCreated) events.OnCreated(window);
  return window;
}

bool TtmStandInWorkbookWindow::IsLoaded() const {
  return module_ && module_->WorkbookViewModel() && module_->WorkbookViewModel()->GetIsLoaded();
}

QString TtmStandInWorkbookWindow::LoadFile() const {
  return IsLoaded() ? module_->WorkbookViewModel()->GetLoadFile() : QString();
}

bool TtmStandInWorkbookWindow::IsChanged() const { return module_ && module_->GetIsChanged(); }

bool TtmStandInWorkbookWindow::IsEmptyWorkbook() const {
  // No sheet can be put in use in this window, so a workbook not loaded from a
  // file and without changes is empty.
  return !IsLoaded() && !IsChanged();
}

// The assignment destroys the former module, so pointers taken from Workbook() before it no longer
// hold.
void TtmStandInWorkbookWindow::ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> module) {
  module_ = std::move(module);
  UpdateText();
}

void TtmStandInWorkbookWindow::ShowAndSelectSheet(const QString&) {
  show();
  raise();
  activateWindow();
  // Reported without waiting for the desktop, so a WindowActivate event that follows can report
  // the same activation again.
  if (events_.OnActivated) events_.OnActivated(this);
}

void TtmStandInWorkbookWindow::CloseWindow() { close(); }

bool TtmStandInWorkbookWindow::HasSheet(const QString& sheetUID) const {
  TtmWorkbookViewModel* workbook = module_ ? module_->WorkbookViewModel() : nullptr;
  if (!workbook) return false;
  const int index = workbook->SheetIndexByUID(sheetUID);
  // With three sheets, indexes 0 to 2 pass, while -1 and 3 do not.
  return index >= 0 && index < workbook->GetSheetCount();
}

bool TtmStandInWorkbookWindow::ImportRoute(const QString&, bool& notEnoughRoom) {
  notEnoughRoom = false;
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                       QStringLiteral("Route files cannot be imported in this version."));
  return false;
}

void TtmStandInWorkbookWindow::AcExitBySystem() {
  if (exitBySystemPending_) return;
  exitBySystemPending_ = true;
  // The zero timer lets the caller return before any window closes. With this window as its
  // context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (events_.OnCloseAll) events_.OnCloseAll(this);
    exitBySystemPending_ = false;
  });
}

bool TtmStandInWorkbookWindow::event(QEvent* e) {
  // A closed window that the desktop still activates is no longer the main form's.
  if (e->type() == QEvent::WindowActivate && !closed_ && events_.OnActivated)
    events_.OnActivated(this);
  return QWidget::event(e);
}

void TtmStandInWorkbookWindow::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (e->isAccepted() && !closed_) {
    // Set before the callback, so that an activation during OnClosed is not passed on and a second
    // close event reports nothing.
    closed_ = true;
    if (events_.OnClosed) events_.OnClosed(this);
  }
}

void TtmStandInWorkbookWindow::UpdateText() {
  const QString name = IsLoaded() ? QDir::toNativeSeparators(LoadFile()) : QStringLiteral("New workbook");
  // The title takes only what follows the last slash, /data/a/trip giving trip; the label shows
  // the whole path in native form.
  setWindowTitle(QStringLiteral("Mavrel Tallymar - %1").arg(IsLoaded() ? LoadFile().section('/', -1) : name));
  label_->setText(QStringLiteral("%1\n\nThe workbook window is not part of this build yet.").arg(name));
}
