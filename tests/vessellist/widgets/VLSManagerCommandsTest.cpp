// The vessel manager window's commands against the in-process service double:
// renaming and deleting folders, the tree's menu, dropping rows on a folder,
// Delete of own and linked vessels (the refused deletion keeps its row), the
// boxes for commands without a row, F5, Clean Update and Delete All.

#include "VLSManagerSupport.h"
#include "common/text/mvUtils.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using tmvlsmanagertest::TManagerRig;

const QString kRefused = QStringLiteral("<reply code=\"250\" message=\"Refused by the service.\"/>");

class VLSManagerCommands : public ::testing::Test {
 protected:
  VLSManagerCommands() { tmvlsmanagertest::Configure(form_, rig_); }

  void Open() {
    form_.show();
    tmtest::Turn();
  }
  void ShowFolder(const QString& AFolder) {
    ASSERT_TRUE(form_.SelectFolder(AFolder));
    form_.ShowSelectedFolder();
  }
  QStringList Folders() const {
    QStringList captions;
    for (const auto& line : form_.TreeLines()) captions << line.second;
    return captions;
  }
  // The vessel IDs a ModifyVessel request carries and the folder of each body.
  static QStringList Charts(const QDomElement& ARequest) {
    QStringList charts;
    for (const QDomElement& chart : tmvlstest::Children(ARequest.firstChildElement("VesselCharts"))) {
      QDomDocument body;
      body.setContent(tmvlstest::BodyDocument(chart.firstChildElement("XMLBody")));
      charts << chart.attribute("vesselID") + " " +
                    mvUtils::DecodeBase64Text(body.documentElement().firstChildElement("TreeListName").text());
    }
    return charts;
  }
  QString Folder(int AID) const { return rig_.Rig.VLS.GetVesselID(AID)->TreeListName; }
  void SelectRows(const QList<int>& ARows) {
    form_.Grid()->clearSelection();
    for (int row : ARows)
      form_.Grid()->selectionModel()->select(form_.Grid()->model()->index(row, 3),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  TManagerRig rig_;
  TVLSManagerForm form_;
};

TEST_F(VLSManagerCommands, RenamingAFolderMovesItsVesselsInOneRequest) {
  const int a = rig_.Stored("ORION", "Bulk");
  const int b = rig_.Stored("VEGA", "Bulk");
  rig_.Stored("ATLAS", "Tankers");
  rig_.Load();
  Open();
  ShowFolder("Bulk");
  QTreeWidgetItem* bulk = form_.Tree()->currentItem();
  form_.FolderEdited(bulk, "Dry Bulk ");
  const QList<QDomElement> modified = rig_.Requests("ModifyVessel");
  ASSERT_EQ(modified.size(), 1);
  EXPECT_EQ(Charts(modified[0]), QStringList({QStringLiteral("%1 Dry Bulk").arg(a), QStringLiteral("%1 Dry Bulk").arg(b)}));
  EXPECT_EQ(bulk->text(0), "Dry Bulk");
  EXPECT_EQ(Folder(a), "Dry Bulk");
  // The tree is completed after the pause: no "Bulk" comes back.
  ASSERT_TRUE(form_.RefreshTreeTimer()->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.RefreshTreeTimer()->isActive(); }, 3000));
  EXPECT_EQ(Folders(), QStringList({"Vessel Data", "Dry Bulk", "Tankers"}));
}

TEST_F(VLSManagerCommands, RenamingToTheRootMergesTheFolderIntoIt) {
  const int a = rig_.Stored("ORION", "Bulk");
  const int b = rig_.Stored("VEGA", "Bulk");
  rig_.Load();
  Open();
  ShowFolder("Bulk");
  form_.FolderEdited(form_.Tree()->currentItem(), " Vessel Data ");
  EXPECT_EQ(Folder(a), "Vessel Data");
  EXPECT_EQ(Folder(b), "Vessel Data");
  EXPECT_EQ(Folders(), QStringList({"Vessel Data"}));
  // The service holds the new folder too.
  rig_.Load();
  EXPECT_EQ(Folder(a), "Vessel Data");
}

