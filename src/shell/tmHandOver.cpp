/*
 * Turns a command line into frames, carries them over a local socket and passes them to a
 * receiver, while a lock file decides which process listens. A later start uses FramesForArguments
 * and SendFrames. In the running instance ReadFrames gathers the bytes of each connection,
 * DecodeFrame cuts frames off the front, and each complete frame is answered with one byte.
 * Deliver takes the process's own requests past the socket. The lock must be held before Listen,
 * which removes the socket file it finds at its path.
 */
#include "shell/tmHandOver.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/types/tmmvType.h"
#include "platform/tmLockFile.h"
#include "platform/tmPrivateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QtEndian>

namespace {

const QString kLogSource = QStringLiteral("TtmDMApplication");
constexpr int kHeaderBytes = 8;
// A path of kMaxPathLength UTF-16 units takes at most three bytes per unit.
constexpr quint32 kMaxPayloadBytes = tmHandOver::kMaxPathLength * 3;

// DecodeFrame casts a number from the socket to TtmeCopyDataKind only after this test. A new kind
// has to be listed here too, or its frames are refused.
bool IsKnownKind(quint32 kind) {
  return kind == quint32(TtmeCopyDataKind::tmeCdkOpenNew) ||
         kind == quint32(TtmeCopyDataKind::tmeCdkOpenFile) ||
         kind == quint32(TtmeCopyDataKind::tmeCdkImportRoute);
}

QString CurrentUserName() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty()) user = QStringLiteral("user");
  return user;
}

}  // namespace

