// The synchronisation of the vessel list: a reply applied in one step (entries found
// by ID and kind updated in place or removed, new ones appended, grants of sharing
// owners), the progress it shows, a damaged reply that changes nothing, the load after
// sign-in with and without a cache, and the clearing of every vessel's expenses.

#include "tmVLSTestSupport.h"

#include "common/crypto/RC4.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"
#include "tmHostileInput.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using tmvlstest::Children;
using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;
using tmvlstest::Vessel;

const qint64 kT0 = 1700000000;

// A chart of a reply: its attributes and the vessel's document as the body.
QString Chart(const char* AElement, const char* AIDName, const TmvVesselData& AVessel) {
  return QStringLiteral("<%1 %2=\"%3\" deleted=\"false\" vesselName=\"%4\" created=\"%5\" modified=\"%6\" "
                        "shared=\"false\">%7</%1>")
      .arg(QLatin1String(AElement), QLatin1String(AIDName))
      .arg(AVessel.ID)
      .arg(mvUtils::EncodeBase64Text(AVessel.MV))
      .arg(kT0)
      .arg(tmDateTime::DateTimeToUnix(AVessel.Modified))
      .arg(QString::fromLatin1(mvUtils::EncodeBase64UTF8(TmvVLS::VesselDataToXML(AVessel))));
}

TmvVesselData At(TmvVLS& AList, int AIndex) { return *AList.GetVesselByIndex(AIndex); }

QString Describe(TmvVLS& AList) {
  QStringList entries;
  for (int i = 0; i < AList.VesselCount(); ++i) {
    const TmvVesselData v = At(AList, i);
    entries << QStringLiteral("%1 %2 %3").arg(v.Linked ? "linked" : "own").arg(v.ID).arg(v.Grant).trimmed();
  }
  return entries.join(QStringLiteral(", "));
}