TEST_F(VLSManagerCommands, DeletingAFolderMovesItsVesselsToTheRootAndRemovesItOnce) {
  const int a = rig_.Stored("ATLAS", "Tankers");
  rig_.Stored("ORION", "Bulk");
  rig_.Load();
  Open();
  ShowFolder("Tankers");
  form_.DeleteFolder();
  EXPECT_EQ(Folder(a), "Vessel Data");
  EXPECT_EQ(Folders(), QStringList({"Vessel Data", "Bulk"}));
  EXPECT_EQ(form_.Tree()->currentItem()->text(0), "Vessel Data");
  EXPECT_EQ(form_.RowCount(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.RefreshTreeTimer()->isActive(); }, 3000));
  EXPECT_EQ(Folders(), QStringList({"Vessel Data", "Bulk"}));
}

TEST_F(VLSManagerCommands, ThePopupOffersRenameAndDeleteOnFoldersOnly) {
  rig_.Stored("ORION", "Bulk");
  rig_.Load();
  Open();
  const QList<QAction*> entries = form_.TreePopup()->actions();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->text(), "&New Folder");
  struct Case {
    const char* Node;  // nullptr: not on a node
    bool Folder;
  };
  for (const Case& c : {Case{"Vessel Data", false}, Case{"Bulk", true}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.Node ? c.Node : "none");
    QTreeWidgetItem* item = nullptr;
    if (c.Node && form_.SelectFolder(c.Node)) item = form_.Tree()->currentItem();
    form_.PreparePopup(item);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_EQ(entries[1]->text(), "&Rename");
    EXPECT_EQ(entries[1]->isEnabled(), c.Folder);
    EXPECT_EQ(entries[2]->isEnabled(), c.Folder);
  }
  // The root's label never opens for editing.
  EXPECT_FALSE(form_.Tree()->topLevelItem(0)->flags() & Qt::ItemIsEditable);
  form_.NewFolder();
  EXPECT_EQ(form_.Tree()->currentItem()->text(0), "New Folder");
  EXPECT_EQ(form_.RowCount(), 0);
}

