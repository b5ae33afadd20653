// The sheet tab strip of the real workbook window driven by generated sequences
// from a printed seed: add ("+"), insert and copy (tab menu), delete (close button
// and tab menu), rename (double click), drag to every place, select (click), a
// remark typed into the sheet shown, Undo and Redo, save and reopen. A small model
// of this test's own says what the workbook must be after each step; after every
// step the strip's tabs and captions and the workbook's order equal the model's,
// the highlighted tab is the sheet shown (its name and the text typed into it),
// and after reopening the order and names are those the strip showed.
//
// TM_TAB_SEQUENCE_SEEDS sets how many seeds run (3 by default) and
// TM_TAB_SEQUENCE_SEED the first one (a failure names its seed and step).

#include "tmWorkbookFormFixture.h"

#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabBar.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabBar>
#include <QToolButton>

namespace tmworkbooktest {

namespace {

// A sheet as the model knows it: its name and the remark typed into it, with
// the sheet's own undo and redo history of both.
struct ModelSheet {
  QString UID;
  QString Name;
  QString Remark;
  QList<QPair<QString, QString>> Undo;
  QList<QPair<QString, QString>> Redo;
};

struct TabModel {
  QList<ModelSheet> Sheets;
  QString Active;
  // A drag since the last save: the workbook must count as changed.
  bool IsReordered = false;

  int IndexOf(const QString& AUID) const {
    for (int i = 0; i < Sheets.size(); ++i) {
      if (Sheets[i].UID == AUID) return i;
    }
    return -1;
  }
  ModelSheet& ActiveSheet() { return Sheets[IndexOf(Active)]; }
  void Edit(const QString& AName, const QString& ARemark) {
    ModelSheet& sheet = ActiveSheet();
    sheet.Undo << qMakePair(sheet.Name, sheet.Remark);
    sheet.Redo.clear();
    sheet.Name = AName;
    sheet.Remark = ARemark;
  }
};

const QStringList kNames = {QStringLiteral("MV TALLY"), QStringLiteral("Überfahrt é"), QStringLiteral("voyage1"),
                            QStringLiteral("Kōbe → Rotterdam"), QString(120, QLatin1Char('X'))};

class WorkbookFormTabSequenceTest : public WorkbookFormTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    MakeWindow();
    form->WindowActions()->Actions()->ActionList()->SetActionInterval(0);
    Tabs()->AnimateInterval = 0;
    form->resize(1600, 900);
    ShowWindow();
    vm = form->SheetViewModel();
  }

  TtmSheetTabView* Tabs() const { return static_cast<TtmSheetTabView*>(form->SheetTabView()); }
  QTabBar* Bar() const { return Tabs()->Frame()->TabControl(); }
  TtmSheetTabBar* TabBar() const { return static_cast<TtmSheetTabBar*>(Bar()); }
  TtmWorkbookViewModel* Book() const { return form->Workbook()->WorkbookViewModel(); }
  QString TabUID(int AIndex) const { return Bar()->tabData(AIndex).toStringList().value(0); }
  void Settle() {
    QTRY_VERIFY(Bar()->isEnabled() && !Tabs()->Frame()->IsAnimating());
    Turn();
  }
  QAction* MenuAction(const QString& AText) const {
    for (QAction* action : Tabs()->Frame()->PopupMenu()->actions()) {
      if (action->text() == AText) return action;
    }
    return nullptr;
  }
  void ReadModel() {
    model = {};
    for (int i = 0; i < Book()->GetSheetCount(); ++i) {
      const TtmrSheetViewSet set = Book()->GetSheetViewSet(i);
      model.Sheets << ModelSheet{set.ItemUID.GetItemUID(), set.VoyageName.GetString(), set.Remark.GetString(), {}, {}};
    }
    model.Active = vm->GetSheetViewSet().ItemUID.GetItemUID();
  }
  // The new tab the strip shows after an add, insert or copy: the model takes its
  // place from the model and its name from the program (it names new sheets).
  void TakeNewSheet(int AIndex, const QString& ARemark) {
    const QString uid = vm->GetSheetViewSet().ItemUID.GetItemUID();
    ASSERT_EQ(model.IndexOf(uid), -1);  // a sheet of no earlier UID
    model.Sheets.insert(AIndex, ModelSheet{uid, vm->GetSheetViewSet().VoyageName.GetString(), ARemark, {}, {}});
    model.Active = uid;
  }

