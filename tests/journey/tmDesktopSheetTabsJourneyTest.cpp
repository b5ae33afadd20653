// The sheet tab strip under a user's mouse and keyboard, given through the X
// server (xdotool) to the program on a virtual display with openbox: generated
// sequences from a printed seed of "+", a click on a tab, a real drag of a tab
// (the button pressed on it, the pointer moved in steps, released over another
// place), a rename by double click, a figure typed into the sheet shown, and
// the delete of the sheet shown by its close button and by the tab menu, each
// answered Yes. A small model of this journey's own says what the workbook must
// be after each step: the strip's captions in order, the highlighted tab, the
// sheet shown (its name and the DWT typed into it) and the workbook's own order
// equal the model's after every step; the Properties of the highlighted tab name
// it, and a workbook whose tabs were dragged reads "Modified".
//
// CI runs three seeds, one program run each; TM_DESKTOP_TAB_SEEDS="a,b,c" runs
// others and TM_DESKTOP_TAB_SHOTS=<folder> keeps a screenshot of every step.

#include "tmDesktopFixture.h"
#include "tmJourneyDriverFind.h"
#include "tmKeyScript.h"

#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <QToolButton>

#include <functional>
#include <iostream>
#include <vector>

namespace tmjourney {
namespace {

// A sheet as the model knows it.
struct TTabSheet {
  QString Name;
  QString Dwt;
};

struct TTabModel {
  QList<TTabSheet> Sheets;
  int Active = 0;
  // A drag since the start: the workbook counts as changed.
  bool IsReordered = false;

  QStringList Names() const {
    QStringList names;
    for (const TTabSheet& sheet : Sheets) names << sheet.Name;
    return names;
  }
};

// What the strip and the workbook show, read on the GUI thread.
struct TStripLook {
  bool IsSettled = false;  // the strip takes commands (no animation, no box, no menu)
  QStringList Captions;
  int Current = -1;
  QString Shown;            // the name of the sheet shown
  QStringList Book;         // the workbook's sheets' names, in its order
  QList<QRect> Tabs;        // each tab on the screen
  QRect Close;              // the close button on the screen; null when hidden
  QRect Plus;               // the "+" button on the screen
  QString Status;           // the change mark of the status bar
};

TtmWorkbookForm* TabsForm() {
  const QList<TtmWorkbookForm*> forms = WorkbookForms();
  return forms.size() == 1 ? forms.first() : nullptr;
}

TtmSheetTabView* TabsView(TtmWorkbookForm* AForm) {
  return AForm ? qobject_cast<TtmSheetTabView*>(AForm->SheetTabView()) : nullptr;
}

QRect OnScreen(const QWidget* AWidget, const QRect& ARect) {
  return QRect(AWidget->mapToGlobal(ARect.topLeft()), ARect.size());
}

TStripLook LookAtStrip() {
  return OnGui([] {
    TStripLook look;
    TtmWorkbookForm* form = TabsForm();
    TtmSheetTabView* view = TabsView(form);
    if (!form || !view || !form->SheetViewModel()) return look;
    QTabBar* bar = view->Frame()->TabControl();
    look.IsSettled = bar->isEnabled() && !view->Frame()->IsAnimating() && !QApplication::activeModalWidget() &&
                     !QApplication::activePopupWidget();
    for (int i = 0; i < bar->count(); ++i) {
      look.Captions << bar->tabText(i);
      look.Tabs << OnScreen(bar, bar->tabRect(i));
    }
    look.Current = bar->currentIndex();
    look.Shown = form->SheetViewModel()->GetSheetViewSet().VoyageName.GetString();
    TtmWorkbookViewModel* book = form->Workbook()->WorkbookViewModel();
    for (int i = 0; i < book->GetSheetCount(); ++i) look.Book << book->GetSheetViewSet(i).VoyageName.GetString();
    // The sheet shown is the workbook's active one: its name there may be older
    // than the one the sheet holds until the sheet is put back.
    const int active = book->GetActiveSheetIndex();
    if (active >= 0 && active < look.Book.size()) look.Book[active] = look.Shown;
    if (auto* close = bar->findChild<QWidget*>(QStringLiteral("TabCloseButton")); close && close->isVisible())
      look.Close = OnScreen(close, close->rect());
    QWidget* plus = view->Frame()->NewTabButton();
    look.Plus = OnScreen(plus, plus->rect());
    look.Status = form->StatusPanel(1) ? form->StatusPanel(1)->text() : QString();
    return look;
  });
}

// xdotool's arguments for a move of the pointer to the point.
QStringList MoveTo(const QPoint& APoint) {
  return {QStringLiteral("mousemove"), QString::number(APoint.x()), QString::number(APoint.y())};
}

// A left click of the X pointer at the point.
bool XClickAt(const QPoint& APoint, int AButton = 1) {
  return SendX(MoveTo(APoint) << QStringLiteral("click") << QString::number(AButton));
}

// A button of the box up, clicked through the X server.
bool XClickBoxButton(TDriver& ADriver, const QString& ACaption) {
  QPoint at;
  if (!ADriver.Eventually([&] {
        at = OnGui([ACaption] {
          QAbstractButton* button = FindButton(QApplication::activeModalWidget(), ACaption);
          return button ? button->mapToGlobal(ClickPoint(button)) : QPoint();
        });
        return !at.isNull();
      }))
    return false;
  return XClickAt(at);
}

// An item of the pop-up menu up, clicked through the X server.
bool XClickMenuItem(TDriver& ADriver, const QString& ACaption) {
  QPoint at;
  if (!ADriver.Eventually([&] {
        at = OnGui([ACaption] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!menu) return QPoint();
          for (QAction* action : menu->actions()) {
            if (Plain(action->text()) == ACaption && action->isEnabled())
              return menu->mapToGlobal(menu->actionGeometry(action).center());
          }
          return QPoint();
        });
        return !at.isNull();
      }))
    return false;
  return XClickAt(at);
}

