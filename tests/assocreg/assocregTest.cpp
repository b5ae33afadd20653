#include "tmTestSupport.h"
#include "platform/tmRegistry.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

// Readable failure messages for texts.

using tmplatform::TmvRegDataType;
using tmplatform::TmvRegistry;
using tmplatform::TmvRootKey;

namespace {

// Points TALLYMAR_HOME at a folder while the object lives, so that registry
// objects made meanwhile use that folder's hives.
class UseHome {
 public:
  explicit UseHome(const QString& path) : previous_(qgetenv("TALLYMAR_HOME")) {
    qputenv("TALLYMAR_HOME", QFile::encodeName(path));
  }
  ~UseHome() { qputenv("TALLYMAR_HOME", previous_); }
  UseHome(const UseHome&) = delete;
  UseHome& operator=(const UseHome&) = delete;

 private:
  QByteArray previous_;
};

// One run of the program with its own per-user folder and data folder.
class ProgramRun {
 public:
  // installDir: what tallymar recorded; nothing leaves the value missing.
  explicit ProgramRun(std::optional<QString> installDir) {
    if (!installDir) return;
    UseHome home(Home());
    TmvRegistry reg(TmvRootKey::CurrentUser);
    reg.OpenKey("Software\\Mavrel\\Tallymar", true);
    reg.WriteString("InstallDir", *installDir);
  }
  QString Home() const { return dir_.path() + "/home"; }
  QString Data() const { return dir_.path() + "/data"; }

  void Start(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLYMAR_HOME", Home());
    env.insert("XDG_DATA_HOME", Data());
    process_.setProcessEnvironment(env);
    process_.start(ASSOCREG_PROGRAM, arguments);
  }
  // The program ends by itself and reports nothing (exit code 0).
  bool Finish() {
    return process_.waitForFinished(60000) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }

  QString ReadText(const QString& relative) const {
    QFile file(Data() + "/" + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QStringList DataFiles() const {
    QStringList files;
    QDirIterator it(Data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

struct ClassValue {
  QString key;
  QString name;
  QString data;
};

// The registration as it must read under HKEY_CLASSES_ROOT (the binary
// "EditFlag" is checked apart).
std::vector<ClassValue> ExpectedStrings(const QString& icon, const QString& command) {
  return {
      {".tmd3", "", "MavrelTallymar.tmd3"},
      {".tmd3", "Content Type", "application/x-tmd3"},
      {"MavrelTallymar.tmd3", "", "Mavrel Tallymar Route Data"},
      {"MavrelTallymar.tmd3\\DefaultIcon", "", icon},
      {"MavrelTallymar.tmd3\\Shell\\Open", "", "&Open"},
      {"MavrelTallymar.tmd3\\Shell\\Open\\Command", "", command},
      {"MIME\\Database\\Content Type\\application/x-tmd3", "Extension", ".tmd3"},
  };
}

void ExpectRegistration(const ProgramRun& run, const QString& icon, const QString& command) {
  UseHome home(run.Home());
  TmvRegistry reg(TmvRootKey::ClassesRoot);
  for (const ClassValue& v : ExpectedStrings(icon, command)) {
    SCOPED_TRACE((v.key + " / " + v.name).toStdString());
    ASSERT_TRUE(reg.OpenKey("\\" + v.key, false));
    EXPECT_EQ(reg.GetDataType(v.name), TmvRegDataType::String);
    EXPECT_EQ(reg.ReadString(v.name).value_or("<missing>"), v.data);
  }
  ASSERT_TRUE(reg.OpenKey("\\MavrelTallymar.tmd3", false));
  EXPECT_EQ(reg.GetDataType("EditFlag"), TmvRegDataType::Binary);
  EXPECT_EQ(reg.ReadBinaryData("EditFlag").value_or(QByteArray()), QByteArray("\x00\x00\x01\x00", 4));

  // Nothing beyond the registration.
  auto sorted = [](QStringList list) {
    list.sort();
    return list;
  };
  EXPECT_EQ(sorted(reg.GetValueNames()), QStringList({"", "EditFlag"}));
  EXPECT_EQ(sorted(reg.GetKeyNames()), QStringList({"DefaultIcon", "Shell"}));
  ASSERT_TRUE(reg.OpenKey("\\.tmd3", false));
  EXPECT_EQ(sorted(reg.GetValueNames()), QStringList({"", "Content Type"}));
  ASSERT_TRUE(reg.OpenKey("\\", false));
  EXPECT_EQ(sorted(reg.GetKeyNames()), QStringList({".tmd3", "MIME", "MavrelTallymar.tmd3"}));
}

void ExpectMimePackage(const ProgramRun& run) {
  QXmlStreamReader xml(run.ReadText("mime/packages/mavreltallymar-tmd3.xml"));
  QString type, glob, comment, icon, genericIcon;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    EXPECT_EQ(xml.namespaceUri().toString(), "http://www.freedesktop.org/standards/shared-mime-info");
    if (xml.name() == u"mime-type") type = xml.attributes().value("type").toString();
    else if (xml.name() == u"glob") glob = xml.attributes().value("pattern").toString();
    else if (xml.name() == u"comment") comment = xml.readElementText();
    else if (xml.name() == u"icon") icon = xml.attributes().value("name").toString();
    else if (xml.name() == u"generic-icon") genericIcon = xml.attributes().value("name").toString();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(type, "application/x-tmd3");
  EXPECT_EQ(glob, "*.tmd3");
  EXPECT_EQ(comment, "Mavrel Tallymar Route Data");
  // The icon a desktop looks for, and the spreadsheet one when it lacks that.
  EXPECT_EQ(icon, "application-x-tmd3");
  EXPECT_EQ(genericIcon, "x-office-spreadsheet");

  // The desktop's own tool accepted the package.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(run.ReadText("mime/globs2").contains("application/x-tmd3:*.tmd3"));
  }
}

void ExpectDesktopEntry(const ProgramRun& run, const QString& execLine, const QString& iconLine) {
  const QStringList lines = run.ReadText("applications/mavreltallymar-tmd3.desktop").split('\n');
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), "[Desktop Entry]");
  for (const QString& line : {QString("Type=Application"), QString("Name=Mavrel Tallymar"), execLine, iconLine,
                              QString("MimeType=application/x-tmd3;"), QString("NoDisplay=true")}) {
    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
  }
}

TEST(AssocregTest, RegistersTheWorkbookTypeWithTheInstallFolder) {
  // The desktop entry quotes the program in double quotes; inside them '"',
  // '$' and '\' take a backslash, '%' is doubled, and the entry format then
  // doubles every backslash once more.
  struct Case {
    QString installDir;
    QStringList arguments;
    QString icon, command, execLine, iconLine;
  };
  const std::vector<Case> cases = {
      {"C:\\Apps\\Tallymar",
       {"RegistrationQKICON"},
       "C:\\Apps\\Tallymar\\tmdx_icon32.ico,0",
       "\"C:\\Apps\\Tallymar\\tallymar.exe\" \"%1\"",
       "Exec=\"C:\\\\\\\\Apps\\\\\\\\Tallymar/tallymar\" %f",
       "Icon=application-x-tmd3"},
      {"/opt/Mavrel Apps/Tally\"mar$ 100%",
       {"RegistrationQKICON", "further", "arguments"},
       "/opt/Mavrel Apps/Tally\"mar$ 100%\\tmdx_icon32.ico,0",
       "\"/opt/Mavrel Apps/Tally\"mar$ 100%\\tallymar.exe\" \"%1\"",
       "Exec=\"/opt/Mavrel Apps/Tally\\\\\"mar\\\\$ 100%%/tallymar\" %f",
       "Icon=application-x-tmd3"},
  };
  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(std::make_unique<ProgramRun>(c.installDir));
    runs.back()->Start(c.arguments);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].installDir.toStdString());
    ASSERT_TRUE(runs[i]->Finish());
    ExpectRegistration(*runs[i], cases[i].icon, cases[i].command);
    ExpectMimePackage(*runs[i]);
    ExpectDesktopEntry(*runs[i], cases[i].execLine, cases[i].iconLine);
  }

