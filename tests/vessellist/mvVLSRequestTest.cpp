// The requests of the vessel-list client: what each sends (read back from the request
// text) and what its reply does to the records, against the development double's
// answer function in-process or scripted replies; the replies every request shares
// (codes, messages, an empty or damaged reply); a request made while another waits.

#include "tmVLSTestSupport.h"

#include "common/types/tmDateTime.h"
#include "tmVesselSamples.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace {

using tmvlstest::Children;
using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;

// Each call builds a new double from a default port table, so the vessels one test stores do not
// show up in another.
tmservicedouble::TServiceDouble NewDouble() { return tmservicedouble::TServiceDouble(tmservicedouble::TDoublePortTable()); }

TEST(VLSRequests, AddVesselSendsOwnRecordsInOrderAndTheRepliesGiveTheirIDs) {
  TRecordingUI ui;
  TClientRig rig;
  tmservicedouble::TServiceDouble service = NewDouble();
  // Another user's vessel takes id 1 first, so the ids given to the three new records differ from
  // their places in the array (2, 3, 4 against 1, 2, 3).
  service.Vessels().AddVessel(QStringLiteral("other"), QStringLiteral("Taken"), QString());  // id 1
  rig.UseDouble(service);
  // The records start with id 0, and AddVesselToServer writes the ids from the reply back into
  // this same array, so it is both input and output.
  _VESSEL_RECORD_ARRAY records;
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) records.push_back(tmvlstest::Record(tmvlstest::Vessel(0, name)));
  ASSERT_TRUE(rig.VLS.AddVesselToServer(records));

  const QList<QDomElement> charts = Children(rig.Request().firstChildElement("VesselCharts"));
  ASSERT_EQ(charts.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(charts[i].tagName(), "VesselChart");
    // The name travels as Base64 in an attribute and is decoded before the comparison. Pairing
    // chart i with record i is what checks the order sent.
    EXPECT_EQ(mvUtils::DecodeBase64Text(charts[i].attribute("vesselName")), records[std::size_t(i)].MV);
    EXPECT_EQ(tmvlstest::BodyDocument(charts[i].firstChildElement("XMLBody")), records[std::size_t(i)].XML);
  }
  // The double's ids go on from the one it held: 2, 3, 4 in the order sent.
  EXPECT_EQ(records[0].ID, 2);
  EXPECT_EQ(records[1].ID, 3);
  EXPECT_EQ(records[2].ID, 4);
  EXPECT_EQ(records[1].UserID, "hana");
  EXPECT_GT(records[1].Modified, 0);
  EXPECT_TRUE(rig.VLS.ChangeVesselInfo());
  EXPECT_TRUE(ui.Boxes.isEmpty());
}

// The linked record stands between two own ones, so array index and chart index part ways: chart 0
// belongs to records[0], but chart 1 belongs to records[2]. Matching by plain array index would
// write 502 into the linked record.
TEST(VLSRequests, AddVesselLeavesALinkedRecordOutAndUnchanged) {
  TClientRig rig;
  // The second chart of the reply answers the second record sent.
  rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts userID=\"hana\" userName=\"\" phone=\"1\" "
              "email=\"h@x\"><VesselChart vesselID=\"501\" modified=\"1700000000\"/>"
              "<VesselChart vesselID=\"502\" modified=\"1700000001\"/></VesselCharts></reply>"});
  // This copy is kept so that the whole record can be compared after the call, not just its id.
  const _VESSEL_RECORD linked = tmvlstest::Record(tmvlstest::Vessel(77, "Shared", true, "owner7"));
  _VESSEL_RECORD_ARRAY records{tmvlstest::Record(tmvlstest::Vessel(0, "Alpha")), linked,
                               tmvlstest::Record(tmvlstest::Vessel(0, "Bravo"))};
  ASSERT_TRUE(rig.VLS.AddVesselToServer(records));
  const QList<QDomElement> charts = Children(rig.Request().firstChildElement("VesselCharts"));
  ASSERT_EQ(charts.size(), 2);
  EXPECT_EQ(mvUtils::DecodeBase64Text(charts[1].attribute("vesselName")), "Bravo");
  EXPECT_EQ(records[0].ID, 501);
  EXPECT_EQ(records[2].ID, 502);
  EXPECT_EQ(tmDateTime::DateTimeToUnix(records[2].Modified), 1700000001);
  // The phone stands on the section element, not on the chart, so a record takes its values from
  // both levels of the reply.
  EXPECT_EQ(records[2].UserPhone, "1");
  EXPECT_EQ(records[1], linked);
}

