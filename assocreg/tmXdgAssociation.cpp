#include "tmXdgAssociation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace tmXdgAssociation {

namespace {

QString DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MimeFolder() { return DataFolder() + "/mime"; }
QString ApplicationsFolder() { return DataFolder() + "/applications"; }
QString IconThemeFolder() { return DataFolder() + "/icons/hicolor"; }

// A string value of a desktop entry: backslashes and control characters are
// escaped, and a leading blank is kept.
QString EscapeDesktopString(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\') out += QStringLiteral("\\\\");
    else if (c == u'\n') out += QStringLiteral("\\n");
    else if (c == u'\t') out += QStringLiteral("\\t");
    else if (c == u'\r') out += QStringLiteral("\\r");
    else if (c == u' ' && i == 0) out += QStringLiteral("\\s");
    else out += c;
  }
  return out;
}

// One argument of an Exec command: in double quotes, with the characters that
// are special inside them escaped by a backslash and "%" doubled, so that any
// path (blanks, quotes, "$", "%") reaches the program unchanged.
QString QuoteExecArgument(const QString& argument) {
  QString out = QStringLiteral("\"");
  for (const QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
    if (c == u'%') out += u'%';
    out += c;
  }
  out += u'"';
  return out;
}

bool WriteFile(const QString& path, const QByteArray& data) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(data);
  return file.commit();
}

QByteArray MimePackage(const TXdgFileType& type) {
  QByteArray data;
  QXmlStreamWriter xml(&data);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  xml.writeStartElement(QStringLiteral("mime-info"));
  xml.writeStartElement(QStringLiteral("mime-type"));
  xml.writeAttribute(QStringLiteral("type"), type.ContentType);
  xml.writeTextElement(QStringLiteral("comment"), type.Description);
  xml.writeEmptyElement(QStringLiteral("icon"));
  xml.writeAttribute(QStringLiteral("name"), type.IconName);
  xml.writeEmptyElement(QStringLiteral("generic-icon"));
  xml.writeAttribute(QStringLiteral("name"), type.GenericIcon);
  xml.writeEmptyElement(QStringLiteral("glob"));
  xml.writeAttribute(QStringLiteral("pattern"), "*" + type.Extension);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return data;
}

QByteArray DesktopEntry(const TXdgFileType& type) {
  // Only an opener for the file type, not a menu entry.
  const QString exec = QuoteExecArgument(type.ProgramFile) + QStringLiteral(" %f");
  QString text;
  text += QStringLiteral("[Desktop Entry]\n");
  text += QStringLiteral("Type=Application\n");
  text += "Name=" + EscapeDesktopString(type.HandlerName) + "\n";
  text += "Exec=" + EscapeDesktopString(exec) + "\n";
  text += "Icon=" + EscapeDesktopString(type.IconName) + "\n";
  text += "MimeType=" + type.ContentType + ";\n";
  text += QStringLiteral("NoDisplay=true\n");
  text += QStringLiteral("Terminal=false\n");
  return text.toUtf8();
}

// Runs a tool with its argument list (no shell) and waits for it; a missing
// tool is passed over.
void RunTool(const QString& name, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(name);
  if (program.isEmpty()) return;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (process.waitForStarted()) process.waitForFinished(60000);
}

// Copies the icon's files of the program's theme folder (every size) into the
// user's theme folder, each to the same place below it; a program folder without
// them copies nothing.
bool InstallIcons(const TXdgFileType& type) {
  bool ok = true;
  const QDir theme(type.IconTheme);
  QDirIterator it(type.IconTheme, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo file = it.nextFileInfo();
    if (file.completeBaseName() != type.IconName) continue;
    QFile source(file.filePath());
    ok = source.open(QIODevice::ReadOnly) &&
         WriteFile(IconThemeFolder() + "/" + theme.relativeFilePath(file.filePath()), source.readAll()) && ok;
  }
  return ok;
}

}  // namespace

bool RegisterFileType(const TXdgFileType& type) {
  const bool mime = WriteFile(MimeFolder() + "/packages/" + type.Handler + ".xml", MimePackage(type));
  const bool entry = WriteFile(ApplicationsFolder() + "/" + type.Handler + ".desktop", DesktopEntry(type));
  const bool icons = InstallIcons(type);
  return mime && entry && icons;
}

void NotifyAssociationsChanged() {
  if (QFileInfo(MimeFolder() + "/packages").isDir()) {
    RunTool(QStringLiteral("update-mime-database"), {MimeFolder()});
  }
  if (QFileInfo(ApplicationsFolder()).isDir()) {
    RunTool(QStringLiteral("update-desktop-database"), {ApplicationsFolder()});
  }
  // The user's part of the theme has no index of its own: the system's names its
  // folders.
  if (QFileInfo(IconThemeFolder()).isDir()) {
    RunTool(QStringLiteral("gtk-update-icon-cache"),
            {QStringLiteral("--force"), QStringLiteral("--ignore-theme-index"), QStringLiteral("--quiet"),
             IconThemeFolder()});
  }
}

}  // namespace tmXdgAssociation
