/*
 * Fills its record through a service held by QPointer, which turns null once that service is
 * destroyed.
 */
#include "storage/option/tmSystemModel.h"

#include "storage/option/tmSystemService.h"

TtmSystemModel::TtmSystemModel(QObject* AOwner) : TtmServiceModel(AOwner) {}

bool TtmSystemModel::GenerateData() {
  if (!service_) return false;
  return service_->GenerateData(data_);
}