TEST(VLSSync, AReplyIsAppliedInOneStepWithTheProgressShown) {
  TRecordingUI ui;
  TClientRig rig;
  TmvVesselData own1 = Vessel(1, "One");
  own1.Modified = tmDateTime::UnixToDateTime(kT0);
  TmvVesselData linked2 = Vessel(2, "Two", true, "owner7");
  linked2.Grant = "R";
  linked2.DWT = 1000;
  rig.VLS.AddVessel(own1);
  const PmvVesselData entry2 = rig.VLS.AddVessel(linked2);
  rig.VLS.AddVessel(Vessel(3, "Three"));

  TmvVesselData four = Vessel(4, "Four");
  four.Modified = tmDateTime::UnixToDateTime(kT0 + 4);
  TmvVesselData two = linked2;
  two.DWT = 2222;
  two.Modified = tmDateTime::UnixToDateTime(kT0 + 2);
  TmvVesselData three = Vessel(3, "Three shared", true, "owner7");
  rig.Script({QStringLiteral("<reply code=\"100\" message=\"\">"
                             "<VesselCharts userID=\"hana\" userName=\"\" phone=\"\" email=\"\">"
                             "<VesselChart vesselID=\"1\" deleted=\"true\"/>%1"
                             "<VesselChart vesselID=\"5\" deleted=\"true\"/></VesselCharts>"
                             "<LinkedVesselCharts userID=\"owner7\" userName=\"\" email=\"o7@x\" grant=\"RW\">%2%3"
                             "</LinkedVesselCharts>"
                             "<LinkedVesselCharts userID=\"owner8\" grant=\" \"/></reply>")
                  .arg(Chart("VesselChart", "vesselID", four), Chart("LinkedVesselChart", "linkedVesselID", two),
                       Chart("LinkedVesselChart", "linkedVesselID", three))});
  ASSERT_TRUE(rig.VLS.LoadFromServerForVesselList());

  // What the service was told: the own and linked entries with their times.
  const QDomElement request = rig.Request();
  EXPECT_EQ(request.attribute("method"), "GetMyModifiedVessel");
  const QList<QDomElement> listedOwn = Children(request.firstChildElement("VesselCharts"));
  ASSERT_EQ(listedOwn.size(), 2);
  EXPECT_EQ(listedOwn[0].attribute("vesselID"), "1");
  EXPECT_EQ(listedOwn[0].attribute("modified"), QString::number(kT0));
  EXPECT_EQ(listedOwn[1].attribute("vesselID"), "3");
  EXPECT_EQ(Children(request.firstChildElement("LinkedVesselCharts"))[0].attribute("linkedVesselID"), "2");

  EXPECT_EQ(Describe(rig.VLS), "linked 2 RW, own 3, own 4, linked 3 RW");
  // 2 was updated in its place.
  EXPECT_EQ(rig.VLS.GetVesselByIndex(0), entry2);
  EXPECT_EQ(entry2->DWT, 2222);
  EXPECT_EQ(entry2->UserEmail, "o7@x");
  EXPECT_EQ(At(rig.VLS, 2).MV, "Four");
  EXPECT_EQ(At(rig.VLS, 3).MV, "Three shared");
  EXPECT_TRUE(rig.VLS.ChangeVesselInfo());
  // The load window in its marquee mode from the moment the request is sent (the
  // scripted reply has no length to show in per cent), then the five charts.
  EXPECT_EQ(rig.Progress.Calls,
            (QStringList{"title Loading Vessel Files ...", "min 0", "max 0", "pos 0", "marquee on", "show",
                         "title Loading Vessel Files ...", "min 0", "max 5", "pos 0", "marquee off", "show", "pos 1", "pos 2",
                         "pos 3", "pos 4", "pos 5", "away", "title Arranging \"Shared Vessel List\"...", "min 0",
                         "max 2", "pos 0", "show", "pos 1", "pos 2", "away"}));
  EXPECT_TRUE(ui.Boxes.isEmpty());

  // Deleting own 3 (listed before linked 3) removes the own one only.
  rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts><VesselChart vesselID=\"3\" deleted=\"true\"/>"
              "</VesselCharts></reply>"});
  ASSERT_TRUE(rig.VLS.LoadFromServerForVesselList());
  EXPECT_EQ(Describe(rig.VLS), "linked 2 RW, own 4, linked 3 RW");
}

TEST(VLSSync, TheGrantOfASharingOwnerReachesEveryLinkedVesselOfThatOwner) {
  TClientRig rig;
  TmvVesselData a = Vessel(10, "A", true, "owner7");
  a.Grant = "RW";
  TmvVesselData b = Vessel(11, "B", true, "Owner7");
  b.Grant = "RW";
  rig.VLS.AddVessel(a);
  rig.VLS.AddVessel(b);
  rig.VLS.AddVessel(Vessel(12, "Mine"));
  // No chart at all: only the grants change; the user id must match exactly.
  rig.Script({"<reply code=\"100\" message=\"\"><LinkedVesselCharts userID=\" owner7 \" grant=\" R \"/></reply>"});
  ASSERT_TRUE(rig.VLS.LoadFromServerForVesselList());
  EXPECT_EQ(Describe(rig.VLS), "linked 10 R, linked 11 RW, own 12");
  EXPECT_FALSE(rig.VLS.ChangeVesselInfo());
}