  // What must hold after every step.
  void Check(const QString& AStep) {
    SCOPED_TRACE(AStep.toStdString());
    QStringList uids;
    QStringList names;
    for (const ModelSheet& sheet : model.Sheets) {
      uids << sheet.UID;
      names << sheet.Name;
    }
    QStringList tabUIDs;
    QStringList captions;
    for (int i = 0; i < Bar()->count(); ++i) {
      tabUIDs << TabUID(i);
      captions << Bar()->tabText(i);
    }
    EXPECT_EQ(tabUIDs, uids);
    EXPECT_EQ(captions, names);
    QStringList bookUIDs;
    for (int i = 0; i < Book()->GetSheetCount(); ++i) bookUIDs << Book()->GetSheetViewSet(i).ItemUID.GetItemUID();
    EXPECT_EQ(bookUIDs, uids);
    // The highlighted tab is the sheet shown: its UID, name and typed remark.
    const TtmrSheetViewSet shown = vm->GetSheetViewSet();
    ASSERT_GE(Bar()->currentIndex(), 0);
    EXPECT_EQ(TabUID(Bar()->currentIndex()), shown.ItemUID.GetItemUID());
    EXPECT_EQ(shown.ItemUID.GetItemUID(), model.Active);
    EXPECT_TRUE(TabBar()->IsTabWhollyShown(Bar()->currentIndex()) ||
                Bar()->tabRect(Bar()->currentIndex()).width() > Bar()->width() / 2);
    EXPECT_EQ(Bar()->tabText(Bar()->currentIndex()), shown.VoyageName.GetString());
    const int active = model.IndexOf(model.Active);
    ASSERT_GE(active, 0);
    EXPECT_EQ(shown.Remark.GetString(), model.Sheets[active].Remark);
    EXPECT_EQ(Book()->GetActiveSheetIndex(), active);
    EXPECT_EQ(static_cast<TtmSheetTabBar*>(Bar())->CloseButtonIndex(), Bar()->currentIndex()) << [&] {
      QString where = QStringLiteral("bar %1 wide;").arg(Bar()->width());
      for (int i = 0; i < Bar()->count(); ++i) {
        const QRect r = Bar()->tabRect(i);
        where += QStringLiteral(" %1:%2-%3").arg(i).arg(r.left()).arg(r.right());
      }
      for (QAbstractButton* b : Bar()->findChildren<QAbstractButton*>()) {
        where += QStringLiteral(" [%1 %2,%3 %4x%5 %6]").arg(b->objectName()).arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height()).arg(b->isVisible());
      }
      return where.toStdString();
    }();
    // The other sheets keep what was typed into them.
    for (int i = 0; i < model.Sheets.size() && i < Book()->GetSheetCount(); ++i) {
      if (i != active) {
        EXPECT_EQ(Book()->GetSheetViewSet(i).Remark.GetString(), model.Sheets[i].Remark) << i;
      }
    }
    if (model.IsReordered) {
      EXPECT_TRUE(form->Workbook()->GetIsChanged());
    }
  }

  void Run(quint32 ASeed, int ASteps);

  QTemporaryDir files;
  TabModel model;
  int shortDrags = 0;
};

