#include "tmAnsiCodePage.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tmplatform {

namespace {
const char* const kDefaultCodePage = "windows-1252";

QMutex& Lock() {
  static QMutex mutex;
  return mutex;
}

QString& Current() {
  static QString name = QString::fromLatin1(kDefaultCodePage);
  return name;
}

QByteArray CurrentName() {
  QMutexLocker lock(&Lock());
  return Current().toLatin1();
}
}  // namespace

QString AnsiCodePage() {
  QMutexLocker lock(&Lock());
  return Current();
}

bool SetAnsiCodePage(const QString& name) {
  const QByteArray latin = name.toLatin1();
  if (name.isEmpty() || !QStringDecoder(latin.constData()).isValid() ||
      !QStringEncoder(latin.constData()).isValid()) {
    return false;
  }
  QMutexLocker lock(&Lock());
  Current() = name;
  return true;
}

QString AnsiToString(QByteArrayView bytes) {
  const QByteArray name = CurrentName();
  QStringDecoder decoder(name.constData());
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

QByteArray StringToAnsi(QStringView text) {
  const QByteArray name = CurrentName();
  QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
  QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
  QByteArray result;
  result.reserve(text.size());
  // Each character is encoded on its own and checked by decoding it again, so
  // that a character the code page lacks becomes one "?" whatever the converter
  // would put in its place.
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype length = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      length = 2;
    }
    const QStringView one = text.mid(i, length);
    i += length - 1;
    if (!encoder.isValid() || !decoder.isValid()) {
      result += one.size() == 1 && one[0].unicode() < 256 ? char(one[0].unicode()) : '?';
      continue;
    }
    // (The converters' error flags stay set once raised: the round trip decides.)
    encoder.resetState();
    decoder.resetState();
    const QByteArray bytes = encoder.encode(one);
    const QString back = decoder.decode(bytes);
    if (bytes.isEmpty() || back != one) {
      result += '?';
    } else {
      result += bytes;
    }
  }
  return result;
}

}  // namespace tmplatform
