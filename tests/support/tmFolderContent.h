#pragma once

// Everything below a folder as a test compares it before and after a step: every file
// and folder name, hidden ones and those of sub-folders too (as paths relative to the
// folder), with the bytes of each file ("<folder>" for a folder).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace tmtest {

inline QMap<QString, QByteArray> FolderContent(const QString& AFolder) {
  QMap<QString, QByteArray> content;
  QDirIterator it(AFolder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    content[QDir(AFolder).relativeFilePath(path)] =
        QFileInfo(path).isDir() ? QByteArray("<folder>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  return content;
}

}  // namespace tmtest
