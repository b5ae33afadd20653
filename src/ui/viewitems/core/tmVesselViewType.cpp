/*
 * Resets the cell groups of the vessel section and turns them into log text. An Init here walks
 * its cells through a list of pointers, while a ToString hands a lambda to tmDescribeRecord, which
 * opens the record, lets the lambda add its fields in written order and closes it. The two share
 * no member list, so a new cell has to be added to both.
 */
#include "ui/viewitems/core/tmVesselViewType.h"

namespace {
// A value outside the four members leaves the switch and gives an empty text.
QString VesselStateText(TtmeVesselViewState AState) {
  switch (AState) {
    case TtmeVesselViewState::tmeVvsNone: return QStringLiteral("None");
    case TtmeVesselViewState::tmeVvsLoaded: return QStringLiteral("Loaded");
    case TtmeVesselViewState::tmeVvsChanged: return QStringLiteral("Changed");
    case TtmeVesselViewState::tmeVvsReadOnly: return QStringLiteral("ReadOnly");
  }
  return {};
}
}  // namespace

void TtmrVesselInfoViewSet::Init() {
  // Init without arguments makes the value Null and also drops blocks, effects and the changed
  // mark, so a read-only cell needs its controls set again afterwards.
  for (TtmrViewSet* cell :
       {&VesselID, &VesselName, &VesselType, &VesselDWT, &VesselDraftUnit, &VesselDraft}) {
    cell->Init();
  }
  // The state is not a cell, so the loop cannot reset it.
  VesselState = TtmeVesselViewState::tmeVvsNone;
}

QString TtmrVesselInfoViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("VesselID", VesselID);
    d.Field("VesselName", VesselName);
    d.Field("VesselType", VesselType);
    d.Field("VesselDWT", VesselDWT);
    d.Field("VesselDraftUnit", VesselDraftUnit);
    d.Field("VesselDraft", VesselDraft);
    d.Field("VesselState", VesselStateText(VesselState));
  });
}

void TtmrVesselSpeedViewSet::Init() {
  Ballast.Init();
  Laden.Init();
}

QString TtmrVesselSpeedViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Ballast", Ballast);
    d.Field("Laden", Laden);
  });
}

void TtmrVesselFoConsViewSet::Init() {
  // The list holds pointers because a list of cells would hold copies, and Init would leave the
  // members untouched.
  for (TtmrViewSet* cell : {&FoType, &FoBallast, &FoLaden, &FoIdle, &FoWork, &LsfoType,
                            &LsfoBallast, &LsfoLaden, &LsfoIdle, &LsfoWork}) {
    cell->Init();
  }
}

QString TtmrVesselFoConsViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("FoType", FoType);
    d.Field("FoBallast", FoBallast);
    d.Field("FoLaden", FoLaden);
    d.Field("FoIdle", FoIdle);
    d.Field("FoWork", FoWork);
    d.Field("LsfoType", LsfoType);
    d.Field("LsfoBallast", LsfoBallast);
    d.Field("LsfoLaden", LsfoLaden);
    d.Field("LsfoIdle", LsfoIdle);
    d.Field("LsfoWork", LsfoWork);
  });
}

void TtmrVesselDoConsViewSet::Init() {
  for (TtmrViewSet* cell :
       {&DoType, &DoSea, &DoIdle, &DoWork, &LsdoType, &LsdoSea, &LsdoIdle, &LsdoWork}) {
    cell->Init();
  }
}

QString TtmrVesselDoConsViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("DoType", DoType);
    d.Field("DoSea", DoSea);
    d.Field("DoIdle", DoIdle);
    d.Field("DoWork", DoWork);
    d.Field("LsdoType", LsdoType);
    d.Field("LsdoSea", LsdoSea);
    d.Field("LsdoIdle", LsdoIdle);
    d.Field("LsdoWork", LsdoWork);
  });
}
