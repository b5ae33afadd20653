// The vessel manager's presenter against a view that records its calls: the
// grid-filling frame, the folders, the search criteria, the detail editor for
// new and listed vessels, the import of old vessel files with the duplicate
// question (the uploads going to the in-process service double), and the
// duplicate question itself.

#include "tmDoubleService.h"
#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "../tmVLSTestSupport.h"
#include "../tmVesselSamples.h"
#include "common/text/mvUtils.h"
#include "vessellist/widgets/mvVLSDuplicateCheckDig.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"
#include "vessellist/widgets/mvVLSManagerInterface.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"
#include "vessellist/widgets/mvVLSShare.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;

// Records every call as a line; AddVessel and UpdateFocusedVessel keep the
// vessel they were given.
class TRecordingManagerView : public InfVLSManagerInterface {
 public:
  void ClearVessels() override { Calls << "ClearVessels"; }
  void BeginUpdate() override { Calls << "BeginUpdate"; }
  void EndUpdate() override { Calls << "EndUpdate"; }
  // The call is recorded before the throw, so a refused row appears in Calls but not in Rows. Rows
  // keeps the pointer itself, which lets tests check that the view was given the list's own vessel
  // and not a copy.
  void AddVessel(TmvVesselData* AVessel) override {
    Calls << "AddVessel";
    if (ThrowOnAdd) throw std::runtime_error("row refused");
    Rows.push_back(AVessel);
  }
  void UpdateFocusedVessel(TmvVesselData* AVessel) override {
    Calls << "UpdateFocusedVessel";
    Updated = AVessel;
  }
  void FocusFirstVessel() override { Calls << "FocusFirstVessel"; }
  void AdjustSize() override { Calls << "AdjustSize"; }
  void ShowTotal() override { Calls << "ShowTotal"; }
  void ShowVesselOwner(TmvVesselData* AVessel) override {
    Calls << "ShowVesselOwner";
    Owner = AVessel;
  }
  int GetFocusedVesselID() override {
    Calls << "GetFocusedVesselID";
    return FocusedID;
  }

  // Reads through the stored pointers, so the vessels must still be in the list when this is
  // called.
  QStringList Names() const {
    QStringList names;
    for (const TmvVesselData* vessel : Rows) names << vessel->MV;
    return names;
  }

  QStringList Calls;
  std::vector<TmvVesselData*> Rows;
  TmvVesselData* Updated = nullptr;
  TmvVesselData* Owner = nullptr;
  // -1 stands for no focused row; the presenter then opens no editor.
  int FocusedID = -1;
  bool ThrowOnAdd = false;
};

// Starts from a filled sample vessel and resets the link and the grant, which makes it an own
// vessel. Tests that need a shared one set Linked, Grant and the owner fields afterwards.
TmvVesselData PresenterVessel(int AID, const QString& AMV, const QString& AFolder = "Vessel Data") {
  TmvVesselData vessel = tmvesseltest::FullVessel(AID);
  vessel.MV = AMV;
  vessel.TreeListName = AFolder;
  vessel.Linked = false;
  vessel.Grant.clear();
  return vessel;
}

// Puts the presenter between a recording view and the rig's list client, with requests going to
// the service double and dialogs answered by the scripted backend. Answers must be queued before
// the presenter call that opens the dialog, because that call doesn't return until the dialog is
// closed.
class VLSManagerPresenter : public ::testing::Test {
 protected:
  VLSManagerPresenter() : service_(tmservicedouble::TDoublePortTable()) {
    rig_.UseDouble(service_);
    presenter_.FVLS = &rig_.VLS;
    presenter_.FView = &view_;
    presenter_.FSignIn = &rig_.SignIn;
    // A fixed year keeps the age criterion's results the same whenever the tests run.
    presenter_.CurrentYear = [] { return 2025; };
  }

  // Returns the list's own entry, whose address differs from that of AVessel; tests compare it
  // with the pointers the view received.
  TmvVesselData* List(const TmvVesselData& AVessel) { return rig_.VLS.AddVessel(AVessel); }

