#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <initializer_list>

// The process-wide log. Every class writes through the static facade TtmLog
// with its own class name as the source. The log is off unless a mode is set;
// while it is off an entry costs one test of the mode and nothing is formatted.

enum class TtmeLogMode { tmeLmNone = 0, tmeLmConsole = 1, tmeLmFile = 2 };

// Error entries exist as a type but no operation writes them.
enum class TtmeLogType { tmeLtInfo = 0, tmeLtWarn = 1, tmeLtError = 2, tmeLtDebug = 3, tmeLtProfile = 4 };

// A set of log types: bit n stands for the type of value n.
class TtmeLogTypes {
 public:
  TtmeLogTypes() = default;
  TtmeLogTypes(std::initializer_list<TtmeLogType> types);
  static TtmeLogTypes All();
  bool Contains(TtmeLogType type) const { return (FBits & Bit(type)) != 0; }
  std::uint8_t Bits() const { return FBits; }
  static std::uint8_t Bit(TtmeLogType type) { return std::uint8_t(1u << int(type)); }

 private:
  std::uint8_t FBits = 0;
};

class TtmLog {
 public:
  static void SetMode(TtmeLogMode mode);
  static TtmeLogMode Mode();
  // Enables or disables every type of the set; other types keep their state.
  static void EnableLogging(TtmeLogTypes types, bool enable);

  // The formatting overloads take a printf-style format ("%s", "%d", "%.2f",
  // "%-10s" ...) and its arguments; the text is formatted only when the entry
  // will be written.
  static void Info(const QString& text, const QString& source);
  static void Info(const char* format, const QVariantList& args, const QString& source);
  static void Warn(const QString& text, const QString& source);
  static void Warn(const char* format, const QVariantList& args, const QString& source);
  static void Debug(const QString& text, const QString& source);
  static void Debug(const char* format, const QVariantList& args, const QString& source);
  static void Profile(const char* format, const QVariantList& args, const QString& source);
  // Starts the profile stopwatch; EndProfile writes "<text>: [<n> ms]" with the
  // whole milliseconds since then.
  static void StartProfile();
  static void EndProfile(const QString& text, const QString& source);
};

namespace tmLog {

// The tag written for a type: "INFOR", "WARNI", "DEBUG", "PROFL" (empty for
// error entries, which are never written).
QString LogTypeTag(TtmeLogType type);

// "[<tag>: <source padded or cut to 25>] <text>"; a source longer than 25
// characters shows its first 22 and "...".
QString FormatConsoleLine(const QString& tag, const QString& source, const QString& text);
// "<tag>\t<source>\t<text>" with the text trimmed of blanks and control
// characters at both ends and every CR LF inside it turned into a vertical tab.
QString FormatFileLine(const QString& tag, const QString& source, const QString& text);

// Formats a printf-style format with the arguments. Conversions: s (any value
// as text), d i (integers), u x X o (unsigned), f F e E g G (floating point),
// c (a character or code) and %%; flags, width and precision as printf has
// them. A conversion without an argument is copied as it stands.
QString FormatText(const char* format, const QVariantList& args);

// The folder of the log files and the current log file.
QString LogDir();
QString LogFilePath();

// The handler behind the facade lives between these two calls (made by the
// common start-up and shut-down). Without it every entry is dropped.
void CreateHandler();
void DestroyHandler();

}  // namespace tmLog
