#include "online/ptd/mvPTDFile.h"

// Where the port table comes from and goes to: the start's choice between the user's
// copy, the installed one and a download, the wait for a table another process holds,
// and the update that replaces the user's copy.

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFormat.h"
#include "platform/tmFileAttributes.h"
#include "platform/tmRegularFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <filesystem>

namespace {

using tmBuiltInSettings::TtmeBuiltInKey;
using tmBuiltInSettings::TtmeMakerAddress;

QString FailedUpdateMessage() {
  return QStringLiteral("Port update failed.\r\n\r\nPlease try later or contact us(") +
         tmBuiltInSettings::Address(TtmeMakerAddress::maSupportMail) + QStringLiteral(").");
}

const QString kTempNotDeleted =
    QStringLiteral("Cannot delete port_tmp file.\r\n\r\nReboot your PC and try again.");
const QString kOldNotDeleted =
    QStringLiteral("Cannot delete old port file.\r\n\r\nReboot your PC and try again.");
const QString kLoadFailed =
    QStringLiteral("Failed to load port data file.\r\nPlease restart \"Mavrel Distance\"");

// Copies the source (a regular file or a link to one only: a FIFO in its place
// would never answer) to a side file beside the destination, so that an
// interrupted copy never leaves half a table: the side file, or empty with the
// reason.
QString CopyBeside(const QString& ASource, const QString& ADestination, QString& AWhy) {
  const QString side = ADestination + QStringLiteral(".copy");
  QFile::remove(side);
  if (!tmplatform::CopyRegularFile(ASource, side, &AWhy)) return {};
  return side;
}

// Puts the side file in the destination's place by one rename.
bool PutInPlace(const QString& ASide, const QString& ADestination) {
  std::error_code ec;
  std::filesystem::rename(ASide.toStdString(), ADestination.toStdString(), ec);
  if (ec) QFile::remove(ASide);
  return !ec;
}

// The message of an update whose new table cannot take the user's table's place.
QString NotReplacedMessage(const QString& AUser, const QString& AWhy) {
  return QStringLiteral("The port table %1 cannot be replaced (%2).\r\n\r\nThe port table in use stays.")
      .arg(QDir::toNativeSeparators(AUser), AWhy);
}

// Why the user's table cannot be replaced by an update now, or empty when it can:
// another process holds it, or its folder takes no new file. (A table the user may
// only read is replaced all the same: the new one takes its place by a rename.)
QString NotReplaceable(const QString& AUser) {
  if (tmplatform::FileUseOf(AUser) == tmplatform::TmvFileUse::Held) return kOldNotDeleted;
  const QFileInfo folder(QFileInfo(AUser).absolutePath());
  if (folder.isDir() && !folder.isWritable())
    return NotReplacedMessage(AUser, QStringLiteral("its folder cannot be written"));
  return {};
}

// Copies the source over the destination when both exist and the source is
// newer.
bool CopyIfNewer(const QString& ASource, const QString& ADestination) {
  const QFileInfo source(ASource), destination(ADestination);
  if (!source.exists() || !destination.exists()) return false;
  if (source.lastModified() <= destination.lastModified()) return false;
  QString why;
  const QString side = CopyBeside(ASource, ADestination, why);
  return !side.isEmpty() && PutInPlace(side, ADestination);
}

}  // namespace

// Start-up ------------------------------------------------------------------------