  // An old vessel file of that name in the temporary folder.
  QString OldFile(const QString& AFileName, const QString& AMV, bool AWrongPassword = false) {
    const QString path = folder_.filePath(AFileName);
    // EXPECT rather than ASSERT, since a GoogleTest ASSERT can't be used in a function that
    // returns a value.
    EXPECT_TRUE(tmvesseltest::WriteOldVesselFile(path, AMV, AWrongPassword));
    return path;
  }

  // The vessel names of the last upload; empty when nothing was uploaded.
  QStringList Uploaded() const {
    QStringList names;
    for (const QString& request : rig_.Sent()) {
      if (!request.contains("AddVessel")) continue;
      // Emptied at each upload request, so the names of earlier ones don't mix with the last.
      names.clear();
      QDomDocument document;
      document.setContent(request);
      const QDomNodeList charts = document.elementsByTagName("VesselChart");
      // The request carries the name in Base64, so it has to be decoded before it can be compared.
      for (int i = 0; i < charts.size(); ++i) names << mvUtils::DecodeBase64Text(charts.at(i).toElement().attribute("vesselName"));
    }
    return names;
  }

  TRecordingUI ui_;
  tmtest::ScriptedModalBackend boxes_;
  tmservicedouble::TServiceDouble service_;
  TClientRig rig_;
  TRecordingManagerView view_;
  // Holds pointers to the list client and the sign-in in rig_ and to view_. As it is declared
  // after them, it is destroyed before them.
  TmvVLSManagerPresenter presenter_;
  QTemporaryDir folder_;
};

// The calls that close a fill, in order: the focus is set while updates are still held back, the
// total and the size come after they are released. The search test cuts off the last four calls to
// compare them with this list.
const QStringList kFrameEnd = {"FocusFirstVessel", "EndUpdate", "ShowTotal", "AdjustSize"};

TEST_F(VLSManagerPresenter, FoldersFillTheGridInOneFrame) {
  List(PresenterVessel(1, "ALPHA", "Bulk"));
  List(PresenterVessel(2, "BRAVO", " Bulk"));
  List(PresenterVessel(3, "CHARLIE", "Vessel Data"));
  List(PresenterVessel(4, "DELTA", "Bulk"));
  struct Case {
    const char* Folder;
    QStringList Names;
  };
  // The root "Vessel Data" takes in the vessels of all folders. Other names must match exactly: "
  // Bulk" with its leading blank is a folder apart from "Bulk", and "bulk" finds nothing.
  const Case cases[] = {
      {"Vessel Data", {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}},
      {"Bulk", {"ALPHA", "DELTA"}},
      {" Bulk", {"BRAVO"}},
      {"bulk", {}},
      {"Tankers", {}},
  };
  for (const Case& c : cases) {
    view_.Calls.clear();
    // The recording view doesn't empty Rows on ClearVessels, so the rows of the case before have
    // to be removed here.
    view_.Rows.clear();
    presenter_.ShowFolder(c.Folder);
    EXPECT_EQ(view_.Names(), c.Names) << c.Folder;
    // A folder without vessels still goes through the whole frame, which is what empties the grid
    // and brings the total to zero.
    QStringList expected = {"ClearVessels", "BeginUpdate"};
    for (int i = 0; i < c.Names.size(); ++i) expected << "AddVessel";
    EXPECT_EQ(view_.Calls, expected + kFrameEnd) << c.Folder;
  }
}

TEST_F(VLSManagerPresenter, TheFrameEndsAlsoWhenARowCannotBeAdded) {
  List(PresenterVessel(1, "ALPHA"));
  List(PresenterVessel(2, "BRAVO"));
  // The first row already fails. One AddVessel is recorded for two vessels, so the fill stops
  // there, yet the closing calls still run before the exception reaches the caller. Without them
  // the view would be left with its updates held back.
  view_.ThrowOnAdd = true;
  EXPECT_THROW(presenter_.ShowFolder("Vessel Data"), std::runtime_error);
  EXPECT_EQ(view_.Calls, QStringList({"ClearVessels", "BeginUpdate", "AddVessel"}) + kFrameEnd);
  view_.Calls.clear();
  EXPECT_THROW(presenter_.SearchVessels("", "", "", "", ""), std::runtime_error);
  EXPECT_EQ(view_.Calls, QStringList({"ClearVessels", "BeginUpdate", "AddVessel"}) + kFrameEnd);
}

