#pragma once

// A route that always holds a text, as every sheet has after Get Distance: set
// as the distance objects' factory, it lets the tools that need distances (the
// simulators) open on a sample sheet.

#include "model/tmDistanceObject.h"

#include <QString>

namespace tmtest {

class FetchedRoute : public TtmDistanceObject {
 public:
  QString GetText() const override { return FText.isEmpty() ? QStringLiteral("<RDML/>") : FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FType; }
  void SetDistanceType(TtmeDistanceType AType) override { FType = AType; }

 private:
  QString FText;
  TtmeDistanceType FType = TtmeDistanceType::tmeDtDefaultDistance;
};

}  // namespace tmtest
