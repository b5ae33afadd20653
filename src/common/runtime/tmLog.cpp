#include "common/runtime/tmLog.h"

#include "common/types/tmDateTime.h"
#include "common/system/tmFileUtils.h"
#include "common/runtime/tmThreadPool.h"
#include "common/runtime/tmTimeUtils.h"
#include "platform/tmRegularFile.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

const int kMaxLogFiles = 30;
const int kSourceWidth = 25;
// The writer pauses after every line so that a burst of entries never keeps the
// disk busy.
const unsigned long kWriterPauseMs = 50;

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

// Appends one prepared line to the log file: the writer thread's task.
void AppendLine(const QString& dir, const QString& line) {
  if (dir.isEmpty()) return;  // no per-user folder: the line is lost
  QDir().mkpath(dir);
  // Only a regular file is written: a FIFO in its place would soon block the writer.
  QFile file(dir + QStringLiteral("/tallymar.log"));
  if (tmplatform::OpenRegularFile(file, QIODevice::ReadWrite, nullptr)) {
    QByteArray bytes;
    // A new or emptied file starts with the byte-order mark; an existing file
    // keeps whatever it begins with.
    if (file.size() == 0) bytes.append("\xEF\xBB\xBF");
    bytes.append(line.toUtf8());
    bytes.append("\r\n");
    if (file.seek(file.size())) {
      file.write(bytes);
      file.flush();
    }
    file.close();
  }
  QThread::msleep(kWriterPauseMs);
}

// Keeps a time-stamped copy of the last log, empties the current one and keeps
// at most thirty log files: the first task of the writer in file mode. Only a
// regular log file is copied and emptied, and only regular files count as log files
// (and go): a FIFO, a socket or a device in the current log's place is left as it
// is and takes no old log's room.
void PrepareLogFiles(const QString& dir) {
  if (dir.isEmpty()) return;
  const QString current = dir + QStringLiteral("/tallymar.log");
  if (!QFileInfo::exists(current)) return;
  if (tmplatform::IsRegularFile(current)) {
    const QString copy =
        dir + QStringLiteral("/tallymar-%1.log")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QFile::remove(copy);
    tmplatform::CopyRegularFile(current, copy);
    QFile::resize(current, 0);
  }

  QStringList files;
  const QFileInfoList entries =
      QDir(dir).entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden);
  for (const QFileInfo& entry : entries)
    if (entry.isFile()) files.append(entry.absoluteFilePath());
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(files.begin(), files.end(),
            [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  for (qsizetype i = 0; i < files.size() - kMaxLogFiles; ++i) QFile::remove(files.at(i));
}

}  // namespace

// --- TtmeLogTypes ---

TtmeLogTypes::TtmeLogTypes(std::initializer_list<TtmeLogType> types) {
  for (TtmeLogType type : types) FBits |= Bit(type);
}

TtmeLogTypes TtmeLogTypes::All() {
  return {TtmeLogType::tmeLtInfo, TtmeLogType::tmeLtWarn, TtmeLogType::tmeLtError,
          TtmeLogType::tmeLtDebug, TtmeLogType::tmeLtProfile};
}

// --- TtmLogHandler ---

// The single instance behind the facade.
class TtmLogHandler {
 public:
  ~TtmLogHandler() { StopWriter(); }

  TtmeLogMode Mode() const { return FMode.load(std::memory_order_relaxed); }

  void SetMode(TtmeLogMode mode) {
    std::lock_guard lock(FCriticalSection);
    const TtmeLogMode old = FMode.load();
    if (mode == old) return;
    if (old == TtmeLogMode::tmeLmFile) StopWriter();
    FMode.store(mode);
    if (mode == TtmeLogMode::tmeLmFile) StartWriter();
  }

  void EnableLogging(TtmeLogTypes types, bool enable) {
    std::lock_guard lock(FCriticalSection);
    std::uint8_t bits = FDisabledLogType.load();
    if (enable) {
      bits &= std::uint8_t(~types.Bits());
    } else {
      bits |= types.Bits();
    }
    FDisabledLogType.store(bits);
  }

  bool IsEnabled(TtmeLogType type) const {
    return (FDisabledLogType.load(std::memory_order_relaxed) & TtmeLogTypes::Bit(type)) == 0;
  }

  void Write(TtmeLogType type, const QString& source, const QString& text) {
    std::lock_guard lock(FCriticalSection);
    const QString tag = tmLog::LogTypeTag(type);
    switch (FMode.load()) {
      case TtmeLogMode::tmeLmConsole: {
        const QByteArray line = tmLog::FormatConsoleLine(tag, source, text).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
        break;
      }
      case TtmeLogMode::tmeLmFile:
        if (FThreadPool) {
          const QString dir = FLogDir;
          FThreadPool->AddTask(
              [dir](const QVariant& param) { AppendLine(dir, param.toString()); },
              tmLog::FormatFileLine(tag, source, text));
        }
        break;
      case TtmeLogMode::tmeLmNone:
        break;
    }
  }