TEST_F(VLSManagerPresenter, SearchCriteriaKeepAndDropVessels) {
  struct Case {
    const char* MV;
    double DWT;
    const char* Flag;
    double Built;
    // The texts as typed into the search boxes; an empty one sets no condition.
    const char* Criteria[5];  // M.V., DWT from, DWT to, Flag, Built
    bool Kept;
  };
  // Both DWT limits are inclusive: 50000 and 60000 are kept, 49999 and 60001 are not, and without
  // an upper limit 60001 passes. Name and flag match anywhere and in any case, so "m/v" finds
  // "SM/V X" but not "MV STAR", which has no slash. For Built, "10" is an age, and 2025 - 10 =
  // 2015 is itself left out. A vessel with Built 0 is dropped by both kinds of Built criterion; a
  // plain "up to 2010" comparison would have let it in.
  const Case cases[] = {
      {"A", 50000, "", 2010, {"", "50000", "60000", "", ""}, true},
      {"A", 60000, "", 2010, {"", "50000", "60000", "", ""}, true},
      {"A", 49999, "", 2010, {"", "50000", "60000", "", ""}, false},
      {"A", 60001, "", 2010, {"", "50000", "60000", "", ""}, false},
      {"A", 60001, "", 2010, {"", "50000", "", "", ""}, true},
      {"M/V ORION", 1, "", 2010, {"m/v", "", "", "", ""}, true},
      {"SM/V X", 1, "", 2010, {"m/v", "", "", "", ""}, true},
      {"MV STAR", 1, "", 2010, {"m/v", "", "", "", ""}, false},
      {"A", 1, "PANAMA", 2010, {"", "", "", "pan", ""}, true},
      {"A", 1, "LIBERIA", 2010, {"", "", "", "pan", ""}, false},
      // Under 10 years in 2025: built after 2015.
      {"A", 1, "", 2016, {"", "", "", "", "10"}, true},
      {"A", 1, "", 2015, {"", "", "", "", "10"}, false},
      {"A", 1, "", 0, {"", "", "", "", "10"}, false},
      // A build year: up to and including it.
      {"A", 1, "", 2010, {"", "", "", "", "2010"}, true},
      {"A", 1, "", 2011, {"", "", "", "", "2010"}, false},
      {"A", 1, "", 0, {"", "", "", "", "2010"}, false},
      {"", 0, "", 0, {"", "", "", "", ""}, true},
  };
  for (const Case& c : cases) {
    TmvVesselData vessel;
    vessel.MV = c.MV;
    vessel.DWT = c.DWT;
    vessel.Flag = c.Flag;
    vessel.Built = c.Built;
    EXPECT_EQ(presenter_.MatchesSearch(vessel, c.Criteria[0], c.Criteria[1], c.Criteria[2], c.Criteria[3],
                                       c.Criteria[4]),
              c.Kept)
        << c.MV << " " << c.DWT << " " << c.Flag << " " << c.Built;
  }
  // The grid gets the kept vessels in list order.
  List(PresenterVessel(1, "M/V ORION"));
  List(PresenterVessel(2, "MV STAR"));
  List(PresenterVessel(3, "SM/V X"));
  presenter_.SearchVessels("m/v", "", "", "", "");
  EXPECT_EQ(view_.Names(), QStringList({"M/V ORION", "SM/V X"}));
  EXPECT_EQ(view_.Calls.mid(view_.Calls.size() - 4), kFrameEnd);
}

// What a test copies out of the editor while it is open, to be checked after the presenter call
// has returned.
struct TEditorLook {
  QString Title;
  bool ReadOnly = false;
  bool FixedName = false;
  // Left empty in the expected looks; the label is the same for the three vessels and is compared
  // with a text built in the test.
  QString DateLabel;
  QString MV;
};

