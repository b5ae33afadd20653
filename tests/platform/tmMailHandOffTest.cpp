// The mail hand-off with stand-ins for the desktop's mail helpers on PATH, started by
// the system's shell backend as the program starts them: a helper that answers 3 or 4
// (no mail program set up, the mail program failed) is told once and the files made
// for the mail go; one that answers 0 after 2 s, or still runs when the wait ends,
// took the mail: nothing is told, the files stay, and the helper runs on its own (no
// process of the program owns it, and it outlives the program). What a program that
// ended before the answer left is decided by the next start.

#include "platform/tmMail.h"
#include "platform/tmMailHandOff.h"
#include "platform/tmPlatformPaths.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <sys/types.h>
#include <unistd.h>

using namespace tmplatform;

namespace {

// A stand-in helper's script: it notes its process and its arguments beside itself,
// then does what the case asks. Its own commands come from the system's folders.
QByteArray StandInScript(const QByteArray& ABehaviour) {
  return "#!/bin/sh\n"
         "PATH=/usr/bin:/bin\n"
         "d=$(dirname \"$0\")\n"
         "echo $$ > \"$d/pid\"\n"
         "printf '%s\\n' \"$@\" > \"$d/args\"\n" +
         ABehaviour + "\n";
}

// Runs until the file "release" appears beside it (30 s at most); then answers as
// what follows says.
const QByteArray kUntilReleased =
    "i=0; while [ ! -e \"$d/release\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; ";
const QByteArray kRunsUntilReleased = kUntilReleased + "exit 0";

// A folder that stands alone on PATH while the object lives, holding the stand-ins.
class StandInPath {
 public:
  StandInPath() : previous_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(dir_.path())); }
  ~StandInPath() { qputenv("PATH", previous_); }
  StandInPath(const StandInPath&) = delete;
  StandInPath& operator=(const StandInPath&) = delete;

  void Write(const QString& AHelper, const QByteArray& ABehaviour) const {
    QFile file(Path(AHelper));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(StandInScript(ABehaviour));
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  qint64 HelperPid() const {
    QFile file(Path("pid"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
  }
  QStringList HelperArguments() const {
    QFile file(Path("args"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

bool IsRunning(qint64 APid) { return APid > 0 && ::kill(pid_t(APid), 0) == 0; }

// The parent process of a running process (/proc/<pid>/stat, the field after the state).
qint64 ParentOf(qint64 APid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

// Runs the event loop until ACondition holds; False after AMs.
bool LoopUntil(const std::function<bool()>& ACondition, int AMs) {
  QElapsedTimer clock;
  clock.start();
  while (!ACondition()) {
    if (clock.elapsed() > AMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

QStringList HandOffEntries() {
  return QDir(MailHandOffFolder()).entryList(QDir::Files | QDir::Hidden);
}

class MailHandOff : public ::testing::Test {
 protected:
  void SetUp() override { wait_ = MailHandOffWait(); }
  void TearDown() override { SetMailHandOffWait(wait_); }

  // Two PDFs made for a mail in the user's temporary folder, as the sheet's mail
  // command makes them (elsewhere when AFolder names another folder).
  QStringList MakePdfs(QString AFolder = {}) const {
    if (AFolder.isEmpty()) AFolder = SpecialFolder(TmvSpecialFolder::Temp);
    EXPECT_TRUE(QDir().mkpath(AFolder));
    QStringList files;
    for (const char* name : {"Voyage_Portrait.pdf", "Voyage_Landscape.pdf"}) {
      const QString path = QDir(AFolder).filePath(QLatin1String(name));
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("%PDF-1.4\n");
      files << path;
    }
    return files;
  }

  tmtest::ScopedHome home_;
  int wait_ = 0;
};

// Each case the way the sheet's PDF pair goes: the compose window through xdg-email,
// else (no xdg-email) the mailto link through xdg-open.
TEST_F(MailHandOff, TheHelpersAnswerDecidesWhetherTheMailWasTaken) {
  const struct {
    const char* Name;
    const char* Helper;  // the one stand-in on PATH
    QByteArray Behaviour;
    int WaitMs;
    bool Taken;
    int AtLeastMs;  // the answer cannot come before
  } cases[] = {
      {"xdg-email: no mail program set up", "xdg-email", "exit 3", 4000, false, 0},
      {"xdg-email: the mail program failed", "xdg-email", "exit 4", 4000, false, 0},
      {"xdg-open: no handler of mailto links", "xdg-open", "exit 3", 4000, false, 0},
      // Within the wait of 4 s: the answer decides, not the wait.
      {"xdg-email: taken after 2 s", "xdg-email", "sleep 2; exit 0", 4000, true, 2000},
      {"xdg-email: still running", "xdg-email", kRunsUntilReleased, 600, true, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StandInPath path;
    path.Write(QLatin1String(c.Helper), c.Behaviour);
    SetMailHandOffWait(c.WaitMs);
    const QStringList pdfs = MakePdfs();
    TmvMailDescription mail;
    mail.Subject = QStringLiteral("Voyage");
    mail.Attachs = pdfs;
    int told = 0;
    const TmvMailHandOff handOff{pdfs, [&told] { ++told; }};
    QElapsedTimer clock;
    clock.start();
    const bool started = QLatin1String(c.Helper) == QLatin1String("xdg-email")
                             ? StartMailComposer(mail, handOff)
                             : (!StartMailComposer(mail, handOff) && OpenMailtoLink(mail, true, handOff));
    ASSERT_TRUE(started);
    EXPECT_EQ(PendingMailHandOffs(), 1);
    ASSERT_TRUE(LoopUntil([] { return PendingMailHandOffs() == 0; }, 15000));
    EXPECT_GE(clock.elapsed(), c.AtLeastMs);
    EXPECT_EQ(told, c.Taken ? 0 : 1);
    for (const QString& pdf : pdfs) EXPECT_EQ(QFileInfo::exists(pdf), c.Taken) << pdf.toStdString();
    // The helper was given the files (xdg-email) or the link that names them.
    const QString given = path.HelperArguments().join(' ');
    EXPECT_TRUE(given.contains("Voyage_Portrait.pdf")) << given.toStdString();

    const qint64 helper = path.HelperPid();
    if (QByteArray(c.Behaviour) == kRunsUntilReleased) {
      // Taken by the end of the wait; the helper goes on, a process of its own, and
      // its hand-off stays on record until it answers.
      // The shell that waits for it (the helper's parent) is no child of this
      // process, and runs in a session of its own.
      EXPECT_TRUE(IsRunning(helper));
      EXPECT_NE(ParentOf(ParentOf(helper)), qint64(::getpid()));
      EXPECT_NE(::getsid(pid_t(helper)), ::getsid(0));
      EXPECT_EQ(HandOffEntries().filter(".handoff").size(), 1);
      QFile(path.Path("release")).open(QIODevice::WriteOnly);
      EXPECT_TRUE(LoopUntil([&] { return !IsRunning(helper) && HandOffEntries().filter(".status").size() == 1; },
                            10000));
      // Decided as taken: the next start removes nothing.
      QDir(MailHandOffFolder()).removeRecursively();
    } else {
      // Decided by the answer: nothing of the hand-off is left.
      EXPECT_TRUE(HandOffEntries().isEmpty()) << HandOffEntries().join(' ').toStdString();
    }
    told = 0;
    for (const QString& pdf : pdfs) QFile::remove(pdf);
  }
}

TEST_F(MailHandOff, NoHelperStartsNothingAndRemovesNothing) {
  StandInPath path;  // neither xdg-email nor xdg-open
  const QStringList pdfs = MakePdfs();
  TmvMailDescription mail;
  mail.Attachs = pdfs;
  int told = 0;
  const TmvMailHandOff handOff{pdfs, [&told] { ++told; }};
  EXPECT_FALSE(StartMailComposer(mail, handOff));
  EXPECT_FALSE(OpenMailtoLink(mail, true, handOff));
  EXPECT_EQ(PendingMailHandOffs(), 0);
  EXPECT_EQ(told, 0);
  for (const QString& pdf : pdfs) EXPECT_TRUE(QFileInfo::exists(pdf));
  EXPECT_TRUE(HandOffEntries().isEmpty());
}

// A program that ends right after its mail command (it hands the mail off and ends
// before the helper answers): the helper runs on without it, and the next start
// decides. The program is this test executable started again with the probe below.
TEST_F(MailHandOff, TheNextStartDecidesWhatAnEndedProgramLeft) {
  const struct {
    const char* Name;
    QByteArray Behaviour;
    bool FilesStay;
    bool Outside;  // the files lie outside the user's temporary folders
  } cases[] = {
      {"answers 3 after the program ended", "sleep 0.5; exit 3", false, false},
      {"answers 0 after the program ended", "sleep 0.5; exit 0", true, false},
      {"still runs at the next start, answers 4 before the one after", kUntilReleased + "exit 4", false, false},
      // What a record read back from disk names elsewhere is never removed.
      {"answers 3, its files outside the temporary folders", "sleep 0.5; exit 3", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StandInPath path;
    path.Write(QStringLiteral("xdg-email"), c.Behaviour);
    const QStringList pdfs = MakePdfs(c.Outside ? home_.Path() + "/Documents" : QString());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TM_MAIL_PROBE_FILES"), pdfs.join('\n'));
    environment.insert(QStringLiteral("TM_MAIL_PROBE_HOME"), home_.Path());
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MailHandOffProbe.*")});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAll().constData();
    ASSERT_TRUE(LoopUntil([&] { return path.HelperPid() > 0; }, 5000)) << "the helper did not start";
    const qint64 helper = path.HelperPid();

    if (c.Behaviour.startsWith(kUntilReleased)) {
      // The program has ended; its helper has not.
      EXPECT_TRUE(IsRunning(helper));
      CleanUpMailHandOffs();
      for (const QString& pdf : pdfs) EXPECT_TRUE(QFileInfo::exists(pdf));
      EXPECT_EQ(HandOffEntries().filter(".handoff").size(), 1);
      QFile(path.Path("release")).open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(LoopUntil([&] { return !IsRunning(helper); }, 10000));
    ASSERT_TRUE(LoopUntil([] { return QDir(MailHandOffFolder()).entryList({"*.status"}, QDir::Files).size() == 1; },
                          5000));
    CleanUpMailHandOffs();
    for (const QString& pdf : pdfs) EXPECT_EQ(QFileInfo::exists(pdf), c.FilesStay) << pdf.toStdString();
    EXPECT_TRUE(HandOffEntries().isEmpty()) << HandOffEntries().join(' ').toStdString();
    for (const QString& pdf : pdfs) QFile::remove(pdf);
  }
}

// Started only by the test above: a program that hands a mail off and ends at once.
TEST(MailHandOffProbe, HandsOffAndEnds) {
  const QString files = qEnvironmentVariable("TM_MAIL_PROBE_FILES");
  if (files.isEmpty()) GTEST_SKIP() << "started only by MailHandOff.TheNextStartDecidesWhatAnEndedProgramLeft";
  // The starting test's per-user folder (this process's own was set by its start).
  qputenv("TALLYMAR_HOME", qgetenv("TM_MAIL_PROBE_HOME"));
  TmvMailDescription mail;
  mail.Attachs = files.split('\n');
  ASSERT_TRUE(StartMailComposer(mail, {mail.Attachs, {}}));
  // No turn of the event loop: the program ends before any answer.
}

}  // namespace
