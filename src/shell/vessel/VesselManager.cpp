/*
 * Opens the vessel manager window in manage or select mode and carries a pick back to the caller.
 * Both ways get their window from CreateVLSManagerForm, which turns a standard exception into a
 * logged warning and a null pointer. When called as a workbook tool, the mode given at
 * construction chooses the way, and a select call leaves its outcome in FHasPick and FPicked.
 * GetSelectedVessel reads these two, so it is of use only after that ShowModal.
 */
#include "shell/vessel/VesselManager.h"

#include "common/runtime/tmLog.h"
#include "ui/dialogs/mvMsgBox.h"
#include "sheetview/tmOptionsIntf.h"
#include "ui/tmViewUtils.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <QScopeGuard>

#include <exception>
#include <stdexcept>

std::unique_ptr<TVLSManagerForm> TtmVesselManagerForm::CreateVLSManagerForm(bool AIsSelectMode,
                                                                            QWidget* AOwner) const {
  try {
    auto form = std::make_unique<TVLSManagerForm>(AOwner);
    TtmrOption option;
    if (FOptions) FOptions->GetOptionData(option);
    form->SetIsHideVesselHireCEVILOHC(option.GeneralOption.IsHideVesselHireCEVILOHC);
    // Thrown inside the try, so that a missing list ends like a failed window: one warning and no
    // form.
    if (!FVLS) throw std::runtime_error("no vessel list");
    form->SetVLS(FVLS);
    form->SetIsSelectMode(AIsSelectMode);
    form->SetSignIn(FSignIn);
    return form;
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("The vessel manager cannot open: ") + QString::fromLocal8Bit(e.what()),
                  QStringLiteral("TtmVesselManagerForm"));
    return nullptr;
  }
}

bool TtmVesselManagerForm::SelectVessel(TtmrVesselInfoViewSet& AVesselInfoSet, QWidget* AOwner) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  TtmViewUtils::SetListNoTopMost(topMost);
  const auto restore = qScopeGuard([&topMost] { TtmViewUtils::SetListTopMost(topMost); });
  std::unique_ptr<TVLSManagerForm> form = CreateVLSManagerForm(true, AOwner);
  if (!form) return false;
  form->ShowModal();
  // The modal result is not looked at; whether the form holds a selected vessel decides.
  const TmvVesselData* vessel = form->GetSelectedVessel();
  if (!vessel) return false;
  // Init has to come first, as it would wipe an ID set before it.
  AVesselInfoSet.Init();
  AVesselInfoSet.VesselID.SetInteger(vessel->ID);
  AVesselInfoSet.VesselID.IsChanged = true;
  return true;
}

int TtmVesselManagerForm::ShowModal(QWidget* AOwner) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  TtmViewUtils::SetListNoTopMost(topMost);
  const auto restore = qScopeGuard([&topMost] { TtmViewUtils::SetListTopMost(topMost); });
  std::unique_ptr<TVLSManagerForm> form = CreateVLSManagerForm(false, AOwner);
  if (!form) return 0;
  return form->ShowModal();
}

int TtmVesselManagerForm::ShowModal(const TtmrWorkbookToolArgs& AArgs) {
  if (!FIsSelectMode) return ShowModal(AArgs.Window);
  // Each select call overwrites FHasPick. After a cancelled one FPicked may still hold an earlier
  // vessel, but the flag keeps it from being handed out.
  FHasPick = SelectVessel(FPicked, AArgs.Window);
  return FHasPick ? mrOk : mrCancel;
}

bool TtmVesselManagerForm::GetSelectedVessel(TtmrVesselInfoViewSet& AVesselInfoSet) const {
  if (FHasPick) AVesselInfoSet = FPicked;
  return FHasPick;
}
