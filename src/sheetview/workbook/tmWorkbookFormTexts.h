#pragma once

// The texts and the placement of the workbook window, kept apart from the
// widgets so that each rule is tested on its own.

#include "common/types/tmType.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

namespace tmworkbookform {

// Width of the panels that hold the sections (the widest section and its margins).
inline constexpr int kSheetPanelMinWidth = 1116;
// The gap before, between and after the operation expense, bunker expense and
// result views.
inline constexpr int kResultRowGap = 2;

// The window caption: the name cut to its first 80 characters and "..."
// when longer; "<name> - <title> - [<user>] Signed In" when signed on, else
// "<name> - <title>".
QString Title(const QString& AWorkbookName, const QString& AApplicationTitle, bool AIsSignOn,
              const QString& AUserID);
// The navigation panel: the formula's text, with " (Interval: n)" for a
// rhumb line with a veer-point interval.
QString NavigationText(TtmeNavigationType AType, int AVeerPointInterval);
QString AntiPiracyText(TtmeRouteType ARouteType);
// "Use (S)ECA regulated by " and the chosen words, or "Disable (S)ECA option".
QString SecaText(bool AUseGlobal, bool AUseLocal, bool AUseSelective);
// The loadable-quantity label; an empty quantity asks to calculate it.
QString LoadableQuantityText(bool AIsEmpty, double AQuantity, const QString& AUnit);
// The remark button's tool tip.
QString RemarkHint(const QString& ARemark);
// The lock-key panel: the known lock keys that are on, and the insert mode.
QString KeyboardStateText(bool AIsOverwrite);

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double AValue);

struct TtmrMonitor {
  QRect Rect;
  bool IsPrimary = false;
};

struct TtmrPlacement {
  QRect Rect;
  bool IsMaximized = false;
  int Monitor = -1;  // the monitor the window is maximised on
};

// Restores the window's bounds from the stored values (each read with its
// default, written the first time): "Width" 1125 and "Height" 780, "Top" and
// "Left" centring the window on the primary monitor (the first marked
// primary, else the first), "MaximizedMonitor" -1. A stored monitor that
// exists maximises the window on it; otherwise bounds that do not lie wholly
// inside one monitor are centred on the primary monitor per axis (0 on an
// axis where the window is larger).
using TtmEnsureInteger = std::function<int(const QString& AName, int ADefault)>;
using TtmEnsureFloat = std::function<double(const QString& AName, double ADefault)>;
TtmrPlacement RestorePlacement(const QList<TtmrMonitor>& AMonitors, const TtmEnsureInteger& AEnsureInteger,
                               const TtmEnsureFloat& AEnsureFloat);

// The desktop's monitors in the screen list's order.
QList<TtmrMonitor> DesktopMonitors();

}  // namespace tmworkbookform
