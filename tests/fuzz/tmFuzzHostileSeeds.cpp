/*
 * Makes, for a named fuzz target, inputs on and beyond the limits set for outside data, and writes
 * them as files whose names begin with "hostile-". HostileSeeds takes the list from SeedsOf and
 * stores it in order. SeedsOf builds documents in plain form, or compresses them and then
 * enciphers them with the built-in key of that file kind, so that a reader has to undo both layers
 * before it meets the oversized content.
 */
#include "tmFuzzHostileSeeds.h"

#include "common/crypto/RC4.h"
#include "common/crypto/aes256.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/tmBoundedInput.h"
#include "online/network/mvCommunicator.h"
#include "online/route/mvDistanceService.h"
#include "tmHostileInput.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace tmfuzz {

namespace {

using tmBoundedInput::TtmeInputKind;
using tmBuiltInSettings::TtmeBuiltInKey;

// Serves twice: as the overshoot beyond an inflate cap and as the largest size a seed file may
// have.
constexpr qint64 kMiB = 1024 * 1024;

struct TSeed {
  const char* Name;
  QByteArray Bytes;
};

qint64 PastTheCap(TtmeInputKind AKind) { return tmBoundedInput::InflateLimit(AKind).MaxBytes + kMiB; }

// The reply envelope around a stream that is already compressed (the bomb).
QByteArray Envelope(const QByteArray& AStream) {
  QByteArray cipher;
  if (!aes256::AES256CBCEncrypt(cipher, AStream, tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)))
    return {};
  return cipher.toBase64();
}

// AMessage is a length, not a text: 3 gives the message "mmm", and the default 0 an empty one.
QByteArray Reply(const QString& ALegs, int AMessage = 0) {
  return QStringLiteral("<reply code=\"100\" message=\"%1\"><route><legs>%2</legs></route></reply>")
      .arg(QString(AMessage, QLatin1Char('m')), ALegs)
      .toUtf8();
}

QString Legs(int ACount) {
  return QStringLiteral("<leg><FromPort>A</FromPort><ToPort>B</ToPort><Distance>1</Distance></leg>")
      .repeated(ACount);
}

std::vector<TSeed> SeedsOf(const QString& ATarget) {
  const int depth = tmBoundedInput::kMaxXMLDepth;
  const QByteArray deep = tmtest::NestedXML(100000).toUtf8();
  // The limit comes from kMaxXMLDepth, but the seed names are fixed text: "depth-257" and
  // "depth-256" fit only while the constant is 256.
  const QByteArray justTooDeep = tmtest::NestedXML(depth + 1, "a", "x").toUtf8();
  const QByteArray deepest = tmtest::NestedXML(depth, "a", "x").toUtf8();
  // In the last seed 100000 children and their root make 100001 elements.
  if (ATarget == QLatin1String("xml"))
    return {{"depth-100000", deep},
            {"depth-257", justTooDeep},
            {"depth-256", deepest},
            {"nodes-100001", "<r>" + QByteArray("<b/>").repeated(100000) + "</r>"}};
  if (ATarget == QLatin1String("aes")) {
    const QByteArray bomb = Envelope(tmtest::ZlibBomb(PastTheCap(TtmeInputKind::ikServiceReply)));
    return {{"envelope-past-the-cap", QByteArray(1, '\0') + bomb}};
  }
  if (ATarget == QLatin1String("reply")) {
    const QByteArray bomb =
        Envelope(tmtest::ZlibBomb(PastTheCap(TtmeInputKind::ikServiceReply), "<reply code=\"100\" message=\"", 'm'));
    // The byte in front is the selector that fuzz_reply takes modulo 4: 0 opens the envelope, 1
    // reads plain reply text, 3 reads the check-server reply.
    return {{"enveloped-past-the-cap", QByteArray(1, '\0') + bomb},
            {"depth-60000", QByteArray(1, '\1') + Reply(tmtest::NestedXML(60000, "leg"))},
            {"legs-1001", QByteArray(1, '\1') + Reply(Legs(TDistanceData::kMaxLegs + 1))},
            {"legs-1000", QByteArray(1, '\1') + Reply(Legs(TDistanceData::kMaxLegs))},
            {"message-past-the-cap", QByteArray(1, '\1') + Reply(Legs(1), TmvCommunicator::kMaxMessageLength + 1)},
            {"check-server-deep", QByteArray(1, '\3') + deep}};
  }
  // fuzz_route reads its input from the first byte, so these seeds carry no selector.
  if (ATarget == QLatin1String("route"))
    return {{"depth-50000", "<RDML><Body>" + tmtest::NestedXML(50000, "Section").toUtf8() + "</Body></RDML>"},
            {"legs-1001", Reply(Legs(TDistanceData::kMaxLegs + 1))}};
  if (ATarget == QLatin1String("oldxml")) {
    const QByteArray key = tmBuiltInSettings::Key(TtmeBuiltInKey::bkWorkbookInfo);
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Sheets version=\"tmd\" versionNum=\"3\">";
    return {{"info-past-the-cap.tmd3info",
             RC4::RC4Crypt(key, tmtest::ZlibBomb(PastTheCap(TtmeInputKind::ikWorkbookInfo), head, ' '))},
            {"info-depth-100000.tmd3info",
             RC4::RC4Crypt(key, tmtest::Zlib(head + tmtest::NestedXML(100000, "Sheet").toUtf8() + "</Sheets>"))}};
  }
  if (ATarget == QLatin1String("eca")) {
    const QByteArray key = tmBuiltInSettings::Key(TtmeBuiltInKey::bkPolygonFile);
    const QByteArray none(4, '\0');  // a polygon count of 0
    return {{"past-the-cap.pgn", RC4::RC4Crypt(key, tmtest::ZlibBomb(PastTheCap(TtmeInputKind::ikPolygonFile), none))},
            {"no-polygon.pgn", RC4::RC4Crypt(key, tmtest::Zlib(none))}};
  }
  if (ATarget == QLatin1String("ptd")) {
    const QByteArray key = tmBuiltInSettings::Key(TtmeBuiltInKey::bkPortFile);
    return {{"past-the-cap.ptd", RC4::RC4Crypt(key, tmtest::ZlibBomb(PastTheCap(TtmeInputKind::ikPortTable)))}};
  }
  return {};
}

}  // namespace

bool HostileSeeds(const QString& ATarget, const QString& AFolder) {
  for (const TSeed& seed : SeedsOf(ATarget)) {
    QFile file(QDir(AFolder).filePath(QStringLiteral("hostile-") + QLatin1String(seed.Name)));
    // An empty seed or one above 1 MiB also ends in False, and is caught before the open could
    // truncate an existing file; exactly 1048576 bytes still pass. Seeds written before a failure
    // stay in the folder.
    if (seed.Bytes.isEmpty() || seed.Bytes.size() > kMiB || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(seed.Bytes) != seed.Bytes.size())
      return false;
  }
  return true;
}

}  // namespace tmfuzz