TEST_F(VLSManagerPresenter, TheEditorOfAListedVesselShowsItsGrantAndOwner) {
  TmvVesselData own = PresenterVessel(11, "OWN STAR");
  TmvVesselData reader = PresenterVessel(12, "READ STAR");
  reader.Linked = true;
  reader.Grant = "R";
  reader.UserID = "owner7";
  reader.UserName = "Owner Seven";
  reader.UserEmail = "owner7@x.example";
  // Copies the link and the owner from the reader, so the two differ just in ID, name and grant.
  TmvVesselData writer = reader;
  writer.ID = 13;
  writer.MV = "WRITE STAR";
  writer.Grant = "RW";
  // Noon UTC on the day 46000 days after 30 December 1899.
  const QDate day = QDate(1899, 12, 30).addDays(46000);
  for (TmvVesselData* vessel : {&own, &reader, &writer}) vessel->Modified = 46000.5;
  // The label shows local time with the locale's short date. Building the expected text the same
  // way keeps the test independent of the machine's time zone and locale.
  const QString when = QDateTime(day, QTime(12, 0), Qt::UTC)
                           .toLocalTime()
                           .toString(QLocale().dateFormat(QLocale::ShortFormat) + " hh:mm:ss");
  struct Case {
    const TmvVesselData* Vessel;
    TEditorLook Look;
  };
  // An own vessel can be changed freely and shows no owner in the title. "R" makes the whole
  // editor read-only, while "RW" fixes just the vessel's name.
  const Case cases[] = {
      {&own, {"Modify Vessel", false, false, "", "OWN STAR"}},
      {&reader,
       {"Vessel Info. [Read Only][owner7 (Owner Seven, owner7@x.example)]", true, false, "", "READ STAR"}},
      {&writer,
       {"Modify Vessel [Read / Write][owner7 (Owner Seven, owner7@x.example)]", false, true, "", "WRITE STAR"}},
  };
  for (const Case& c : cases) {
    TmvVesselData* listed = List(*c.Vessel);
    // A copy taken before editing, since listed points at the live entry that the editor works
    // for.
    const TmvVesselData before = *listed;
    view_.FocusedID = listed->ID;
    view_.Calls.clear();
    TEditorLook look;
    // Runs while the editor is open. The cast to a reference throws when another dialog comes up,
    // so a wrong window can't pass unnoticed.
    boxes_.Then([&](QDialog& ADialog) {
      auto& editor = dynamic_cast<TVSLManagerDetailForm&>(ADialog);
      look = {editor.windowTitle(), editor.IsReadOnly(), editor.IsFixedName(), editor.ModifyDateLabel()->text(),
              editor.TextEdit("edtMV")->text()};
      EXPECT_EQ(editor.Mode, 1);
      return int(QDialog::Rejected);
    });
    presenter_.EditVessel();
    EXPECT_EQ(look.Title, c.Look.Title);
    EXPECT_EQ(look.ReadOnly, c.Look.ReadOnly) << c.Look.Title.toStdString();
    EXPECT_EQ(look.FixedName, c.Look.FixedName) << c.Look.Title.toStdString();
    EXPECT_EQ(look.DateLabel, "Last Update : " + when);
    EXPECT_EQ(look.MV, c.Look.MV);
    // The row is refreshed even though the editor was cancelled, with the update inside a
    // BeginUpdate and EndUpdate pair.
    EXPECT_EQ(view_.Calls, QStringList({"GetFocusedVesselID", "BeginUpdate", "UpdateFocusedVessel", "EndUpdate"}));
    ASSERT_EQ(view_.Updated, listed);
    EXPECT_EQ(*view_.Updated, before) << "closing the editor changes nothing";
  }
}

