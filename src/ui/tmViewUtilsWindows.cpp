// The window, placement and Excel-dialog helpers of TtmViewUtils.
#include "ui/tmViewUtils.h"

#include "ui/viewitems/core/tmRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace {

const QString kLastExportedExcelFormat = QStringLiteral("LastExportedExcelFormat");
// The filters of the Excel save dialog ("Excel (*.xlsx)|*.xlsx|Excel 97 - 2003
// (*.xls)|*.xls" in the dialog's own form) and the extension of each.
const char* const kExcelFilters[] = {"Excel (*.xlsx)", "Excel 97 - 2003 (*.xls)"};
const char* const kExcelSuffixes[] = {"xlsx", "xls"};

TtmViewUtils::TExcelVersionProbe& Probe() {
  static TtmViewUtils::TExcelVersionProbe probe;
  return probe;
}

}  // namespace

TDynamicHandle TtmViewUtils::GetTopMostWinHandles() { return TtmTopMostWindows::Visible(); }

void TtmViewUtils::SetTopMostWindow(QWidget* AWindow) { TtmTopMostWindows::SetOnTop(AWindow, true); }

void TtmViewUtils::SetNoTopMostWindow(QWidget* AWindow) { TtmTopMostWindows::SetOnTop(AWindow, false); }

void TtmViewUtils::SetBottomWindow(QWidget* AWindow) {
  if (AWindow) AWindow->lower();
}

void TtmViewUtils::SetTopWindow(QWidget* AWindow) {
  if (AWindow) AWindow->raise();
}

void TtmViewUtils::SetListNoTopMost(const TDynamicHandle& AHandles) { TtmTopMostWindows::StepDown(AHandles); }

void TtmViewUtils::SetListTopMost(const TDynamicHandle& AHandles) { TtmTopMostWindows::GiveBack(AHandles); }

QString TtmViewUtils::GetWindowText(const QWidget* AWindow) {
  return AWindow ? AWindow->windowTitle() : QString();
}

QRect TtmViewUtils::ScreenRect(const QWidget* AControl) {
  if (AControl->isWindow()) return AControl->frameGeometry();
  return QRect(AControl->mapToGlobal(QPoint(0, 0)), AControl->size());
}

bool TtmViewUtils::InMonitor(const QWidget* AControl) {
  if (!AControl) return false;
  const QRect rect = ScreenRect(AControl);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().contains(rect)) return true;
  }
  return false;
}

QScreen* TtmViewUtils::GetMonitor(int AMonitorNum) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return AMonitorNum >= 0 && AMonitorNum < screens.size() ? screens[AMonitorNum] : nullptr;
}

void TtmViewUtils::ProcessWindowMessages(QWidget* AControl, int APreSleepMs, int APostSleepMs) {
  if (APreSleepMs > 0) QThread::msleep(ulong(APreSleepMs));
  if (AControl) QCoreApplication::sendPostedEvents();
  if (APostSleepMs > 0) QThread::msleep(ulong(APostSleepMs));
}

QPoint TtmViewUtils::CenterPosition(QSize ATarget, const QRect& ABase) {
  const double centreX = ABase.left() + ABase.width() / 2.0;
  const double centreY = ABase.top() + ABase.height() / 2.0;
  const int left = int(std::nearbyint(centreX - ATarget.width() / 2.0));
  const int top = int(std::nearbyint(centreY - ATarget.height() / 2.0));
  return QPoint(left, std::max(top, 0));
}

bool TtmViewUtils::PlaceUnderControl(QWidget* APopup, const QWidget* AControl, QWidget* AParent, QSize ASize,
                                     QPoint AMargin) {
  if (!APopup || !AControl) return false;
  QWidget* parent = AParent ? AParent : AControl->parentWidget();
  if (!parent) return false;
  if (APopup->parentWidget() != parent) APopup->setParent(parent);
  APopup->resize(ASize);
  // Client origins on the screen: the popup's top left is the control's bottom left.
  const QPoint control = AControl->mapToGlobal(QPoint(0, AControl->height()));
  APopup->move(control - parent->mapToGlobal(QPoint(0, 0)) + AMargin);
  return true;
}

