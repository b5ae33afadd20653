// The workbook-info document beside every saved workbook: its revisions, its detection,
// its reader and writer, and the save through the workbook service.

#include "common/system/tmSystemUtility.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "platform/tmFileAttributes.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "../tmRowTestSupport.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmXMLTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace tmxmltest;
using tmstoragetest::ReadFile;
using tmstoragetest::WriteFile;

namespace {

// Session stub for the service save test. It reports a signed-on user and fills only the first
// field of the session data; the other two stay empty.
class SignedOnUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own home and
// its own xml object. Path and Read both work inside that home. As home is declared before xml, it
// is set up first and outlives xml.
class WorkBookInfoTest : public ::testing::Test {
 protected:
  QString Path(const char* AName) const { return QDir(home.Path()).filePath(QLatin1String(AName)); }

  // Writes a workbook-info file of the given inflated text and reads it as the version
  // the front detects.
  TtmrWorkBookInfoData Read(const QByteArray& AText, bool* AIsRead = nullptr) {
    const QString path = Path("doc.tmd3info");
    // The file must be on disk before the load, because the version handed to LoadThumbData is
    // detected from this same file. The versionNum in AText therefore picks the reading rules. The
    // data is returned even when the load fails, so callers that care must look at AIsRead.
    WriteFile(path, MakeInfoFile(AText));
    TtmrWorkBookInfoData data;
    const bool isRead = xml.LoadThumbData(data, path, xml.GetFileVersion(path));
    if (AIsRead) *AIsRead = isRead;
    return data;
  }