// With false as the second argument the documents stay behind but their elements are still
// written. The reply names id 999, which matches neither 5 nor 6, so its deleted flag, its time
// and the section's user id must all be ignored.
TEST(VLSRequests, ModifyVesselWithoutBodiesStillSendsTheBodyElements) {
  TClientRig rig;
  // A chart of an id that was not sent changes nothing.
  rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts userID=\"x\"><VesselChart vesselID=\"999\" "
              "modified=\"1700000000\" deleted=\"true\"/></VesselCharts></reply>"});
  _VESSEL_RECORD_ARRAY records{tmvlstest::Record(tmvlstest::Vessel(5, "Own")),
                               tmvlstest::Record(tmvlstest::Vessel(6, "Linked", true, "owner7"))};
  const _VESSEL_RECORD_ARRAY before = records;
  ASSERT_TRUE(rig.VLS.ModifyVesselToServer(records, false));
  EXPECT_EQ(records, before);
  const QDomElement request = rig.Request();
  EXPECT_EQ(request.attribute("method"), "ModifyVessel");
  const QDomElement own = request.firstChildElement("VesselCharts").firstChildElement("VesselChart");
  const QDomElement linked = request.firstChildElement("LinkedVesselCharts").firstChildElement("LinkedVesselChart");
  EXPECT_EQ(own.attribute("vesselID"), "5");
  EXPECT_EQ(linked.attribute("linkedVesselID"), "6");
  // These two checks must come before the text comparisons: text() of a null QDomElement is also
  // empty, so a missing body element would otherwise pass as an empty one.
  ASSERT_FALSE(own.firstChildElement("XMLBody").isNull());
  ASSERT_FALSE(linked.firstChildElement("LinkedXMLBody").isNull());
  EXPECT_EQ(own.firstChildElement("XMLBody").text(), "");
  EXPECT_EQ(linked.firstChildElement("LinkedXMLBody").text(), "");
  // The route options are off and no system information goes along.
  EXPECT_EQ(request.attribute("rhumbline"), "false");
  EXPECT_EQ(request.attribute("veerInterval"), "0");
  EXPECT_TRUE(request.firstChildElement("SystemInfo").isNull());
}

// An own and a linked vessel may carry the same number, so the id alone does not identify a
// record. The section a chart stands in decides the kind, and the differing times, 1700000100 and
// 1700000200, show which chart reached which record.
TEST(VLSRequests, ModifyVesselUpdatesTheRecordOfTheChartsIDAndKind) {
  TClientRig rig;
  // Own 8 and linked 8: each chart updates the record of its own kind.
  rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts userID=\"hana\" email=\"h@x\">"
              "<VesselChart vesselID=\"8\" modified=\"1700000100\" deleted=\"false\"/></VesselCharts>"
              "<LinkedVesselCharts><LinkedVesselChart linkedVesselID=\"8\" modified=\"1700000200\" deleted=\"1\"/>"
              "</LinkedVesselCharts></reply>"});
  _VESSEL_RECORD_ARRAY records{tmvlstest::Record(tmvlstest::Vessel(8, "Own")),
                               tmvlstest::Record(tmvlstest::Vessel(8, "Linked", true, "owner7"))};
  ASSERT_TRUE(rig.VLS.ModifyVesselToServer(records, true));
  EXPECT_EQ(tmDateTime::DateTimeToUnix(records[0].Modified), 1700000100);
  EXPECT_FALSE(records[0].Deleted);
  EXPECT_EQ(records[0].UserEmail, "h@x");
  EXPECT_EQ(tmDateTime::DateTimeToUnix(records[1].Modified), 1700000200);
  // The deleted flag is read from "1" here and from "false" in the own chart, so both the numeric
  // and the word form of the flag occur.
  EXPECT_TRUE(records[1].Deleted);
  // The linked section of the reply has no userID attribute, and the owner the record already had
  // must survive that.
  EXPECT_EQ(records[1].UserID, "owner7");
  // With SaveXML the bodies carry the documents.
  const QDomElement own = rig.Request().firstChildElement("VesselCharts").firstChildElement();
  EXPECT_EQ(tmvlstest::BodyDocument(own.firstChildElement("XMLBody")), records[0].XML);
}

