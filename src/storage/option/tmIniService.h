#pragma once

#include <QObject>
#include <QString>

struct TtmrOptionData;

// Reads the legacy "config.ini" of the user's documents folder into the
// option-data tree; the file is never written. Only storage code 3 (format
// 2999) has such a file; a missing file is no failure.
class TtmIniManagement {
 public:
  static bool LoadOptionData(TtmrOptionData& AData, int AStorageCode);
  // The path of the legacy options file.
  static QString OptionFilePath();
};

// The INI side of the option service: maps a version to its storage
// sub-version code (2999 gives 3).
class TtmIniService : public QObject {
  Q_OBJECT
 public:
  explicit TtmIniService(QObject* AOwner = nullptr);
  bool LoadOptionData(TtmrOptionData& AData, int AVersion) const;
};
