// The find-port dialog: name matching, placement and the page address as
// functions; both searches on a small port table, the keys of the two boxes
// and the list, the result and the chosen port of each end.

#include "tmFindPortFixture.h"

#include "ui/dialogs/mvMsgBox.h"

#include <QComboBox>
#include <QPushButton>

namespace tmtoolstest {
namespace {

// A case matches only if the name holds every typed character from its start on. "BUSANS" is
// longer than "BUSAN" and fails, "bu " fails because the third character of "BUSAN" is S and not a
// blank, and the two cases of an accented E stay different letters.
TEST(FindPortFunctionsTest, NamesMatchOverTheTypedLengthWithoutRegardToAsciiCase) {
  const struct {
    const char* Name;
    const char* Typed;
    bool Matches;
  } cases[] = {
      {"BUSAN", "bus", true},     {"BUSAN", "BUS", true},      {"BUSAN", "bUsA", true},
      {"BU TINAH", "bu ", true},  {"BUSAN", "bu ", false},     {"BUSAN", "BUSAN", true},
      {"BUSAN", "BUSANS", false}, {"BUSHEHR", "busa", false},  {"A & B", "a & b", true},
      {"\xC3\x89VORA", "\xC3\xA9vo", false},  // only ASCII letters fold
  };
  for (const auto& c : cases) {
    // The expectation below does not stop the loop, so the trace is what tells which pair failed.
    SCOPED_TRACE(std::string(c.Name) + " / " + c.Typed);
    EXPECT_EQ(mvFindPortAndInfo::NameStartsWith(QString::fromUtf8(c.Name), QString::fromUtf8(c.Typed)), c.Matches);
  }
}

// Each half is rounded by itself before the sums are made, an exact .5 going to the even
// neighbour. Plain integer division would take 975 / 2 as 487 and put the dialog one pixel too far
// right, at 175.
TEST(FindPortFunctionsTest, TheDialogIsCentredWithHalvesRoundedToEven) {
  // 1125 / 2 = 562.5 -> 562; 975 / 2 = 487.5 -> 488: 562 + 100 - 488 = 174.
  // 780 / 2 = 390; 508 / 2 = 254: 390 + 50 - 254 = 186.
  EXPECT_EQ(mvFindPortAndInfo::CenterOver(QRect(100, 50, 1125, 780), QSize(975, 508)), QPoint(174, 186));
  // 1127 / 2 = 563.5 -> 564; 977 / 2 = 488.5 -> 488: 564 - 488 = 76. 3 / 2 -> 2, 1 / 2 -> 0.
  EXPECT_EQ(mvFindPortAndInfo::CenterOver(QRect(0, 0, 1127, 3), QSize(977, 1)), QPoint(76, 2));
}

TEST(FindPortFunctionsTest, ThePortPageAddressCarriesTheIdentityTheNameAndTheId) {
  // The blanks and the ampersand of the name must be escaped: a bare & would end the pname
  // parameter after "A ". The sid parameter stays in the address even though it is empty.
  EXPECT_EQ(mvFindPortAndInfo::PortInfoURL(QStringLiteral("https://www.mavrel.example"), QStringLiteral("TY"),
                                           QStringLiteral("3.2.1.8"), QStringLiteral("u1"), false,
                                           QStringLiteral("A & B"), 6),
            kPortPage + QStringLiteral("?pc=TY&build=3.2.1.8&userid=u1&sid=&alter=false&pname=A%20%26%20B&portID=6"));
  // The user's id is escaped as well, "a b" giving a%20b, and the flag is written out as true or
  // false.
  EXPECT_EQ(mvFindPortAndInfo::PortInfoURL(QStringLiteral("https://h"), QStringLiteral("TY"), QStringLiteral("1"),
                                           QStringLiteral("a b"), true, QStringLiteral("X"), 12),
            QStringLiteral("https://h/portinfo/?pc=TY&build=1&userid=a%20b&sid=&alter=true&pname=X&portID=12"));
  // "TW91c2VEb3duW10=" is "MouseDown[]"; "Q2xpY2tbXQ==" is "Click[]".
  EXPECT_TRUE(mvFindPortAndInfo::IsPageMouseDown(QStringLiteral("https://h/p#mls:TW91c2VEb3duW10=#")));
  // The mark counts in capitals and without the closing #.
  EXPECT_TRUE(mvFindPortAndInfo::IsPageMouseDown(QStringLiteral("https://h/p#MLS:TW91c2VEb3duW10=")));
  // The mark alone is not enough: the text behind it must be the mouse-down event.
  EXPECT_FALSE(mvFindPortAndInfo::IsPageMouseDown(QStringLiteral("https://h/p#mls:Q2xpY2tbXQ==#")));
  // Nor does the right text count without the mark before it.
  EXPECT_FALSE(mvFindPortAndInfo::IsPageMouseDown(QStringLiteral("https://h/p#TW91c2VEb3duW10=")));
}

TEST_F(FindPortTest, ThePortNameSearchListsNamesBeginningWithTheTextAsTyped) {
  // The actions are handed over before ShowModal at the end of the test, which runs them while the
  // dialog is open. Escape, as their last step, gives the result 0.
  ThenFind([](TFindPortAndInfoForm& F) {
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Find Port"));
    EXPECT_EQ(F.size(), QSize(975, 508));
    EXPECT_FALSE(F.btnOk->isEnabled());
    EXPECT_TRUE(F.edtPortName->hasFocus());
    // Two characters search nothing and show the placeholder.
    F.edtPortName->setFocus();
    Type(QStringLiteral("bu"));
    EXPECT_FALSE(F.FindTimer->isActive());
    EXPECT_TRUE(Names(F).isEmpty());
    EXPECT_TRUE(F.panBodyRightEmpty->isVisible());
    Type(QStringLiteral("s"));
    EXPECT_TRUE(F.FindTimer->isActive());
    EXPECT_EQ(F.FindTimer->interval(), 200);
    // The timer's handler is called directly, so the test need not wait 200 ms. The handler stops
    // the timer, which makes a search run once per start.
    F.FindTimerTimer();
    EXPECT_FALSE(F.FindTimer->isActive());
    EXPECT_EQ(Rows(F), (QStringList{"BUSAN|South Korea", "BUSHEHR|Iran"}));
    // The same in capitals.
    F.edtPortName->clear();
    SearchName(F, QStringLiteral("BUS"));
    EXPECT_EQ(Names(F), (QStringList{"BUSAN", "BUSHEHR"}));
    // Enter searches with two characters; the rows keep the table's name order.
    F.edtPortName->clear();
    // Two characters are below the length that starts a search by itself, so only Enter can start
    // this one.
    Type(QStringLiteral("bu"));
    EXPECT_FALSE(F.FindTimer->isActive());
    Key(Qt::Key_Return);
    // Enter does not search at once either; it starts the same timer, and the rows come from its
    // handler.
    EXPECT_TRUE(F.FindTimer->isActive());
    F.FindTimerTimer();
    // By id the order would be BUSAN (1), BUSHEHR (4), BU TINAH (5). By name BU TINAH comes first,
    // as a blank sorts before S.
    EXPECT_EQ(Names(F), (QStringList{"BU TINAH", "BUSAN", "BUSHEHR"}));
    // The trailing blank counts.
    F.edtPortName->clear();
    // With its blank the text has three characters, so the timer starts without Enter. Were the
    // blank trimmed, BUSAN and BUSHEHR would be listed too.
    SearchName(F, QStringLiteral("bu "));
    EXPECT_EQ(Names(F), QStringList{"BU TINAH"});
    // No row is chosen yet.
    EXPECT_FALSE(F.btnOk->isEnabled());
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(finder.ShowModal(owner.get()), 0);
}

TEST_F(FindPortTest, TheCountrySearchListsTheCountrysPortsInTableOrder) {
  ThenFind([](TFindPortAndInfoForm& F) {
    // Click focus keeps Tab out of this box; from the port-name box Tab leads to the list.
    EXPECT_EQ(F.cbxCountry->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(F.cbxCountry->currentText().isEmpty());
    EXPECT_GE(F.cbxCountry->findText(QStringLiteral("South Korea")), 0);
    // Chosen from the drop-down list.
    F.cbxCountry->setFocus();
    F.cbxCountry->showPopup();
    QAbstractItemView* list = F.cbxCountry->view();
    const QModelIndex korea = list->model()->index(F.cbxCountry->findText(QStringLiteral("South Korea")), 0);
    // The row must be scrolled into view first, or its rectangle could lie outside the viewport
    // and the click would miss it.
    list->scrollTo(korea);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(korea).center());
    EXPECT_EQ(F.cbxCountry->currentText(), QStringLiteral("South Korea"));
    ASSERT_TRUE(F.FindTimer->isActive());
    F.cbxCountry->setFocus();
    F.FindTimerTimer();
    // Ids 1, 2, 3: unlike the port-name search this one does not sort by name, which would put
    // INCHEON before ULSAN.
    EXPECT_EQ(Names(F), (QStringList{"BUSAN", "ULSAN", "INCHEON"}));

    // Typed, then Enter: the name is compared in upper case ("KOREA" names
    // South Korea's ports too).
    F.cbxCountry->setEditText(QString());
    // Emptying the box takes the rows away at once, without a run of the timer's handler.
    EXPECT_TRUE(Names(F).isEmpty());
    Type(QStringLiteral("korea"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(F.FindTimer->isActive());
    F.FindTimerTimer();
    EXPECT_EQ(Names(F), (QStringList{"BUSAN", "ULSAN", "INCHEON"}));
    // An unknown country leaves the list as it was.
    F.cbxCountry->lineEdit()->selectAll();
    Type(QStringLiteral("Atlantis"));
    Key(Qt::Key_Return);
    F.FindTimerTimer();
    EXPECT_EQ(Names(F), (QStringList{"BUSAN", "ULSAN", "INCHEON"}));
    // A key in the port-name box empties the country box, and with it the list.
    F.edtPortName->setFocus();
    // One character starts no port-name search, so the empty list below comes from the emptied
    // country box.
    Type(QStringLiteral("x"));
    EXPECT_TRUE(F.cbxCountry->currentText().isEmpty());
    EXPECT_TRUE(Names(F).isEmpty());
    // A key in the country box empties the port-name box.
    F.cbxCountry->setFocus();
    Type(QStringLiteral("i"));
    EXPECT_TRUE(F.edtPortName->text().isEmpty());
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(finder.ShowModal(owner.get()), 0);
}

TEST_F(FindPortTest, KeysInTheNameBoxMoveTheListAndEnterChoosesTheRow) {
  ThenFind([](TFindPortAndInfoForm& F) {
    SearchName(F, QStringLiteral("bus"));
    // A search selects no row, so the first Down goes to the first row and the second Down to the
    // next.
    Key(Qt::Key_Down);
    EXPECT_EQ(SelectedName(F), QStringLiteral("BUSAN"));
    Key(Qt::Key_Down);
    EXPECT_EQ(SelectedName(F), QStringLiteral("BUSHEHR"));
    EXPECT_TRUE(F.edtPortName->hasFocus());
    // Up leaves the last row first; without it End would have nothing to move and the check below
    // would prove nothing.
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    EXPECT_EQ(SelectedName(F), QStringLiteral("BUSHEHR"));
    EXPECT_TRUE(F.edtPortName->hasFocus());
    // Left and Right stay in the box.
    Key(Qt::Key_Left);
    // The caret stood behind "bus" at 3, and Left moved it to 2.
    EXPECT_EQ(F.edtPortName->cursorPosition(), 2);
    // With a row selected Enter accepts it and closes the dialog; without one, as in the search
    // for "bu", it starts a search.
    Key(Qt::Key_Return);
  });
  EXPECT_EQ(finder.ShowModal(owner.get()), 1);
  ASSERT_NE(finder.GetSelectedPort(), nullptr);
  EXPECT_EQ(ChosenName(), QStringLiteral("BUSHEHR"));
  // The id is the one from the port table, not the position in the list, where BUSHEHR is the
  // second row.
  EXPECT_EQ(finder.GetSelectedPort()->ID, 4);
}

TEST_F(FindPortTest, EachEndGivesItsResultAndPort) {
  const struct {
    const char* Name;
    // Each end starts with the rows BUSAN (0) and BUSHEHR (1), no row selected and the focus in
    // the port-name box.
    std::function<void(TFindPortAndInfoForm&)> End;
    int Result;
    const char* Port;
  } cases[] = {
      {"double click", [](TFindPortAndInfoForm& F) {
         const QRect rect = F.lvPorts->visualItemRect(F.lvPorts->topLevelItem(1));
         QTest::mouseClick(F.lvPorts->viewport(), Qt::LeftButton, {}, rect.center());
         EXPECT_TRUE(F.btnOk->isEnabled());
         QTest::mouseDClick(F.lvPorts->viewport(), Qt::LeftButton, {}, rect.center());
       }, 1, "BUSHEHR"},
      {"click and OK", [](TFindPortAndInfoForm& F) {
         ClickRow(F, 0);
         QTest::mouseClick(F.btnOk, Qt::LeftButton);
       }, 1, "BUSAN"},
      // Entering the list selects the first row; Enter there presses OK.
      {"Tab and Enter", [](TFindPortAndInfoForm& F) {
         Key(Qt::Key_Tab);
         EXPECT_TRUE(F.lvPorts->hasFocus());
         EXPECT_TRUE(F.btnOk->isEnabled());
         Key(Qt::Key_Return);
       }, 1, "BUSAN"},
      {"OK without a row", [](TFindPortAndInfoForm& F) {
         Key(Qt::Key_Tab);
         // Tab has selected the first row and enabled OK; the selection is then taken away again.
         // The result is still 1, so a caller must test the port for null even after OK.
         F.lvPorts->clearSelection();
         QTest::mouseClick(F.btnOk, Qt::LeftButton);
       }, 1, "<none>"},
      {"Cancel", [](TFindPortAndInfoForm& F) {
         ClickRow(F, 0);
         QTest::mouseClick(F.btnCancel, Qt::LeftButton);
       }, 0, "<none>"},
      {"Escape in the box", [](TFindPortAndInfoForm& F) {
         // A row is selected first, to show that Escape drops a port that was already marked.
         Key(Qt::Key_Down);
         EXPECT_EQ(SelectedName(F), QStringLiteral("BUSAN"));
         Key(Qt::Key_Escape);
       }, 0, "<none>"},
      {"Escape in the list", [](TFindPortAndInfoForm& F) {
         ClickRow(F, 0);
         Key(Qt::Key_Escape);
       }, 0, "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A run that chose BUSAN first: its port does not outlive a later end.
    ThenFind([](TFindPortAndInfoForm& F) {
      SearchName(F, QStringLiteral("busan"));
      Key(Qt::Key_Down);
      Key(Qt::Key_Return);
    });
    ASSERT_EQ(finder.ShowModal(owner.get()), 1);
    EXPECT_EQ(ChosenName(), QStringLiteral("BUSAN"));
    // Capturing the case by reference is sound because the actions run inside the ShowModal call
    // of the same pass.
    ThenFind([&c](TFindPortAndInfoForm& F) {
      // Every run starts empty.
      EXPECT_TRUE(F.edtPortName->text().isEmpty());
      EXPECT_TRUE(Names(F).isEmpty());
      SearchName(F, QStringLiteral("bus"));
      c.End(F);
    });
    EXPECT_EQ(finder.ShowModal(owner.get()), c.Result);
    EXPECT_EQ(finder.ModalResult(), c.Result);
    EXPECT_EQ(ChosenName(), QString::fromLatin1(c.Port));
    // The form exists only during a run; afterwards the result and the port are read from the
    // component.
    EXPECT_EQ(finder.Form(), nullptr);
  }
}

}  // namespace
}  // namespace tmtoolstest
