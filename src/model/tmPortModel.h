#pragma once

// Port-table look-ups for the view models and views, through the port service: port
// items from port records, display names, canal, coordinate and ECA tests. Display
// names follow the user's status options, read afresh at every call.

#include "model/tmDataModel.h"
#include "model/tmModelInterfaces.h"

#include "common/types/mvTypes.h"

struct TtmrPortItem;

class TtmPortModel : public TtmServiceModel {
 public:
  explicit TtmPortModel(QObject* AOwner = nullptr);

  // Empty without service.
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) const;
  // Zeroed when unknown or without service.
  _PTD_PORT GetPort(const QString& APortName) const;
  _PTD_PORT GetPort(const TtmrPortItem& APortItem) const;
  // With the time zone and the full country name as the options say; empty without
  // service or option model.
  QString GetDisplayPortName(const TtmrPortItem& APortItem) const;
  // False without service.
  bool IsPortInECA(const TtmrPortItem& APortItem, const TtmrECA& AECA) const;
  bool IsCanal(const QString& APortName) const;
  bool IsCoordinate(const QString& APortName) const;

  ItmPortService* Service() const { return FService; }
  // A service once set is kept: setting none changes nothing.
  void SetService(ItmPortService* AService);
  ItmOptionModel* Option() const { return FOption; }
  void SetOption(ItmOptionModel* AOption) { FOption = AOption; }

 private:
  ItmPortService* FService = nullptr;
  ItmOptionModel* FOption = nullptr;
};
