// The sheet's E-mail > "As PDF file attached" on a desktop whose mail helper runs as on
// a real one: a stand-in xdg-email on PATH that answers as the case says. Where it
// answers 3 (no mail program set up, as for a user who mails through a web page) or
// 4 (the mail program failed), the user is told once and neither PDF stays. Where it
// answers 0 after 2 s, or still runs when the wait ends (a mail program run in the
// foreground), nothing is told and the PDFs stay for the mail program; such a helper
// outlives the program. A helper that answers 3 only after the program has ended
// leaves its PDFs to the next start, which removes them.

#include "tmJourneyFixture.h"

#include "common/system/tmFileUtils.h"
#include "platform/tmMailHandOff.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace tmjourney {
namespace {

// The stand-in: what it does comes from the file "mode" beside it when it starts; it
// notes its process and arguments under that mode. A helper of the modes "running"
// and "refuses-late" runs until "release.<mode>" appears (a minute at most), then
// answers 0 and 3.
const char kStandIn[] = R"(#!/bin/sh
PATH=/usr/bin:/bin
d=$(dirname "$0")
m=$(cat "$d/mode")
echo $$ > "$d/pid.$m"
printf '%s\n' "$@" > "$d/args.$m"
case "$m" in
  no-program) exit 3 ;;
  failed) exit 4 ;;
  taken-after-2s) sleep 2; exit 0 ;;
  running|refuses-late)
    i=0
    while [ ! -e "$d/release.$m" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done
    [ "$m" = running ] && exit 0
    exit 3 ;;
esac
exit 9
)";

// The stand-in first on PATH while the object lives.
class StandInMailHelper {
 public:
  StandInMailHelper() : previous_(qgetenv("PATH")) {
    QFile script(dir_.filePath("xdg-email"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kStandIn);
    script.close();
    EXPECT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + previous_);
  }
  ~StandInMailHelper() {
    // No stand-in outlives the test.
    for (const char* mode : {"running", "refuses-late"}) Release(mode);
    qputenv("PATH", previous_);
  }
  StandInMailHelper(const StandInMailHelper&) = delete;
  StandInMailHelper& operator=(const StandInMailHelper&) = delete;

  void SetMode(const char* AMode) const {
    QFile mode(dir_.filePath("mode"));
    ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
    mode.write(AMode);
  }
  // The process of the helper started in that mode; 0 before it started.
  qint64 Pid(const char* AMode) const {
    QFile pid(dir_.filePath(QStringLiteral("pid.%1").arg(QLatin1String(AMode))));
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
  }
  QStringList Arguments(const char* AMode) const {
    QFile args(dir_.filePath(QStringLiteral("args.%1").arg(QLatin1String(AMode))));
    return args.open(QIODevice::ReadOnly) ? QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts)
                                          : QStringList();
  }
  void Release(const char* AMode) const {
    QFile(dir_.filePath(QStringLiteral("release.%1").arg(QLatin1String(AMode)))).open(QIODevice::WriteOnly);
  }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

bool IsRunning(qint64 APid) { return APid > 0 && ::kill(pid_t(APid), 0) == 0; }

bool WaitUntilEnded(qint64 APid) {
  QElapsedTimer clock;
  clock.start();
  while (IsRunning(APid)) {
    if (clock.elapsed() > 20000) return false;
    QThread::msleep(50);
  }
  return true;
}

QStringList VoyagePdfs() {
  const QDir folder(TtmFileUtils::GetMyTemporaryDir());
  QStringList pdfs;
  for (const QString& name : folder.entryList({"*.pdf"}, QDir::Files | QDir::Hidden)) pdfs << folder.filePath(name);
  return pdfs;
}

// The files the helper was to attach.
QStringList Attached(const QStringList& AArguments) {
  QStringList files;
  for (qsizetype i = 0; i + 1 < AArguments.size(); ++i)
    if (AArguments[i] == QLatin1String("--attach")) files << AArguments[i + 1];
  return files;
}

