/*
 * Resets the sheet-wide view sets, describes them as text and derives a file name from the voyage
 * name. Each Init resets its record cell by cell, and each ToString hands the same cells to a
 * descriptor under their field names. The approval block has only Init and so no text form. The
 * records do not depend on one another and can be reset in any order.
 */
#include "ui/viewitems/sheet/tmSheetViewType.h"

#include "common/system/tmFileUtils.h"

void TtmrSheetViewSet::Init() {
  ItemUID.Init();
  VoyageName.Init();
  Remark.Init();
}

QString TtmrSheetViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("ItemUID", ItemUID);
    d.Field("VoyageName", VoyageName);
    d.Field("Remark", Remark);
  });
}

QString TtmrSheetViewSet::GetValidFileName() const {
  // Works from the cell's text at the time of the call, so a renamed voyage gives a new file name;
  // VoyageName itself stays as it is.
  return TtmFileUtils::BuildValidFileName(VoyageName.GetString());
}

void TtmrPersonalInfoViewSet::Init() {
  for (TtmrViewSet* cell : {&Department, &Title, &Name, &Company, &Phone, &Email}) cell->Init();
}

QString TtmrPersonalInfoViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Department", Department);
    d.Field("Title", Title);
    d.Field("Name", Name);
    d.Field("Company", Company);
    d.Field("Phone", Phone);
    d.Field("Email", Email);
  });
}

void TtmrApprovalInfoViewSet::Init() {
  for (TtmrViewSet* cell : {&Approval1, &Approval2, &Approval3, &Approval4}) cell->Init();
}

void TtmrNavigationOptionViewSet::Init() {
  NavigationType.Init();
  VeerPointInterval.Init();
}

QString TtmrNavigationOptionViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("NavigationType", NavigationType);
    d.Field("VeerPointInterval", VeerPointInterval);
  });
}

void TtmrSecaOptionViewSet::Init() {
  // These are three separate cells; Init does not make one exclude the others.
  for (TtmrViewSet* cell : {&UseGlobalSeca, &UseLocalSeca, &UseSelectiveSeca}) cell->Init();
}

QString TtmrSecaOptionViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("UseGlobalSeca", UseGlobalSeca);
    d.Field("UseLocalSeca", UseLocalSeca);
    d.Field("UseSelectiveSeca", UseSelectiveSeca);
  });
}
