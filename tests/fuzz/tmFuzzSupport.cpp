/*
 * Gives the fuzz targets a private home folder, input files inside it and the seeds of each
 * target. WriteSeeds sets up the home, makes the seed folder, adds the hostile seeds and then
 * chooses the target's own function by name. Workbook seeds are saved by the program's storage
 * code from SampleWorkBook, and the rows seed is the text of the base workbook that
 * BaseWorkBookPath builds once. Home runs first so that TALLYMAR_HOME is set before the program's
 * storage code is called.
 */
#include "tmFuzzSupport.h"

#include "tmFuzzHostileSeeds.h"

#include "common/crypto/mvAES256.h"
#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "model/tmModelDataType.h"
#include "model/tmDataUtility.h"
#include "platform/tmPlatformPaths.h"
#include "storage/option/tmRegistryService.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "storage/sqldb/v3100/tmSQLDBScriptGeneration_V3100.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "tmFuzzOldFormats.h"
#include "tmFuzzOnlineSeeds.h"
#include "tmFuzzPrintUpdateSeeds.h"
#include "tmFuzzRows.h"
#include "tmFuzzVesselSeeds.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace tmfuzz {

namespace {

bool Write(const QString& AFolder, const QString& AName, const QByteArray& ABytes) {
  QFile file(QDir(AFolder).filePath(AName));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size();
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray Read(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small workbook of every kind of row, as the record utilities make them.
TtmrWorkBookData SampleWorkBook(int ASheets) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(ASheets, 0);
  for (int s = 0; s < ASheets; ++s) {
    // A reference, so that the values set below land in the workbook itself. NewData has to supply
    // ASheets sheets, because the loop indexes the list without adding to it.
    TtmrSheetData& sheet = workbook.SheetList[std::size_t(s)];
    sheet.Voyage = QStringLiteral("Voyage %1").arg(s);
    TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
    cargo.Name = QStringLiteral("Coal");
    cargo.Quantity.Value = 55000;
    sheet.CargoSectionData.List.push_back(cargo);
    // The port has to come with at least one charge row, since List[0] is filled in directly
    // below.
    TtmrPortItemData port = TtmPortItemDataUtility::NewData(1);
    port.Port.Name = QStringLiteral("Busan");
    port.PortChargeData.List[0].Name = QStringLiteral("Dues");
    port.PortChargeData.List[0].Cost = 1200;
    sheet.PortSectionData.List.push_back(port);
    TtmrItemData other = TtmItemDataUtility::NewData();
    other.Name = QStringLiteral("Bunker survey");
    other.Cost = 350;
    sheet.OperationExpenseSectionData.OtherExpenseData.List.push_back(other);
  }
  workbook.LogList.push_back(TtmLogDataUtility::NewData());
  return workbook;
}

// Uses the options file in the private home as scratch space: the options are saved there by the
// program and the resulting file is copied out as options0.ini.
bool RegistrySeeds(const QString& AFolder) {
  // The options as the program stores them (it writes the current layout only).
  const QString hive = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry) +
                       QStringLiteral("/HKEY_CURRENT_USER.ini");
  int n = 0;
  for (int code : {18}) {
    // Removed first so that the seed holds only what this save writes, with nothing left from an
    // earlier one.
    QFile::remove(hive);
    TtmrOptionData options{};
    options.Status.Decimal = 2;
    options.Status.Information.Author = QStringLiteral("Captain");
    if (!TtmRegistryManagement::SaveOptionData(options, code)) return false;
    if (!Write(AFolder, QStringLiteral("options%1.ini").arg(n++), Read(hive))) return false;
  }
  // Cleared again so that code running later in this process does not find the sample options.
  QFile::remove(hive);
  return true;
}

bool IniSeeds(const QString& AFolder) {
  // The program reads config.ini but never writes it: the seed is the file an older
  // program left, with every key the reader knows.
  return Write(AFolder, QStringLiteral("config.ini"),
               "[General]\r\nShowTips=1\r\nDecimalPlaces=2\r\nSheetCount=3\r\n"
               "Department=Chartering\r\nTitle=\"Broker\"\r\nName=Captain\r\n"
               "CompanyName=Made-up Shipping\r\nPhone=0\r\nEmailAddress=a@example.com\r\n"
               "[Privacy]\r\nRemovePrivacy=0\r\n");
}

bool AESSeeds(const QString& AFolder) {
  // The first byte chooses the reader: 0 Base64 envelope, 1 binary envelope, 2 stream
  // reply, 3 data file.
  TmvAES256 aes;
  const QString request = QStringLiteral("<request code=\"100\"><port>Busan</port></request>");
  // The second argument chooses the form: true gives Base64 text, false the raw bytes. The raw
  // form serves three of the seeds, which differ only in their first byte.
  const QByteArray base64 = aes.Encrypt_AES256(request, true);
  const QByteArray binary = aes.Encrypt_AES256(request, false);
  if (base64.isEmpty() || binary.isEmpty()) return false;
  // The byte is built with a count because a plain "\0" literal would be taken as an empty string
  // and the selector would be lost.
  return Write(AFolder, "envelope64", QByteArray(1, '\0') + base64) &&
         Write(AFolder, "envelope", QByteArray(1, '\1') + binary) &&
         Write(AFolder, "stream", QByteArray(1, '\2') + binary) &&
         Write(AFolder, "datafile", QByteArray(1, '\3') + binary);
}

bool TextSeeds(const QString& AFolder) {
  // The first byte chooses the reader (see the target); the rest is UTF-8 text.
  const QByteArray link =
      "http://x/#mls:" + mvUtils::EncodeBase64UTF8(QStringLiteral("open[Voyage.tmd3]")).trimmed() + "#";
  // Kinds 2 and 3 appear twice, once as the program formats the value and once typed by hand in
  // another notation. The position in the array gives the file name, text0 to text8, so inserting
  // a seed renames those after it.
  const struct {
    char kind;
    QByteArray text;
  } seeds[] = {
      {0, link},
      {1, mvUtils::EncodeBase64UTF8(QStringLiteral("Busan \u00e9"))},
      {2, mvUtils::FloatToDotStr(1234.5).toUtf8()},
      {2, "1,5"},
      {3, "35 27 00N 139 39 00E"},
      {3, mvUtilsForUI::FormatPositionText(1, 35.45, 139.65).toUtf8()},
      {4, "12.3045"},
      {5, "5.30"},
      {6, mvUtils::URLEncode(QStringLiteral("a b&c")).toUtf8()},
  };
  int n = 0;
  for (const auto& seed : seeds)
    if (!Write(AFolder, QStringLiteral("text%1").arg(n++), QByteArray(1, seed.kind) + seed.text))
      return false;
  return true;
}

bool XMLSeeds(const QString& AFolder) {
  QDomDocument document = mvUtils::NewXMLDocument();
  QDomElement root = document.createElement(QStringLiteral("response"));
  root.setAttribute(QStringLiteral("code"), 100);
  root.setAttribute(QStringLiteral("message"), QStringLiteral("OK"));
  QDomElement port = document.createElement(QStringLiteral("port"));
  // The ampersand makes the writer emit an entity, so the seed also leads a reader through
  // unescaping.
  port.appendChild(document.createTextNode(QStringLiteral("Busan & Ulsan")));
  root.appendChild(port);
  document.appendChild(root);
  return Write(AFolder, "reply.xml", document.toByteArray());
}

bool WorkBookSeeds(const QString& AFolder) {
  // Deleted with its contents on return, so both workbooks are read back into seeds before that.
  QTemporaryDir scratch;
  const QDir dir(scratch.path());
  const TtmrWorkBookData workbook = SampleWorkBook(2);
  // Keyed: a new file is always written encrypted.
  const QString keyed = dir.filePath("keyed.tmd3");
  if (!TtmSQLDBManagement::SaveData(keyed, &workbook, 3210)) return false;
  // Plain: an existing plain file of the same family stays plain.
  const QString plain = dir.filePath("plain.tmd3");
  if (!MakePlainWorkBookFile(plain) || !TtmSQLDBManagement::SaveData(plain, &workbook, 3210))
    return false;
  return Write(AFolder, "keyed.tmd3", Read(keyed)) && Write(AFolder, "plain.tmd3", Read(plain));
}

bool RowSeeds(const QString& AFolder) {
  const QByteArray rows = StoredRowsText(BaseWorkBookPath());
  // Empty text means that the base workbook could not be made or read, which counts as a failure.
  return !rows.isEmpty() && Write(AFolder, "rows.txt", rows);
}

}  // namespace