int PendingHandOffs() {
  return OnGui([] { return tmplatform::PendingMailHandOffs(); });
}

using MailHandOffJourney = JourneyTest;

TEST_F(MailHandOffJourney, ThePdfPairIsToldAndGoneWhenNoMailProgramTookItAndStaysWhenOneDid) {
  ReturningUser();
  StandInMailHelper helper;
  QStringList running, late;
  Run([&](TDriver& d) {
    TJourneyDesktop::SetRunsMailHelpers(true);
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));

    for (const char* mode : {"no-program", "failed"}) {
      SCOPED_TRACE(mode);
      helper.SetMode(mode);
      ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "As PDF file attached"}));
      ASSERT_TRUE(d.WaitForModal("Not found Mail Client.", 60000)) << d.ModalBox().toStdString();
      // The helper had both PDFs; neither is left once the user is told.
      EXPECT_EQ(Attached(helper.Arguments(mode)).size(), 2) << helper.Arguments(mode).join('|').toStdString();
      EXPECT_TRUE(VoyagePdfs().isEmpty()) << VoyagePdfs().join('|').toStdString();
      ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
      EXPECT_FALSE(d.WaitForModal("", 2000)) << "a second box: " << d.ModalBox().toStdString();
    }

    for (const char* mode : {"taken-after-2s", "running"}) {
      SCOPED_TRACE(mode);
      helper.SetMode(mode);
      ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "As PDF file attached"}));
      ASSERT_TRUE(d.Eventually([&] { return helper.Pid(mode) > 0; }, 60000)) << d.ModalBox().toStdString();
      // Taken: by the answer 0, or by the end of the wait. Nothing is told, and the
      // PDFs stay for the mail program.
      ASSERT_TRUE(d.Eventually([&] { return PendingHandOffs() == 0; })) << d.ModalBox().toStdString();
      EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalBox().toStdString();
      const QStringList attached = Attached(helper.Arguments(mode));
      EXPECT_EQ(attached.size(), 2);
      for (const QString& pdf : attached) EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
      if (QLatin1String(mode) == QLatin1String("running")) {
        running = attached;
        EXPECT_TRUE(IsRunning(helper.Pid(mode)));
      } else {
        EXPECT_FALSE(IsRunning(helper.Pid(mode)));
        // Gone, so that the next mail of this voyage makes them anew.
        for (const QString& pdf : attached) QFile::remove(pdf);
      }
    }

    // Another voyage's pair, whose helper has not answered when the program ends.
    ASSERT_TRUE(d.DoubleClickTab("cxTC", 0));
    ASSERT_TRUE(d.WaitForModal("Rename Voyage")) << d.ModalBox().toStdString();
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Late Voyage");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    helper.SetMode("refuses-late");
    ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "As PDF file attached"}));
    ASSERT_TRUE(d.Eventually([&] { return helper.Pid("refuses-late") > 0; }, 60000)) << d.ModalBox().toStdString();
    late = Attached(helper.Arguments("refuses-late"));
  });
  EXPECT_FALSE(ProgramEnded());
  ASSERT_EQ(running.size(), 2);
  ASSERT_EQ(late.size(), 2);
  // Both helpers outlive the program; the late one then answers 3.
  EXPECT_TRUE(IsRunning(helper.Pid("running")));
  EXPECT_TRUE(IsRunning(helper.Pid("refuses-late")));
  for (const QString& pdf : running + late) EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  helper.Release("refuses-late");
  ASSERT_TRUE(WaitUntilEnded(helper.Pid("refuses-late")));

  // The next start: the PDFs of the mail no program took are gone; those of the
  // helper that still runs stay.
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    for (const QString& pdf : late) EXPECT_FALSE(QFile::exists(pdf)) << pdf.toStdString();
    for (const QString& pdf : running) EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
  helper.Release("running");
  EXPECT_TRUE(WaitUntilEnded(helper.Pid("running")));
  for (const QString& pdf : running) EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
}

}  // namespace
}  // namespace tmjourney