TEST(VLSRequests, LinkCodeNamesTheGrantAndAnswersTheCode) {
  struct Case {
    int Grant;
    const char* Sent;  // nullptr: no attribute
  };
  for (const Case& c : {Case{0, "R"}, Case{1, "RW"}, Case{2, nullptr}}) {
    SCOPED_TRACE(c.Grant);
    TClientRig rig;
    rig.Script({"<reply code=\"100\" message=\"\"><Sharing>K7Q2</Sharing></reply>"});
    EXPECT_EQ(rig.VLS.ShareVesselForEMail(c.Grant), "K7Q2");
    const QDomElement sharing = rig.Request().firstChildElement("Sharing");
    // A null element would also report that it has no grant attribute, so without this check the
    // case of grant 2 would pass even if no Sharing element had been sent.
    ASSERT_FALSE(sharing.isNull());
    if (c.Sent) {
      EXPECT_EQ(sharing.attribute("grant"), c.Sent);
    } else {
      // attribute() gives an empty string for a missing attribute as well as for an empty one, so
      // hasAttribute() is needed to tell that nothing was written.
      EXPECT_FALSE(sharing.hasAttribute("grant"));
    }
  }
  // A reply whose first child is something else gives no code.
  TClientRig rig;
  rig.Script({"<reply code=\"100\" message=\"\"><Other/><Sharing>K7Q2</Sharing></reply>"});
  EXPECT_EQ(rig.VLS.ShareVesselForEMail(0), "");
}

// The items are display texts, and the user id is the part before the bracket: "crew1 (Crew One,
// ...)" gives "crew1". An item without a bracket, such as "solo", still gets its element, with an
// empty id.
TEST(VLSRequests, ReleasingSharesSendsTheUserIDsOrNothing) {
  TClientRig rig;
  rig.Script({"<reply code=\"100\" message=\"\"/>"});
  ASSERT_TRUE(rig.VLS.ReleaseSharedVesselUsers({"crew1 (Crew One, crew1@x.example) [Read Only]", "solo"}));
  QStringList ids;
  for (const QDomElement& user : Children(rig.Request().firstChildElement("Sharing"))) ids << user.attribute("userID");
  EXPECT_EQ(ids, (QStringList{"crew1", ""}));
  EXPECT_EQ(rig.Request().attribute("method"), "ReleaseSharedVesselUsers");

  // No item checked, or a blank owner: nothing is sent.
  EXPECT_FALSE(rig.VLS.ReleaseSharedVesselUsers({}));
  // Blanks alone count as no owner and the call ends before sending, although an id with other
  // characters keeps its leading blank.
  EXPECT_FALSE(rig.VLS.ReleaseSharedLinkedVesselUser("  "));
  // The count is still that of the first release, which shows that neither refused call reached
  // the sender.
  EXPECT_EQ(rig.Sent().size(), 1);

  // The owner id goes as it is, untrimmed.
  rig.Script({"<reply code=\"100\" message=\"\"/>"});
  ASSERT_TRUE(rig.VLS.ReleaseSharedLinkedVesselUser(" owner7"));
  EXPECT_EQ(rig.Request().attribute("method"), "ReleaseLinkedVesselUsers");
  EXPECT_EQ(rig.Request().firstChildElement("Sharing").firstChildElement("SharedUser").attribute("userID"),
            " owner7");
}