bool TmvPTDFile::LoadAndSetPortList(bool AShowFullCountryName) {
  FStartUpNotice.clear();
  const QString user = UserFilePath();
  const QString installed = InstalledFilePath();
  if (QFileInfo::exists(user)) {
    CopyIfNewer(installed, user);
    bool loaded = LoadFromFile(user, false);
    // A user copy that does not read (a failed wait has ended the application and
    // left no reason) gives way to the installed copy; it is kept aside, not lost.
    if (!loaded && !FLastError.isEmpty() && QFileInfo::exists(installed)) loaded = ReplaceDamagedCopy();
    SetShowFullCountryName(AShowFullCountryName);
    return loaded;
  }

  bool placed = false;
  QDir().mkpath(FUserFolder);
  if (QFileInfo::exists(installed)) {
    QString why;
    const QString side = CopyBeside(installed, user, why);
    placed = !side.isEmpty() && PutInPlace(side, user);
    if (!placed)
      FLastError = QStringLiteral("The installed port table %1 cannot be copied (%2)")
                       .arg(QDir::toNativeSeparators(installed), why.isEmpty() ? QStringLiteral("it cannot be put in place") : why);
  } else if (FCommunicator) {
    // The first table comes from the port-file service; it is checked like
    // every replacement before it takes the user's place, but without the size
    // floor of an update (a smaller table is no reason to start without one).
    const TmvPortDownloadResult result = DownloadPortFile({}, {}, nullptr, true);
    placed = result.Replaced;
  }
  bool failed = !placed;
  bool loaded = false;
  if (QFileInfo::exists(user)) {
    FLastError.clear();
    loaded = LoadFromFile(user, false);
    SetShowFullCountryName(AShowFullCountryName);
    // A table that cannot be read fails the start as a missing one does; a
    // failed wait has already told the user and ended the application.
    if (!loaded && !FLastError.isEmpty()) failed = true;
  }
  if (failed) {
    ShowError(kLoadFailed);
    Terminate();
  }
  return loaded;
}

bool TmvPTDFile::ReplaceDamagedCopy() {
  const QString user = UserFilePath();
  const QString kept = user + QStringLiteral(".damaged");
  const QString reason = FLastError;
  // The installed table is copied first: when it cannot take the place, the user's
  // copy stays where it is.
  QString why;
  const QString side = CopyBeside(InstalledFilePath(), user, why);
  QFile::remove(kept);
  if (side.isEmpty() || !QFile::rename(user, kept)) {
    if (!side.isEmpty()) QFile::remove(side);
    // The user's folder takes no new table (it cannot be written): the installed
    // table is used where it is, and the user's stays as it is.
    if (!LoadFromFile(InstalledFilePath(), false)) {
      FLastError = QStringLiteral("%1 (the installed table cannot take its place)").arg(reason);
      return false;
    }
    FStartUpNotice = QStringLiteral("The port table %1 cannot be read (%2).\r\n\r\nIt cannot be put aside, and "
                                    "the installed port table %3 is used in its place.")
                         .arg(QDir::toNativeSeparators(user), reason, QDir::toNativeSeparators(InstalledFilePath()));
    return true;
  }
  if (!PutInPlace(side, user) || !LoadFromFile(user, false)) return false;
  FStartUpNotice = QStringLiteral("The port table %1 cannot be read (%2).\r\n\r\nIt was kept as %3, and the "
                                  "installed port table is used in its place.")
                       .arg(QDir::toNativeSeparators(user), reason, QDir::toNativeSeparators(kept));
  return true;
}

bool TmvPTDFile::WaitUntilFileFree(const QString& AFileName) {
  if (!QFileInfo::exists(AFileName)) {
    ShowError(QStringLiteral("Cannot open file %1").arg(AFileName));
    return false;
  }
  // Only a file that another process holds is waited for: one this user may not
  // write, or not even read, does not come free by waiting (the read tells).
  const auto held = [&AFileName] { return tmplatform::FileUseOf(AFileName) == tmplatform::TmvFileUse::Held; };
  if (!held()) return true;
  // Another process holds the file: wait for it with the message loop running,
  // at most FFileWaitMilliseconds.
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!held()) loop.quit();
  });
  limit.start(FFileWaitMilliseconds);
  poll.start(50);
  loop.exec();
  if (timedOut) {
    ShowError(QStringLiteral(
        "We cannot load initial file.  Please try again after several minutes."));
    return false;
  }
  return !held();
}

bool TmvPTDFile::LoadFromFile(const QString& AFileName, bool AAES256Encrypt) {
  if (!WaitUntilFileFree(AFileName)) {
    // The table cannot be skipped: the application ends.
    Terminate();
    return false;
  }
  // A table this user may not read fails as a damaged one does, with the reason.
  if (tmplatform::FileUseOf(AFileName) == tmplatform::TmvFileUse::Unreadable) {
    UnLoad();
    FLastError = QStringLiteral("Cannot open file %1 (Permission denied)").arg(AFileName);
    CreateSortedPortList();
    return false;
  }
  return ReadPTDFile(AFileName, AAES256Encrypt);
}

// Update ---------------------------------------------------------------------------

