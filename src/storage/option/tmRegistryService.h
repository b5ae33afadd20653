#pragma once

#include <QObject>

struct TtmrOptionData;

// Loads and saves the option-data tree in the registry of the current user,
// section by section (status, workbook defaults, sheet defaults), stopping at
// the first section that fails. The storage code picks the layout: 17 reads
// layout 3000, 18 reads and writes layout 3100; any other code fails without
// touching the registry.
class TtmRegistryManagement {
 public:
  static bool LoadOptionData(TtmrOptionData& AData, int AStorageCode);
  static bool SaveOptionData(const TtmrOptionData& AData, int AStorageCode);
};

// The registry side of the option service: maps a program version to its
// storage code (3000-3099: layout 3000, 3100-3999: layout 3100).
class TtmRegistryService : public QObject {
  Q_OBJECT
 public:
  explicit TtmRegistryService(QObject* AOwner = nullptr);
  bool LoadOptionData(TtmrOptionData& AData, int AVersion) const;
  bool SaveOptionData(const TtmrOptionData& AData, int AVersion) const;
};
