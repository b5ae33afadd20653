#pragma once

#include <QMap>
#include <QString>

#include <optional>

// A stand-in for the version resource of an executable: string tables, one per
// translation (language and code page as eight hexadecimal digits, "040904E4"
// for US English in code page 1252), queried by the path
// "\StringFileInfo\<translation>\<name>". Names match without regard to case.
namespace tmplatform {

class TmvVersionBlock {
 public:
  // True when the block holds no string at all (an executable without one).
  bool IsEmpty() const { return tables_.isEmpty(); }
  void SetString(const QString& translation, const QString& name, const QString& value);
  // The entry of the path, or nothing when the path names no entry.
  std::optional<QString> QueryValue(const QString& path) const;

 private:
  QMap<QString, QMap<QString, QString>> tables_;  // translation -> name -> value, keys upper-case
};

// The version block of the running program: company, description, file and
// product version ("3.2.1.8"), names, all under "040904E4".
TmvVersionBlock ProgramVersionBlock();

}  // namespace tmplatform