void TtmViewUtils::SetCenterPosition(QWidget* ATarget, QWidget* ABase) {
  if (!ATarget || !ABase) return;
  // A child over its parent is placed in the parent's coordinates; a window
  // (a dialog owned by its base) in screen coordinates below.
  if (ABase == ATarget->parentWidget() && !ATarget->isWindow()) {
    ATarget->move(CenterPosition(ATarget->size(), ABase->rect()));
    return;
  }
  QRect base = ScreenRect(ABase);
  // A child target is placed in its parent's coordinates; a window is moved
  // by its frame, so the frame is what is centred.
  if (QWidget* parent = ATarget->isWindow() ? nullptr : ATarget->parentWidget()) {
    base.moveTopLeft(parent->mapFromGlobal(base.topLeft()));
  }
  const QSize size = ATarget->isWindow() ? ATarget->frameGeometry().size() : ATarget->size();
  ATarget->move(CenterPosition(size, base));
}

void TtmViewUtils::SetCenterPosition(QWidget* ATarget) {
  if (ATarget && ATarget->parentWidget()) SetCenterPosition(ATarget, ATarget->parentWidget());
}

void TtmViewUtils::SetExcelVersionProbe(TExcelVersionProbe AProbe) { Probe() = std::move(AProbe); }

bool TtmViewUtils::GetExcelVersion(int& AVersion) {
  if (Probe()) return Probe()(AVersion);
  AVersion = 16;
  return true;
}

QString TtmViewUtils::GetLastExportedExcelFormat() {
  const QString stored = TtmRegistryUtil::EnsureString(kLastExportedExcelFormat, QString());
  // An older value may have been stored as the file's extension was typed.
  if (!stored.isEmpty()) return stored.toLower();
  int version = 0;
  return GetExcelVersion(version) && version >= 16 ? QStringLiteral("xlsx") : QStringLiteral("xls");
}

void TtmViewUtils::SetLastExportedExcelFormat(const QString& AFormat) {
  QString format = AFormat;
  if (format.startsWith('.')) format.remove(0, 1);
  TtmRegistryUtil::SaveString(kLastExportedExcelFormat, format.toLower());
}

TtmrExcelSaveProposal TtmViewUtils::ExcelSaveProposal(const QString& AFileNameWithoutExt) {
  TtmrExcelSaveProposal proposal;
  proposal.Title = QStringLiteral("Save to Excel");
  proposal.Filters = {QString::fromLatin1(kExcelFilters[0]), QString::fromLatin1(kExcelFilters[1])};
  // Anything but "xlsx" (an older "xls", or a value typed into the registry)
  // proposes the Excel 97-2003 format.
  proposal.FilterIndex =
      GetLastExportedExcelFormat().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ? 1 : 2;
  proposal.DefaultSuffix = QString::fromLatin1(kExcelSuffixes[proposal.FilterIndex - 1]);
  proposal.FileName = AFileNameWithoutExt + '.' + proposal.DefaultSuffix;
  return proposal;
}

void TtmViewUtils::InitExcelSaveDialog(QFileDialog& ASaveDialog, const QString& AFileNameWithoutExt) {
  const TtmrExcelSaveProposal proposal = ExcelSaveProposal(AFileNameWithoutExt);
  ASaveDialog.setWindowTitle(proposal.Title);
  ASaveDialog.setAcceptMode(QFileDialog::AcceptSave);
  ASaveDialog.setNameFilters(proposal.Filters);
  // A name typed without an extension gets the one of the filter chosen.
  QObject::connect(&ASaveDialog, &QFileDialog::filterSelected, &ASaveDialog, [&ASaveDialog](const QString& AFilter) {
    const int index = AFilter == QLatin1String(kExcelFilters[1]) ? 1 : 0;
    ASaveDialog.setDefaultSuffix(QString::fromLatin1(kExcelSuffixes[index]));
  });
  ASaveDialog.selectNameFilter(proposal.Filters[proposal.FilterIndex - 1]);
  ASaveDialog.setDefaultSuffix(proposal.DefaultSuffix);
  ASaveDialog.selectFile(proposal.FileName);
}