// What differs between the model and what the program shows; empty when
// nothing does.
QString Mismatch(TDriver& ADriver, const TTabModel& AModel) {
  const TStripLook look = LookAtStrip();
  QStringList lines;
  if (!look.IsSettled) lines << QStringLiteral("the strip is busy or a box or menu is up");
  const QStringList names = AModel.Names();
  if (look.Captions != names)
    lines << QStringLiteral("captions %1, the model %2").arg(look.Captions.join('|'), names.join('|'));
  if (look.Current != AModel.Active)
    lines << QStringLiteral("highlighted tab %1, the model's active sheet %2").arg(look.Current).arg(AModel.Active);
  const TTabSheet& active = AModel.Sheets.at(AModel.Active);
  if (look.Shown != active.Name) lines << QStringLiteral("the sheet shown is \"%1\", not \"%2\"").arg(look.Shown, active.Name);
  if (look.Book != names) lines << QStringLiteral("the workbook's order %1").arg(look.Book.join('|'));
  const QString dwt = ADriver.CellText({"VesselParticularView", "DWT", 0});
  if (dwt != active.Dwt) lines << QStringLiteral("the sheet shown's DWT \"%1\", not \"%2\"").arg(dwt, active.Dwt);
  if (AModel.IsReordered && look.Status != QLatin1String("Modified"))
    lines << QStringLiteral("the status reads \"%1\" after a drag").arg(look.Status);
  return lines.join(QStringLiteral("; "));
}

// The program's state as the model starts from it: the sheets of a new workbook.
TTabModel ReadModel() {
  const TStripLook look = LookAtStrip();
  TTabModel model;
  for (const QString& caption : look.Captions) model.Sheets << TTabSheet{caption, QString()};
  model.Active = look.Current;
  return model;
}