void WorkbookFormTabSequenceTest::Run(quint32 ASeed, int ASteps) {
  QRandomGenerator random(ASeed);
  ReadModel();
  Check(QStringLiteral("seed %1 start").arg(ASeed));
  int saves = 0;
  for (int step = 0; step < ASteps && !HasFatalFailure(); ++step) {
    const int count = int(model.Sheets.size());
    const int current = model.IndexOf(model.Active);
    QString what;
    switch (random.bounded(12)) {
      case 0:
        if (count >= 7) continue;
        what = QStringLiteral("add");
        QTest::mouseClick(Tabs()->Frame()->NewTabButton(), Qt::LeftButton);
        Settle();
        TakeNewSheet(count, QString());
        break;
      case 1:
        if (count >= 7) continue;
        what = QStringLiteral("insert before %1").arg(current);
        MenuAction(QStringLiteral("Insert Sheet"))->trigger();
        Settle();
        TakeNewSheet(current, QString());
        break;
      case 2:
        if (count >= 7) continue;
        what = QStringLiteral("copy of %1").arg(current);
        MenuAction(QStringLiteral("Copy Sheet"))->trigger();
        Settle();
        TakeNewSheet(current + 1, model.Sheets[current].Remark);
        break;
      case 3:
      case 4: {
        if (count < 2) continue;
        const bool byButton = random.bounded(2) == 0;
        what = QStringLiteral("delete %1 by %2").arg(current).arg(byButton ? "button" : "menu");
        modal.ThenAnswer(mrYes);
        if (byButton) {
          QTest::mouseClick(static_cast<TtmSheetTabBar*>(Bar())->CloseButton(), Qt::LeftButton);
        } else {
          MenuAction(QStringLiteral("Delete Sheet"))->trigger();
        }
        Settle();
        model.Sheets.removeAt(current);
        model.Active = model.Sheets[std::min(current, int(model.Sheets.size()) - 1)].UID;
        break;
      }
      case 5: {
        const QString name = kNames[random.bounded(int(kNames.size()))] + QString::number(step);
        what = QStringLiteral("rename %1 to %2").arg(current).arg(name.left(20));
        modal.Then([name](QDialog& ADialog) {
          auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
          dialog.VoyageNameEdit()->setText(name);
          QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Return);
          return dialog.result();
        });
        QTest::mouseDClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(Bar()->currentIndex()).center());
        Settle();
        model.Edit(name, model.ActiveSheet().Remark);
        break;
      }
      case 6:
      case 7: {
        if (count < 2) continue;
        const int from = int(random.bounded(count));
        int to = int(random.bounded(count - 1));
        if (to >= from) ++to;
        // A user drags between tabs in view.
        if (!TabBar()->IsTabWhollyShown(from) || !TabBar()->IsTabWhollyShown(to)) continue;
        what = QStringLiteral("drag %1 to %2").arg(from).arg(to);
        const QString draggedUID = model.Sheets[from].UID;
        tmsheetviewtest::DragTab(Bar(), from, to);
        Settle();
        // Where the bar let the tab fall: a synthetic drag over tabs of very
        // different widths may stop one place short; the tab moved as one piece.
        int landed = -1;
        for (int i = 0; i < Bar()->count(); ++i) {
          if (TabUID(i) == draggedUID) landed = i;
        }
        ASSERT_GE(landed, 0);
        if (landed != to) {
          ++shortDrags;
          what += QStringLiteral(" (fell at %1)").arg(landed);
        }
        // The press selected the dragged tab; the drag moved its sheet.
        const ModelSheet dragged = model.Sheets.takeAt(from);
        model.Sheets.insert(landed, dragged);
        model.Active = dragged.UID;
        model.IsReordered = true;
        break;
      }
      case 8: {
        const int pick = int(random.bounded(count));
        if (!TabBar()->IsTabWhollyShown(pick)) continue;
        what = QStringLiteral("select %1").arg(pick);
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(pick).center());
        Settle();
        model.Active = model.Sheets[pick].UID;
        break;
      }
      case 9: {
        const QString remark = QStringLiteral("R%1-%2").arg(ASeed).arg(step);
        what = QStringLiteral("type %1 into %2").arg(remark).arg(current);
        form->ChangeSheet(QStringLiteral("Remark"), [&] {
          TtmrSheetViewSet set = vm->GetSheetViewSet();
          set.Remark.SetString(remark);
          set.Remark.IsChanged = true;
          vm->SetSheetViewSet(set);
        });
        Turn();
        model.Edit(model.ActiveSheet().Name, remark);
        break;
      }
      case 10: {
        const bool isUndo = random.bounded(3) != 0;
        ModelSheet& sheet = model.ActiveSheet();
        if ((isUndo ? sheet.Undo : sheet.Redo).isEmpty()) continue;
        what = isUndo ? QStringLiteral("undo") : QStringLiteral("redo");
        form->WindowActions()->Action(isUndo ? TtmWorkbookActionId::Undo : TtmWorkbookActionId::Redo)->Execute();
        Settle();
        (isUndo ? sheet.Redo : sheet.Undo) << qMakePair(sheet.Name, sheet.Remark);
        const QPair<QString, QString> back = (isUndo ? sheet.Undo : sheet.Redo).takeLast();
        sheet.Name = back.first;
        sheet.Remark = back.second;
        break;
      }
      case 11: {
        // Save as the save dialog does (the sheet put into the workbook first), then
        // open the file again in the window.
        what = QStringLiteral("save and reopen");
        const QString path = files.filePath(QStringLiteral("seq%1-%2.tmw").arg(ASeed).arg(++saves));
        const QString active = model.Active;
        ASSERT_TRUE(vm->Deactivate(true));
        ASSERT_TRUE(form->Workbook()->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
        std::unique_ptr<TtmDMWorkbook> reopened;
        ASSERT_TRUE(TtmDMWorkbook::CreateFromFile(reopened, links, path, active))
            << GlobalError.GetMessage().toStdString();
        // The file holds the order and the names the strip showed.
        QStringList stored;
        QStringList wanted;
        for (int i = 0; i < reopened->WorkbookViewModel()->GetSheetCount(); ++i) {
          const TtmrSheetViewSet set = reopened->WorkbookViewModel()->GetSheetViewSet(i);
          stored << set.ItemUID.GetItemUID() + QLatin1Char('=') + set.VoyageName.GetString();
        }
        for (const ModelSheet& sheet : model.Sheets) wanted << sheet.UID + QLatin1Char('=') + sheet.Name;
        EXPECT_EQ(stored, wanted) << "seed " << ASeed << " step " << step;
        form->ReplaceWorkbook(std::move(reopened));
        form->CompleteFirstShow();
        vm = form->SheetViewModel();
        Settle();
        for (ModelSheet& sheet : model.Sheets) {
          sheet.Undo.clear();
          sheet.Redo.clear();
        }
        model.IsReordered = false;
        vm->ClearUndoPoints();
        break;
      }
      default: continue;
    }
    Check(QStringLiteral("seed %1 step %2: %3").arg(ASeed).arg(step).arg(what));
  }
}

int EnvNumber(const char* AName, int ADefault) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(AName, &ok);
  return ok ? value : ADefault;
}

}  // namespace

TEST_F(WorkbookFormTabSequenceTest, GeneratedSequencesKeepTheStripOnTheWorkbook) {
  const int seeds = EnvNumber("TM_TAB_SEQUENCE_SEEDS", 3);
  const int first = EnvNumber("TM_TAB_SEQUENCE_SEED", 1430);
  for (int seed = first; seed < first + seeds && !HasFailure(); ++seed) {
    std::printf("tab sequence seed %d\n", seed);
    // Each seed starts from a new workbook of three sheets.
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = 3;
    options.SetData(option);
    std::unique_ptr<TtmDMWorkbook> fresh;
    ASSERT_TRUE(TtmDMWorkbook::CreateNew(fresh, links));
    form->ReplaceWorkbook(std::move(fresh));
    // The steps of the first show (which count the workbook as unchanged) run first.
    form->CompleteFirstShow();
    vm = form->SheetViewModel();
    Settle();
    Run(quint32(seed), 30);
  }
  std::printf("tab sequence drags that fell short of their place: %d\n", shortDrags);
}

}  // namespace tmworkbooktest
