/*
 * Turns a live window into plain data and compares two such records. LayoutOf and LayoutOfWindow
 * find the window on the GUI thread and hand it to LayoutOnGui, which collects the input controls
 * depth first, gives each a path and a panel, and notes as Faults what cannot be reached. From
 * there on no widget is touched: a TLayout can go to JSON and back, and LayoutDepartures works on
 * two of them alone. The path string joins a control in one layout to the same control in the
 * other, so whatever changes a path makes the control read as gone and new.
 */
#include "tmDesktopLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

namespace tmjourney {

namespace {

// What a user types into, picks or presses: an edit, a grid or list, a check
// box, a radio button or a button.
bool LayoutIsInput(const QWidget* AWidget) {
  return qobject_cast<const QAbstractButton*>(AWidget) || qobject_cast<const QLineEdit*>(AWidget) ||
         qobject_cast<const QAbstractSpinBox*>(AWidget) || qobject_cast<const QComboBox*>(AWidget) ||
         qobject_cast<const QTextEdit*>(AWidget) || qobject_cast<const QPlainTextEdit*>(AWidget) ||
         qobject_cast<const QAbstractItemView*>(AWidget);
}

// Widgets whose own parts (a tab's buttons, a scroll bar's arrows) are not
// controls of the window.
bool LayoutIsClosedPart(const QWidget* AWidget) {
  // Inputs are closed as well, since some hold inputs of their own: an editable combo box or a
  // spin box contains a QLineEdit, which would otherwise be listed as a second control.
  return LayoutIsInput(AWidget) || qobject_cast<const QTabBar*>(AWidget) || qobject_cast<const QScrollBar*>(AWidget);
}

// Builds one level of a path as class, #object name, [place] and a button's caption. The third
// unnamed QLineEdit under a parent becomes QLineEdit[2].
QString LayoutLevel(const QWidget* AWidget) {
  const QString kind = QString::fromLatin1(AWidget->metaObject()->className());
  int place = 0;
  if (const QWidget* parent = AWidget->parentWidget()) {
    // Hidden siblings are counted too, so showing or hiding one does not renumber those after it.
    // The place does depend on the order of the parent's children.
    for (const QObject* sibling : parent->children()) {
      if (sibling == AWidget) break;
      if (sibling->isWidgetType() && sibling->objectName() == AWidget->objectName() &&
          QString::fromLatin1(sibling->metaObject()->className()) == kind)
        ++place;
    }
  }
  QString level = kind;
  if (!AWidget->objectName().isEmpty()) level += QLatin1Char('#') + AWidget->objectName();
  level += QStringLiteral("[%1]").arg(place);
  // The caption is part of the identity: a button with another text gets another path.
  if (const auto* button = qobject_cast<const QAbstractButton*>(AWidget); button && !button->text().isEmpty())
    level += QStringLiteral(" \"%1\"").arg(button->text());
  return level;
}

// Climbs from the widget and prepends, so the outermost level comes first. The window itself is
// left out; its own path would be empty, which is also the name of the client area's panel.
QString LayoutPath(const QWidget* AWidget, const QWidget* AWindow) {
  QStringList levels;
  for (const QWidget* w = AWidget; w && w != AWindow; w = w->parentWidget()) levels.prepend(LayoutLevel(w));
  return levels.join(QLatin1Char('/'));
}

QString LayoutText(const QRect& ARect) {
  return QStringLiteral("%1,%2 %3x%4").arg(ARect.x()).arg(ARect.y()).arg(ARect.width()).arg(ARect.height());
}

QString LayoutText(QSize ASize) { return QStringLiteral("%1x%2").arg(ASize.width()).arg(ASize.height()); }

// The scroll area whose content the widget is, else none.
QScrollArea* LayoutScrollerOf(QWidget* AWidget) {
  // QScrollArea makes its content a child of the viewport, and the viewport is a child of the
  // scroll area, hence the two steps up.
  QWidget* viewport = AWidget->parentWidget();
  auto* scroller = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
  return scroller && scroller->widget() == AWidget ? scroller : nullptr;
}

void LayoutCollect(QWidget* AWidget, QWidget* AWindow, QList<QWidget*>& AControls) {
  for (QObject* child : AWidget->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Child windows such as dialogs have a layout of their own. isHidden() tests the widget's own
    // state; hidden ancestors need no test because the walk never enters them.
    if (!widget || widget->isWindow() || widget->isHidden()) continue;
    // A control of no size (a focus trap) shows nothing to reach.
    if (LayoutIsInput(widget) && !widget->size().isEmpty()) AControls << widget;
    // A container of no size is still entered, since the size test above only decides what is
    // listed.
    if (!LayoutIsClosedPart(widget)) LayoutCollect(widget, AWindow, AControls);
  }
}

// Whether a scroll area can bring every part of its content into sight and
// lies itself inside the window and on the screen; what it cannot, else empty.
QString LayoutScrollFault(QScrollArea* AScroller, QWidget* AWindow, QPoint AClientOnScreen, const QRect& AArea) {
  // Returns the first fault found, testing the view against the window, then the screen, then the
  // reach of the scroll bars.
  QWidget* viewport = AScroller->viewport();
  const QRect inWindow(viewport->mapTo(AWindow, QPoint(0, 0)), viewport->size());
  if (!AWindow->rect().contains(inWindow))
    return QStringLiteral("its view %1 is cut by the client area").arg(LayoutText(inWindow));
  if (!AArea.contains(inWindow.translated(AClientOnScreen)))
    return QStringLiteral("its view %1 is off the screen").arg(LayoutText(inWindow.translated(AClientOnScreen)));
  const QSize content = AScroller->widget()->size();
  // The distance the bar must be able to scroll: content 800 wide in a view of 600 gives 200, so
  // the horizontal bar must be visible with a maximum of at least 200. Zero or less means the
  // content fits and no bar is needed.
  const int wider = content.width() - viewport->width();
  const int taller = content.height() - viewport->height();
  if (wider > 0 &&
      (!AScroller->horizontalScrollBar()->isVisible() || AScroller->horizontalScrollBar()->maximum() < wider))
    return QStringLiteral("its content is %1 wider than its view, beyond its scroll bar").arg(wider);
  if (taller > 0 &&
      (!AScroller->verticalScrollBar()->isVisible() || AScroller->verticalScrollBar()->maximum() < taller))
    return QStringLiteral("its content is %1 taller than its view, beyond its scroll bar").arg(taller);
  return QString();
}

TLayout LayoutOnGui(QWidget* AWindow, QPoint AClientOnScreen, const QRect& AArea) {
  TLayout layout;
  layout.Client = AWindow->size();
  // The client area is entered even when no control lies on it, so a layout of a window that was
  // found always has the "" panel.
  layout.Panels.insert(QString(), layout.Client);
  QList<QWidget*> controls;
  LayoutCollect(AWindow, AWindow, controls);
  QMap<QString, QString> scrollFaults;
  for (QWidget* control : controls) {
    TLayoutControl entry;
    entry.Path = LayoutPath(control, AWindow);
    // The panel it is laid out on (the client area, or a scroll area's content)
    // must hold it whole.
    QWidget* panel = AWindow;
    QScrollArea* scroller = nullptr;
    // The innermost scroll area wins, because the climb starts at the control's parent and stops
    // at the first match. Without a match the scroller ends as null and the panel stays the
    // window.
    for (QWidget* parent = control->parentWidget(); parent && parent != AWindow; parent = parent->parentWidget()) {
      if ((scroller = LayoutScrollerOf(parent))) {
        panel = parent;
        break;
      }
    }
    entry.Rect = QRect(control->mapTo(panel, QPoint(0, 0)), control->size());
    if (!panel->rect().contains(entry.Rect))
      layout.Faults << QStringLiteral("%1 at %2 is cut by %3")
                           .arg(entry.Path, LayoutText(entry.Rect),
                                panel == AWindow ? QStringLiteral("the client area") : LayoutPath(panel, AWindow));
    if (panel != AWindow) {
      entry.Panel = LayoutPath(panel, AWindow);
      layout.Panels.insert(entry.Panel, panel->size());
      // The result is stored even when it is empty, so each scroll area is examined once and its
      // fault reported once, however many controls lie on it.
      if (!scrollFaults.contains(entry.Panel)) {
        scrollFaults.insert(entry.Panel, LayoutScrollFault(scroller, AWindow, AClientOnScreen, AArea));
        if (!scrollFaults.value(entry.Panel).isEmpty())
          layout.Faults << QStringLiteral("%1: %2").arg(LayoutPath(scroller, AWindow), scrollFaults.value(entry.Panel));
      }
    } else if (!AArea.contains(entry.Rect.translated(AClientOnScreen))) {
      layout.Faults << QStringLiteral("%1 at %2 is off the screen %3")
                           .arg(entry.Path, LayoutText(entry.Rect.translated(AClientOnScreen)), LayoutText(AArea));
    }
    layout.Controls << entry;
  }
  return layout;
}

QJsonArray LayoutArray(const QRect& ARect) { return {ARect.x(), ARect.y(), ARect.width(), ARect.height()}; }
QJsonArray LayoutArray(QSize ASize) { return {ASize.width(), ASize.height()}; }
// A missing or malformed value gives 0 by 0, as Qt's JSON conversions fall back to an empty array
// and to 0.
QSize LayoutSizeOf(const QJsonValue& AValue) {
  const QJsonArray a = AValue.toArray();
  return QSize(a.at(0).toInt(), a.at(1).toInt());
}

// Where one rectangle lies beside another along one direction: before it,
// after it, or over it.
int LayoutOrder(int AStart, int AExtent, int AOtherStart, int AOtherExtent) {
  // Touching counts as beside, not over: start 10 with extent 20 against start 30 gives -1.
  if (AStart + AExtent <= AOtherStart) return -1;
  if (AOtherStart + AOtherExtent <= AStart) return 1;
  return 0;
}

// Whether an edge lies where the reference had it, or moved towards the
// window's start by at most what the panel shrank (ADelta).
bool LayoutEdgeKept(int AReference, int AShown, int ADelta) {
  // With a reference edge at 300 and a panel 40 smaller, 260 to 300 passes. The min and max also
  // serve a panel that grew: a delta of -40 allows 300 to 340.
  return AShown >= std::min(AReference, AReference - ADelta) && AShown <= std::max(AReference, AReference - ADelta);
}

}  // namespace

// Controls are compared in order, and Faults are left out of the comparison.
bool TLayout::operator==(const TLayout& AOther) const {
  if (Client != AOther.Client || Panels != AOther.Panels || Controls.size() != AOther.Controls.size()) return false;
  for (qsizetype i = 0; i < Controls.size(); ++i) {
    const TLayoutControl& a = Controls.at(i);
    const TLayoutControl& b = AOther.Controls.at(i);
    if (a.Path != b.Path || a.Panel != b.Panel || a.Rect != b.Rect) return false;
  }
  return true;
}

// Faults are not written, so a layout read back by FromJson has none, yet still equals the one it
// was made from.
QJsonObject TLayout::ToJson() const {
  QJsonObject panels;
  for (auto it = Panels.cbegin(); it != Panels.cend(); ++it) panels.insert(it.key(), LayoutArray(it.value()));
  QJsonArray controls;
  for (const TLayoutControl& control : Controls)
    controls.append(QJsonObject{{"path", control.Path}, {"panel", control.Panel}, {"rect", LayoutArray(control.Rect)}});
  return QJsonObject{{"client", LayoutArray(Client)}, {"panels", panels}, {"controls", controls}};
}

TLayout TLayout::FromJson(const QJsonObject& AObject) {
  TLayout layout;
  layout.Client = LayoutSizeOf(AObject.value("client"));
  const QJsonObject panels = AObject.value("panels").toObject();
  for (auto it = panels.begin(); it != panels.end(); ++it) layout.Panels.insert(it.key(), LayoutSizeOf(it.value()));
  for (const QJsonValue& value : AObject.value("controls").toArray()) {
    const QJsonObject object = value.toObject();
    const QJsonArray rect = object.value("rect").toArray();
    layout.Controls << TLayoutControl{
        object.value("path").toString(), object.value("panel").toString(),
        QRect(rect.at(0).toInt(), rect.at(1).toInt(), rect.at(2).toInt(), rect.at(3).toInt())};
  }
  return layout;
}

TLayout LayoutOf(const QString& ATitlePart, QPoint AClientOnScreen, const QRect& AArea) {
  return OnGui([&] {
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    return window ? LayoutOnGui(window, AClientOnScreen, AArea) : TLayout();
  });
}

TLayout LayoutOfWindow(quintptr AWindow, QPoint AClientOnScreen, const QRect& AArea) {
  return OnGui([&] {
    // The number is only matched against the addresses of living top-level windows, so a stale one
    // yields the empty layout instead of being dereferenced.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (quintptr(window) == AWindow && window->isVisible()) return LayoutOnGui(window, AClientOnScreen, AArea);
    }
    return TLayout();
  });
}