TEST(VLSSync, AReplyThatCannotBeReadChangesNothing) {
  struct Case {
    const char* Name;
    QString Reply;
  };
  TmvVesselData fresh = Vessel(9, "Fresh");
  const QString good = Chart("VesselChart", "vesselID", fresh);
  const QList<Case> cases = {
      {"no XML", "hello"},
      {"an id that is no number", "<reply code=\"100\" message=\"\"><VesselCharts>" + good +
                                      "<VesselChart vesselID=\"x\" deleted=\"true\"/></VesselCharts></reply>"},
      {"a time that is no number",
       "<reply code=\"100\" message=\"\"><VesselCharts>" + QString(good).replace("created=", "created=\"soon\" x=") +
           "</VesselCharts></reply>"},
      {"a body that does not parse", "<reply code=\"100\" message=\"\"><VesselCharts>" + good +
                                         "<VesselChart vesselID=\"1\" deleted=\"false\" vesselName=\"\" created=\"1\" "
                                         "modified=\"1\" shared=\"false\">PGJhZA==</VesselChart></VesselCharts></reply>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingUI ui;
    TClientRig rig;
    rig.VLS.AddVessel(Vessel(1, "One"));
    rig.Script({c.Reply});
    EXPECT_FALSE(rig.VLS.LoadFromServerForVesselList());
    EXPECT_EQ(Describe(rig.VLS), "own 1");
    EXPECT_EQ(At(rig.VLS, 0).MV, "One");
    EXPECT_FALSE(rig.VLS.ChangeVesselInfo());
    EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
    // Whatever happened, the progress window is put away.
    if (!rig.Progress.Calls.isEmpty()) {
      EXPECT_EQ(rig.Progress.Calls.last(), "away");
    }
  }
}

TEST(VLSSync, WithoutAReplyOrWithARefusalTheListStays) {
  for (const QString& reply : {QString(), QStringLiteral("<reply code=\"200\" message=\"\"/>")}) {
    TRecordingUI ui;
    TClientRig rig;
    rig.VLS.AddVessel(Vessel(1, "One"));
    rig.Script({reply});
    EXPECT_TRUE(rig.VLS.LoadFromServerForVesselList());
    EXPECT_EQ(Describe(rig.VLS), "own 1");
    EXPECT_FALSE(rig.VLS.ChangeVesselInfo());
  }
}

class VLSLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel")));
    cache_ = TmvVLS::VesselFileName(QStringLiteral("hana"));
    // The service holds one vessel of the user.
    TmvVesselData vessel = Vessel(0, "SEA BREEZE");
    vessel.DWT = 58000;
    service_.Vessels().AddVessel(QStringLiteral("hana"), vessel.MV, TmvVLS::VesselDataToXML(vessel));
  }
  // A cache of the user holding one vessel the service does not know.
  void WriteCache() {
    TmvVLS list;
    list.AddVessel(Vessel(900, "CACHED"));
    ASSERT_TRUE(list.SaveToVesselFileToLocal(cache_));
  }

  tmtest::ScopedHome home_;
  QString cache_;
  tmservicedouble::TServiceDouble service_{tmservicedouble::TDoublePortTable()};
};

TEST_F(VLSLoadTest, WithoutACacheOnlyTheServiceIsAsked) {
  TRecordingUI ui;
  TClientRig rig;
  rig.UseDouble(service_);
  ASSERT_TRUE(rig.VLS.LoadVessels());
  EXPECT_EQ(rig.Sent().size(), 1);
  ASSERT_EQ(rig.VLS.VesselCount(), 1);
  EXPECT_EQ(At(rig.VLS, 0).MV, "SEA BREEZE");
  EXPECT_EQ(At(rig.VLS, 0).DWT, 58000);
  EXPECT_EQ(At(rig.VLS, 0).UserID, "hana");
  EXPECT_EQ(ui.BusyChanges, (QList<bool>{true, false}));
}

TEST_F(VLSLoadTest, ACacheIsReadAndBroughtUpToDate) {
  WriteCache();
  TClientRig rig;
  rig.UseDouble(service_);
  ASSERT_TRUE(rig.VLS.LoadVessels());
  // The cached vessel was listed; the service knows it no longer.
  EXPECT_EQ(rig.Request().firstChildElement("VesselCharts").firstChildElement().attribute("vesselID"), "900");
  ASSERT_EQ(rig.VLS.VesselCount(), 1);
  EXPECT_EQ(At(rig.VLS, 0).MV, "SEA BREEZE");
  EXPECT_TRUE(QFile::exists(cache_));
}

