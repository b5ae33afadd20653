// The vessel section views offscreen over a real sheet, wired as the workbook
// window wires them (events to the presenter, the presenter refreshed after each
// notification): the speed cap, the negative-value guard, Delete, the key walk
// through the four grids, locking, the bottom labels, the LS boxers, the render.

#include "tmVesselSectionFixture.h"

#include "sheetview/tmSectionGrid.h"
#include "sheetview/vessel/tmVesselParticularPresenter.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "ui/controls/mvcxControls.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/panels/tmPanels.h"

#include "../tmSheetViewTestSupport.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace tmsheetviewtest {

// Closes the loop between view and sheet. A cell edit raises a set, the callback records it and
// passes it to the presenter, the model changes, and the view model's notification brings Observe
// back to refresh the view. The lists therefore hold what the view raised, while the model shows
// what became of it.
class VesselViewTest : public VesselSectionTest {
 protected:
  void SetUp() override {
    VesselSectionTest::SetUp();
    window = std::make_unique<QWidget>();
    // A child of window, which deletes it; the raw pointer is valid only until window is reset.
    view = new TtmVesselParticularView(window.get());
    window->resize(view->size());
    presenter = std::make_unique<TtmVesselParticularPresenter>(view, module.get());
    view->SetOnChangeInfoViewSet([this](TtmrVesselInfoViewSet ASet) {
      // Recorded before the presenter sees it, so a check on the list is a check on the view
      // alone.
      infoChanges << ASet;
      presenter->ChangeInfoViewSet(ASet);
    });
    view->SetOnChangeSpeedViewSet([this](TtmrVesselSpeedViewSet ASet) {
      speedChanges << ASet;
      presenter->ChangeSpeedViewSet(ASet);
    });
    view->SetOnChangeFoViewSet([this](TtmrVesselFoConsViewSet ASet) {
      foChanges << ASet;
      presenter->ChangeFoViewSet(ASet);
    });
    view->SetOnChangeDoViewSet([this](TtmrVesselDoConsViewSet ASet) {
      doChanges << ASet;
      presenter->ChangeDoViewSet(ASet);
    });
    view->SetOnChangeSpeedMode([this](TtmViewData AMode) { presenter->ChangeSpeedMode(AMode); });
    // Called when a key would leave the section. The counter records the exit, and setting Key to
    // 0 marks the key as used up.
    view->SetOnBoundKey([this](int& Key, Qt::KeyboardModifiers, int, int) {
      ++leftSection;
      Key = 0;
    });
    vm->AttachObserver(this, &VesselViewTest::Observe);
    // Called once by hand because no notification has come yet; it gives the view its first
    // contents.
    Observe();
    window->show();
    window->activateWindow();
    // The tests send key strokes and check hasFocus, and both depend on an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    // Detached first, so that the messages processed next cannot call Observe during teardown. The
    // window goes before the base class destroys the module.
    vm->DetachObserver(this, &VesselViewTest::Observe);
    TtmViewMessage::Process(true);
    window.reset();
    VesselSectionTest::TearDown();
  }
  // Runs on each notification of the view model. The refresh is bracketed by BeginUpdate and
  // EndUpdate on that same view model, and the two calls must stay paired.
  void Observe() {
    vm->BeginUpdate();
    presenter->Refresh();
    vm->EndUpdate(false);
  }
  // Delivers the queued view messages first, then the Qt events, including those the messages
  // caused. Call it after each input, before reading the grid or the model.
  void Settle() {
    TtmViewMessage::Process(true);
    QCoreApplication::processEvents();
  }

