#pragma once

#include "storage/option/tmIniService.h"
#include "storage/option/tmRegistryService.h"

#include <QObject>
#include <QPointer>

struct TtmrOptionData;

// Loads the options from the legacy "config.ini" and then from the registry,
// and saves them to the registry only. The two services are referenced, not
// owned.
class TtmOptionService : public QObject {
  Q_OBJECT
 public:
  explicit TtmOptionService(QObject* AOwner = nullptr);

  TtmRegistryService* Registry() const { return registry_; }
  void SetRegistry(TtmRegistryService* ARegistry) { registry_ = ARegistry; }
  TtmIniService* Ini() const { return ini_; }
  void SetIni(TtmIniService* AIni) { ini_ = AIni; }

  // Needs both services; the registry is read only when "config.ini" was.
  bool LoadOptionData(TtmrOptionData& AData, int AVersion) const;
  bool SaveOptionData(const TtmrOptionData& AData, int AVersion) const;

 private:
  QPointer<TtmRegistryService> registry_;
  QPointer<TtmIniService> ini_;
};
