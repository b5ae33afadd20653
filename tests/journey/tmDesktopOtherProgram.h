#pragma once

// Another program on the desktop of the desktop journeys: the helper built
// beside the journeys (tm_other_program), with one plain window at the
// geometry. Made, used and ended on the journey's thread.

#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tmjourney {

class TOtherProgram {
 public:
  TOtherProgram(const QString& ATitle, const QRect& AGeometry) {
    FProcess.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tm_other_program"),
                   {ATitle, QString::number(AGeometry.x()), QString::number(AGeometry.y()),
                    QString::number(AGeometry.width()), QString::number(AGeometry.height())});
    if (!FProcess.waitForStarted(10000)) return;
    while (FId == 0 && FProcess.state() == QProcess::Running && FProcess.waitForReadyRead(30000)) {
      if (FProcess.canReadLine()) FId = WId(FProcess.readLine().trimmed().toULongLong());
    }
  }
  ~TOtherProgram() {
    FProcess.terminate();
    if (!FProcess.waitForFinished(5000)) FProcess.kill();
    FProcess.waitForFinished();
  }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;

  // Its window (0 when it did not start).
  WId Id() const { return FId; }

 private:
  QProcess FProcess;
  WId FId = 0;
};

}  // namespace tmjourney
