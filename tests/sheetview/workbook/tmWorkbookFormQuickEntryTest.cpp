// A quick typist ahead of a busy window: each entry's keys come before the
// window has run what the commit of the entry before posted (the port
// rotation's own refresh, which brings the focus reserved on the next port
// line, and the sheet's refresh). Every key must reach the cell it was typed
// into, and Get Distance then runs on the ports typed.

#include "tmWorkbookFormKeysFixture.h"

#include "common/types/tmUserMessage.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

namespace tmworkbooktest {
namespace {

constexpr char kPorts[] = "PortRotationView";

// The question as a box shows it (its lines broken as the box breaks them).
QString Shown(const QString& AMessage) { return QString(AMessage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
constexpr char kVessel[] = "VesselParticularView";

using WorkbookFormQuickEntryTest = WorkbookFormKeysTest;

TEST_F(WorkbookFormQuickEntryTest, APortAndAFigureTypedBeforeTheEntryBeforeIsShownKeepTheirCells) {
  UseDistanceService();
  const QString ports = QString::fromLatin1(kPorts);
  const QString vessel = QString::fromLatin1(kVessel);
  ClickCell(ports, QStringLiteral("PortName"), 1);
  Type("ROTTERDAM");
  Key(Qt::Key_Return);
  // The next line is clicked and its first letter typed before the window ran
  // anything the first port's commit posted; that runs while the letter stands
  // in the editor.
  ClickCellNow(ports, QStringLiteral("PortName"), 2);
  Type("S");
  Turn();
  Type("INGAPORE");
  Key(Qt::Key_Return);
  // The fuel-oil ballast consumption, begun before the second port's refreshes
  // ran (the port rotation reserved its next line meanwhile).
  ClickCellNow(vessel, QStringLiteral("Ballast"), 0, 1);
  Type("2");
  Turn();
  Type("5.5");
  Key(Qt::Key_Return);
  Settle();

  EXPECT_TRUE(CellText(ports, QStringLiteral("PortName"), 1).startsWith(QLatin1String("ROTTERDAM")))
      << CellText(ports, QStringLiteral("PortName"), 1).toStdString();
  EXPECT_TRUE(CellText(ports, QStringLiteral("PortName"), 2).startsWith(QLatin1String("SINGAPORE")))
      << CellText(ports, QStringLiteral("PortName"), 2).toStdString();
  EXPECT_EQ(CellText(ports, QStringLiteral("PortName"), 3), "");
  EXPECT_EQ(CellText(vessel, QStringLiteral("Ballast"), 0, 1), "25.50");
  EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();

  // F9: the distance of both ports is asked for, no box says a port is missing.
  Key(Qt::Key_F9);
  Settle();
  EXPECT_FALSE(loop.Shown.contains(TtmUserMessage::MsgRequiredTwoMorePortForGetDistance()))
      << loop.Shown.join('|').toStdString();
  EXPECT_EQ(communication.Requested, (QStringList{"ROTTERDAM", "SINGAPORE"}));
}

// A new vessel's name and Enter, and at once (queued behind that Enter, as the
// window system queues a quick typist's keys) the rest of the entry: Enter on
// the Type list that opens, the DWT, Tab, the draft, Tab. No question comes
// while the user types: Owned, 74,000 and 13.00 land in their cells, the
// keyboard in the ballast speed that Tab from the draft leads to. The question
// whether to save the vessel comes when the workbook is saved, naming the
// sheet and the vessel; Yes opens the vessel form over the sheet (new, the
// name fixed) before the save, and the next save asks nothing.
TEST_F(WorkbookFormQuickEntryTest, ANewVesselIsOfferedForSavingWhenTheWorkbookIsSavedNotWhileTyping) {
  const QString vessel = QString::fromLatin1(kVessel);
  loop.Answer = QStringLiteral("Yes");
  opener.Results[TtmeWorkbookTool::VesselDetail] = mrOk;
  ClickCell(vessel, QStringLiteral("MV"), 0);
  Type("NEWSHIP");
  QWindow* handle = form->windowHandle();
  const auto postKey = [handle](Qt::Key AKey, const QString& AText) {
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, AKey, Qt::NoModifier, AText));
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, AKey, Qt::NoModifier, AText));
  };
  const auto postText = [&postKey](const char* AText) {
    for (const char* c = AText; *c; ++c) postKey(Qt::Key(*c), QString(QChar::fromLatin1(*c)));
  };
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  postKey(Qt::Key_Return, QStringLiteral("\r"));
  postText("74000");
  postKey(Qt::Key_Tab, QStringLiteral("\t"));
  postText("13");
  postKey(Qt::Key_Tab, QStringLiteral("\t"));
  Settle();
  EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();
  EXPECT_EQ(CellText(vessel, QStringLiteral("MV"), 0), "NEWSHIP");
  EXPECT_EQ(CellText(vessel, QStringLiteral("Type"), 0), "Owned");
  EXPECT_EQ(CellText(vessel, QStringLiteral("DWT"), 0), "74,000");
  EXPECT_EQ(CellText(vessel, QStringLiteral("Draft"), 0), "13.00");
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("Ballast")), QPoint(0, 0));

  const QString sheet = vm->GetSheetViewSet().VoyageName.GetString();
  ASSERT_FALSE(sheet.isEmpty());
  saveDialog.Answers = std::deque<int>{mrOk, mrOk};
  EXPECT_EQ(form->SaveBySystem(), mrOk);
  EXPECT_EQ(loop.Shown, QStringList{Shown(TtmUserMessage::AskSaveVessel(sheet, QStringLiteral("NEWSHIP")))});
  ASSERT_EQ(opener.Log.Created, QStringList{QString::number(int(TtmeWorkbookTool::VesselDetail))});
  EXPECT_EQ(opener.Log.LastArgs.Mode, 0);
  EXPECT_TRUE(opener.Log.LastArgs.IsFixedName);
  EXPECT_EQ(saveDialog.Calls.size(), 1);
  // Saved into the list: the next save asks nothing.
  loop.Shown.clear();
  EXPECT_EQ(form->SaveBySystem(), mrOk);
  EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();
}