TEST_F(VLSLoadTest, AnEmptyCacheIsDeletedOneUnderAnotherKeyPutAsideAndTheServiceFillsTheList) {
  // An empty file holds nothing to keep; one that cannot be read keeps its bytes
  // under another name.
  const QString aside = cache_ + QStringLiteral(".unreadable");
  for (const bool otherKey : {false, true}) {
    SCOPED_TRACE(otherKey ? "another key" : "zero bytes");
    QByteArray other;
    if (otherKey) {
      WriteCache();
      QFile file(cache_);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray key = tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile);
      other = RC4::RC4Crypt("another key", RC4::RC4Crypt(key, file.readAll()));
      file.close();
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(other);
    } else {
      QFile file(cache_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    ASSERT_TRUE(QFile::exists(cache_));
    TClientRig rig;
    rig.UseDouble(service_);
    ASSERT_TRUE(rig.VLS.LoadVessels());
    EXPECT_FALSE(QFile::exists(cache_));
    EXPECT_EQ(QFile::exists(aside), otherKey);
    if (otherKey) {
      QFile kept(aside);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), other);
    }
    ASSERT_EQ(rig.VLS.VesselCount(), 1);
    EXPECT_EQ(At(rig.VLS, 0).MV, "SEA BREEZE");
    // Asked with nothing listed: the service answers every vessel.
    EXPECT_TRUE(Children(rig.Request().firstChildElement("VesselCharts")).isEmpty());
  }
}

TEST_F(VLSLoadTest, ASecondRoundThatCannotReadItsReplyFails) {
  WriteCache();
  TRecordingUI ui;
  TClientRig rig;
  rig.Script({"hello", "hello"});
  EXPECT_FALSE(rig.VLS.LoadVessels());
  EXPECT_EQ(rig.Sent().size(), 2);
  // The cache read well: it is put aside, not deleted.
  EXPECT_FALSE(QFile::exists(cache_));
  EXPECT_TRUE(QFile::exists(cache_ + QStringLiteral(".unreadable")));
  // Both rounds are one operation of the sign-in: told once.
  EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
  EXPECT_EQ(ui.BusyChanges, (QList<bool>{true, false}));
}

// One operation tells a damaged transfer once: the first round's reply cannot be
// read and is told; the second round's transfer then fails and is not told again.
TEST_F(VLSLoadTest, ADamagedReplyAndThenAFailedTransferAreToldOnce) {
  WriteCache();
  TRecordingUI ui;
  TClientRig rig;
  rig.Script({"hello", ""});
  EXPECT_TRUE(rig.VLS.LoadVessels());
  EXPECT_EQ(rig.Sent().size(), 2);
  EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
}

// A user action (a window's command and the reload it runs) tells a failure once
// across its operations, nested actions included; the next action tells again.
TEST_F(VLSLoadTest, AUserActionTellsAFailureOnceAcrossItsOperations) {
  TRecordingUI ui;
  TClientRig rig;
  rig.Script({"", "hello", "", "hello"});
  {
    const TmvVLS::TmvUserAction action(&rig.VLS);
    EXPECT_FALSE(rig.VLS.DeleteAllVesselToServer());  // no reply
    {
      const TmvVLS::TmvUserAction inner(&rig.VLS);
      EXPECT_FALSE(rig.VLS.LoadFromServerForVesselList());  // no XML
    }
    EXPECT_FALSE(rig.VLS.DeleteAllVesselToServer());  // no reply
    EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
  }
  EXPECT_FALSE(rig.VLS.LoadFromServerForVesselList());  // no XML, in an action of its own
  EXPECT_EQ(ui.Texts(), (QStringList{tmvlstest::kDamaged, tmvlstest::kDamaged}));
  EXPECT_EQ(rig.Sent().size(), 4);
  // An action without a list counts nothing.
  const TmvVLS::TmvUserAction none(nullptr);
}