  // ProgramRun again over the existing keys and files: the same values.
  runs[0]->Start({"RegistrationQKICON"});
  ASSERT_TRUE(runs[0]->Finish());
  ExpectRegistration(*runs[0], cases[0].icon, cases[0].command);
  ExpectDesktopEntry(*runs[0], cases[0].execLine, cases[0].iconLine);
}

// Run with the program's folder the build made, the type's registered icon name
// resolves as a desktop resolves it, in the user's "hicolor" theme, to a drawn
// image of every size that loads; the icon file the registry names beside the
// program is a 32-pixel icon that loads too.
TEST(AssocregTest, TheRegisteredIconNameResolvesToImagesThatLoad) {
  const QString programDir = QStringLiteral(TM_PROGRAM_DIR);
  ProgramRun run(programDir);
  run.Start({"RegistrationQKICON"});
  ASSERT_TRUE(run.Finish());
  QXmlStreamReader xml(run.ReadText("mime/packages/mavreltallymar-tmd3.xml"));
  QString icon;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"icon")
      icon = xml.attributes().value("name").toString();
  }
  ASSERT_EQ(icon, "application-x-tmd3");
  const QString theme = run.Data() + "/icons/hicolor";
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage image(QStringLiteral("%1/%2x%2/mimetypes/%3.png").arg(theme).arg(size).arg(icon));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(size, size));
    // Drawn: the page covers the middle (x from 40 to 216 of 256), the corner is clear.
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  }
  EXPECT_TRUE(QFileInfo(theme + "/scalable/mimetypes/" + icon + ".svg").isFile());
  // The desktop's own tool indexed the user's theme.
  if (!QStandardPaths::findExecutable("gtk-update-icon-cache").isEmpty()) {
    EXPECT_TRUE(QFileInfo(theme + "/icon-theme.cache").isFile());
  }
  ExpectRegistration(run, programDir + "\\tmdx_icon32.ico,0", "\"" + programDir + "\\tallymar.exe\" \"%1\"");
  const QImage ico(programDir + "/tmdx_icon32.ico");
  EXPECT_EQ(ico.size(), QSize(32, 32));
}

TEST(AssocregTest, WritesNothingWithoutTheArgumentOrTheInstallFolder) {
  struct Case {
    std::optional<QString> installDir;
    QStringList arguments;
  };
  const std::vector<Case> cases = {
      {"/opt/tallymar", {}},
      {"/opt/tallymar", {"registrationqkicon"}},
      {"/opt/tallymar", {"/RegistrationQKICON"}},
      {"/opt/tallymar", {"Open", "RegistrationQKICON"}},
      {"", {"RegistrationQKICON"}},
      {std::nullopt, {"RegistrationQKICON"}},
  };
  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(std::make_unique<ProgramRun>(c.installDir));
    runs.back()->Start(c.arguments);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE((cases[i].installDir.value_or("<none>") + " " + cases[i].arguments.join(' ')).toStdString());
    ASSERT_TRUE(runs[i]->Finish());
    EXPECT_EQ(runs[i]->DataFiles(), QStringList());
    UseHome home(runs[i]->Home());
    TmvRegistry reg(TmvRootKey::ClassesRoot);
    ASSERT_TRUE(reg.OpenKey("\\", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList());
  }
}

}  // namespace