TEST_F(VLSManagerPresenter, NoFocusedRowOrAnUnknownIDOpensNothing) {
  List(PresenterVessel(5, "ALPHA"));
  // -1 is no focused row, and 99 is an ID that the list, holding just vessel 5, doesn't have. In
  // both cases the presenter stops after asking for the ID.
  for (int id : {-1, 99}) {
    view_.FocusedID = id;
    view_.Calls.clear();
    presenter_.EditVessel();
    EXPECT_EQ(view_.Calls, QStringList({"GetFocusedVesselID"})) << id;
  }
  EXPECT_TRUE(boxes_.Shown.isEmpty());
}

TEST_F(VLSManagerPresenter, ANewVesselGoesIntoTheFolderAndItsRowIsAppendedOnOK) {
  QString title;
  // Starts with a text the editor doesn't show, so the empty label expected below proves that the
  // script ran and read it.
  QString label = "unset";
  boxes_.Then([&](QDialog& ADialog) {
    auto& editor = dynamic_cast<TVSLManagerDetailForm&>(ADialog);
    title = editor.windowTitle();
    label = editor.ModifyDateLabel()->text();
    editor.TextEdit("edtMV")->setText("FRESH STAR");
    editor.ClickOK();
    return editor.result();
  });
  presenter_.NewVessel("Bulk");
  EXPECT_EQ(title, "New Vessel");
  EXPECT_EQ(label, "");
  // The grid isn't refilled: no ClearVessels and no closing calls of a fill, just the one new row.
  EXPECT_EQ(view_.Calls, QStringList({"BeginUpdate", "AddVessel", "EndUpdate"}));
  ASSERT_EQ(view_.Rows.size(), 1u);
  EXPECT_EQ(view_.Rows[0]->MV, "FRESH STAR");
  EXPECT_EQ(view_.Rows[0]->TreeListName, "Bulk");
  // The row was given the list's own entry, so looking up its ID leads back to the same address.
  EXPECT_EQ(rig_.VLS.GetVesselID(view_.Rows[0]->ID), view_.Rows[0]);

  view_.Calls.clear();
  // Cancelling a new vessel makes no call to the view at all, unlike cancelling the editor of a
  // listed one, which still refreshes the row.
  boxes_.ThenAnswer(QDialog::Rejected);
  presenter_.NewVessel("Bulk");
  EXPECT_TRUE(view_.Calls.isEmpty());
}

// What the import showed and uploaded.
struct TImportCase {
  const char* Name;
  QStringList Answers;  // the duplicate questions' buttons ("" closes the question)
  QStringList Shown;
  QStringList Uploaded;
};

TEST_F(VLSManagerPresenter, ImportAsksAboutListedNamesAndUploadsWhatIsKept) {
  const QString question = "Checking duplicated vessel data.";
  // The listed names are asked about from the last file to the first. In "copy then ignore" the
  // Copy therefore goes to LISTED B and the Ignore to LISTED A, which gives NEW ONE and LISTED B,
  // uploaded in file order. An "All" button answers the remaining questions too, so a single
  // question is shown. Closing the question drops the whole import: not even NEW ONE is uploaded,
  // and no closing box follows.
  const TImportCase cases[] = {
      {"ignore all",
       {"Ignore All"},
       {question,
        "Uploading vessel data completed.\n\n1 of 3 vessel files uploaded.\n"
        "2 left out, as already in the vessel list."},
       {"NEW ONE"}},
      {"copy then ignore",
       {"Copy", "Ignore"},
       {question, question,
        "Uploading vessel data completed.\n\n2 of 3 vessel files uploaded.\n"
        "1 left out, as already in the vessel list."},
       {"NEW ONE", "LISTED B"}},
      {"copy all",
       {"Copy All"},
       {question, "Uploading vessel data completed.\n\n3 of 3 vessel files uploaded."},
       {"NEW ONE", "LISTED A", "LISTED B"}},
      {"closed", {""}, {question}, {}},
  };
  // The listed vessels are in "Vessel Data" while the import goes to "Bulk", so a name counts as a
  // duplicate whatever its folder.
  List(PresenterVessel(1, "LISTED A"));
  List(PresenterVessel(2, "LISTED B"));
  const QStringList files = {OldFile("one.vsl", "NEW ONE"), OldFile("two.vsl", "LISTED A"),
                             OldFile("three.VSL", "LISTED B")};
  // The cases share one list and the same files. NEW ONE raises no question in the later cases
  // although the first has uploaded it, so the rounds don't depend on one another.
  for (const TImportCase& c : cases) {
    // The sent requests pile up over the cases, so a new upload shows as a higher count. Without
    // one, Uploaded() would give the names of an earlier case, which is why it is asked further
    // down just when something was sent.
    const int sentBefore = int(rig_.Sent().size());
    boxes_.Shown.clear();
    for (const QString& answer : c.Answers) {
      if (answer.isEmpty()) {
        boxes_.Then([](QDialog& ADialog) {
          ADialog.close();
          return ADialog.result();
        });
      } else {
        boxes_.ThenPress(answer);
      }
    }
    // A closed question is the last box of its import. An answer for the closing box is queued
    // just where that box is expected, or it would be left over for the next case.
    if (c.Shown.last() != question) boxes_.ThenAnswer(QDialog::Accepted);
    presenter_.ImportVesselFileList(files, "Bulk");
    EXPECT_EQ(boxes_.Shown, c.Shown) << c.Name;
    const bool sent = rig_.Sent().size() > sentBefore;
    EXPECT_EQ(sent, !c.Uploaded.isEmpty()) << c.Name;
    if (sent) {
      EXPECT_EQ(Uploaded(), c.Uploaded) << c.Name;
    }
  }
}