TEST_F(VLSManagerCommands, DroppingRowsMovesOwnVesselsAfterOneQuestionAboutLinkedOnes) {
  for (const char* answer : {"Yes", "No"}) {
    SCOPED_TRACE(answer);
    TManagerRig rig;
    const int a = rig.Stored("A OWN");
    const int c = rig.Stored("C OWN");
    rig.Load();
    rig.Linked(900, "B LINKED", "RW");
    rig.Stored("X", "Bulk");
    rig.Load();
    rig.Linked(900, "B LINKED", "RW");
    TVLSManagerForm form;
    tmvlsmanagertest::Configure(form, rig);
    form.show();
    tmtest::Turn();
    ASSERT_EQ(form.RowCount(), 4);
    // Own A, own C, own X (rows 0 to 2), linked B (row 3): A, B, C selected.
    form.Grid()->clearSelection();
    for (int id : {a, 900, c}) {
      const int row = int(form.RowIDs().indexOf(id));
      form.Grid()->selectionModel()->select(form.Grid()->model()->index(row, 3),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    rig.Boxes.ThenPress(answer);
    ASSERT_TRUE(form.SelectFolder("Vessel Data"));
    QTreeWidgetItem* bulk = form.Tree()->topLevelItem(0)->child(0);
    ASSERT_EQ(bulk->text(0), "Bulk");
    form.DropOnFolder(bulk);
    EXPECT_EQ(rig.Boxes.Shown, QStringList({"Linked vessel cannot be moved to other folder.\n"
                                            "Do you want to proceed except linked vessels?"}));
    const QList<QDomElement> modified = rig.Requests("ModifyVessel");
    if (QString(answer) == "Yes") {
      ASSERT_EQ(modified.size(), 1);
      EXPECT_EQ(Charts(modified[0]), QStringList({QStringLiteral("%1 Bulk").arg(a), QStringLiteral("%1 Bulk").arg(c)}));
      EXPECT_EQ(rig.Rig.VLS.GetVesselID(900)->TreeListName, "Vessel Data");
    } else {
      EXPECT_TRUE(modified.isEmpty());
      EXPECT_EQ(rig.Rig.VLS.GetVesselID(a)->TreeListName, "Vessel Data");
    }
  }
}

TEST_F(VLSManagerCommands, ADropOnTheSelectedFolderDoesNothing) {
  rig_.Stored("ORION", "Bulk");
  rig_.Load();
  Open();
  ShowFolder("Bulk");
  SelectRows({0});
  form_.DropOnFolder(form_.Tree()->currentItem());
  EXPECT_TRUE(rig_.Requests("ModifyVessel").isEmpty());
  EXPECT_TRUE(rig_.Boxes.Shown.isEmpty());
}

TEST_F(VLSManagerCommands, DeleteAsksOneByOneAndKeepsARefusedVessel) {
  const int a = rig_.Stored("ORION");
  const int b = rig_.Stored("VEGA");
  rig_.Load();
  Open();
  SelectRows({0, 1});
  rig_.Boxes.ThenPress("OK");
  form_.DeleteVessel();
  EXPECT_EQ(rig_.Boxes.Shown, QStringList({"Delete one by one."}));
  EXPECT_TRUE(rig_.Requests("DeleteVessel").isEmpty());

  // Refused: the row and the entry stay.
  rig_.Boxes.Shown.clear();
  form_.Grid()->selectRow(1);
  rig_.Boxes.ThenPress("Yes");
  rig_.Rig.Script({kRefused});
  form_.DeleteVessel();
  EXPECT_EQ(rig_.Boxes.Shown, QStringList({"Do you really want to delete?"}));
  EXPECT_EQ(form_.RowIDs(), QList<int>({a, b}));
  EXPECT_NE(rig_.Rig.VLS.GetVesselID(b), nullptr);

  // Accepted: DeleteVessel sent, row and entry gone.
  rig_.Rig.UseDouble(rig_.Service);
  rig_.Boxes.ThenPress("Yes");
  form_.Grid()->selectRow(1);
  form_.DeleteVessel();
  const QList<QDomElement> deleted = rig_.Requests("DeleteVessel");
  ASSERT_FALSE(deleted.isEmpty());
  EXPECT_EQ(form_.RowIDs(), QList<int>({a}));
  EXPECT_EQ(rig_.Rig.VLS.GetVesselID(b), nullptr);
  EXPECT_EQ(form_.StatusPanel(0)->text(), "Total : 1");
}

TEST_F(VLSManagerCommands, DeletingALinkedVesselOffersToUnlinkItsOwner) {
  rig_.Linked(901, "SHARED ONE", "R");
  rig_.Linked(902, "SHARED TWO", "R");
  rig_.Linked(903, "SHARED THREE", "RW");
  Open();
  form_.Grid()->selectRow(0);
  rig_.Boxes.ThenPress("No");
  form_.DeleteVessel();
  EXPECT_EQ(rig_.Boxes.Shown, QStringList({"Do you want to unlink all the vessels shared by \"Owner Seven\"?\n"
                                            "Total 3 vessels shared will be unlinked."}));
  EXPECT_EQ(form_.RowCount(), 3);
  // Yes: the owner's vessels leave the list and the grid.
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(5, "OWN"));
  form_.ShowSelectedFolder();
  form_.Grid()->selectRow(1);
  ASSERT_EQ(form_.CellText(1, TVLSManagerForm::colGrant), "Read");
  rig_.Boxes.ThenPress("Yes");
  rig_.Rig.Script({"<reply code=\"100\" message=\"\"/>"});
  form_.DeleteVessel();
  EXPECT_EQ(rig_.Rig.Request().attribute("method"), "ReleaseLinkedVesselUsers");
  EXPECT_EQ(form_.RowIDs(), QList<int>({5}));
  EXPECT_EQ(rig_.Rig.VLS.VesselCount(), 1);
}

TEST_F(VLSManagerCommands, ToolBarCommandsOpenTheirDialogs) {
  rig_.Stored("ORION", "Bulk");
  rig_.Load();
  Open();
  ShowFolder("Bulk");
  struct Case {
    const char* Action;
    const char* Dialog;
  };
  for (const Case& c : {Case{"acNew", "New Vessel"}, Case{"acShareVessel", "Vessel List Share Manager"},
                        Case{"acImportTMDFile", "Load Vessel List"}, Case{"acEdit", "Modify Vessel"}}) {
    SCOPED_TRACE(c.Action);
    rig_.Boxes.Shown.clear();
    const int sent = int(rig_.Rig.Sent().size());
    form_.Action(c.Action)->trigger();
    ASSERT_FALSE(rig_.Boxes.Shown.isEmpty());
    EXPECT_EQ(rig_.Boxes.Shown[0], c.Dialog);
    // The import reloads the list afterwards, whatever happened.
    if (QString(c.Action) == "acImportTMDFile") {
      EXPECT_GT(int(rig_.Rig.Sent().size()), sent);
      EXPECT_EQ(form_.RowCount(), 1);
    }
  }
}

TEST_F(VLSManagerCommands, CommandsWithoutARowSayWhatIsMissing) {
  Open();
  struct Case {
    void (TVLSManagerForm::*Step)();
    const char* Box;
  };
  const Case cases[] = {{&TVLSManagerForm::EditVessel, "Please select vessel data."},
                        {&TVLSManagerForm::DeleteVessel, "Please select vessel data."},
                        {&TVLSManagerForm::SelectData, "Please select vessel data."},
                        {&TVLSManagerForm::Print, "Please select a vessel."},
                        {&TVLSManagerForm::SendMail, "Please select a vessel."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box);
    rig_.Boxes.Shown.clear();
    rig_.Boxes.ThenPress("OK");
    (form_.*c.Step)();
    EXPECT_EQ(rig_.Boxes.Shown, QStringList({c.Box}));
  }
  EXPECT_EQ(form_.GetSelectedVessel(), nullptr);
}

TEST_F(VLSManagerCommands, F5RefreshesAndCleanUpdateRefillsFromTheService) {
  Open();
  EXPECT_EQ(form_.RowCount(), 0);
  rig_.Stored("ORION", "Bulk");
  const int loads = int(rig_.Rig.Sent().size());
  QTest::keyClick(form_.Tree(), Qt::Key_F5);
  EXPECT_GT(int(rig_.Rig.Sent().size()), loads);
  EXPECT_EQ(Folders(), QStringList({"Vessel Data", "Bulk"}));
  EXPECT_EQ(form_.RowCount(), 1);
  EXPECT_TRUE(form_.Action("acRefresh")->isEnabled());
  // A vessel only in the local list goes with Clean Update.
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(777, "LOCAL ONLY"));
  form_.Presenter()->ShowFolder("Vessel Data");
  EXPECT_EQ(form_.RowCount(), 2);
  form_.CleanUpdate();
  EXPECT_EQ(form_.RowCount(), 1);
  EXPECT_EQ(form_.StatusPanel(0)->text(), "Total : 1");
  EXPECT_TRUE(form_.Action("acCleanUpdate")->isEnabled());
}