  tmtest::ScopedHome home;
  TtmXMLDBManagement xml;
};

// The arguments go into the element unescaped and byte for byte, so a caller must pass text that
// is valid XML and already in the document's encoding. AExtra lands behind PortExists; the
// revision 3 test uses it for the IsUse element. The fixed Modified text is matched literally by
// the test that removes it.
QByteArray Entry(const char* AUID, const char* AVoyage, const char* AMV, const char* AQuantity,
                 const char* AHire, const char* APortExists, const char* AExtra = "") {
  return QByteArray("<Sheet><Sheet_Idx>") + AUID + "</Sheet_Idx><Sheet_ord>0</Sheet_ord>" +
         "<VoyageNo>" + AVoyage + "</VoyageNo><MV>" + AMV + "</MV><Account/><Cargo/>" +
         "<Quantity>" + AQuantity + "</Quantity><CBase>0</CBase><Hire>" + AHire +
         "</Hire><ProfitLoss>0</ProfitLoss><Modified>45000.25</Modified><PortExists>" +
         APortExists + "</PortExists>" + AExtra + "</Sheet>\n";
}

// The prolog names windows-1252 for every revision, so entries with letters beyond ASCII must be
// given as single bytes. The version attribute stays in front of versionNum because the revision
// is not found in the other order.
QByteArray Document(int ARevision, const QByteArray& AEntries) {
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Sheets version=\"tmd\" versionNum=\"" +
         QByteArray::number(ARevision) + "\">\n" + AEntries + "</Sheets>\n";
}

TEST_F(WorkBookInfoTest, RevisionOneEntriesReadWithTheirRules) {
  // Six entries go in and four come out: C is dropped because "abc" is no number, F because its
  // Modified element is missing. The others are still read, so one bad entry does not spoil the
  // document. If the Modified text in Entry changes, the replace for F finds nothing, F is read,
  // and the count below fails.
  const QByteArray entries =
      Entry("A", "empty", "", "0", "0", "false") +
      Entry("B", "hire only", "", "0", "1,5", "false") +
      Entry("C", "bad quantity", "MV C", "abc", "0", "true") +
      // "é" is one byte in the 8-bit code page (windows-1252: 0xE9).
      Entry("D", "Caf\xE9 run", "MV D", "12.5", "0", "false") +
      Entry("E", "said so", "", "0", "0", "TRUE") +
      // Without its modification time the entry cannot be read.
      QByteArray(Entry("F", "no time", "MV F", "1", "1", "true")).replace("<Modified>45000.25</Modified>", "");
  bool isRead = false;
  const TtmrWorkBookInfoData data = Read(Document(1, entries), &isRead);
  ASSERT_TRUE(isRead);
  ASSERT_EQ(data.InfoList.size(), 4u);
  struct Expected { const char* UID; QString Voyage; double Quantity, Hire; bool IsUse; };
  // Revision 1 derives IsUse from the other fields. A has a voyage name but no vessel, zero
  // amounts and PortExists "false", which gives false, so a voyage name alone is not data. E has
  // the same empty fields but PortExists "TRUE", which is enough by itself and is accepted in
  // upper case.
  const Expected expected[] = {
      {"A", QStringLiteral("empty"), 0, 0, false},
      {"B", QStringLiteral("hire only"), 0, 1.5, true},  // "1,5" read with either separator
      {"D", QStringLiteral("Caf\u00E9 run"), 12.5, 0, true},  // a vessel name means data
      {"E", QStringLiteral("said so"), 0, 0, true},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const TtmrSheetInfoData& info = data.InfoList[i];
    SCOPED_TRACE(expected[i].UID);
    EXPECT_EQ(info.Status.UID, QLatin1String(expected[i].UID));
    EXPECT_EQ(info.Status.StateType, TtmeStateType::tmeStUpdate);
    EXPECT_EQ(info.Voyage, expected[i].Voyage);
    EXPECT_DOUBLE_EQ(info.Quantity, expected[i].Quantity);
    EXPECT_DOUBLE_EQ(info.Hire, expected[i].Hire);
    EXPECT_DOUBLE_EQ(info.ModifyTime, 45000.25);
    EXPECT_EQ(info.IsUse, expected[i].IsUse);
  }
}

TEST_F(WorkBookInfoTest, RevisionThreeTakesIsUseFromItsOwnElement) {
  // The written IsUse wins over the other fields: A has a vessel, a quantity and a port but reads
  // false, while B has none of them and reads true. A number other than 0, as in C, counts as
  // true. A text that is neither, as in D, gives false but keeps the entry; a missing element
  // drops it.
  const QByteArray entries =
      Entry("A", "v", "MV A", "1", "0", "true", "<IsUse>false</IsUse>") +
      Entry("B", "v", "", "0", "0", "false", "<IsUse>True</IsUse>") +
      Entry("C", "v", "", "0", "0", "false", "<IsUse>2</IsUse>") +
      Entry("D", "v", "MV D", "1", "0", "true", "<IsUse>maybe</IsUse>") +
      Entry("E", "v", "MV E", "1", "0", "true");  // no IsUse: the entry is dropped
  const QByteArray text = Document(3, entries);
  bool isRead = false;
  const TtmrWorkBookInfoData data = Read(text, &isRead);
  ASSERT_TRUE(isRead);
  ASSERT_EQ(data.InfoList.size(), 4u);
  EXPECT_FALSE(data.InfoList[0].IsUse);
  EXPECT_TRUE(data.InfoList[1].IsUse);
  EXPECT_TRUE(data.InfoList[2].IsUse);
  EXPECT_FALSE(data.InfoList[3].IsUse);
  // Shows that the fourth entry is D and that E is the one dropped.
  EXPECT_EQ(data.InfoList[3].Status.UID, QStringLiteral("D"));
}

TEST_F(WorkBookInfoTest, RevisionIsReadFromTheDocumentText) {
  // Ends just behind the opening quote of versionNum, so the cases that use it add the digits, the
  // closing quote and the rest.
  const QByteArray head = "<?xml version=\"1.0\"?><Sheets version=\"tmd\" versionNum=\"";
  struct Case { const char* Name; QByteArray Text; int Revision; };
  // A result of 0 means that no revision was found. Detection goes by the text and not by the
  // parsed XML: the last case is well-formed and holds the same two attributes, yet swapping them
  // gives 0. A writer must therefore keep the attribute order and put nothing in front of the XML
  // declaration.
  const Case cases[] = {
      {"revision 3", head + "3\"></Sheets>", 3},
      {"at most four digits", head + "12345\"></Sheets>", 1234},
      {"digits up to the quote", head + "1\">\n</Sheets>", 1},
      // "3" and the quote: fewer than five characters after the marker.
      {"too short after the marker", head + "3\"", 0},
      {"no digit", head + "x1\"></Sheets>", 0},
      {"byte-order mark first", "\xEF\xBB\xBF" + head + "3\"></Sheets>", 0},
      {"blank line first", "\n" + head + "3\"></Sheets>", 0},
      {"marker not after a quote", "<?xml version=\"1.0\"?><Sheets versionNum=\"3\" version=\"tmd\"/>", 0},
  };
  for (const Case& c : cases) {
    const QString path = Path("probe.tmd3info");
    WriteFile(path, MakeInfoFile(c.Text));
    EXPECT_EQ(xml.GetFileVersion(path), c.Revision) << c.Name;
  }
  // Bytes that do not decipher to a zlib stream, and no file at all.
  WriteFile(Path("noise.tmd3info"), QByteArray(300, 'x'));
  EXPECT_EQ(xml.GetFileVersion(Path("noise.tmd3info")), 0);
  EXPECT_EQ(xml.GetFileVersion(Path("missing.tmd3info")), 0);
}

TEST_F(WorkBookInfoTest, WrittenDocumentsReadBackInBothRevisions) {
  TtmrWorkBookInfoData data;
  for (int i = 0; i < 2; ++i) {
    TtmrSheetInfoData info;
    info.Status.UID = QStringLiteral("UID-%1").arg(i);
    info.Voyage = QStringLiteral("Caf\u00E9 %1").arg(i);
    info.MV = i == 0 ? QStringLiteral("OCEAN STAR") : QString();
    info.Account = QStringLiteral("ACME");
    info.Cargo = QStringLiteral("COAL");
    info.Quantity = 50000.5;
    info.CBase = 15.25;
    info.Hire = 1234.5;
    info.Profit = -250.75;
    info.ModifyTime = 45000.5;
    // The second entry has amounts but no vessel and is marked as not in use. That is where the
    // two revisions part: revision 3 returns the false as written, revision 1 works out true.
    info.IsUse = i == 0;
    data.InfoList.push_back(info);
  }
  // Amounts are written with "." whatever the user's locale.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case { int Version; int Revision; };
  for (const Case c : {Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.Version);
    const QString path = Path("written.tmd3info");
    // Saving over an existing file does not shorten it, so the file of the previous pass is
    // removed to let each revision start from nothing.
    QFile::remove(path);
    ASSERT_TRUE(xml.SaveThumbData(path, data, c.Version));
    const QByteArray text = ReadInfoText(ReadFile(path));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(text.contains("<Hire>1234.5</Hire>"));
    EXPECT_TRUE(text.contains("<ProfitLoss>-250.75</ProfitLoss>"));
    // No order is set on the entries above; the 1 comes from the second entry's position in the
    // list, counted from 0.
    EXPECT_TRUE(text.contains("<Sheet_ord>1</Sheet_ord>"));
    // Revision 1 is 8-bit text, revision 3 UTF-8.
    EXPECT_TRUE(text.contains(c.Revision == 1 ? QByteArray("Caf\xE9 0") : QByteArray("Caf\xC3\xA9 0")));
    EXPECT_EQ(text.contains("<IsUse>"), c.Revision == 3);
    ASSERT_EQ(xml.GetFileVersion(path), c.Revision);
    TtmrWorkBookInfoData read;
    ASSERT_TRUE(xml.LoadThumbData(read, path, c.Revision));
    ASSERT_EQ(read.InfoList.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      // The expected record is the written one with the changes that reading makes: the state
      // becomes update and, in revision 1, IsUse is derived. The whole records are then compared,
      // so a field lost on the way shows up.
      TtmrSheetInfoData expected = data.InfoList[i];
      expected.Status.StateType = TtmeStateType::tmeStUpdate;
      // Revision 1 keeps no IsUse of its own: an entry with any amount holds data.
      if (c.Revision == 1) expected.IsUse = true;
      EXPECT_EQ(read.InfoList[i], expected) << i;
    }
  }
  QLocale::setDefault(previous);
  // Only the workbook-info versions are written.
  EXPECT_FALSE(xml.SaveThumbData(Path("old.tmd3info"), data, 2999));
  EXPECT_FALSE(xml.SaveThumbData(Path("db.tmd3info"), data, 3210));
  EXPECT_FALSE(QFileInfo::exists(Path("old.tmd3info")));
}

TEST_F(WorkBookInfoTest, EmptyWorkbookAndShorterRewrite) {
  const QString path = Path("w.tmd3info");
  TtmrWorkBookInfoData none;
  // A workbook without sheets is still a valid document: the root element closes itself, the load
  // succeeds and the list is empty. Success therefore does not promise any entries.
  ASSERT_TRUE(xml.SaveThumbData(path, none, 3));
  EXPECT_TRUE(ReadInfoText(ReadFile(path)).contains("<Sheets version=\"tmd\" versionNum=\"3\"/>"));
  TtmrWorkBookInfoData read;
  EXPECT_TRUE(xml.LoadThumbData(read, path, 3));
  EXPECT_TRUE(read.InfoList.empty());

  TtmrWorkBookInfoData many;
  for (int i = 0; i < 5; ++i) {
    TtmrSheetInfoData info;
    info.Status.UID = QString::number(i);
    info.Voyage = QStringLiteral("a voyage name long enough to make the document grow %1").arg(i);
    many.InfoList.push_back(info);
  }
  ASSERT_TRUE(xml.SaveThumbData(path, many, 3));
  const qint64 longSize = QFileInfo(path).size();
  many.InfoList.resize(1);
  ASSERT_TRUE(xml.SaveThumbData(path, many, 3));
  // The file is written over from its start and keeps its length; the bytes behind the
  // new document are never read.
  EXPECT_EQ(QFileInfo(path).size(), longSize);
  // Cleared first, so that the entry found below can come only from this load.
  read = {};
  ASSERT_TRUE(xml.LoadThumbData(read, path, 3));
  ASSERT_EQ(read.InfoList.size(), 1u);
  EXPECT_EQ(read.InfoList[0].Status.UID, QStringLiteral("0"));
}

TEST_F(WorkBookInfoTest, ADocumentThatDoesNotParseIsRefused) {
  // Starts as true, so the first check passes only if Read really stores a failure. The first text
  // breaks off with open elements; the second is well-formed but has a different root element.
  bool isRead = true;
  Read("<?xml version=\"1.0\"?><Sheets version=\"tmd\" versionNum=\"3\"><Sheet>", &isRead);
  EXPECT_FALSE(isRead);
  Read("<?xml version=\"1.0\"?><Other version=\"tmd\" versionNum=\"3\"/>", &isRead);
  EXPECT_FALSE(isRead);
}

// The save of a workbook writes its summary beside it, hidden, through the real storage.
TEST_F(WorkBookInfoTest, WorkbookServiceSaveWritesTheHiddenSummary) {
  // The objects are joined by address, so each one is declared before those that point to it and
  // is destroyed after them: user before session, session and storages before service, service
  // before workbooks.
  SignedOnUser user;
  TtmSessionService session;
  session.SetSession(&user);
  TtmSQLDBStorage storage;
  TtmFileStorage backups;
  TtmDBService service;
  service.SetSQLDB(&storage);
  service.SetXMLDB(&xml);
  service.SetFileManagement(&backups);
  service.SetSession(&session);
  TtmWorkBookService workbooks;
  workbooks.SetDB(&service);

  TtmrWorkBookData workbook = tmrowtest::MakeWorkBook(3, 2, 1, 0, 0);
  workbook.FileVersion = 3210;
  workbook.DataVersion = 3151;
  // Sheets 1 and 2 get different values, so a summary that mixes up the sheets or takes a value
  // from the wrong one fails below.
  workbook.SheetList[1].VesselSectionData.MV = QStringLiteral("OCEAN STAR");
  workbook.SheetList[1].CargoSectionData.List[0].Account = QStringLiteral("ACME");
  workbook.SheetList[2].ResultSectionData.Hire.Daily = 12000;
  const QString path = Path("a.tmd3");
  ASSERT_TRUE(workbooks.SaveData(path, QString(), workbook));

  const QString infoPath = Path("a.tmd3info");
  ASSERT_TRUE(QFileInfo::exists(infoPath));
  const qint32 attributes = tmSystemUtility::GetFileAttributesOf(infoPath);
  EXPECT_NE(quint32(attributes) & tmplatform::kFileAttributeHidden, 0u);
  // The summary has its own revision numbers: the workbook's FileVersion is 3210, yet its summary
  // is written as 3. Passing 3210 on to SaveThumbData would be refused.
  ASSERT_EQ(service.GetFileVersion(infoPath), 3);
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(service.LoadThumbData(&info, infoPath));
  ASSERT_EQ(info.InfoList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(info.InfoList[i].Status.UID, workbook.SheetList[i].Status.UID) << i;
    EXPECT_EQ(info.InfoList[i].Voyage, QStringLiteral("Voyage %1").arg(i)) << i;
    // The first cargo's name and quantity (1000 for the first cargo of every sheet).
    EXPECT_EQ(info.InfoList[i].Cargo, QStringLiteral("Cargo %1.0").arg(i)) << i;
    EXPECT_DOUBLE_EQ(info.InfoList[i].Quantity, 1000) << i;
  }
  EXPECT_EQ(info.InfoList[1].MV, QStringLiteral("OCEAN STAR"));
  EXPECT_EQ(info.InfoList[1].Account, QStringLiteral("ACME"));
  EXPECT_DOUBLE_EQ(info.InfoList[2].Hire, 12000);

  workbook.SheetList.resize(1);
  // The summary already exists and is hidden by now, so this save also covers writing over a
  // hidden file. The new summary must hold one entry, although the old one held three.
  ASSERT_TRUE(workbooks.SaveData(path, path, workbook));
  info = {};
  ASSERT_TRUE(service.LoadThumbData(&info, infoPath));
  ASSERT_EQ(info.InfoList.size(), 1u);
  EXPECT_EQ(info.InfoList[0].Status.UID, workbook.SheetList[0].Status.UID);
}

}  // namespace