void SaveShot(const QString& AName) {
  const QString folder = qEnvironmentVariable("TM_DESKTOP_TAB_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  OnGui([&] { QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(AName + ".png")); });
}

// A drag of tab AFrom by the X pointer: pressed on its middle, moved in steps of
// at most 6 px (less than half of any tab), so that the bar swaps it past each
// tab whose middle its leading edge passes, and released when that edge lies
// 4 px past the middle of tab ATo, short of the middle of the tab beyond.
// AHalfway runs with the button down, half of the way gone.
bool XDragTab(const TStripLook& ALook, int AFrom, int ATo, const std::function<void()>& AHalfway) {
  const QRect source = ALook.Tabs.at(AFrom);
  const QRect target = ALook.Tabs.at(ATo);
  const QPoint start = source.center();
  const int shift = ATo > AFrom ? target.center().x() + 4 - source.right() : target.center().x() - 4 - source.left();
  const int steps = std::max(4, std::abs(shift) / 6 + 1);
  const auto moves = [&](int AFirst, int ALast) {
    QStringList arguments;
    for (int step = AFirst; step <= ALast; ++step) {
      arguments << MoveTo(QPoint(start.x() + shift * step / steps, start.y())) << QStringLiteral("sleep")
                << QStringLiteral("0.02");
    }
    return arguments;
  };
  const QStringList press = MoveTo(start) << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousedown")
                                          << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.2");
  if (!SendX(press + moves(1, steps / 2))) return false;
  QThread::msleep(200);
  AHalfway();
  return SendX(moves(steps / 2 + 1, steps) << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup")
                                              << QStringLiteral("1"));
}

// Runs one seed's steps against the model; the findings, a line each.
QStringList RunSeed(TDriver& ADriver, quint32 ASeed, int ASteps) {
  QStringList findings;
  QRandomGenerator random(ASeed);
  TTabModel model = ReadModel();
  if (model.Sheets.isEmpty() || model.Active < 0) return {QStringLiteral("no strip to start from")};
  // A user's next press comes later than a double click's second one: a press
  // on the tab just clicked would be a double click, which renames.
  const int pause = OnGui([] { return QApplication::doubleClickInterval(); }) + 100;
  for (int step = 0; step < ASteps && findings.isEmpty(); ++step) {
    QThread::msleep(ulong(pause));
    const int count = int(model.Sheets.size());
    const TStripLook look = LookAtStrip();
    QString what;
    bool given = true;
    // Drags weigh most; a single sheet gets a new one, six get no more.
    int kind = int(random.bounded(13));
    if (count < 2) kind = 0;
    if (count >= 6 && kind <= 1) kind = 12;
    switch (kind) {
      case 0:
      case 1: {
        what = QStringLiteral("+");
        given = XClickAt(look.Plus.center());
        // The program names the new sheet; it comes last and is shown.
        QString name;
        ADriver.Eventually([&] {
          const TStripLook now = LookAtStrip();
          name = now.Shown;
          return now.IsSettled && now.Captions.size() == count + 1 && now.Current == count;
        });
        model.Sheets << TTabSheet{name, QString()};
        model.Active = count;
        break;
      }
      case 2:
      case 3: {
        int pick = int(random.bounded(count - 1));
        if (pick >= model.Active) ++pick;
        what = QStringLiteral("click on tab %1").arg(pick);
        given = XClickAt(look.Tabs.at(pick).center());
        model.Active = pick;
        break;
      }
      case 4:
      case 5:
      case 6:
      case 7: {
        const int from = int(random.bounded(count));
        int to = int(random.bounded(count - 1));
        if (to >= from) ++to;
        what = QStringLiteral("drag of tab %1 to %2").arg(from).arg(to);
        given = XDragTab(look, from, to, [&] {
          SaveShot(QStringLiteral("seed%1-step%2-dragging").arg(ASeed).arg(step, 2, 10, QLatin1Char('0')));
        });
        // The press shows the dragged sheet; the drag moves it.
        model.Sheets.move(from, to);
        model.Active = to;
        model.IsReordered = true;
        break;
      }
      case 8: {
        const QString name = QStringLiteral("Leg %1-%2").arg(ASeed).arg(step);
        what = QStringLiteral("rename of tab %1 to \"%2\"").arg(model.Active).arg(name);
        given = SendX(MoveTo(look.Tabs.at(model.Active).center())
                      << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                      << QStringLiteral("--delay") << QStringLiteral("80") << QStringLiteral("1")) &&
                ADriver.WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }) &&
                SendX({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                       QStringLiteral("--delay"), QStringLiteral("20"), name}) &&
                SendX({QStringLiteral("key"), QStringLiteral("Return")});
        model.Sheets[model.Active].Name = name;
        break;
      }
      case 9:
      case 10: {
        const QString dwt = QString::number(100 + random.bounded(900));
        what = QStringLiteral("DWT %1 typed into the sheet shown").arg(dwt);
        const QRect cell = ADriver.CellScreenRect({"VesselParticularView", "DWT", 0});
        given = cell.isValid() && XClickAt(cell.center()) &&
                SendX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), dwt}) &&
                SendX({QStringLiteral("key"), QStringLiteral("Return")});
        model.Sheets[model.Active].Dwt = dwt;
        break;
      }
      case 11:
      case 12: {
        const bool byMenu = random.bounded(2) == 0;
        what = QStringLiteral("delete of tab %1 by %2").arg(model.Active).arg(byMenu ? "the tab menu" : "its close button");
        if (byMenu) {
          given = XClickAt(look.Tabs.at(model.Active).center(), 3) && XClickMenuItem(ADriver, QStringLiteral("Delete Sheet"));
        } else {
          given = !look.Close.isNull() && XClickAt(look.Close.center());
        }
        given = given && ADriver.WaitForModal(model.Sheets[model.Active].Name) && XClickBoxButton(ADriver, QStringLiteral("Yes"));
        // The sheet at the deleted one's place is shown, or the one before it
        // when it was the last.
        model.Sheets.removeAt(model.Active);
        model.Active = std::min(model.Active, int(model.Sheets.size()) - 1);
        break;
      }
      default: break;
    }
    const QString where = QStringLiteral("seed %1 step %2 (%3)").arg(ASeed).arg(step).arg(what);
    std::cout << "[ STEP     ] " << where.toStdString() << "\n" << std::flush;
    if (!given) {
      findings << where + QStringLiteral(": the input could not be given (") + ADriver.ModalBox() + QLatin1Char(')');
      break;
    }
    QString mismatch;
    ADriver.Eventually([&] {
      mismatch = Mismatch(ADriver, model);
      return mismatch.isEmpty();
    });
    SaveShot(QStringLiteral("seed%1-step%2").arg(ASeed).arg(step, 2, 10, QLatin1Char('0')));
    if (!mismatch.isEmpty()) findings << where + QStringLiteral(": ") + mismatch;
  }
  if (!findings.isEmpty()) return findings;
  // The Properties of the highlighted tab name the sheet shown.
  const TStripLook look = LookAtStrip();
  const QString name = model.Sheets.at(model.Active).Name;
  if (!XClickAt(look.Tabs.at(model.Active).center(), 3) || !XClickMenuItem(ADriver, QStringLiteral("Properties")) ||
      !ADriver.WaitForModal(QStringLiteral("Properties"))) {
    return {QStringLiteral("seed %1: the Properties of the highlighted tab did not open").arg(ASeed)};
  }
  if (ADriver.ModalTitle() != QLatin1Char('[') + name + QStringLiteral("] Properties"))
    findings << QStringLiteral("seed %1: the highlighted tab \"%2\" opened \"%3\"").arg(ASeed).arg(name, ADriver.ModalTitle());
  SendX({QStringLiteral("key"), QStringLiteral("Escape")});
  ADriver.WaitForNoModal();
  return findings;
}

