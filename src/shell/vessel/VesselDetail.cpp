#include "shell/vessel/VesselDetail.h"

#include "common/runtime/tmError.h"
#include "sheetview/tmOptionsIntf.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

void SetDetailText(TVSLManagerDetailForm& AEditor, const QString& AName, const TtmrViewSet& ACell) {
  if (QLineEdit* edit = AEditor.TextEdit(AName)) edit->setText(ACell.Data.GetString());
  if (TmvcxComboBox* combo = AEditor.Combo(AName)) combo->setEditText(ACell.Data.GetString());
}

void SetDetailFigure(TVSLManagerDetailForm& AEditor, const QString& AName, const TtmrViewSet& ACell) {
  AEditor.NumberEdit(AName)->SetFigure(ACell.Data.GetFloat());
}

}  // namespace

int TtmVesselDetailForm::ShowModal(const TtmrWorkbookToolArgs& AArgs) {
  TtmSheetViewModel* sheet = AArgs.Workbook ? AArgs.Workbook->SheetViewModel() : nullptr;
  return ShowModal(sheet, AArgs.Window, AArgs.Mode, AArgs.IsFixedName);
}

void TtmVesselDetailForm::FillFromSheet(TVSLManagerDetailForm& AEditor, TtmSheetViewModel& ASheet) const {
  const TtmrVesselInfoViewSet info = ASheet.GetVesselInfoSet();
  SetDetailText(AEditor, QStringLiteral("edtMV"), info.VesselName);
  SetDetailText(AEditor, QStringLiteral("cbGeneralType"), info.VesselType);
  SetDetailFigure(AEditor, QStringLiteral("edtDWT"), info.VesselDWT);
  SetDetailFigure(AEditor, QStringLiteral("edtDraft"), info.VesselDraft);
  SetDetailText(AEditor, QStringLiteral("cbDraftType"), info.VesselDraftUnit);
  for (const auto& [speed, prefix] : {std::pair{TtmeSpeedType::tmeStFull, QStringLiteral("FS")},
                                      std::pair{TtmeSpeedType::tmeStEconomic, QStringLiteral("EC")}}) {
    const QString low = prefix + QStringLiteral("LS");
    TtmrVesselSpeedViewSet speeds;
    ASheet.GetVesselSpeedSet(speed, speeds);
    SetDetailFigure(AEditor, QStringLiteral("edt%1Ballast").arg(prefix), speeds.Ballast);
    SetDetailFigure(AEditor, QStringLiteral("edt%1Laden").arg(prefix), speeds.Laden);
    TtmrVesselFoConsViewSet fo;
    ASheet.GetVesselFoConsSet(speed, fo);
    SetDetailText(AEditor, QStringLiteral("cb%1FOType").arg(prefix), fo.FoType);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOBallast").arg(prefix), fo.FoBallast);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOLaden").arg(prefix), fo.FoLaden);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOIdle").arg(prefix), fo.FoIdle);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOWork").arg(prefix), fo.FoWork);
    SetDetailText(AEditor, QStringLiteral("cb%1FOType").arg(low), fo.LsfoType);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOBallast").arg(low), fo.LsfoBallast);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOLaden").arg(low), fo.LsfoLaden);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOIdle").arg(low), fo.LsfoIdle);
    SetDetailFigure(AEditor, QStringLiteral("edt%1FOWork").arg(low), fo.LsfoWork);
    TtmrVesselDoConsViewSet diesel;
    ASheet.GetVesselDoConsSet(speed, diesel);
    SetDetailText(AEditor, QStringLiteral("cb%1DOType").arg(prefix), diesel.DoType);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOSea").arg(prefix), diesel.DoSea);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOIdle").arg(prefix), diesel.DoIdle);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOWork").arg(prefix), diesel.DoWork);
    SetDetailText(AEditor, QStringLiteral("cb%1DOType").arg(low), diesel.LsdoType);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOSea").arg(low), diesel.LsdoSea);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOIdle").arg(low), diesel.LsdoIdle);
    SetDetailFigure(AEditor, QStringLiteral("edt%1DOWork").arg(low), diesel.LsdoWork);
  }
}

void TtmVesselDetailForm::WriteVesselID(TtmSheetViewModel& ASheet, int AVesselID) const {
  TtmrVesselInfoViewSet info = ASheet.GetVesselInfoSet();
  info.VesselID.SetInteger(AVesselID);
  info.VesselID.IsChanged = true;
  ASheet.PushUndoPoint(QString());
  ASheet.SetVesselInfoSet(info);
}

int TtmVesselDetailForm::ShowModal(TtmSheetViewModel* ASheet, QWidget* AWorkbookForm, int AMode,
                                   bool AIsFixedName) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  TtmViewUtils::SetListNoTopMost(topMost);
  const auto restore = qScopeGuard([&topMost] { TtmViewUtils::SetListTopMost(topMost); });
  if (!ASheet || !FVLS) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, QString());
    return 3;
  }
  TVSLManagerDetailForm editor;
  editor.VLS = FVLS;
  editor.Mode = AMode;
  if (AMode == 0) {
    editor.setWindowTitle(QStringLiteral("New Vessel"));
    FillFromSheet(editor, *ASheet);
  } else {
    editor.setWindowTitle(QStringLiteral("Modify Vessel"));
    TmvVesselData* vessel = FVLS->GetVesselID(ASheet->GetVesselInfoSet().VesselID.GetInteger());
    if (!vessel) {
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, QString());
      return 3;
    }
    editor.LoadVesselData(vessel);
  }
  editor.SetFixedName(AIsFixedName);
  TtmrOption option;
  if (FOptions) FOptions->GetOptionData(option);
  editor.SetHideVesselExpense(option.GeneralOption.IsHideVesselHireCEVILOHC);
  const int result = editor.ShowCentered(AWorkbookForm);
  // Only a vessel the list holds (one with the service's ID) reaches the sheet.
  if (result == 1 && editor.VesselData() && editor.VesselData()->ID != 0) {
    WriteVesselID(*ASheet, editor.VesselData()->ID);
  }
  return result;
}