// The largest list is 50,000 vessels: a cache, a reply or a list past it is refused
// and the user told so, never as a damaged transfer; the writer writes what the
// reader reads, up to the largest list itself.
TEST_F(VLSLoadTest, AListLargerThanTheProgramReadsIsToldSoAndNeverAsDamage) {
  const QString moreThan = QStringLiteral("The vessel list is larger than this program reads: it holds more than "
                                          "50,000 vessels, and this program reads at most 50,000.");
  const QString exactly = QStringLiteral("The vessel list is larger than this program reads: it holds 50,001 "
                                         "vessels, and this program reads at most 50,000.");
  constexpr int kLargest = 50000;
  {
    SCOPED_TRACE("a cache of 50,001 vessels, as an earlier program wrote it");
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL>";
    for (int i = 1; i <= kLargest + 1; ++i) text += "<Vessel version=\"2\"><ID>" + QByteArray::number(i) + "</ID></Vessel>";
    text += "</OV_VL>";
    const QByteArray bytes = RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile),
                                           tmtest::Zlib(text));
    QFile file(cache_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    TRecordingUI ui;
    TClientRig rig;
    rig.UseDouble(service_);
    ASSERT_TRUE(rig.VLS.LoadVessels());
    // Told once; kept aside; the service fills the list.
    EXPECT_EQ(ui.Texts(), QStringList{moreThan});
    EXPECT_EQ(ui.Boxes.value(0).Kind, ItmOnlineUI::kError);
    EXPECT_FALSE(QFile::exists(cache_));
    EXPECT_TRUE(QFile::exists(cache_ + QStringLiteral(".unreadable")));
    ASSERT_EQ(rig.VLS.VesselCount(), 1);
    EXPECT_EQ(At(rig.VLS, 0).MV, "SEA BREEZE");
  }
  {
    SCOPED_TRACE("a list of 50,001 vessels is not written");
    TRecordingUI ui;
    TmvVLS largest;
    for (int i = 1; i <= kLargest + 1; ++i) largest.AddVessel(Vessel(i, QStringLiteral("V%1").arg(i)));
    const QString written = QDir(TmvSystemInfo::GetApplicationDataDir()).filePath(QStringLiteral("largest.vl1"));
    EXPECT_FALSE(largest.SaveToVesselFileToLocal(written));
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_EQ(ui.Texts(), QStringList{exactly});
  }
  {
    SCOPED_TRACE("a reply of 50,001 charts");
    TRecordingUI ui;
    TClientRig rig;
    rig.VLS.AddVessel(Vessel(1, "One"));
    QString charts;
    for (int i = 1; i <= kLargest + 1; ++i) charts += QStringLiteral("<VesselChart vesselID=\"%1\" deleted=\"true\"/>").arg(i);
    rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts>" + charts + "</VesselCharts></reply>"});
    EXPECT_TRUE(rig.VLS.LoadFromServerForVesselList());
    EXPECT_EQ(ui.Texts(), QStringList{moreThan});
    EXPECT_EQ(Describe(rig.VLS), "own 1");
    EXPECT_EQ(rig.Progress.Calls.last(), "away");
  }
  {
    SCOPED_TRACE("a reply that would take the largest list past it");
    TRecordingUI ui;
    TClientRig rig;
    for (int i = 1; i <= kLargest; ++i) rig.VLS.AddVessel(Vessel(i, QStringLiteral("V%1").arg(i)));
    rig.Script({"<reply code=\"100\" message=\"\"><VesselCharts>" +
                Chart("VesselChart", "vesselID", Vessel(kLargest + 1, "ONE MORE")) + "</VesselCharts></reply>"});
    EXPECT_TRUE(rig.VLS.LoadFromServerForVesselList());
    EXPECT_EQ(ui.Texts(), QStringList{exactly});
    EXPECT_EQ(rig.VLS.VesselCount(), kLargest);
    EXPECT_FALSE(rig.VLS.ChangeVesselInfo());
  }
}

