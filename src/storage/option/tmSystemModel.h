#pragma once

#include "common/types/tmType.h"
#include "model/tmDataModel.h"
#include "storage/option/tmSystemService.h"

#include <QObject>
#include <QPointer>

// What the program knows about itself and the machine, gathered once at
// start-up; readers get copies.
class TtmSystemModel : public TtmServiceModel {
  Q_OBJECT
 public:
  explicit TtmSystemModel(QObject* AOwner = nullptr);

  TtmrSystemInfo Data() const { return data_; }
  void SetData(const TtmrSystemInfo& AData) { data_ = AData; }
  TtmSystemService* Service() const { return service_; }
  void SetService(TtmSystemService* AService) { service_ = AService; }

  // Fills the record through the service; false without one.
  bool GenerateData();

 private:
  TtmrSystemInfo data_;
  QPointer<TtmSystemService> service_;
};