bool TmvPTDFile::FetchAndCheck(const QString& AURL, const TmvTransferPercent& AOnPercent,
                               const TmvTransferEnd& AOnEnd,
                               const std::atomic<bool>* ACancel, bool ASizeFloor) const {
  const QString temp = TempFilePath();
  QString error;
  if (!FCommunicator->Get(AURL, temp, AOnPercent, AOnEnd, ACancel, error)) return false;
  // The service answers errors with pages of its own: only a file larger than
  // the smallest table that deciphers into a readable table of sound records
  // is taken.
  QByteArray bytes;
  if (!tmplatform::ReadRegularFile(temp, bytes) || (ASizeFloor && bytes.size() <= kMinDownloadSize)) return false;
  return mvPTDFormat::ValidateFileBytes(bytes, tmBuiltInSettings::Key(TtmeBuiltInKey::bkPortFile), error);
}

TmvPortDownloadResult TmvPTDFile::DownloadPortFile(const TmvTransferPercent& AOnPercent,
                                                   const TmvTransferEnd& AOnEnd,
                                                   const std::atomic<bool>* ACancel,
                                                   bool AFirstTable) const {
  TmvPortDownloadResult result;
  if (!FCommunicator) {
    result.FailureMessage = FailedUpdateMessage();
    return result;
  }
  const QString user = UserFilePath();
  // Nothing is downloaded that could not take the table's place.
  if (const QString why = NotReplaceable(user); !why.isEmpty()) {
    result.FailureMessage = why;
    return result;
  }
  const QString temp = TempFilePath();
  if (QFileInfo::exists(temp) && !QFile::remove(temp)) {
    result.FailureMessage = kTempNotDeleted;
    return result;
  }
  QDir().mkpath(FUserFolder);
  const QString service =
      QStringLiteral("https://") +
      tmBuiltInSettings::Address(TtmeMakerAddress::maPortFileService) +
      QStringLiteral("/getDistancePortFile.php");
  bool accepted = FetchAndCheck(FCommunicator->BuildServiceURL(service), AOnPercent, AOnEnd,
                                ACancel, !AFirstTable);
  if (!accepted) {
    if (QFileInfo::exists(temp) && !QFile::remove(temp)) {
      result.FailureMessage = kTempNotDeleted;
      return result;
    }
    const bool cancelled = ACancel && ACancel->load();
    const QString direct = QStringLiteral("https://") +
                           tmBuiltInSettings::Address(TtmeMakerAddress::maFileServer) +
                           QStringLiteral("/ports.ptd");
    accepted = !cancelled &&
               FetchAndCheck(FCommunicator->BuildServiceURL(direct), AOnPercent, AOnEnd, ACancel,
                             !AFirstTable);
  }
  if (!accepted) {
    QFile::remove(temp);
    result.FailureMessage = FailedUpdateMessage();
    return result;
  }
  if (const QString why = NotReplaceable(user); !why.isEmpty()) {
    QFile::remove(temp);
    result.FailureMessage = why;
    return result;
  }
  // One rename puts the checked table in place: "ports.ptd" is always either
  // the old table or the new one, never a part of either.
  std::error_code ec;
  std::filesystem::rename(temp.toStdString(), user.toStdString(), ec);
  if (ec) {
    QFile::remove(temp);
    result.FailureMessage = NotReplacedMessage(user, QString::fromStdString(ec.message()));
    return result;
  }
  result.Replaced = true;
  return result;
}

bool TmvPTDFile::FinishPortUpdate(const TmvPortDownloadResult& AResult,
                                  bool AShowFullCountryName, bool AShowUpdateMsg) {
  if (!AResult.Replaced) {
    ShowInfo(AResult.FailureMessage);
    return false;
  }
  UnLoad();
  const bool loaded = LoadFromFile(UserFilePath(), false);
  SetShowFullCountryName(AShowFullCountryName);
  if (!loaded) {
    ShowInfo(FailedUpdateMessage());
    return false;
  }
  if (AShowUpdateMsg) ShowInfo(QStringLiteral("Port update complete.\r\nMap will be reloaded."));
  return true;
}

bool TmvPTDFile::UpdatePortList(bool AShowFullCountryName, bool AShowUpdateMsg) {
  return FinishPortUpdate(DownloadPortFile({}, {}, nullptr), AShowFullCountryName,
                          AShowUpdateMsg);
}