// The seeds CI runs: each drags to the left and to the right, to both ends,
// deletes by button and by menu (a middle sheet and the last one, and the sheet
// shown right after a drag), adds, clicks, renames and types.
const std::vector<quint32> kSeeds = {20, 44, 71};

std::vector<quint32> Seeds() {
  const QString given = qEnvironmentVariable("TM_DESKTOP_TAB_SEEDS");
  if (given.isEmpty()) return kSeeds;
  std::vector<quint32> seeds;
  for (const QString& seed : given.split(QLatin1Char(','), Qt::SkipEmptyParts)) seeds.push_back(seed.trimmed().toUInt());
  return seeds;
}

using DesktopSheetTabsJourney = DesktopJourneyTest;

TEST_F(DesktopSheetTabsJourney, GeneratedTabStepsWithRealDragsKeepTheStripOnTheSheetShown) {
  TM_ON_DESKTOP();
  ReturningUser();
  for (const quint32 seed : Seeds()) {
    std::cout << "[ SEED     ] " << seed << "\n" << std::flush;
    // Each seed in a program of its own, from a new workbook.
    Run([seed](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      ASSERT_TRUE(d.WaitUntil([] { return TabsForm() && QApplication::activeWindow() == TabsForm(); }));
      ASSERT_TRUE(d.Eventually([] { return LookAtStrip().IsSettled; }));
      const QStringList findings = RunSeed(d, seed, 18);
      EXPECT_TRUE(findings.isEmpty()) << "seed " << seed << ":\n  " << findings.join("\n  ").toStdString();
    });
    EXPECT_FALSE(ProgramEnded());
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace tmjourney
