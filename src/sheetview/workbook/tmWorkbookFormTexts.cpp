/*
 * Composes the workbook window's captions and panel texts from plain values, and works out where
 * the window opens. For placement, DesktopMonitors supplies the work areas and RestorePlacement
 * combines them with stored bounds read through two callbacks; the stored monitor number is an
 * index into that same list. Halves are rounded by RoundHalfEven both for the default position and
 * for the later recentring, so the two agree to the pixel.
 */
#include "sheetview/workbook/tmWorkbookFormTexts.h"

#include "common/text/tmFormatFloat.h"
#include "common/types/tmmvType.h"
#include "platform/tmKeyboardState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace tmworkbookform {

QString Title(const QString& AWorkbookName, const QString& AApplicationTitle, bool AIsSignOn,
              const QString& AUserID) {
  QString name = AWorkbookName;
  if (name.size() > 80) name = name.left(80) + QStringLiteral("...");
  // The arguments go in with one arg call, so a workbook name that itself contains "%2" is shown
  // as typed and not filled with the title.
  if (AIsSignOn) return QStringLiteral("%1 - %2 - [%3] Signed In").arg(name, AApplicationTitle, AUserID);
  return QStringLiteral("%1 - %2").arg(name, AApplicationTitle);
}

QString NavigationText(TtmeNavigationType AType, int AVeerPointInterval) {
  const QString text = tmmvType::GetNavigationTypeText(AType);
  if (AType == TtmeNavigationType::tmeNtRhumbLine && AVeerPointInterval != 0) {
    return QStringLiteral("%1 (Interval: %2)").arg(text).arg(AVeerPointInterval);
  }
  return text;
}

QString AntiPiracyText(TtmeRouteType ARouteType) {
  return QStringLiteral("Anti Piracy : ") + tmmvType::GetRouteTypeText(ARouteType);
}

QString SecaText(bool AUseGlobal, bool AUseLocal, bool AUseSelective) {
  // The words keep this fixed order: global and selective together give "Use (S)ECA regulated by
  // IMO, beta".
  QStringList words;
  if (AUseGlobal) words << QStringLiteral("IMO");
  if (AUseLocal) words << QStringLiteral("each country");
  if (AUseSelective) words << QStringLiteral("beta");
  if (words.isEmpty()) return QStringLiteral("Disable (S)ECA option");
  return QStringLiteral("Use (S)ECA regulated by ") + words.join(QStringLiteral(", "));
}

QString LoadableQuantityText(bool AIsEmpty, double AQuantity, const QString& AUnit) {
  if (AIsEmpty) return QStringLiteral("Loadable Quantity :  ( Click to calculate loadable quantity. )");
  return QStringLiteral("Loadable Quantity : %1 %2").arg(tmFormatFloat(QStringLiteral(",0.00"), AQuantity), AUnit);
}

QString RemarkHint(const QString& ARemark) {
  if (ARemark.isEmpty()) return QStringLiteral("No Text.");
  return QStringLiteral("Remark\r\n") + ARemark;
}

QString KeyboardStateText(bool AIsOverwrite) {
  const tmplatform::TtmrLockKeyState state = tmplatform::ReadLockKeyState();
  QStringList parts;
  // A lock key whose state is unknown counts as off. The insert mode is always added, so the text
  // is never empty, as in "CAPS NUM INS".
  if (state.CapsLock.value_or(false)) parts << QStringLiteral("CAPS");
  if (state.NumLock.value_or(false)) parts << QStringLiteral("NUM");
  if (state.ScrollLock.value_or(false)) parts << QStringLiteral("SCRL");
  parts << (AIsOverwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
  return parts.join(QLatin1Char(' '));
}

int RoundHalfEven(double AValue) {
  // nearbyint follows the thread's current rounding mode, so the mode is set to nearest-even and
  // then put back for other floating-point code. 2.5 gives 2 and 3.5 gives 4; the result must fit
  // an int.
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(AValue);
  std::fesetround(old);
  return int(r);
}

namespace {

// Centres ASize on one axis of a monitor: 0 when the monitor is smaller.
int CentreOnAxis(int AMonitorStart, int AMonitorSize, int ASize) {
  if (AMonitorSize < ASize) return 0;
  // Each half is rounded on its own: a 1125 wide window on a monitor that starts at 1920 and is
  // 1920 wide gets 1920 + 960 - 562 = 2318.
  return AMonitorStart + RoundHalfEven(AMonitorSize / 2.0) - RoundHalfEven(ASize / 2.0);
}

}  // namespace

TtmrPlacement RestorePlacement(const QList<TtmrMonitor>& AMonitors, const TtmEnsureInteger& AEnsureInteger,
                               const TtmEnsureFloat& AEnsureFloat) {
  // Stands in when the monitor list is empty. The default 1125 x 780 window exceeds it on both
  // axes, so it ends at 0, 0.
  QRect primary(0, 0, 1024, 768);
  for (const TtmrMonitor& monitor : AMonitors) {
    if (monitor.IsPrimary) {
      primary = monitor.Rect;
      break;
    }
  }
  // The first monitor is taken only when none is marked primary; without the any_of test it would
  // replace the primary found above.
  if (!AMonitors.isEmpty() && !std::any_of(AMonitors.begin(), AMonitors.end(),
                                           [](const TtmrMonitor& AMonitor) { return AMonitor.IsPrimary; })) {
    primary = AMonitors.first().Rect;
  }

  TtmrPlacement result;
  // The size is read first because the default position depends on it. All five values are read
  // before any return, so each callback also sees its default when the window opens maximised.
  const int width = AEnsureInteger(QStringLiteral("Width"), 1125);
  const int height = AEnsureInteger(QStringLiteral("Height"), 780);
  const double topDefault = RoundHalfEven(primary.height() / 2.0) + primary.top() - RoundHalfEven(height / 2.0);
  const double leftDefault = RoundHalfEven(primary.width() / 2.0) + primary.left() - RoundHalfEven(width / 2.0);
  int top = RoundHalfEven(AEnsureFloat(QStringLiteral("Top"), topDefault));
  int left = RoundHalfEven(AEnsureFloat(QStringLiteral("Left"), leftDefault));
  const int monitor = AEnsureInteger(QStringLiteral("MaximizedMonitor"), -1);

  // An index left from a monitor that is gone fails this test and falls through to the normal
  // bounds, as does -1. When it passes, the stored Top and Left are ignored and the size is kept
  // unclipped.
  if (monitor >= 0 && monitor < AMonitors.size()) {
    const QRect area = AMonitors.at(monitor).Rect;
    result.Rect = QRect(area.left(), area.top(), width, height);
    result.IsMaximized = true;
    result.Monitor = monitor;
    return result;
  }
  const QRect rect(left, top, width, height);
  // A window that spans two monitors is not inside either and is recentred; with no monitors the
  // answer is false as well.
  const bool inside = std::any_of(AMonitors.begin(), AMonitors.end(),
                                  [&rect](const TtmrMonitor& AMonitor) { return AMonitor.Rect.contains(rect); });
  if (!inside) {
    left = CentreOnAxis(primary.left(), primary.width(), width);
    top = CentreOnAxis(primary.top(), primary.height(), height);
  }
  result.Rect = QRect(left, top, width, height);
  return result;
}

QList<TtmrMonitor> DesktopMonitors() {
  QList<TtmrMonitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The work area: a window placed there is not hidden under a panel.
    monitors << TtmrMonitor{screen->availableGeometry(), screen == primary};
  }
  return monitors;
}

}  // namespace tmworkbookform