TEST_F(VLSManagerPresenter, OnlyIgnoredDuplicatesStillEndWithTheMessage) {
  List(PresenterVessel(1, "LISTED A"));
  List(PresenterVessel(2, "LISTED B"));
  // One press settles both duplicates, so no second question is scripted.
  boxes_.ThenPress("Ignore All");
  boxes_.ThenAnswer(QDialog::Accepted);
  presenter_.ImportVesselFileList({OldFile("a.vsl", "LISTED A"), OldFile("b.vsl", "LISTED B")}, "Bulk");
  EXPECT_EQ(boxes_.Shown, QStringList({"Checking duplicated vessel data.",
                                       "Uploading vessel data completed.\n\n0 of 2 vessel files uploaded.\n"
                                       "2 left out, as already in the vessel list."}));
  EXPECT_TRUE(Uploaded().isEmpty());
}

// Files that are no readable vessel files are skipped, and the closing box says so:
// not "completed", but how many came in and which were skipped and why; also when
// none came in at all.
TEST_F(VLSManagerPresenter, SkippedFilesAreCountedAndNamedWithTheirReasonsInTheClosingBox) {
  // A file of no bytes at all: it opens, but there is nothing to read, which gives another reason
  // than the wrong password or the missing file.
  QFile empty(folder_.filePath("empty.vsl"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  const QString bad = OldFile("bad.vsl", "BAD ONE", true);
  const QString good = OldFile("good.vsl", "GOOD ONE");
  const QString missing = folder_.filePath("missing.vsl");
  boxes_.ThenAnswer(QDialog::Accepted);
  // The readable file stands between the others, which shows that a skipped file doesn't end the
  // import.
  presenter_.ImportVesselFileList({bad, missing, good, folder_.filePath("empty.vsl")}, "Bulk");
  ASSERT_EQ(boxes_.Shown.size(), 1);
  const QString text = boxes_.Shown[0];
  // The skipped files are named in the order they were passed. The reason for the missing file is
  // left out of the comparison: the check stops after "missing.vsl: ".
  EXPECT_TRUE(text.startsWith("Not every vessel file could be uploaded.\n\n1 of 4 vessel files uploaded.\n"
                              "3 skipped, as unreadable:\nbad.vsl: Invalid File Password.\nmissing.vsl: "))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("\nempty.vsl: Stream read error.")) << text.toStdString();
  EXPECT_FALSE(text.contains("completed")) << text.toStdString();
  EXPECT_EQ(Uploaded(), QStringList({"GOOD ONE"}));

  // Nothing readable: nothing is uploaded, and the box still tells it.
  const int sent = int(rig_.Sent().size());
  // Shown collects the boxes of the whole test, so it is emptied before the second import.
  boxes_.Shown.clear();
  boxes_.ThenAnswer(QDialog::Accepted);
  presenter_.ImportVesselFileList({bad}, "Bulk");
  EXPECT_EQ(boxes_.Shown, QStringList({"Not every vessel file could be uploaded.\n\n0 of 1 vessel files uploaded.\n"
                                       "1 skipped, as unreadable:\nbad.vsl: Invalid File Password."}));
  EXPECT_EQ(int(rig_.Sent().size()), sent);
}

// A long list of skipped files names the first ten and counts the rest.
TEST_F(VLSManagerPresenter, TheClosingBoxNamesTenSkippedFilesAndCountsTheRest) {
  QStringList files;
  // The number is padded with zeros to two digits, giving bad01.vsl to bad12.vsl. The wrong
  // password makes all twelve unreadable.
  for (int i = 1; i <= 12; ++i) files << OldFile(QStringLiteral("bad%1.vsl").arg(i, 2, 10, QLatin1Char('0')), "X", true);
  boxes_.ThenAnswer(QDialog::Accepted);
  presenter_.ImportVesselFileList(files, "Bulk");
  ASSERT_EQ(boxes_.Shown.size(), 1);
  const QStringList lines = boxes_.Shown[0].split('\n');
  // The headline, a blank line, the count of uploads and the count of skipped files make 4 lines;
  // with ten names and the line for the rest that is 15. The names fill lines[4] to lines[13], and
  // 12 - 10 = 2 are left for the last.
  ASSERT_EQ(lines.size(), 15) << boxes_.Shown[0].toStdString();
  EXPECT_EQ(lines[2], "0 of 12 vessel files uploaded.");
  EXPECT_EQ(lines[3], "12 skipped, as unreadable:");
  EXPECT_EQ(lines[4], "bad01.vsl: Invalid File Password.");
  EXPECT_EQ(lines[13], "bad10.vsl: Invalid File Password.");
  EXPECT_EQ(lines[14], "... and 2 more.");
}

TEST_F(VLSManagerPresenter, TheImportDialogOffersVesselFilesOfAnyCase) {
  const QString file = OldFile("upper.Vsl", "MIXED CASE");
  OldFile("lower.vsl", "LOWER CASE");
  OldFile("notes.txt", "NOT A VESSEL FILE");
  boxes_.Then([&](QDialog& ADialog) {
    auto& dialog = dynamic_cast<QFileDialog&>(ADialog);
    EXPECT_EQ(dialog.windowTitle(), "Load Vessel List");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Vessel List File (*.VSL)"}));
    EXPECT_FALSE(dialog.filter().testFlag(QDir::CaseSensitive));
    dialog.setDirectory(folder_.path());
    // The listing offers vessel files whatever the case of their extension,
    // and no other file.
    auto* model = dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    // EXPECT_NE doesn't end the script, so the pointer has to be tested before it is used.
    if (model) {
      const QModelIndex folder = model->index(folder_.path());
      // QFileSystemModel reads folders in the background, so the rows turn up some time after the
      // folder is set. Two are awaited, one for each vessel file.
      EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) >= 2; }, 3000));
      // A name filter in QFileSystemModel can grey files out instead of hiding them, so a valid
      // index isn't enough and the enabled flag is checked too. With a proxy model in between, the
      // source model's index wouldn't tell what the dialog lists, hence the check that there is
      // none.
      const auto offered = [&](const QString& AName) {
        const QModelIndex index = model->index(folder_.filePath(AName));
        return index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled) &&
               model->rowCount(folder) > 0 && dialog.proxyModel() == nullptr;
      };
      EXPECT_TRUE(offered("upper.Vsl"));
      EXPECT_TRUE(offered("lower.vsl"));
      EXPECT_FALSE(offered("notes.txt"));
    }
    dialog.selectFile(file);
    // accept() is protected in QFileDialog but public in QDialog. The call through the base is
    // virtual, so the file dialog's own version still runs and takes the selected file.
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  });
  boxes_.ThenAnswer(QDialog::Accepted);
  presenter_.ImportVesselFiles("Bulk");
  EXPECT_EQ(Uploaded(), QStringList({"MIXED CASE"}));

  boxes_.Shown.clear();
  // Cancelling the file dialog ends the import quietly: its title is the one box shown, with no
  // closing message.
  boxes_.ThenAnswer(QDialog::Rejected);
  presenter_.ImportVesselFiles("Bulk");
  EXPECT_EQ(boxes_.Shown, QStringList({"Load Vessel List"}));
}