  static TtmSectionGrid* GridOf(TtmVesselGridView* AView) { return AView->Grid(); }
  // Reads the display text and not the stored value, so 99 comes back as "99.00" in a speed cell.
  static QString Shown(TtmVesselGridView* AView, int r, int i) {
    return AView->Grid()->Model()->index(r, i).data().toString();
  }
  // The point is a pair of indexes and no position on screen: x is the record, y the item.
  // QPoint(0, 4) is the fifth cell of the first row.
  static QPoint FocusOf(TtmVesselGridView* AView) {
    return {AView->GetFocusedRecordIndex(), AView->GetFocusedItemIndex()};
  }
  // The widget needs the keyboard focus as well as the controller's cell focus, because the key
  // strokes that follow are sent to the grid widget.
  void FocusAt(TtmVesselGridView* AView, int r, int i) {
    AView->Grid()->Grid()->setFocus();
    ASSERT_TRUE(AView->Grid()->Controller.TryFocus(r, i));
  }
  // Types a text into the focused cell and commits it with Enter.
  void TypeInto(TtmVesselGridView* AView, const QString& AText, bool AEnter = true) {
    // The first character goes to the grid, which opens the editor with it; the rest goes to that
    // editor. For "150" the grid gets "1" and the editor "50".
    QTest::keyClick(AView->Grid()->Grid(), AText.at(0).toLatin1());
    QWidget* editor = AView->Grid()->Grid()->Delegate()->CurrentEditor();
    ASSERT_NE(editor, nullptr);
    if (AText.size() > 1) QTest::keyClicks(editor, AText.mid(1));
    Settle();
    // With AEnter false the editor is left open on the typed text.
    if (AEnter) QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }

  std::unique_ptr<QWidget> window;
  TtmVesselParticularView* view = nullptr;
  std::unique_ptr<TtmVesselParticularPresenter> presenter;
  QList<TtmrVesselInfoViewSet> infoChanges;
  QList<TtmrVesselSpeedViewSet> speedChanges;
  QList<TtmrVesselFoConsViewSet> foChanges;
  QList<TtmrVesselDoConsViewSet> doChanges;
  int leftSection = 0;
};

TEST_F(VesselViewTest, ASpeedAboveNinetyNineIsCappedBeforeItIsRaised) {
  TtmVesselSpeedView* speed = view->VesselSpeedView();
  FocusAt(speed, 0, 0);
  TypeInto(speed, "150");
  // One set for the whole entry, not one for each key stroke.
  ASSERT_EQ(speedChanges.size(), 1);
  EXPECT_TRUE(speedChanges[0].Ballast.IsChanged);
  EXPECT_EQ(speedChanges[0].Ballast.GetFloat(), 99.0);
  EXPECT_FALSE(speedChanges[0].Laden.IsChanged);
  // The callback already received 99, so the model never gets the 150; the text below comes back
  // from the sheet through the refresh.
  EXPECT_EQ(module->tmSheetModel()->VesselSectionData().Speed.Full.Ballast, 99.0);
  EXPECT_EQ(Shown(speed, 0, 0), "99.00");
}

TEST_F(VesselViewTest, AMinusRestoresThePreviousValueAndRaisesNothingNegative) {
  // Names a cell by view, record and item. The cases are DWT and draft in the info grid, the laden
  // speed, the idle cell of the LSFO row, and the sea cell of the DO row.
  struct Case {
    TtmVesselGridView* View;
    int Record, Item;
  };
  for (const Case& c : {Case{view->VesselInfoView(), 0, 2}, Case{view->VesselInfoView(), 0, 3},
                        Case{view->VesselSpeedView(), 0, 1}, Case{view->VesselFoConsView(), 1, 4},
                        Case{view->VesselDoConsView(), 0, 2}}) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.Record).arg(c.Item).toStdString());
    FocusAt(c.View, c.Record, c.Item);
    TypeInto(c.View, "7");  // a first value: 7
    ASSERT_EQ(Shown(c.View, c.Record, c.Item).toDouble(), 7.0);
    // Enter can move the focus on to another cell, so the cell is focused again before the second
    // entry.
    FocusAt(c.View, c.Record, c.Item);
    // The minus sign itself opens the editor, which makes this the path where a negative entry
    // starts from the grid and not inside an open editor.
    TypeInto(c.View, "-3");
    EXPECT_EQ(Shown(c.View, c.Record, c.Item).toDouble(), 7.0);
  }
  // These loops look at every set raised on the way, so a negative value that was sent out and
  // corrected afterwards would fail here even though the cell shows 7 again.
  for (const auto& s : infoChanges) EXPECT_GE(s.VesselDWT.GetFloat(), 0) << s.ToString().toStdString();
  for (const auto& s : infoChanges) EXPECT_GE(s.VesselDraft.GetFloat(), 0);
  for (const auto& s : speedChanges) EXPECT_GE(s.Laden.GetFloat(), 0);
  for (const auto& s : foChanges) EXPECT_GE(s.LsfoIdle.GetFloat(), 0);
  for (const auto& s : doChanges) EXPECT_GE(s.DoSea.GetFloat(), 0);
}