QString Home() {
  // Static, so the folder lasts until the process ends and is then deleted. Later calls return the
  // same path.
  static std::unique_ptr<QTemporaryDir> home;
  if (!home) {
    home = std::make_unique<QTemporaryDir>();
    qputenv("TALLYMAR_HOME", home->path().toLocal8Bit());
  }
  return home->path();
}

// A later input of the same name replaces the earlier one. The path is returned even when the file
// could not be written.
QString WriteInput(const QString& AName, const std::uint8_t* AData, std::size_t ASize) {
  const QString path = QDir(Home()).filePath(AName);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(reinterpret_cast<const char*>(AData), qint64(ASize));
  return path;
}

bool MakePlainWorkBookFile(const QString& APath) {
  // Starts from no file, so that the CREATE statements below do not meet tables from an earlier
  // run.
  QFile::remove(APath);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(APath).constData(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  // The workbook tables as the storage creates them, in a file without a key.
  int rc = SQLITE_OK;
  tmSQLDBTables_V3100::TtmeTableNameType first{};
  tmSQLDBTables_V3100::TtmeTableNameType last{};
  // A failed lookup only sets rc: the loop is then skipped and the connection is still closed
  // below.
  if (!tmSQLDBTables_V3100::GroupRange(tmSQLDBTables_V3100::kGroupWorkBook, first, last))
    rc = SQLITE_ERROR;
  // Both ends of the range are included, and the first statement that fails ends the loop. The
  // caller then gets false and a file with only part of the tables.
  for (int t = int(first); rc == SQLITE_OK && t <= int(last); ++t) {
    const QByteArray create = TtmSQLDBScriptGeneration_V3100::GetCreateTableScript(
                                  tmSQLDBTables_V3100::TtmeTableNameType(t), 21)
                                  .toUtf8();
    rc = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

QString BaseWorkBookPath() {
  static QString path;
  // The path is kept only after both steps succeed, so a failure returns an empty string and the
  // next call tries again. The plain file has to be made before the save, because a save to a new
  // path would be encrypted.
  if (path.isEmpty()) {
    Home();
    const QString candidate = QDir(Home()).filePath("base.tmd3");
    const TtmrWorkBookData workbook = SampleWorkBook(1);
    if (MakePlainWorkBookFile(candidate) &&
        TtmSQLDBManagement::SaveData(candidate, &workbook, 3210))
      path = candidate;
  }
  return path;
}

bool WriteSeeds(const QString& ATarget, const QString& AFolder) {
  Home();
  // The folder is made before the name is looked at, so an unknown target can leave an empty
  // folder behind.
  if (!QDir().mkpath(AFolder)) return false;
  if (!HostileSeeds(ATarget, AFolder)) return false;
  // Every name in kTargets needs its line in this chain. One without a line reaches the final
  // false, which stops both the seed writer and the replay program.
  if (ATarget == QLatin1String("registry")) return RegistrySeeds(AFolder);
  if (ATarget == QLatin1String("ini")) return IniSeeds(AFolder);
  if (ATarget == QLatin1String("aes")) return AESSeeds(AFolder);
  if (ATarget == QLatin1String("text")) return TextSeeds(AFolder);
  if (ATarget == QLatin1String("xml")) return XMLSeeds(AFolder);
  if (ATarget == QLatin1String("workbook")) return WorkBookSeeds(AFolder);
  if (ATarget == QLatin1String("rows")) return RowSeeds(AFolder);
  if (ATarget == QLatin1String("oldxml")) return OldXMLSeeds(AFolder);
  if (ATarget == QLatin1String("schema3000")) return Schema3000Seeds(AFolder);
  if (ATarget == QLatin1String("ptd")) return PTDSeeds(AFolder);
  if (ATarget == QLatin1String("route")) return RouteSeeds(AFolder);
  if (ATarget == QLatin1String("eca")) return ECASeeds(AFolder);
  if (ATarget == QLatin1String("reply")) return ReplySeeds(AFolder);
  if (ATarget == QLatin1String("vsl")) return VSLSeeds(AFolder);
  if (ATarget == QLatin1String("vl1")) return VL1Seeds(AFolder);
  if (ATarget == QLatin1String("template")) return TemplateSeeds(AFolder);
  if (ATarget == QLatin1String("filelist")) return FileListSeeds(AFolder);
  if (ATarget == QLatin1String("journal")) return JournalSeeds(AFolder);
  return false;
}

}  // namespace tmfuzz