TEST_F(VLSLoadTest, ClearingTheExpensesSendsEveryVesselOnceThenReloads) {
  TRecordingUI ui;
  // Owner7 shares a vessel with hana, read and write.
  TmvVesselData shared = Vessel(0, "SHARED", false, "owner7");
  shared.DailyHire = 9000;
  service_.Vessels().AddVessel(QStringLiteral("owner7"), shared.MV, TmvVLS::VesselDataToXML(shared));
  QDomDocument codeRequest;
  codeRequest.setContent(QStringLiteral("<Request><Sharing grant=\"RW\"/></Request>"));
  QDomDocument codeReply;
  codeReply.setContent(service_.Vessels().Answer("owner7", "GetVesselLinkCode", codeRequest.documentElement()));
  ASSERT_EQ(service_.Vessels().LinkByCode(codeReply.documentElement().firstChildElement("Sharing").text(), "hana").Status,
            200);

  TClientRig rig;
  rig.UseDouble(service_);
  ASSERT_TRUE(rig.VLS.LoadVessels());
  ASSERT_EQ(rig.VLS.VesselCount(), 2);
  for (int i = 0; i < 2; ++i) {
    rig.VLS.GetVesselByIndex(i)->DailyHire = 12000;
    rig.VLS.GetVesselByIndex(i)->CEV = 1500;
    rig.VLS.GetVesselByIndex(i)->ILOHC = 5000;
    rig.VLS.GetVesselByIndex(i)->DailyHireCheck = true;
  }
  const int before = rig.Sent().size();
  ASSERT_TRUE(rig.VLS.DeleteHireCEVILOHC());
  ASSERT_EQ(rig.Sent().size(), before + 2);
  const QDomElement modify = rig.Request(before);
  EXPECT_EQ(modify.attribute("method"), "ModifyVessel");
  QList<QDomElement> bodies;
  for (const QDomElement& chart : Children(modify.firstChildElement("VesselCharts"))) bodies << chart.firstChildElement("XMLBody");
  for (const QDomElement& chart : Children(modify.firstChildElement("LinkedVesselCharts")))
    bodies << chart.firstChildElement("LinkedXMLBody");
  ASSERT_EQ(bodies.size(), 2);
  for (const QDomElement& body : bodies) {
    const QString document = tmvlstest::BodyDocument(body);
    EXPECT_TRUE(document.contains("<DailyHire>0</DailyHire><CEV>0</CEV><ILOHC>0</ILOHC>"
                                  "<DailyHireCheck>False</DailyHireCheck>"))
        << document.toStdString();
  }
  // Reloaded with nothing listed: every vessel comes from the service.
  EXPECT_EQ(rig.Request().attribute("method"), "GetMyModifiedVessel");
  EXPECT_TRUE(Children(rig.Request().firstChildElement("VesselCharts")).isEmpty());
  ASSERT_EQ(rig.VLS.VesselCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(At(rig.VLS, i).DailyHire, 0);
    EXPECT_EQ(At(rig.VLS, i).CEV, 0);
    EXPECT_FALSE(At(rig.VLS, i).DailyHireCheck);
  }
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
}

TEST_F(VLSLoadTest, ClearingTheExpensesOfflineKeepsTheList) {
  TRecordingUI ui;
  TClientRig rig;
  TmvVesselData vessel = Vessel(4, "KEPT");
  vessel.DailyHire = 8000;
  rig.VLS.AddVessel(vessel);
  rig.Script({});
  EXPECT_FALSE(rig.VLS.DeleteHireCEVILOHC());
  ASSERT_EQ(rig.VLS.VesselCount(), 1);
  EXPECT_EQ(At(rig.VLS, 0).MV, "KEPT");
  EXPECT_EQ(At(rig.VLS, 0).DailyHire, 0);
  EXPECT_EQ(rig.Sent().size(), 1);
}

}  // namespace
