#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalServer;
class QLocalSocket;
namespace tmplatform {
class TmvLockFile;
}

// One running Tallymar per user and home, and the hand-over of command lines
// from a later start to the running one.
//
// The running instance holds a lock file and listens on a local socket, both in
// the user's runtime folder when that is the user's alone, else in one the program
// makes private (tmplatform::PrivateRuntimeFolder), and named from the user and a hash of
// the home folder (TALLYMAR_HOME), so that separate homes run side by side and
// other users can neither take the lock nor connect. A later start sends one
// frame per argument: kind (32-bit, big-endian), path length in bytes (32-bit,
// big-endian) and the path in UTF-8; the receiver answers each frame with one
// byte (1 handled, 0 refused) once it has handled it, so the sender waits as
// long as the running instance works on its request.

// The kinds of hand-over request (their values travel as plain integers).
enum class TtmeCopyDataKind : quint32 {
  tmeCdkOpenNew = 1324,      // bring up a workbook window (an empty one when none is open)
  tmeCdkOpenFile = 1624,     // open a workbook file
  tmeCdkImportRoute = 9024,  // import a route file of the standalone distance program
};

// One request: a kind and, for the file kinds, the full path.
struct TtmrHandOverFrame {
  TtmeCopyDataKind Kind = TtmeCopyDataKind::tmeCdkOpenNew;
  QString Path;
  bool operator==(const TtmrHandOverFrame&) const = default;
};

namespace tmHandOver {

// The longest path (in UTF-16 code units) a hand-over carries; a longer one is
// never cut (a cut path may name another file) but sent as tmeCdkOpenNew.
constexpr int kMaxPathLength = 1024;
// The longest socket path the platform accepts, terminator included.
constexpr int kMaxSocketPathBytes = 108;

// The lock file and socket paths for this user and home. Empty with an error
// text when the runtime folder is missing or the socket path would be too long.
struct TtmrInstanceNames {
  QString LockPath;
  QString ServerName;
  QString Error;
};
TtmrInstanceNames InstanceNames();
// The same, for a given runtime folder, user and home (for tests).
TtmrInstanceNames InstanceNames(const QString& runtimeDir, const QString& user, const QString& home);

// The requests for a command line (the arguments without the program path): one
// tmeCdkOpenNew without arguments; else per argument, in order: missing file or
// a path over kMaxPathLength → tmeCdkOpenNew; extension "rdmltem" (any case) →
// tmeCdkImportRoute; anything else → tmeCdkOpenFile. Paths are made absolute
// against the sender's current folder. Each decision is logged.
std::vector<TtmrHandOverFrame> FramesForArguments(const QStringList& arguments);

QByteArray EncodeFrame(const TtmrHandOverFrame& frame);

// Decodes one frame from the front of buffer. Answers nothing while the frame is
// incomplete; sets refused (and consumes the frame) for an unknown kind, a path
// on tmeCdkOpenNew, a missing path on the file kinds, bad UTF-8 or a path over
// kMaxPathLength; sets broken for a length no valid frame has (the stream cannot
// be resynchronised).
struct TtmrDecodeResult {
  std::optional<TtmrHandOverFrame> Frame;
  int Consumed = 0;
  bool Refused = false;
  bool Broken = false;
};
TtmrDecodeResult DecodeFrame(const QByteArray& buffer);

// Connects to the running instance and sends the frames, waiting for each
// answer. False when no instance listens under serverName.
bool SendFrames(const QString& serverName, const std::vector<TtmrHandOverFrame>& frames,
                int answerTimeoutMs = 120000);

}  // namespace tmHandOver

// The running instance's side: the lock and the listening socket.
class TtmSingleInstance : public QObject {
  Q_OBJECT
 public:
  using Receiver = std::function<void(const TtmrHandOverFrame&)>;

  explicit TtmSingleInstance(QObject* parent = nullptr);
  TtmSingleInstance(const tmHandOver::TtmrInstanceNames& names, QObject* parent = nullptr);
  ~TtmSingleInstance() override;

  const tmHandOver::TtmrInstanceNames& Names() const { return names_; }

  // Takes the lock; False when another live instance holds it (a lock left by a
  // process that ended is taken over) or when it cannot be taken at all; LockError
  // then says why (empty when another instance holds it).
  bool TryLock();
  const QString& LockError() const { return lockError_; }
  bool IsLocked() const;
  void ReleaseLock();

  // Listens for hand-overs (owner-only socket) and passes each valid request to
  // the receiver. False when the socket cannot be made.
  bool Listen(Receiver receiver);
  bool IsListening() const;
  void Close();
  // Hands a request of this process itself straight to the receiver; False
  // (nothing done) while not listening.
  bool Deliver(const TtmrHandOverFrame& frame);

 private:
  void AcceptConnections();
  void ReadFrames(QLocalSocket* socket);

  tmHandOver::TtmrInstanceNames names_;
  std::unique_ptr<tmplatform::TmvLockFile> lock_;
  QString lockError_;
  QLocalServer* server_ = nullptr;
  Receiver receiver_;
};