  void StartProfile() { FStartWatch.store(TtmTimeUtils::StartWatch()); }
  TDateTime ProfileStart() const { return FStartWatch.load(); }

 private:
  void StartWriter() {
    FLogDir = tmLog::LogDir();
    FThreadPool = std::make_unique<TtmThreadPool>();
    FThreadPool->SetThreadName(QStringLiteral("LogThreadPool"));
    FThreadPool->SetThreadPoolCount(1);
    FThreadPool->Start();
    const QString dir = FLogDir;
    FThreadPool->AddTask([dir](const QVariant&) { PrepareLogFiles(dir); }, QVariant());
  }

  // The writer finishes the line in hand; queued lines are dropped.
  void StopWriter() { FThreadPool.reset(); }

  std::atomic<TtmeLogMode> FMode{TtmeLogMode::tmeLmNone};
  std::atomic<std::uint8_t> FDisabledLogType{0};
  std::atomic<TDateTime> FStartWatch{0.0};
  std::mutex FCriticalSection;
  std::unique_ptr<TtmThreadPool> FThreadPool;
  QString FLogDir;
};

namespace {

std::atomic<TtmLogHandler*> gHandler{nullptr};

std::unique_ptr<TtmLogHandler>& HandlerOwner() {
  static std::unique_ptr<TtmLogHandler> owner;
  return owner;
}

// The handler when the log is on, else null.
TtmLogHandler* Active() {
  TtmLogHandler* handler = gHandler.load(std::memory_order_acquire);
  if (handler == nullptr || handler->Mode() == TtmeLogMode::tmeLmNone) return nullptr;
  return handler;
}

void Entry(TtmeLogType type, const QString& text, const QString& source) {
  if (TtmLogHandler* handler = Active(); handler && handler->IsEnabled(type)) {
    handler->Write(type, source, text);
  }
}

void FormattedEntry(TtmeLogType type, const char* format, const QVariantList& args,
                    const QString& source) {
  if (TtmLogHandler* handler = Active(); handler && handler->IsEnabled(type)) {
    handler->Write(type, source, tmLog::FormatText(format, args));
  }
}

}  // namespace

// --- TtmLog ---

void TtmLog::SetMode(TtmeLogMode mode) {
  if (TtmLogHandler* handler = gHandler.load()) handler->SetMode(mode);
}

TtmeLogMode TtmLog::Mode() {
  TtmLogHandler* handler = gHandler.load();
  return handler ? handler->Mode() : TtmeLogMode::tmeLmNone;
}

void TtmLog::EnableLogging(TtmeLogTypes types, bool enable) {
  if (TtmLogHandler* handler = gHandler.load()) handler->EnableLogging(types, enable);
}

void TtmLog::Info(const QString& text, const QString& source) {
  Entry(TtmeLogType::tmeLtInfo, text, source);
}
void TtmLog::Info(const char* format, const QVariantList& args, const QString& source) {
  FormattedEntry(TtmeLogType::tmeLtInfo, format, args, source);
}
void TtmLog::Warn(const QString& text, const QString& source) {
  Entry(TtmeLogType::tmeLtWarn, text, source);
}
void TtmLog::Warn(const char* format, const QVariantList& args, const QString& source) {
  FormattedEntry(TtmeLogType::tmeLtWarn, format, args, source);
}
void TtmLog::Debug(const QString& text, const QString& source) {
  Entry(TtmeLogType::tmeLtDebug, text, source);
}
void TtmLog::Debug(const char* format, const QVariantList& args, const QString& source) {
  FormattedEntry(TtmeLogType::tmeLtDebug, format, args, source);
}
void TtmLog::Profile(const char* format, const QVariantList& args, const QString& source) {
  FormattedEntry(TtmeLogType::tmeLtProfile, format, args, source);
}

void TtmLog::StartProfile() {
  if (TtmLogHandler* handler = Active()) handler->StartProfile();
}

void TtmLog::EndProfile(const QString& text, const QString& source) {
  if (TtmLogHandler* handler = Active(); handler && handler->IsEnabled(TtmeLogType::tmeLtProfile)) {
    handler->Write(TtmeLogType::tmeLtProfile, source,
                   QStringLiteral("%1: [%2]").arg(text, TtmTimeUtils::EndWatchStr(handler->ProfileStart())));
  }
}

// --- tmLog ---