QStringList LayoutDepartures(const TLayout& AReference, const TLayout& AShown) {
  QStringList departures;
  QMap<QString, TLayoutControl> shown;
  for (const TLayoutControl& control : AShown.Controls) shown.insert(control.Path, control);
  for (auto it = AShown.Panels.cbegin(); it != AShown.Panels.cend(); ++it) {
    // A scroll area's content keeps its layout whatever the screen.
    if (!it.key().isEmpty() && AReference.Panels.value(it.key()) != it.value())
      departures << QStringLiteral("the scrolled panel %1 is %2, was %3")
                        .arg(it.key(), LayoutText(it.value()), LayoutText(AReference.Panels.value(it.key())));
  }
  QList<QPair<TLayoutControl, TLayoutControl>> kept;
  for (const TLayoutControl& reference : AReference.Controls) {
    if (!shown.contains(reference.Path)) {
      departures << QStringLiteral("%1 is gone").arg(reference.Path);
      continue;
    }
    // take() removes the match, so what remains in the map after this loop is what the reference
    // did not have.
    const TLayoutControl now = shown.take(reference.Path);
    if (now.Panel != reference.Panel) {
      departures
          << QStringLiteral("%1 moved to the panel \"%2\" from \"%3\"").arg(now.Path, now.Panel, reference.Panel);
      continue;
    }
    // For a scrolled panel of unchanged size this is zero, so its controls must lie exactly where
    // they were.
    const QSize delta = AReference.Panels.value(reference.Panel) - AShown.Panels.value(now.Panel);
    const QRect r = reference.Rect;
    const QRect s = now.Rect;
    // Both edges are tested in each direction, so a control may move, shrink or do both. On a
    // panel 100 narrower, an edit at 200 and 600 wide may become 200 and 500 wide, or 100 and 600
    // wide; at 200 and 620 wide its right edge, 820, is beyond 800 and is reported.
    if (!LayoutEdgeKept(r.left(), s.left(), delta.width()) ||
        !LayoutEdgeKept(r.left() + r.width(), s.left() + s.width(), delta.width()) ||
        !LayoutEdgeKept(r.top(), s.top(), delta.height()) ||
        !LayoutEdgeKept(r.top() + r.height(), s.top() + s.height(), delta.height()))
      departures << QStringLiteral("%1 lies at %2, was at %3 on a panel %4 smaller")
                        .arg(now.Path, LayoutText(s), LayoutText(r), LayoutText(delta));
    // A control that moved too far is still kept for the comparison in pairs; only those gone or
    // on another panel are left out.
    kept.append({reference, now});
  }
  for (const TLayoutControl& added : std::as_const(shown)) departures << QStringLiteral("%1 is new").arg(added.Path);
  for (qsizetype i = 0; i < kept.size(); ++i) {
    for (qsizetype j = i + 1; j < kept.size(); ++j) {
      const auto& [ra, sa] = kept.at(i);
      const auto& [rb, sb] = kept.at(j);
      // Rectangles on different panels have no common origin to compare by.
      if (ra.Panel != rb.Panel) continue;
      // Catches what the edge test lets through. Edits at x 10, 100 wide, and at x 120, 50 wide,
      // give -1; if a panel 20 narrower moves the second to 100, both pass alone, but 110 is past
      // 100 and the order becomes 0.
      const bool across = LayoutOrder(ra.Rect.x(), ra.Rect.width(), rb.Rect.x(), rb.Rect.width()) ==
                          LayoutOrder(sa.Rect.x(), sa.Rect.width(), sb.Rect.x(), sb.Rect.width());
      const bool down = LayoutOrder(ra.Rect.y(), ra.Rect.height(), rb.Rect.y(), rb.Rect.height()) ==
                        LayoutOrder(sa.Rect.y(), sa.Rect.height(), sb.Rect.y(), sb.Rect.height());
      if (!across || !down)
        departures << QStringLiteral("%1 at %2 and %3 at %4 no longer lie as they did (%5 and %6)")
                          .arg(sa.Path, LayoutText(sa.Rect), sb.Path, LayoutText(sb.Rect), LayoutText(ra.Rect),
                               LayoutText(rb.Rect));
    }
  }
  return departures;
}

}  // namespace tmjourney