namespace tmHandOver {

TtmrInstanceNames InstanceNames(const QString& runtimeDir, const QString& user,
                                const QString& home) {
  TtmrInstanceNames names;
  if (runtimeDir.isEmpty()) {
    names.Error = QStringLiteral("No runtime folder for this user.");
    return names;
  }
  // The user part keeps letters and digits only (at most 16), the home part is a
  // hash, so the name stays short and safe whatever the user or home are called.
  QString userPart;
  // The size is tested after each character, so the loop stops at 16. For example, "dev.user-01"
  // becomes "devuser01". The limit of 128 is needed because isLetterOrNumber also accepts letters
  // outside ASCII.
  for (const QChar c : user) {
    if (c.isLetterOrNumber() && c.unicode() < 128) userPart += c;
    if (userPart.size() == 16) break;
  }
  // cleanPath makes "/home/x/" and "/home/x" give the same hash, so both spellings meet at one
  // lock.
  const QByteArray hash =
      QCryptographicHash::hash(QDir::cleanPath(home).toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  const QString base = QDir(runtimeDir).filePath(
      QStringLiteral("tallymar-%1-%2").arg(userPart, QString::fromLatin1(hash)));
  const QString server = base + QStringLiteral(".sock");
  // Counted in encoded bytes, not characters, plus one for the terminator: a path of 107 bytes
  // passes and one of 108 is refused. Both names stay empty on refusal, which is how TryLock and
  // Listen notice it.
  if (QFile::encodeName(server).size() + 1 > kMaxSocketPathBytes) {
    names.Error = QStringLiteral("The runtime folder path is too long for a local socket: %1")
                      .arg(runtimeDir);
    return names;
  }
  names.LockPath = base + QStringLiteral(".lock");
  names.ServerName = server;
  return names;
}

TtmrInstanceNames InstanceNames() {
  const QString home = qEnvironmentVariable("TALLYMAR_HOME").isEmpty()
                           ? QDir::homePath()
                           : qEnvironmentVariable("TALLYMAR_HOME");
  // The desktop's runtime folder when it is the user's alone; else one the program
  // makes private, so that another user can neither take the lock nor block it.
  QString reason;
  const QString runtime = tmplatform::PrivateRuntimeFolder(&reason);
  TtmrInstanceNames names = InstanceNames(runtime, CurrentUserName(), QFileInfo(home).absoluteFilePath());
  // With no folder the names are already empty and carry a general error; this puts the actual
  // reason in its place.
  if (runtime.isEmpty()) names.Error = QStringLiteral("No private folder for the program's lock: %1").arg(reason);
  return names;
}

std::vector<TtmrHandOverFrame> FramesForArguments(const QStringList& arguments) {
  std::vector<TtmrHandOverFrame> frames;
  if (arguments.isEmpty()) {
    frames.push_back({TtmeCopyDataKind::tmeCdkOpenNew, {}});
    return frames;
  }
  for (const QString& argument : arguments) {
    // The receiving process may have a different current folder, where a relative path would name
    // another file. An empty argument stays empty and becomes tmeCdkOpenNew.
    const QString path = argument.isEmpty() ? argument : QFileInfo(argument).absoluteFilePath();
    if (path.isEmpty() || !TtmFileUtils::IsExistFile(path)) {
      TtmLog::Debug(QStringLiteral("SendMessage New By Not Exist File [%1]").arg(argument), kLogSource);
      frames.push_back({TtmeCopyDataKind::tmeCdkOpenNew, {}});
    } else if (path.size() > kMaxPathLength) {
      TtmLog::Debug(QStringLiteral("SendMessage New By Too Long Path [%1]").arg(argument), kLogSource);
      frames.push_back({TtmeCopyDataKind::tmeCdkOpenNew, {}});
    } else if (TtmFileUtils::IsSameExtension(path, QStringLiteral("rdmltem"))) {
      TtmLog::Debug(QStringLiteral("SendMessage RDML Message [%1]").arg(path), kLogSource);
      frames.push_back({TtmeCopyDataKind::tmeCdkImportRoute, path});
    } else {
      // Only the log text depends on the extension here; both cases send tmeCdkOpenFile.
      TtmLog::Debug(tmmvType::IsWorkbookFileExtension(path)
                        ? QStringLiteral("SendMessage FILE Message [%1]").arg(path)
                        : QStringLiteral("SendMessage Unknown FILE Message [%1]").arg(path),
                    kLogSource);
      frames.push_back({TtmeCopyDataKind::tmeCdkOpenFile, path});
    }
  }
  return frames;
}

// The length field counts UTF-8 bytes, not characters. tmeCdkOpenFile (1624) with the path
// "/a/b.x" gives 00 00 06 58, then 00 00 00 06, then the six path bytes: 14 bytes in all.
QByteArray EncodeFrame(const TtmrHandOverFrame& frame) {
  const QByteArray payload = frame.Path.toUtf8();
  QByteArray bytes(kHeaderBytes, '\0');
  qToBigEndian<quint32>(quint32(frame.Kind), bytes.data());
  qToBigEndian<quint32>(quint32(payload.size()), bytes.data() + 4);
  return bytes + payload;
}

// The caller tells the outcomes apart by Consumed and Broken. Consumed 0 without Broken means that
// more bytes are needed, while a refused frame has Consumed set and can be stepped over.
TtmrDecodeResult DecodeFrame(const QByteArray& buffer) {
  TtmrDecodeResult result;
  if (buffer.size() < kHeaderBytes) return result;
  const quint32 kind = qFromBigEndian<quint32>(buffer.constData());
  const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 4);
  // Tested before waiting for the payload, as a huge length would otherwise keep the receiver
  // buffering. The bound of 3072 bytes also keeps the sum and the int casts below from
  // overflowing.
  if (length > kMaxPayloadBytes) {
    result.Broken = true;
    return result;
  }
  // With a length of 6 the frame needs 14 bytes; 13 in the buffer still return with nothing
  // consumed.
  if (quint32(buffer.size()) < kHeaderBytes + length) return result;
  result.Consumed = int(kHeaderBytes + length);
  const QByteArray payload = buffer.mid(kHeaderBytes, int(length));
  // Stateless makes a character cut off at the end of the payload count as an error instead of
  // being kept for a later call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = decoder.decode(payload);
  const bool needsPath = kind != quint32(TtmeCopyDataKind::tmeCdkOpenNew);
  if (!IsKnownKind(kind) || decoder.hasError() || path.size() > kMaxPathLength ||
      path.contains(QChar(0)) || needsPath != !path.isEmpty()) {
    result.Refused = true;
    return result;
  }
  result.Frame = TtmrHandOverFrame{TtmeCopyDataKind(kind), path};
  return result;
}

bool SendFrames(const QString& serverName, const std::vector<TtmrHandOverFrame>& frames,
                int answerTimeoutMs) {
  if (serverName.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(3000)) return false;
  // One frame is sent at a time, and the next goes out only after the answer to the last.
  for (const TtmrHandOverFrame& frame : frames) {
    socket.write(EncodeFrame(frame));
    if (!socket.waitForBytesWritten(3000)) break;
    // The answer comes once the running instance has handled the request; its
    // value is not looked at, as the request is not repeated either way.
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(answerTimeoutMs)) {
    }
    // Nothing to read means that the wait timed out or the connection closed; the remaining frames
    // are not sent.
    if (socket.read(1).isEmpty()) break;
  }
  // From here the result is True even if the loop stopped early: it tells that the instance was
  // reached, not that each frame was handled.
  socket.disconnectFromServer();
  return true;
}

}  // namespace tmHandOver

TtmSingleInstance::TtmSingleInstance(QObject* parent)
    : TtmSingleInstance(tmHandOver::InstanceNames(), parent) {}

TtmSingleInstance::TtmSingleInstance(const tmHandOver::TtmrInstanceNames& names, QObject* parent)
    : QObject(parent), names_(names) {}