TEST(VLSRequests, SharedUsersComeFromTheGrandchildrenOfTheReply) {
  TClientRig rig;
  // The array starts with one entry, so the test can tell a call that leaves it alone from one
  // that empties it.
  _VESSEL_SHARED_USER_ARRAY users{{"keep", "Keep", "k@x", "R"}};
  // A success without entries gives False and leaves the array alone.
  rig.Script({"<reply code=\"100\" message=\"\"/>",
              "<reply code=\"100\" message=\"\"><Sharing><SharedUser userID=\"crew1\" name=\"Crew One\" "
              "email=\"c@x\" grant=\"R\"/></Sharing><More><SharedUser userID=\"crew2\" grant=\"RW\"/></More></reply>"});
  EXPECT_FALSE(rig.VLS.GetSharedVesselUsers(users));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].userID, "keep");
  ASSERT_TRUE(rig.VLS.GetSharedVesselUsers(users));
  // Two entries, not three: a successful read replaces the earlier content instead of adding to
  // it. The second user comes from the More element, so the name of the parent does not matter.
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0], (_VESSEL_SHARED_USER{"crew1", "Crew One", "c@x", "R"}));
  EXPECT_EQ(users[1].userID, "crew2");
  EXPECT_EQ(users[1].grant, "RW");
}

// The encoded name contains a line break and is sent in an XML attribute, where a parser turns a
// literal line break into a blank. The decoder therefore has to cope with white space inside the
// Base64, or names past 76 encoded characters would be damaged.
TEST(VLSRequests, AKoreanNameOfEightyBase64CharactersComesBackUnchanged) {
  const QString name = QStringLiteral("가나다라마바사아자차카타파하거너더러머버");
  ASSERT_EQ(name.size(), 20);
  // 60 UTF-8 bytes, 80 Base64 characters: a line break after the 76th.
  ASSERT_EQ(mvUtils::EncodeBase64Text(name).indexOf(QLatin1String("\r\n")), 76);
  TRecordingUI ui;
  TClientRig rig;
  tmservicedouble::TServiceDouble service = NewDouble();
  rig.UseDouble(service);
  TmvVesselData vessel = tmvesseltest::FullVessel(0);
  // The sample must become an own vessel first, because AddVesselToServer leaves linked records
  // out of the request.
  vessel.Linked = false;
  vessel.Grant.clear();
  vessel.MV = name;
  _VESSEL_RECORD record = tmvlstest::Record(vessel);
  ASSERT_TRUE(rig.VLS.AddVesselToServer(record));
  _VESSEL_RECORD_ARRAY result;
  ASSERT_TRUE(rig.VLS.GetMyModifiedVessel({}, nullptr, result, nullptr));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].MV, name);
  EXPECT_EQ(result[0].ID, record.ID);
  TmvVesselData back;
  ASSERT_TRUE(TmvVLS::VesselRecordToData(result[0], back));
  EXPECT_EQ(back.MV, name);
  EXPECT_EQ(back.GearDesc, vessel.GearDesc);
}