TEST_F(VLSManagerPresenter, ShowVesselOwnerPassesTheFirstVesselOfTheID) {
  // Two vessels share the ID 7, an own one and a linked one. The lookup by ID gives the one listed
  // first, so the order of these two List calls decides the result.
  TmvVesselData* first = List(PresenterVessel(7, "OWN"));
  TmvVesselData linked = PresenterVessel(7, "SHARED");
  linked.Linked = true;
  List(linked);
  presenter_.ShowVesselOwner(7);
  EXPECT_EQ(view_.Owner, first);
  view_.Calls.clear();
  // For an ID not in the list the view isn't called, not even with a null vessel.
  presenter_.ShowVesselOwner(8);
  EXPECT_TRUE(view_.Calls.isEmpty());
}

TEST_F(VLSManagerPresenter, TheShareManagerIsShownWithTheListClient) {
  QString title;
  TmvVLS* client = nullptr;
  // The share manager's title and client are copied out here, while the dialog is open. The client
  // must be the presenter's own list client, so that both work on the same vessels.
  boxes_.Then([&](QDialog& ADialog) {
    auto& share = dynamic_cast<TVSLShareForm&>(ADialog);
    title = share.windowTitle();
    client = share.VLS;
    return int(QDialog::Rejected);
  });
  presenter_.ShowShareManager();
  EXPECT_EQ(title, "Vessel List Share Manager");
  EXPECT_EQ(client, &rig_.VLS);
}