TEST_F(VesselViewTest, DeleteOnLsfoIdleRaisesTheSetWithOnlyThatCellEmptied) {
  TtmVesselFoConsView* fo = view->VesselFoConsView();
  FocusAt(fo, 0, 4);
  TypeInto(fo, "3.5");
  FocusAt(fo, 1, 4);
  TypeInto(fo, "2");
  // Drops the sets raised by the two typed entries, leaving the list to the Delete key alone.
  foChanges.clear();
  // A copy of the grid's contents before the deletion, against which the other nine cells are
  // compared.
  const TtmrVesselFoConsViewSet shown = fo->DataSet;
  FocusAt(fo, 1, 4);
  QTest::keyClick(fo->Grid()->Grid(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(foChanges.size(), 1);
  const TtmrVesselFoConsViewSet& set = foChanges[0];
  // Empty is a state of its own, distinct from a typed 0, and the changed mark has to be set with
  // it for the cell to count as edited.
  EXPECT_TRUE(set.LsfoIdle.IsEmpty());
  EXPECT_TRUE(set.LsfoIdle.IsChanged);
  EXPECT_EQ(set.FoIdle.GetFloat(), 3.5);
  // Pointers to members let one loop check each remaining cell, labels of the type column
  // included. A new cell in the set must be added here by hand.
  for (auto cell : {&TtmrVesselFoConsViewSet::FoType, &TtmrVesselFoConsViewSet::FoBallast,
                    &TtmrVesselFoConsViewSet::FoLaden, &TtmrVesselFoConsViewSet::FoIdle,
                    &TtmrVesselFoConsViewSet::FoWork, &TtmrVesselFoConsViewSet::LsfoType,
                    &TtmrVesselFoConsViewSet::LsfoBallast, &TtmrVesselFoConsViewSet::LsfoLaden,
                    &TtmrVesselFoConsViewSet::LsfoWork}) {
    EXPECT_FALSE((set.*cell).IsChanged);
    EXPECT_EQ((set.*cell).GetString(), (shown.*cell).GetString());
  }
}

TEST_F(VesselViewTest, TabWalksTheReadingOrderAndLeavesFromTheLastLsdoCell) {
  TtmVesselGridView* info = view->VesselInfoView();
  TtmVesselGridView* speed = view->VesselSpeedView();
  TtmVesselGridView* fo = view->VesselFoConsView();
  TtmVesselGridView* d = view->VesselDoConsView();
  // Together the steps give the whole path: info, speed, the FO row, the DO row, the LSFO row, the
  // LSDO row. The two oil grids are thus crossed row by row, not one after the other. Their first
  // editable cell is item 1, since item 0 is the row label.
  struct Step {
    TtmVesselGridView* From;
    QPoint FromCell;  // (record, item)
    TtmVesselGridView* To;
    QPoint ToCell;
  };
  // Tab from the last cell of each stop; the first editable cell of the next.
  for (const Step& s : {Step{info, {0, 3}, speed, {0, 0}}, Step{speed, {0, 1}, fo, {0, 1}},
                        Step{fo, {0, 5}, d, {0, 1}}, Step{d, {0, 4}, fo, {1, 1}},
                        Step{fo, {1, 5}, d, {1, 1}}}) {
    FocusAt(s.From, s.FromCell.x(), s.FromCell.y());
    QTest::keyClick(s.From->Grid()->Grid(), Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(s.To->Grid()->Grid()->hasFocus());
    EXPECT_EQ(FocusOf(s.To), s.ToCell);
  }
  // The end of the path: with no grid left, Tab goes to the bound-key callback. A count of exactly
  // 1 also shows that none of the five earlier steps left the section.
  FocusAt(d, 1, 4);
  QTest::keyClick(d->Grid()->Grid(), Qt::Key_Tab);
  EXPECT_EQ(leftSection, 1);
  // Shift+Tab from the first editable LSFO cell: the last DO cell.
  FocusAt(fo, 1, 1);
  // Qt reports Shift+Tab as its own key, Key_Backtab, so sending Key_Tab with the modifier would
  // not be the same input.
  QTest::keyClick(fo->Grid()->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(FocusOf(d), QPoint(0, 4));
  EXPECT_TRUE(d->Grid()->Grid()->hasFocus());
}

TEST_F(VesselViewTest, LockedInfoAndTheBottomLabelsByVesselState) {
  TtmVesselInfoView* info = view->VesselInfoView();
  view->SetIsLockingVesselInfo(true);
  for (QWidget* label : {static_cast<QWidget*>(info->LeftLabel()), static_cast<QWidget*>(info->ReadOnlyLabel()),
                         static_cast<QWidget*>(info->ListLabel()), static_cast<QWidget*>(info->ClearLabel()),
                         static_cast<QWidget*>(info->HistoryLabel())}) {
    EXPECT_FALSE(label->isVisible());
  }
  // All four cells of the info record refuse the focus, which is why the two ways into the section
  // tested below land on the speed grid.
  for (int item = 0; item < 4; ++item) EXPECT_FALSE(info->Grid()->Controller.IsFocusable(0, item));
  view->InitFocus();
  Settle();
  EXPECT_EQ(FocusOf(view->VesselSpeedView()), QPoint(0, 0));
  EXPECT_TRUE(view->VesselSpeedView()->Grid()->Grid()->hasFocus());
  // Enters the section as a neighbour would, with Tab and no particular cell (-1, -1).
  int key = tmGridKey::Tab;
  // The focus is moved away from the speed grid first; otherwise the check after FocusCell would
  // pass without any move.
  view->VesselFoConsView()->Grid()->Grid()->setFocus();
  view->FocusCell(key, {}, -1, -1);
  Settle();
  EXPECT_TRUE(view->VesselSpeedView()->Grid()->Grid()->hasFocus());
  EXPECT_EQ(view->LastFocusedView(), view->VesselSpeedView());

  view->SetIsLockingVesselInfo(false);
  int saves = 0;
  int edits = 0;
  info->OnSaveVessel = [&](QObject*) { ++saves; };
  info->OnEditVessel = [&](QObject*) { ++edits; };
  // Saves and Edits are running totals over the loop, not counts per case. The click on "Save"
  // brings saves to 1, and it is still 1 in the last case, where "Edit" raises edits to 1. The
  // order of the cases therefore matters.
  struct Case {
    TtmeVesselViewState State;
    const char* Left;  // nullptr: "Read Only" instead
    int Saves, Edits;
  };
  for (const Case& c : {Case{TtmeVesselViewState::tmeVvsReadOnly, nullptr, 0, 0},
                        Case{TtmeVesselViewState::tmeVvsChanged, "Save", 1, 0},
                        Case{TtmeVesselViewState::tmeVvsLoaded, "Edit", 1, 1}}) {
    // The state is put straight into the view's own data and drawn by the view's Refresh, without
    // passing through the presenter or the sheet.
    info->DataSet.VesselState = c.State;
    info->Refresh();
    EXPECT_EQ(info->ReadOnlyLabel()->isVisible(), c.Left == nullptr);
    EXPECT_EQ(info->LeftLabel()->isVisible(), c.Left != nullptr);
    QWidget* shown = c.Left ? static_cast<QWidget*>(info->LeftLabel()) : info->ReadOnlyLabel();
    if (c.Left) {
      EXPECT_EQ(info->LeftLabel()->text(), c.Left);
    }
    // In the read-only case the click lands on the "Read Only" label and must raise neither event.
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_EQ(saves, c.Saves);
    EXPECT_EQ(edits, c.Edits);
  }
}

TEST_F(VesselViewTest, OnlyInvalidLowSulphurCellsAreBoxed) {
  TtmVesselDoConsView* d = view->VesselDoConsView();
  // Marks one cell in each row: the sea cell of LSDO (record 1) and the idle cell of DO (record
  // 0).
  d->DataSet.LsdoSea.Effects.Include(TtmeViewEffect::tmeVeInvalid);
  d->DataSet.DoIdle.Effects.Include(TtmeViewEffect::tmeVeInvalid);
  d->Refresh();
  // Boxers are addressed by item index: 2 is sea, 3 idle and 4 work. So 2 shows for LSDO, 3 stays
  // hidden although the DO idle cell is invalid, and 4 has nothing marked.
  EXPECT_TRUE(d->Boxer(2)->Visible());
  EXPECT_EQ(d->Boxer(2)->RecordIndex(), 1);
  EXPECT_FALSE(d->Boxer(3)->Visible());  // the DO row is never boxed
  EXPECT_FALSE(d->Boxer(4)->Visible());
  TtmVesselFoConsView* fo = view->VesselFoConsView();
  fo->DataSet.LsfoWork.Effects.Include(TtmeViewEffect::tmeVeInvalid);
  fo->Refresh();
  // The fuel oil grid has one more consumption column, ballast and laden being separate, so its
  // work cell is item 5.
  EXPECT_TRUE(fo->Boxer(5)->Visible());
  EXPECT_FALSE(fo->Boxer(2)->Visible());
}

TEST_F(VesselViewTest, SpeedModeClickWritesTheModeAndTheRefreshSetsTheButtons) {
  TtmVesselSpeedView* speed = view->VesselSpeedView();
  ASSERT_TRUE(speed->FullButton()->isChecked());
  // Clicks near the left edge, where the radio button's indicator sits. The middle of a wide
  // button may lie beyond the part that reacts to a click.
  QTest::mouseClick(speed->EcoButton(), Qt::LeftButton, {}, QPoint(5, speed->EcoButton()->height() / 2));
  Settle();
  EXPECT_EQ(module->tmSheetModel()->VesselSectionData().SpeedType, TtmeSpeedType::tmeStEconomic);
  // The click itself may have checked the button; together with the model check above this shows
  // that the refresh did not turn it back.
  EXPECT_TRUE(speed->EcoButton()->isChecked());
  // A default speed type leaves the buttons as they are.
  speed->SpeedMode.SetSpeedType(TtmeSpeedType::tmeStDefaultSpeed);
  speed->Refresh();
  EXPECT_TRUE(speed->EcoButton()->isChecked());
}

TEST_F(VesselViewTest, TheSectionRendersCleanlyAtItsDefaultSize) {
  presenter->Refresh();
  // Read from the view model and sent directly to the presenter, so the vessel is chosen without
  // going through an editor.
  TtmrVesselInfoViewSet info = vm->GetVesselInfoSet();
  info.VesselID.SetInteger(10);
  info.VesselID.IsChanged = true;
  presenter->ChangeInfoViewSet(info);
  Settle();
  // Fixed first because the picture is taken at this width.
  ASSERT_EQ(view->width(), TtmVesselParticularView::kMinimumWidth);
  EXPECT_EQ(Shown(view->VesselInfoView(), 0, 0), "SEA BREEZE");
  EXPECT_EQ(Shown(view->VesselInfoView(), 0, 2), "58,000");
  EXPECT_EQ(Shown(view->VesselFoConsView(), 1, 0), "LSFO");
  ExpectCleanRender(*view, QStringLiteral("vessel-particular"));
}

// F2 opens an editor on the stored value, written with the column's edit
// format; leaving it unchanged with Enter raises nothing.
TEST_F(VesselViewTest, EditorsOpenWithTheColumnsEditFormats) {
  TtmrVesselInfoViewSet info = vm->GetVesselInfoSet();
  info.VesselID.SetInteger(10);  // SEA BREEZE, 58,000 DWT
  info.VesselID.IsChanged = true;
  presenter->ChangeInfoViewSet(info);
  Settle();
  FocusAt(view->VesselInfoView(), 0, 3);
  TypeInto(view->VesselInfoView(), "12.5");
  FocusAt(view->VesselSpeedView(), 0, 0);
  TypeInto(view->VesselSpeedView(), "14");
  FocusAt(view->VesselFoConsView(), 0, 4);
  TypeInto(view->VesselFoConsView(), "3.5");
  // The lists are filled only by the view's callbacks, so the vessel chosen directly through the
  // presenter is not in this total. Taken after the typed entries, it must stay the same through
  // all the F2 cases.
  const int raised = infoChanges.size() + speedChanges.size() + foChanges.size();
  struct Case {
    TtmVesselGridView* View;
    int Record, Item;
    const char* Text;
  };
  const Case cases[] = {
      {view->VesselInfoView(), 0, 2, "58000"},      // DWT, edit "0"
      {view->VesselInfoView(), 0, 3, "12.50"},      // Draft, edit "0.00"
      {view->VesselSpeedView(), 0, 0, "14.0000"},   // Ballast, edit ",0.0000"
      {view->VesselFoConsView(), 0, 4, "3.5000"},   // FO Idle, edit "0.0000"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    FocusAt(c.View, c.Record, c.Item);
    QTest::keyClick(c.View->Grid()->Grid(), Qt::Key_F2);
    // The cast doubles as a check: it gives null both when no editor opened and when the editor is
    // no plain line edit.
    auto* editor = qobject_cast<QLineEdit*>(c.View->Grid()->Grid()->Delegate()->CurrentEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.Text));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
  EXPECT_EQ(infoChanges.size() + speedChanges.size() + foChanges.size(), raised);

  // A draft of more places than the edit format shows opens rounded ("12.35"); Enter
  // keeps the stored 12.345 rather than writing the rounded figure back.
  info = vm->GetVesselInfoSet();
  info.VesselDraft.SetFloat(12.345);
  info.VesselDraft.IsChanged = true;
  presenter->ChangeInfoViewSet(info);
  Settle();
  // Makes sure the third decimal got into the sheet; if it were already lost here, the last
  // comparison would prove nothing.
  ASSERT_DOUBLE_EQ(vm->GetVesselInfoSet().VesselDraft.GetFloat(), 12.345);
  const int typed = infoChanges.size();
  FocusAt(view->VesselInfoView(), 0, 3);
  QTest::keyClick(view->VesselInfoView()->Grid()->Grid(), Qt::Key_F2);
  auto* draft = qobject_cast<QLineEdit*>(view->VesselInfoView()->Grid()->Grid()->Delegate()->CurrentEditor());
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(draft->text(), "12.35");
  QTest::keyClick(draft, Qt::Key_Return);
  Settle();
  EXPECT_EQ(infoChanges.size(), typed);
  EXPECT_DOUBLE_EQ(vm->GetVesselInfoSet().VesselDraft.GetFloat(), 12.345);
}

TEST_F(VesselViewTest, TheInfoTypeListOpensWithItsEditor) {
  TtmVesselInfoView* info = view->VesselInfoView();
  FocusAt(info, 0, 1);
  QTest::keyClick(info->Grid()->Grid(), Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(info->Grid()->Grid()->Delegate()->CurrentEditor());
  ASSERT_NE(combo, nullptr);
  // The list opens only after pending events have run, so this must come before the visibility
  // check.
  Settle();
  ASSERT_TRUE(combo->view()->isVisible());
  // "Owned" is first; Down and Enter in the list pick "TCT" and move on to DWT.
  combo->view()->setCurrentIndex(combo->model()->index(0, 0));
  // While the list is open it takes the keys, so they are sent to the combo's view and not to the
  // combo.
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  Settle();
  ASSERT_FALSE(infoChanges.isEmpty());
  EXPECT_TRUE(infoChanges.last().VesselType.IsChanged);
  EXPECT_EQ(infoChanges.last().VesselType.GetString(), "TCT");
  // From the type cell at item 1 the focus has gone on to item 2.
  EXPECT_EQ(FocusOf(info), QPoint(0, 2));
}

TEST_F(VesselViewTest, RowLabelsOnGreyAndTheLeftLineBesideTheRows) {
  const QColor grey(242, 242, 242);
  // The casts give both elements of the braced list the same pointer type, without which the loop
  // would not compile.
  for (TtmVesselGridView* grid : {static_cast<TtmVesselGridView*>(view->VesselFoConsView()),
                                  static_cast<TtmVesselGridView*>(view->VesselDoConsView())}) {
    const QAbstractItemModel* model = grid->Grid()->Model();
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(model->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color(), grey) << r;
    }
    // The type cell beside it is no label: not grey.
    EXPECT_NE(model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), grey);
    // The line: one pixel at the grid's left, under the 19-pixel header, over
    // the two 18-pixel rows (36 high).
    const QRect line = grid->LeftLine()->geometry();
    EXPECT_EQ(line, QRect(grid->Grid()->Grid()->x(), grid->Grid()->Grid()->y() + 19, 1, 36));
  }
}

}  // namespace tmsheetviewtest