// Covers an end that did not pass through TtmDMApplication::Finish, and keeps its order: the
// socket first, then the lock.
TtmSingleInstance::~TtmSingleInstance() {
  Close();
  ReleaseLock();
}

bool TtmSingleInstance::TryLock() {
  // Callers read an empty text as "held by another instance", so the error of an earlier try must
  // not remain.
  lockError_.clear();
  if (names_.LockPath.isEmpty()) {
    lockError_ = names_.Error.isEmpty() ? QStringLiteral("No lock file is named.") : names_.Error;
    return false;
  }
  // A lock is stale only when the process that took it has ended, however long the
  // program has been running; anything but a regular file at its path is stale too.
  if (!lock_) lock_ = std::make_unique<tmplatform::TmvLockFile>(names_.LockPath);
  if (lock_->TryLock()) return true;
  using TError = tmplatform::TmvLockFile::TError;
  switch (lock_->Error()) {
    case TError::NoError:
    case TError::Held: break;  // another running instance holds it
    case TError::Permission:
      lockError_ = QStringLiteral("The lock file %1 cannot be made: permission denied.").arg(names_.LockPath);
      break;
    case TError::Other: lockError_ = QStringLiteral("The lock file %1 cannot be made.").arg(names_.LockPath); break;
  }
  return false;
}

bool TtmSingleInstance::IsLocked() const { return lock_ && lock_->IsLocked(); }

void TtmSingleInstance::ReleaseLock() {
  if (lock_) lock_->Unlock();
}

bool TtmSingleInstance::Listen(Receiver receiver) {
  // A second call while a server exists keeps the first receiver and ignores the new one.
  if (server_) return true;
  if (names_.ServerName.isEmpty()) return false;
  receiver_ = std::move(receiver);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock means no other instance listens here: a socket file left
  // by a process that ended is removed.
  QLocalServer::removeServer(names_.ServerName);
  // server_ is set only after listen has worked, so a failed call leaves IsListening False and
  // Listen can be tried again.
  if (!server->listen(names_.ServerName)) {
    delete server;
    return false;
  }
  connect(server, &QLocalServer::newConnection, this, &TtmSingleInstance::AcceptConnections);
  server_ = server;
  return true;
}

bool TtmSingleInstance::IsListening() const { return server_ && server_->isListening(); }

void TtmSingleInstance::Close() {
  if (!server_) return;
  server_->close();
  // The accepted sockets are children of the server and are deleted with it, even when a receiver
  // called from ReadFrames brought the program here.
  delete server_;
  server_ = nullptr;
}

// True means that the instance was listening; the receiver has no way to report a failure.
bool TtmSingleInstance::Deliver(const TtmrHandOverFrame& frame) {
  if (!IsListening()) return false;
  if (receiver_) receiver_(frame);
  return true;
}

void TtmSingleInstance::AcceptConnections() {
  // server_ is tested on each pass because ReadFrames may run a receiver that calls Close.
  while (server_ && server_->hasPendingConnections()) {
    QLocalSocket* socket = server_->nextPendingConnection();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrames(socket); });
    // Bytes that came before readyRead was connected raise no signal here, so they are read at
    // once.
    if (socket->bytesAvailable() > 0) ReadFrames(socket);
  }
}

void TtmSingleInstance::ReadFrames(QLocalSocket* socket) {
  // The handling of a request may run a modal loop that delivers the next bytes
  // of the same connection; they wait until this request is answered.
  if (socket->property("tmBusy").toBool()) return;
  // The receiver may end in Close, which deletes this socket while the loop still runs.
  QPointer<QLocalSocket> guard(socket);
  socket->setProperty("tmBusy", true);
  for (;;) {
    // Each pass also reads what arrived during the previous request, so bytes whose signal was
    // turned away by tmBusy are not lost.
    QByteArray pending = socket->property("tmPending").toByteArray() + socket->readAll();
    const tmHandOver::TtmrDecodeResult decoded = tmHandOver::DecodeFrame(pending);
    if (decoded.Broken) {
      socket->abort();
      break;
    }
    if (decoded.Consumed == 0) {
      socket->setProperty("tmPending", pending);
      break;
    }
    socket->setProperty("tmPending", pending.mid(decoded.Consumed));
    // A refused frame never reaches the receiver but is still answered, with 0, because the sender
    // waits for a byte per frame.
    if (decoded.Frame && receiver_) receiver_(*decoded.Frame);
    // The return leaves tmBusy set, so a socket that is disconnected but not yet deleted handles
    // no further frames.
    if (!guard || guard->state() != QLocalSocket::ConnectedState) return;
    socket->write(QByteArray(1, decoded.Frame ? '\1' : '\0'));
    socket->flush();
  }
  if (guard) socket->setProperty("tmBusy", false);
}
