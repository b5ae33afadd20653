/*
 * Opens the vessel detail editor for a sheet and writes the saved vessel's ID back. The overload
 * for workbook tools only finds the sheet model; the other one prepares the editor, shows it and
 * handles the result. In mode 0 data runs from the sheet's view sets through the two SetDetail
 * helpers into editor fields found by name; in other modes the sheet supplies just an ID and the
 * list supplies the vessel. The sheet is written only after the editor has returned 1, so a
 * cancelled edit changes nothing in it.
 */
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

#include <tuple>

namespace {

// Tries the name both as a line edit and as a combo box and fills what it finds. A name that is
// neither is passed over silently, so a mistyped name shows only as a field left unfilled.
void SetDetailText(TVSLManagerDetailForm& AEditor, const QString& AName, const TtmrViewSet& ACell) {
  if (QLineEdit* edit = AEditor.TextEdit(AName)) edit->setText(ACell.Data.GetString());
  if (TmvcxComboBox* combo = AEditor.Combo(AName)) combo->setEditText(ACell.Data.GetString());
}

// AName must be a number edit of the editor: the lookup's result is used directly, with no
// skipping of unknown names as in SetDetailText.
void SetDetailFigure(TVSLManagerDetailForm& AEditor, const QString& AName, const TtmrViewSet& ACell) {
  AEditor.NumberEdit(AName)->SetFigure(ACell.Data.GetFloat());
}

}  // namespace

int TtmVesselDetailForm::ShowModal(const TtmrWorkbookToolArgs& AArgs) {
  // A missing workbook becomes a null sheet, which the other overload turns into the error record
  // and result 3.
  TtmSheetViewModel* sheet = AArgs.Workbook ? AArgs.Workbook->SheetViewModel() : nullptr;
  return ShowModal(sheet, AArgs.Window, AArgs.Mode, AArgs.IsFixedName);
}

// Field names are put together from "edt" or "cb", the speed's prefix, LS for the low-sulphur
// page, and the figure's name. They must match the editor's widget names exactly, so a widget
// renamed there has to be renamed here.
void TtmVesselDetailForm::FillFromSheet(TVSLManagerDetailForm& AEditor, TtmSheetViewModel& ASheet) const {
  const TtmrVesselInfoViewSet info = ASheet.GetVesselInfoSet();
  SetDetailText(AEditor, QStringLiteral("edtMV"), info.VesselName);
  SetDetailText(AEditor, QStringLiteral("cbGeneralType"), info.VesselType);
  SetDetailFigure(AEditor, QStringLiteral("edtDWT"), info.VesselDWT);
  SetDetailFigure(AEditor, QStringLiteral("edtDraft"), info.VesselDraft);
  SetDetailText(AEditor, QStringLiteral("cbDraftType"), info.VesselDraftUnit);
  for (const auto& [speed, prefix] : {std::pair{TtmeSpeedType::tmeStFull, QStringLiteral("FS")},
                                      std::pair{TtmeSpeedType::tmeStEconomic, QStringLiteral("EC")}}) {
    // FS gives FSLS and EC gives ECLS, the prefixes of the low-sulphur fields.
    const QString low = prefix + QStringLiteral("LS");
    TtmrVesselSpeedViewSet speeds;
    ASheet.GetVesselSpeedSet(speed, speeds);
    SetDetailFigure(AEditor, QStringLiteral("edt%1Ballast").arg(prefix), speeds.Ballast);
    SetDetailFigure(AEditor, QStringLiteral("edt%1Laden").arg(prefix), speeds.Laden);
    // Each figure cell goes to its page (normal or LS) by its field's name.
    using FO = TtmrVesselFoConsViewSet;
    using DO = TtmrVesselDoConsViewSet;
    FO fo;
    ASheet.GetVesselFoConsSet(speed, fo);
    DO diesel;
    ASheet.GetVesselDoConsSet(speed, diesel);
    SetDetailText(AEditor, QStringLiteral("cb%1FOType").arg(prefix), fo.FoType);
    SetDetailText(AEditor, QStringLiteral("cb%1FOType").arg(low), fo.LsfoType);
    SetDetailText(AEditor, QStringLiteral("cb%1DOType").arg(prefix), diesel.DoType);
    SetDetailText(AEditor, QStringLiteral("cb%1DOType").arg(low), diesel.LsdoType);
    // Each row ties a field name to two members, the normal and the low-sulphur cell. In the FS
    // pass the first row sends FoBallast to edtFSFOBallast and LsfoBallast to edtFSLSFOBallast.
    const std::tuple<const char*, TtmrViewSet FO::*, TtmrViewSet FO::*> foFigures[] = {
        {"FOBallast", &FO::FoBallast, &FO::LsfoBallast}, {"FOLaden", &FO::FoLaden, &FO::LsfoLaden},
        {"FOIdle", &FO::FoIdle, &FO::LsfoIdle},          {"FOWork", &FO::FoWork, &FO::LsfoWork}};
    for (const auto& [field, normal, lowSulphur] : foFigures) {
      SetDetailFigure(AEditor, QStringLiteral("edt") + prefix + QLatin1String(field), fo.*normal);
      SetDetailFigure(AEditor, QStringLiteral("edt") + low + QLatin1String(field), fo.*lowSulphur);
    }
    const std::tuple<const char*, TtmrViewSet DO::*, TtmrViewSet DO::*> doFigures[] = {
        {"DOSea", &DO::DoSea, &DO::LsdoSea}, {"DOIdle", &DO::DoIdle, &DO::LsdoIdle}, {"DOWork", &DO::DoWork, &DO::LsdoWork}};
    for (const auto& [field, normal, lowSulphur] : doFigures) {
      SetDetailFigure(AEditor, QStringLiteral("edt") + prefix + QLatin1String(field), diesel.*normal);
      SetDetailFigure(AEditor, QStringLiteral("edt") + low + QLatin1String(field), diesel.*lowSulphur);
    }
  }
}

void TtmVesselDetailForm::WriteVesselID(TtmSheetViewModel& ASheet, int AVesselID) const {
  // Starts from the sheet's present set, so that the cells other than the ID are handed back as
  // they were read.
  TtmrVesselInfoViewSet info = ASheet.GetVesselInfoSet();
  info.VesselID.SetInteger(AVesselID);
  info.VesselID.IsChanged = true;
  // The undo point comes before the write, while the sheet still holds the old ID.
  ASheet.PushUndoPoint(QString());
  ASheet.SetVesselInfoSet(info);
}

int TtmVesselDetailForm::ShowModal(TtmSheetViewModel* ASheet, QWidget* AWorkbookForm, int AMode,
                                   bool AIsFixedName) {
  const TDynamicHandle topMost = TtmViewUtils::GetTopMostWinHandles();
  TtmViewUtils::SetListNoTopMost(topMost);
  // Runs on every way out, the error returns included, so the stay-on-top windows are put back
  // whatever happens.
  const auto restore = qScopeGuard([&topMost] { TtmViewUtils::SetListTopMost(topMost); });
  // Checked before the editor is made: filling it takes the sheet by reference, and the modify
  // path searches the list.
  if (!ASheet || !FVLS) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, QString());
    return 3;
  }
  // Owned by the workbook window, which gets the keyboard back when it closes.
  TVSLManagerDetailForm editor(AWorkbookForm);
  editor.VLS = FVLS;
  editor.Mode = AMode;
  // Only 0 means a new vessel; any other value takes the modify path.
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
  // Without an options source the option record keeps its initial values, and those decide whether
  // the expense is hidden.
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