// Each case makes the same delete call, so any difference in result, message box, sign-in dialog
// or connection comes from the reply alone.
TEST(VLSReplies, CodesMessagesAndDamagedReplies) {
  struct Case {
    const char* Name;
    QString Reply;
    bool Result;
    QStringList Boxes;
    quint8 Kind;
    int SignInDialogs;
    bool Connected;
  };
  // A success message is shown as information, and code 250 shows the server's own text, while 210
  // and 224 show fixed texts whatever the reply says. Code 224 also ends the connection and opens
  // the sign-in dialog once. "1x0" must not be read as 1 or 10: a code that is not wholly a number
  // makes the reply damaged.
  const QList<Case> cases = {
      {"saved", "<reply code=\"100\" message=\"Saved.\"/>", true, {"Saved."}, ItmOnlineUI::kInformation, 0, true},
      {"bad request", "<reply code=\"210\" message=\"x\"/>", false,
       {"Bad request caused by bad Internet connection."}, ItmOnlineUI::kError, 0, true},
      {"session gone", "<reply code=\"224\" message=\"\"/>", false, {"You did not sign in. Please sign in again."},
       ItmOnlineUI::kError, 1, false},
      {"refused with a message", "<reply code=\"250\" message=\"Not yours.\"/>", false, {"Not yours."},
       ItmOnlineUI::kError, 0, true},
      {"no reply", "", false, {tmvlstest::kDamaged}, ItmOnlineUI::kError, 0, true},
      {"no XML", "hello", false, {tmvlstest::kDamaged}, ItmOnlineUI::kError, 0, true},
      {"code no number", "<reply code=\"1x0\" message=\"\"/>", false, {tmvlstest::kDamaged}, ItmOnlineUI::kError, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingUI ui;
    TClientRig rig;
    rig.Script({c.Reply});
    EXPECT_EQ(rig.VLS.DeleteVesselToServer(12), c.Result);
    EXPECT_EQ(rig.Request().firstChildElement("VesselCharts").firstChildElement("VesselChart").attribute("vesselID"),
              "12");
    // The whole list is compared, so a second box after the expected one fails the case too.
    EXPECT_EQ(ui.Texts(), c.Boxes);
    if (!ui.Boxes.isEmpty()) {
      EXPECT_EQ(ui.Boxes[0].Kind, c.Kind);
    }
    EXPECT_EQ(ui.SignInDialogs, c.SignInDialogs);
    EXPECT_EQ(rig.SignIn.Connected(), c.Connected);
    // Only a success changes the list's state.
    EXPECT_EQ(rig.VLS.ChangeVesselInfo(), c.Result);
    // The raw reply is kept even when it could not be read, including the empty one.
    EXPECT_EQ(rig.VLS.ResponseString(), c.Reply);
  }
}

// The first chart is well formed and would fit record A, yet A must stay as it was too: a reply is
// applied as a whole or not at all, so the ids have to be checked before the first record is
// written.
TEST(VLSReplies, AnIDThatIsNoNumberChangesNoRecord) {
  TRecordingUI ui;
  TClientRig rig;
  rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts><VesselChart vesselID=\"7\" modified=\"1700000000\"/>"
              "<VesselChart vesselID=\"seven\" modified=\"1700000000\"/></VesselCharts></reply>"});
  _VESSEL_RECORD_ARRAY records{tmvlstest::Record(tmvlstest::Vessel(0, "A")), tmvlstest::Record(tmvlstest::Vessel(0, "B"))};
  const _VESSEL_RECORD_ARRAY before = records;
  EXPECT_FALSE(rig.VLS.AddVesselToServer(records));
  EXPECT_EQ(records, before);
  EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
}

TEST(VLSReplies, ARequestMadeWhileAnotherWaitsIsRefused) {
  TRecordingUI ui;
  TClientRig rig;
  // Two replies are enough for three calls, because the refused one sends nothing and uses none
  // up.
  rig.Script({"<reply code=\"100\" message=\"\"/>", "<reply code=\"100\" message=\"\"/>"});
  // Both flags start at the opposite of what is expected, so the test fails if the nested call
  // never runs.
  bool second = true;
  bool busy = false;
  // While the first request waits for its reply, a click on the GUI thread asks for
  // another.
  bool asked = false;
  // The hook runs for each request sent, including the last one in this test. The asked flag
  // limits the nested call to the first.
  rig.OnSend = [&] {
    if (asked) return;
    asked = true;
    // The lambda runs on the application object's thread while the sending thread blocks until it
    // returns. The hook must therefore run on a different thread, or this would deadlock, and the
    // first request must keep handling events while it waits, or the lambda would not be
    // delivered. Blocking also keeps the first request open until both flags are set.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
          busy = rig.VLS.IsBusy();
          second = rig.VLS.DeleteVesselToServer(2);
        },
        Qt::BlockingQueuedConnection);
  };
  EXPECT_TRUE(rig.VLS.DeleteVesselToServer(1));
  EXPECT_TRUE(busy);
  EXPECT_FALSE(second);
  EXPECT_EQ(rig.Sent().size(), 1);
  // The busy state has to be cleared when a request ends, or the next delete would be refused like
  // the nested one.
  EXPECT_FALSE(rig.VLS.IsBusy());
  // Once the first has ended, requests go again.
  EXPECT_TRUE(rig.VLS.DeleteVesselToServer(2));
  EXPECT_EQ(rig.Sent().size(), 2);
}

}  // namespace
