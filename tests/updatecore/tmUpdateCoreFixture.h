#pragma once

// A sandbox for the updater's decisions: a program folder, an application-data folder
// (with "Mavrel/") and a temporary folder below one temporary directory, lists written
// as the service and the installation write them, and a check on those folders for
// the product "TY".

#include "shell/update/core/mvUpdateCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace tmupdatetest {

// One "file" element; the path is https on the maker's download host.
inline QString FileElement(const QString& AName, int ABuild, const QString& ADestDir = QStringLiteral("{app}"),
                           quint32 ASize = 0, quint32 AChecksum = 0, const char* AElement = "file") {
  return QStringLiteral("<%1 name=\"%2\" build=\"%3\" destdir=\"%4\" path=\"https://download.mavrel.example/%2\" "
                        "size=\"%5\" checksum=\"%6\"/>")
      .arg(QLatin1String(AElement), AName)
      .arg(ABuild)
      .arg(ADestDir)
      .arg(ASize)
      .arg(AChecksum);
}

// A list of "file" elements with the root attributes given as text.
inline QString ListText(const QStringList& AFiles, const QString& ARootAttributes = QString(),
                        const QStringList& ABasics = {}) {
  QString basics;
  for (const QString& b : ABasics) basics += b;
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update %1>\n%2\n<basics>%3</basics>\n</update>\n")
      .arg(ARootAttributes, AFiles.join(u'\n'), basics);
}

class UpdateSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* sub : {"program", "appdata/Mavrel", "temp"}) ASSERT_TRUE(QDir(root_.path()).mkpath(sub));
    folders_.ProgramDir = root_.filePath(QStringLiteral("program")) + u'/';
    folders_.AppDataDir = root_.filePath(QStringLiteral("appdata")) + u'/';
    folders_.MyDocDir = folders_.AppDataDir + QStringLiteral("Mavrel/");
    folders_.TempDir = root_.filePath(QStringLiteral("temp")) + u'/';
    folders_.WindowsDir = QStringLiteral("/");
    Fresh();
  }
  // Empty program and application-data folders and a new check (for each case of a
  // table).
  void Fresh() {
    for (const QString& folder : {folders_.ProgramDir, folders_.AppDataDir}) {
      ASSERT_TRUE(QDir(folder).removeRecursively());
      ASSERT_TRUE(QDir().mkpath(folder));
    }
    ASSERT_TRUE(QDir().mkpath(folders_.MyDocDir));
    check_ = TmvUpdateCheck(folders_);
    check_.SetProductCode(QStringLiteral("TY"));
    check_.ExeFile = QStringLiteral("tallymar");
    check_.BuildFileNames();
    check_.BeginCheck();
  }

  static void Write(const QString& APath, const QByteArray& AContent) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << APath.toStdString();
    file.write(AContent);
  }
  // A file in the program folder.
  void Program(const QString& AName, const QByteArray& AContent = "x") { Write(folders_.ProgramDir + AName, AContent); }
  void Installed(const QString& AText) { Write(check_.InstalledListPath(), AText.toUtf8()); }
  bool LogHas(const QString& ALine) const { return check_.CheckLog().contains(ALine); }
  // The names of the server files marked for download.
  QStringList Marked() const {
    QStringList names;
    for (const TFileData& file : check_.ServerFiles())
      if (file.NeedUpdate) names << file.Name;
    return names;
  }
  QStringList MarkedBasics() const {
    QStringList names;
    for (const TFileData& file : check_.ServerBasicFiles())
      if (file.NeedUpdate) names << file.Name;
    return names;
  }

  QTemporaryDir root_;
  TmvUpdateFolders folders_;
  TmvUpdateCheck check_;
};

}  // namespace tmupdatetest