namespace tmLog {

QString LogTypeTag(TtmeLogType type) {
  switch (type) {
    case TtmeLogType::tmeLtInfo: return QStringLiteral("INFOR");
    case TtmeLogType::tmeLtWarn: return QStringLiteral("WARNI");
    case TtmeLogType::tmeLtError: return QString();
    case TtmeLogType::tmeLtDebug: return QStringLiteral("DEBUG");
    case TtmeLogType::tmeLtProfile: return QStringLiteral("PROFL");
  }
  return QString();
}

QString FormatConsoleLine(const QString& tag, const QString& source, const QString& text) {
  QString name = source;
  if (name.size() > kSourceWidth) {
    name = name.left(kSourceWidth - 3) + QStringLiteral("...");
  }
  return QStringLiteral("[%1: %2] %3").arg(tag, name.leftJustified(kSourceWidth), text);
}

QString FormatFileLine(const QString& tag, const QString& source, const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlankOrControl(text.at(first))) ++first;
  while (last > first && IsBlankOrControl(text.at(last - 1))) --last;
  QString body = text.mid(first, last - first);
  body.replace(QStringLiteral("\r\n"), QString(QChar(11)));
  return tag + QLatin1Char('\t') + source + QLatin1Char('\t') + body;
}

QString FormatText(const char* format, const QVariantList& args) {
  if (format == nullptr) return QString();
  const QByteArray fmt(format);
  QString out;
  qsizetype argIndex = 0;
  qsizetype i = 0;
  while (i < fmt.size()) {
    const qsizetype percent = fmt.indexOf('%', i);
    if (percent < 0) {
      out += QString::fromUtf8(fmt.mid(i));
      break;
    }
    out += QString::fromUtf8(fmt.mid(i, percent - i));
    // Flags, width, precision and length modifiers, then the conversion.
    qsizetype j = percent + 1;
    QByteArray flags;
    while (j < fmt.size() && QByteArray("-+ #0").contains(fmt.at(j))) flags += fmt.at(j++);
    QByteArray width;
    while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt.at(j)))) width += fmt.at(j++);
    QByteArray precision;
    bool hasPrecision = false;
    if (j < fmt.size() && fmt.at(j) == '.') {
      hasPrecision = true;
      ++j;
      while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt.at(j)))) {
        precision += fmt.at(j++);
      }
    }
    while (j < fmt.size() && QByteArray("hlLqjzt").contains(fmt.at(j))) ++j;
    if (j >= fmt.size()) {
      out += QString::fromUtf8(fmt.mid(percent));
      break;
    }
    const char conversion = fmt.at(j);
    const QByteArray written = fmt.mid(percent, j + 1 - percent);
    i = j + 1;
    if (conversion == '%') {
      out += QLatin1Char('%');
      continue;
    }
    if (!QByteArray("sdiuxXofFeEgGc").contains(conversion) || argIndex >= args.size()) {
      out += QString::fromUtf8(written);
      continue;
    }
    const QVariant& arg = args.at(argIndex++);
    const QByteArray head = '%' + flags + width + (hasPrecision ? '.' + precision : QByteArray());
    switch (conversion) {
      case 's':
      case 'c': {
        QString text;
        if (conversion == 'c' && arg.typeId() != QMetaType::QString &&
            arg.typeId() != QMetaType::QChar) {
          text = QString(QChar(char16_t(arg.toUInt())));
        } else {
          text = arg.toString();
        }
        if (hasPrecision) text = text.left(precision.toInt());
        const int w = width.toInt();
        out += flags.contains('-') ? text.leftJustified(w) : text.rightJustified(w);
        break;
      }
      case 'd':
      case 'i':
        out += QString::asprintf((head + "lld").constData(), static_cast<long long>(arg.toLongLong()));
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        out += QString::asprintf((head + "ll" + conversion).constData(),
                                 static_cast<unsigned long long>(arg.toULongLong()));
        break;
      default:
        out += QString::asprintf((head + conversion).constData(), arg.toDouble());
        break;
    }
  }
  return out;
}

QString LogDir() {
  const QString product = TtmFileUtils::GetAppDataDirForTallymar();
  return product.isEmpty() ? QString() : product + QStringLiteral("/Logs");
}

QString LogFilePath() {
  const QString dir = LogDir();
  return dir.isEmpty() ? QString() : dir + QStringLiteral("/tallymar.log");
}

void CreateHandler() {
  if (HandlerOwner()) return;
  HandlerOwner() = std::make_unique<TtmLogHandler>();
  gHandler.store(HandlerOwner().get());
}

void DestroyHandler() {
  gHandler.store(nullptr);
  HandlerOwner().reset();
}

}  // namespace tmLog