// What the user does with the sheet's vessel after naming it anew decides the
// question when the window closes: asked for the name the sheet holds then,
// not asked once the name is cleared; No takes the mark away, so that the
// save that follows asks nothing more.
TEST_F(WorkbookFormQuickEntryTest, TheNewVesselQuestionFollowsTheSheetsVesselUntilItIsAnswered) {
  const QString vessel = QString::fromLatin1(kVessel);
  struct TCase {
    const char* Name;
    std::function<void()> Then;
    QString AskedFor;  // empty: not asked
  };
  const std::vector<TCase> cases = {
      {"nothing more", [] {}, QStringLiteral("NEWSHIP")},
      {"another name typed and left with Tab",
       [&] {
         ClickCell(vessel, QStringLiteral("MV"), 0);
         Type("OTHERSHIP");
         Key(Qt::Key_Tab);
       },
       QStringLiteral("OTHERSHIP")},
      {"the name deleted",
       [&] {
         ClickCell(vessel, QStringLiteral("MV"), 0);
         Key(Qt::Key_Delete);
       },
       QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    loop.Shown.clear();
    loop.Answer = QStringLiteral("No");
    ClickCell(vessel, QStringLiteral("MV"), 0);
    Type("NEWSHIP");
    Key(Qt::Key_Return);
    Settle();
    c.Then();
    Settle();
    EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();
    const QString sheet = vm->GetSheetViewSet().VoyageName.GetString();
    // The question at closing (Cancel on the save question keeps the window).
    loop.Answer = QStringLiteral("No");
    form->AskNewVessels();
    const QStringList expected =
        c.AskedFor.isEmpty() ? QStringList{} : QStringList{Shown(TtmUserMessage::AskSaveVessel(sheet, c.AskedFor))};
    EXPECT_EQ(loop.Shown, expected);
    // Answered No (or never marked): asked no more.
    loop.Shown.clear();
    form->AskNewVessels();
    EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();
  }
  EXPECT_TRUE(opener.Log.Created.isEmpty());
}

}  // namespace
}  // namespace tmworkbooktest

namespace tmworkbooktest {
namespace {

// H/Add Comm. is the sheet's last figure: Tab leads nowhere from it. The
// figure typed before Tab is committed and the next one replaces it instead
// of being joined to it; a window deleted with an editor still open (not
// closed first) drops its text instead of committing into the sheet it is
// taking down (the fixture deletes the window with "7" in the editor).
TEST_F(WorkbookFormQuickEntryTest, TabFromTheLastFigureEndsItsEditAndADeletedWindowDropsAnOpenOne) {
  const QString result = QStringLiteral("ResultParticularPanel");
  ClickCell(result, QStringLiteral("Value"), 1, 2);
  Type("4");
  Key(Qt::Key_Tab);
  Settle();
  EXPECT_EQ(CellText(result, QStringLiteral("Value"), 1, 2), QStringLiteral("4.00 %"));
  EXPECT_EQ(FocusIn(result, QStringLiteral("Value"), 2), QPoint(1, 0));
  Type("1.5");
  Key(Qt::Key_Tab);
  Settle();
  EXPECT_EQ(CellText(result, QStringLiteral("Value"), 1, 2), QStringLiteral("1.50 %"));
  Type("7");
  int column = -1;
  TtmControlledTableView* grid = GridOf(result, QStringLiteral("Value"), column, 2);
  ASSERT_NE(grid, nullptr);
  auto* editor = qobject_cast<QLineEdit*>(grid->Editor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace tmworkbooktest
