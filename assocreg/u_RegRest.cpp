#include "u_RegRest.h"

#include "tmXdgAssociation.h"

#include "platform/tmRegistry.h"

#include <QCoreApplication>
#include <QDir>

using tmplatform::TmvRegistry;
using tmplatform::TmvRegistryError;
using tmplatform::TmvRootKey;

namespace {

const QString kRegistrationArgument = QStringLiteral("RegistrationQKICON");
const QString kProductKey = QStringLiteral("Software\\Mavrel\\Tallymar");
const QString kInstallDirValue = QStringLiteral("InstallDir");
const QString kProgramTitle = QStringLiteral("Mavrel Tallymar");
// The program and its icon file in the install folder, and the icon's name in the
// desktop's icon theme, whose files the program brings in "icons/hicolor".
const QString kProgramFile = QStringLiteral("tallymar");
const QString kIconFile = QStringLiteral("tmdx_icon32.ico");
const QString kGenericIcon = QStringLiteral("x-office-spreadsheet");

// tallymar's install folder as it records it at every start; empty when the
// key or the value is missing or holds no text.
QString ReadInstallDir() {
  try {
    TmvRegistry reg(TmvRootKey::CurrentUser);
    if (!reg.OpenKeyReadOnly(kProductKey)) return {};
    return reg.ReadString(kInstallDirValue).value_or(QString());
  } catch (const TmvRegistryError&) {
    return {};
  }
}

// One value under HKEY_CLASSES_ROOT: the key is opened (created when missing),
// written and closed. A key that cannot be opened is skipped; a value the
// registry refuses raises TmvRegistryError.
template <typename Write>
void WriteClassValue(const QString& key, const QString& name, Write write) {
  TmvRegistry reg(TmvRootKey::ClassesRoot);
  if (!reg.OpenKey(key, true)) return;
  if (!write(reg, name)) {
    throw TmvRegistryError("Failed to set data for '" + name.toStdString() + "'");
  }
  reg.CloseKey();
}

void WriteClassString(const QString& key, const QString& name, const QString& value) {
  WriteClassValue(key, name, [&value](TmvRegistry& reg, const QString& n) { return reg.WriteString(n, value); });
}

void WriteClassBinary(const QString& key, const QString& name, const QByteArray& value) {
  WriteClassValue(key, name,
                  [&value](TmvRegistry& reg, const QString& n) { return reg.WriteBinaryData(n, value); });
}

}  // namespace

TMain_Form::TMain_Form(QStringList arguments) : arguments_(std::move(arguments)) {
  StartTimer.setInterval(1000);
  QObject::connect(&StartTimer, &QTimer::timeout, [this] { StartTimerTimer(); });
  StartTimer.start();
}

void TMain_Form::StartTimerTimer() {
  StartTimer.stop();
  if (!arguments_.isEmpty() && arguments_.first() == kRegistrationArgument) {
    RegisterFileType(QStringLiteral(".tmd3"), QStringLiteral("MavrelTallymar.tmd3"), 0,
                     QStringLiteral("Mavrel Tallymar Route Data"));
  }
  tmXdgAssociation::NotifyAssociationsChanged();
  QCoreApplication::quit();
}

void TMain_Form::RegisterFileType(const QString& AExt, const QString& AProgID, int AIconIndex,
                                  const QString& ADescription) {
  const QString contentType = "application/x-" + AExt.mid(1);
  const QString installDir = ReadInstallDir();
  if (installDir.isEmpty()) return;

  // Nothing is shown in any case: a refused value ends the registration, and
  // what was written before it stays.
  try {
    WriteClassString(AExt, QString(), AProgID);
    WriteClassString(AExt, QStringLiteral("Content Type"), contentType);
    WriteClassString(AProgID, QString(), ADescription);
    WriteClassBinary(AProgID, QStringLiteral("EditFlag"), QByteArray("\x00\x00\x01\x00", 4));
    WriteClassString(AProgID + "\\DefaultIcon", QString(),
                     installDir + "\\" + kIconFile + "," + QString::number(AIconIndex));
    WriteClassString(AProgID + "\\Shell\\Open", QString(), QStringLiteral("&Open"));
    WriteClassString(AProgID + "\\Shell\\Open\\Command", QString(),
                     "\"" + installDir + "\\" + kProgramFile + ".exe\" \"%1\"");
    WriteClassString("MIME\\Database\\Content Type\\" + contentType, QStringLiteral("Extension"), AExt);
  } catch (const TmvRegistryError&) {
    return;
  }

  // The same type for this desktop, which reads file types from the user's
  // data folder rather than from the class registry.
  tmXdgAssociation::TXdgFileType type;
  type.Extension = AExt;
  type.ContentType = contentType;
  type.Description = ADescription;
  type.Handler = AProgID.toLower().replace(u'.', u'-');
  type.HandlerName = kProgramTitle;
  type.ProgramFile = QDir::cleanPath(installDir + "/" + kProgramFile);
  // A type's icon is named after it: "application-x-tmd3".
  type.IconName = QString(contentType).replace(u'/', u'-');
  type.GenericIcon = kGenericIcon;
  type.IconTheme = QDir::cleanPath(installDir + "/icons/hicolor");
  tmXdgAssociation::RegisterFileType(type);
}
