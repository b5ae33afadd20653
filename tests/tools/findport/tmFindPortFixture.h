#pragma once

// The stage of the find-port dialog tests: a small port table in file order
// (three ports of South Korea, then BUSHEHR of Iran with id 4, BU TINAH of the
// U.A.E. and "A & B" of Japan with id 6), a communicator of user "u1", product
// "TY" and build "3.2.1.8", fake page views, and the dialog's component over
// them; helpers that search, read the rows and click them.

#include "tmToolsFixture.h"

#include "../../online/ptd/ptdTestTables.h"
#include "tmFakePageView.h"

#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/ptd/mvPTDFile.h"
#include "tools/findport/mvFindPortAndInfo.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace tmtoolstest {

// The table in file order: three ports of South Korea, then Iran, the U.A.E.
// and a name with blanks and an ampersand.
inline mvPTDFormat::TPTDContent FindPortTable() {
  mvPTDFormat::TPTDContent content;
  content.Ports = {ptdtest::Port(1, "BUSAN", "South Korea", "KR"), ptdtest::Port(2, "ULSAN", "South Korea", "KR"),
                   ptdtest::Port(3, "INCHEON", "South Korea", "KR"), ptdtest::Port(4, "BUSHEHR", "Iran", "IR"),
                   ptdtest::Port(5, "BU TINAH", "U.A.E", "AE"), ptdtest::Port(6, "A & B", "Japan", "JP")};
  return content;
}

inline const QString kPortPage = QStringLiteral("https://www.mavrel.example/portinfo/");

class FindPortTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    const QString path = folder.filePath(QStringLiteral("ports.ptd"));
    ASSERT_TRUE(ptdtest::WriteFile(path, ptdtest::FileBytes(FindPortTable())));
    ASSERT_TRUE(table.LoadFromFile(path, false)) << table.LastError().toStdString();
    signIn.SetUserID(QStringLiteral("u1"));
    communicator.SignInModel = &signIn;
    communicator.PRODUCT_CODE = QStringLiteral("TY");
    communicator.PRODUCT_BUILD = QStringLiteral("3.2.1.8");
    finder.SetPTDFile(&table);
    finder.SetCommunicator(&communicator);
    finder.SetPageViews(&pages);
  }

  // The next run shows the dialog and AActs works on it.
  void ThenFind(const std::function<void(TFindPortAndInfoForm&)>& AActs) {
    ThenShow([AActs](QDialog& ADialog) {
      auto* form = qobject_cast<TFindPortAndInfoForm*>(&ADialog);
      ASSERT_NE(form, nullptr);
      AActs(*form);
    });
  }
  // Each row as "name|country", top to bottom.
  static QStringList Rows(const TFindPortAndInfoForm& AForm) {
    QStringList rows;
    for (int i = 0; i < AForm.lvPorts->topLevelItemCount(); ++i)
      rows << AForm.lvPorts->topLevelItem(i)->text(0) + u'|' + AForm.lvPorts->topLevelItem(i)->text(1);
    return rows;
  }
  static QStringList Names(const TFindPortAndInfoForm& AForm) {
    QStringList names;
    for (const QString& row : Rows(AForm)) names << row.section(u'|', 0, 0);
    return names;
  }
  // The port-name box takes the text key by key; the search then runs as its
  // timer would have run it (the timer must be running).
  static void SearchName(TFindPortAndInfoForm& AForm, const QString& AText) {
    AForm.edtPortName->setFocus();
    Type(AText);
    EXPECT_TRUE(AForm.FindTimer->isActive());
    AForm.FindTimerTimer();
  }
  static QString SelectedName(const TFindPortAndInfoForm& AForm) {
    const PPTD_PORT port = AForm.SelectedPort();
    return port ? mvFindPortAndInfo::PortFieldText(port->Name) : QString();
  }
  QString ChosenName() const {
    const _PTD_PORT* port = finder.GetSelectedPort();
    return port ? mvFindPortAndInfo::PortFieldText(port->Name) : QStringLiteral("<none>");
  }
  static void ClickRow(TFindPortAndInfoForm& AForm, int ARow) {
    const QRect rect = AForm.lvPorts->visualItemRect(AForm.lvPorts->topLevelItem(ARow));
    QTest::mouseClick(AForm.lvPorts->viewport(), Qt::LeftButton, {}, rect.center());
  }

  QTemporaryDir folder;
  TmvPTDFile table;
  TmvSignIn signIn;
  TmvCommunicator communicator;
  tmtest::FakePageViewFactory pages;
  TmvFindPortAndInfo finder;
};

}  // namespace tmtoolstest