TEST_F(VLSManagerCommands, DeleteAllAsksAndEmptiesTheList) {
  rig_.Stored("ORION");
  rig_.Stored("VEGA");
  rig_.Load();
  Open();
  rig_.Boxes.ThenPress("No");
  form_.DeleteAllVessels();
  EXPECT_EQ(rig_.Boxes.Shown, QStringList({"All Vessel Data will be deleted. Do you wish to continue?"}));
  EXPECT_EQ(form_.RowCount(), 2);
  rig_.Boxes.ThenPress("Yes");
  form_.DeleteAllVessels();
  EXPECT_EQ(form_.RowCount(), 0);
  EXPECT_EQ(rig_.Rig.VLS.VesselCount(), 0);
}

TEST_F(VLSManagerCommands, SelectModePicksTheFocusedVesselOnADoubleClick) {
  rig_.Stored("ORION");
  rig_.Linked(42, "SHARED", "R");
  rig_.Load();
  rig_.Linked(42, "SHARED", "R");
  TVLSManagerForm form;
  tmvlsmanagertest::Configure(form, rig_, true);
  form.show();
  tmtest::Turn();
  const int row = int(form.RowIDs().indexOf(42));
  ASSERT_GE(row, 0);
  const QModelIndex cell = form.Grid()->model()->index(row, TVLSManagerForm::colVesselName);
  form.Grid()->setCurrentIndex(cell);
  emit form.Grid()->doubleClicked(cell);
  ASSERT_NE(form.GetSelectedVessel(), nullptr);
  EXPECT_EQ(form.GetSelectedVessel()->ID, 42);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
