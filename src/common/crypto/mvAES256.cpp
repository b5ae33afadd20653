#include "common/crypto/mvAES256.h"

#include "common/crypto/aes256.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/tmBoundedInput.h"

#include <zlib.h>

#include <limits>

using tmBuiltInSettings::TtmeBuiltInKey;

namespace {

constexpr int kBase64LineLength = 76;

// The zlib stream format (RFC 1950) at the given level.
bool Deflate(const QByteArray& input, QByteArray& output) {
  if (static_cast<quint64>(input.size()) > std::numeric_limits<uLong>::max() / 2) return false;
  uLongf size = compressBound(static_cast<uLong>(input.size()));
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(input.constData()),
                static_cast<uLong>(input.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  out.truncate(static_cast<qsizetype>(size));
  output = out;
  return true;
}

// The number of bytes the stream inflates to, counted up to one past ACap; 0 when it
// cannot be read (Inflate then says why).
qint64 InflatedLength(const QByteArray& AStream, qint64 ACap) {
  if (AStream.isEmpty() || AStream.size() > qsizetype(std::numeric_limits<uInt>::max())) return 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return 0;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AStream.constData()));
  z.avail_in = uInt(AStream.size());
  unsigned char sink[64 * 1024];
  qint64 length = 0;
  int rc = Z_OK;
  while (rc == Z_OK && length <= ACap) {
    z.next_out = sink;
    z.avail_out = sizeof sink;
    rc = inflate(&z, Z_NO_FLUSH);
    length += qint64(sizeof sink - z.avail_out);
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END && length <= ACap ? length : 0;
}

// Inflates one complete zlib stream under the caps of its kind; False when the data
// is not one (also for a stream cut short, followed by further bytes or inflating
// past the cap). Empty input inflates to empty output. The reason goes to AReason
// when the caller takes it, else to the log.
bool Inflate(const QByteArray& input, QByteArray& output, QString* AReason = nullptr,
             tmBoundedInput::TtmeInputKind AKind = tmBoundedInput::TtmeInputKind::ikServiceReply) {
  output.clear();
  if (input.isEmpty()) return true;
  QString error;
  // Inflated once without keeping the bytes to learn their number, then into one
  // buffer of that size: growing pieces joined at the end would hold the output
  // about twice over (tens of megabytes for a vessel list's reply).
  tmBoundedInput::TtmrInflateLimit limit = tmBoundedInput::InflateLimit(AKind);
  limit.ExpectedBytes = InflatedLength(input, limit.MaxBytes);
  if (tmBoundedInput::Inflate(input, limit, output, &error))
    return true;
  if (AReason) *AReason = error;
  else TtmLog::Warn(QStringLiteral("A reply cannot be unwrapped: %1").arg(error), QStringLiteral("TmvAES256"));
  return false;
}

// Standard Base64 with CR LF after every 76 output characters, also after the
// last line when it is complete.
QByteArray ToBase64Lines(const QByteArray& data) {
  const QByteArray plain = data.toBase64();
  QByteArray out;
  out.reserve(plain.size() + plain.size() / kBase64LineLength * 2);
  for (qsizetype i = 0; i < plain.size(); i += kBase64LineLength) {
    const QByteArray line = plain.mid(i, kBase64LineLength);
    out += line;
    if (line.size() == kBase64LineLength) out += "\r\n";
  }
  return out;
}

void SetOk(bool* ok, bool value) {
  if (ok) *ok = value;
}

}  // namespace

TmvAES256::TmvAES256(QObject* AOwner) : QObject(AOwner) {}

QByteArray TmvAES256::Encrypt_AES256(const QString& ARequestStr, bool ABase64Encode) const {
  QByteArray compressed;
  if (!Deflate(ARequestStr.toUtf8(), compressed)) return {};
  QByteArray cipher;
  if (!aes256::AES256CBCEncrypt(cipher, compressed,
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)))
    return {};
  return ABase64Encode ? ToBase64Lines(cipher) : cipher;
}

QString TmvAES256::Decrypt_AES256(const QByteArray& AResponseStr, bool ABase64Encode,
                                  bool* AOk, QString* AReason, tmBoundedInput::TtmeInputKind AKind) const {
  bool ok = false;
  const QByteArray plain = Decrypt_AES256ToUtf8(AResponseStr, ABase64Encode, &ok, AReason, AKind);
  SetOk(AOk, ok);
  return ok ? QString::fromUtf8(plain) : QString();
}

QByteArray TmvAES256::Decrypt_AES256ToUtf8(const QByteArray& AResponseStr, bool ABase64Encode, bool* AOk,
                                           QString* AReason, tmBoundedInput::TtmeInputKind AKind) const {
  SetOk(AOk, false);
  // Each step's input goes as soon as its output is made: a vessel list's reply is
  // tens of megabytes at every step.
  QByteArray cipher = ABase64Encode ? QByteArray::fromBase64(AResponseStr) : AResponseStr;
  QByteArray compressed;
  if (!aes256::AES256CBCDecrypt(compressed, cipher,
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV))) {
    if (AReason)
      *AReason = QStringLiteral("The envelope cannot be deciphered: %1 bytes are no whole number of 16-byte "
                                "blocks with a valid padding under the service key.")
                     .arg(cipher.size());
    return {};
  }
  cipher = QByteArray();
  QByteArray plain;
  if (!Inflate(compressed, plain, AReason, AKind)) return {};
  compressed = QByteArray();
  SetOk(AOk, true);
  return plain;
}

QByteArray TmvAES256::Decrypt_AES256ByStream(const QByteArray& AResponseStr, bool* AOk) const {
  SetOk(AOk, false);
  QByteArray outer;
  if (!aes256::AES256CBCDecrypt(outer, AResponseStr,
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)))
    return {};
  if (outer.size() < aes256::kBlockSize) return {};
  QByteArray compressed;
  if (!aes256::AES256CBCDecrypt(compressed, outer.mid(aes256::kBlockSize),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceStreamAESKey),
                                outer.left(aes256::kBlockSize)))
    return {};
  QByteArray plain;
  if (!Inflate(compressed, plain)) return {};
  SetOk(AOk, true);
  return plain;
}

QByteArray TmvAES256::Decrypt_AES256ForDataFile(const QByteArray& AResponseStr) const {
  QByteArray plain;
  if (!aes256::AES256CBCDecrypt(plain, AResponseStr,
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)))
    return {};
  return plain;
}