TEST(VLSDuplicateCheckDig, EachButtonAnswersOKWithItsNumberAndTheTitleBarCancels) {
  const struct {
    const char* Caption;
    int Answer;
  } cases[] = {{"Ignore", 1}, {"Ignore All", 2}, {"Copy", 3}, {"Copy All", 4}};
  for (const auto& c : cases) {
    TVLSDuplicateCheckDigForm question;
    question.show();
    // All four buttons end with Accepted, so the result alone can't tell them apart; the number in
    // Answer does.
    EXPECT_EQ(tmtest::ScriptedModalBackend::Press(question, c.Caption), QDialog::Accepted) << c.Caption;
    EXPECT_EQ(question.Answer, c.Answer);
  }
  TVLSDuplicateCheckDigForm question;
  question.show();
  question.close();
  EXPECT_NE(question.result(), QDialog::Accepted);
  // The title bar leaves Answer at 0, which none of the four buttons gives.
  EXPECT_EQ(question.Answer, 0);
  EXPECT_TRUE(question.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(VLSDuplicateCheckDig, ALongVesselNameFitsAtTheDesignSize) {
  TVLSDuplicateCheckDigForm question;
  question.SetTitle("Checking duplicated vessel data.");
  // 50 letters W with blanks put in at positions 10 and 30, which leaves words of 10, 19 and 19
  // letters. W is among the widest letters, so the text needs a lot of room, and the blanks give
  // it places to wrap.
  question.SetBodyTitle("M.V.: " + QString(50, QChar('W')).replace(10, 1, ' ').replace(30, 1, ' ') +
                        " already exist.\nDo you want to register again?");
  question.show();
  // The long text must wrap inside the dialog and not make it grow; the render check below then
  // looks at how it is drawn at this size.
  EXPECT_EQ(question.size(), QSize(449, 149));
  EXPECT_EQ(question.windowTitle(), "Checking duplicated vessel data.");
  tmtest::ExpectCleanRender(question, "VesselDuplicateQuestion");
}

}  // namespace
