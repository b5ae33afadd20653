// The vessel detail editor's showing, read-only look, keyboard (focus
// neighbours, the page-dependent jumps, the call-sign filter), window drag,
// print and mail.

#include "common/text/mvUtils.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/mvcxMemo.h"
#include "vessellist/widgets/mvVLSDetailFields.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"
#include "vessellist/widgets/mvVesselReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The Enter chain of the dialog; "*" stands for the active bunker page's
// fields (its FO type down to its DO Port Work).
const QStringList& DetailEnterChain() {
  // The names are the lookup keys of DetailControl, so they must match the object names given in
  // the layout letter for letter, edtGesrDescMT and cbTPCTPITyep included. A name that finds no
  // control does not stop the dialog: the link before it and the link after it are just left out.
  static const QStringList chain{
      "edtMV",        "edtCallSign", "edtIMO",         "edtShipType",  "edtVesselCode",  "cbGeneralType",
      "edtHullNo",    "edtDWT",      "edtGrain",       "cbGrainType",  "edtBale",        "cbTPCTPITyep",
      "edtTPCTPI",    "edtFSBallast", "edtFSLaden",    "edtECBallast", "edtECLaden",     "*",
      "edtDailyHire", "edtILOHC",    "edtCEV",         "edtOwner",     "edtBuilt",       "edtFlag",
      "edtVesselClass", "edtPNI",    "edtDraft",       "cbDraftType",  "edtLOA",         "cbLOAType",
      "edtBeam",      "cbBeamType",  "edtDepth",       "cbDepthType",  "edtDWCC",        "edtConstant",
      "edtGRT",       "edtNRT",      "edtSCNT",        "edtPCUMSNT",   "cbGearDescType", "edtGesrDescMT",
      "edtGesrDescEA", "cbGearDescPosition", "edtHO",  "edtHA",        "cbHOType",       "cbHAType",
      "edtTTSUpper",  "edtTTSTween", "edtHatchCoverStrength", "memRemark"};
  return chain;
}

// The maker's focus settings of a control of the dialog.
TFocusControl* DetailFocus(QWidget* AControl) {
  // Any other kind of control, and a null one, gives nullptr. LinkEnter copes with that, but the
  // places that write mvUp, mvDown, mvLeft or mvRight straight through the result need a name that
  // exists in the dialog.
  if (auto* edit = qobject_cast<TmvcxCustomEdit*>(AControl)) return &edit->FocusControl();
  if (auto* combo = qobject_cast<TmvcxComboBox*>(AControl)) return &combo->FocusControl();
  if (auto* memo = qobject_cast<TmvcxMemo*>(AControl)) return &memo->FocusControl();
  return nullptr;
}

// A second call for the same control replaces its earlier target. UpdatePageJumps relies on this
// to turn Enter in edtECLaden towards another bunker page.
void LinkEnter(QWidget* AFrom, QWidget* ATo) {
  TFocusControl* focus = DetailFocus(AFrom);
  if (!focus || !focus->FocusControlOnEnter()) return;
  focus->FocusControlOnEnter()->GoToNextEditOnEnter = true;
  focus->FocusControlOnEnter()->mvNextEditor = ATo;
}

}  // namespace

// The remark is no entry of the three name tables, so it is tested first. An unknown name falls
// through the tables and ends as nullptr.
QWidget* TVSLManagerDetailForm::DetailControl(const QString& AName) const {
  if (AName == QLatin1String("memRemark")) return FmemRemark;
  if (QWidget* control = FTexts.value(AName)) return control;
  if (QWidget* control = FNumbers.value(AName)) return control;
  return FCombos.value(AName);
}

// Needs all controls to exist already, since it finds them by name. The order of the steps
// matters: the chain sets plain Up and Down neighbours first, and the later steps overwrite some
// of them with the jumps between the columns.
void TVSLManagerDetailForm::SetFocusNeighbours() {
  // The chain with the first page in place of "*"; each page's own chain.
  const QStringList& chain = DetailEnterChain();
  QList<QWidget*> controls;
  for (const QString& name : chain) {
    if (name == QLatin1String("*")) {
      // The empty slot keeps the fields around the bunker pages apart: the loop below skips both
      // edtECLaden with the slot and the slot with edtDailyHire. Those two get their links to the
      // pages in UpdatePageJumps.
      controls << nullptr;
    } else {
      controls << DetailControl(name);
    }
  }
  for (int index = 0; index + 1 < controls.size(); ++index) {
    if (!controls[index] || !controls[index + 1]) continue;
    LinkEnter(controls[index], controls[index + 1]);
    // Down and Up follow the chain where no neighbour is named below.
    DetailFocus(controls[index])->mvDown = controls[index + 1];
    DetailFocus(controls[index + 1])->mvUp = controls[index];
  }
  // Each of the bunker pages is left through this same field.
  QWidget* after = DetailControl(QStringLiteral("edtDailyHire"));
  for (const QString& prefix : BunkerPrefixes()) {
    QList<QWidget*> page;
    for (const QString& field : mvVLSDetailFields::BunkerFieldNames()) {
      // The name is put together as in BuildBunkerPage: with the prefix FS, FOType becomes
      // cbFSFOType and DOWork becomes edtFSDOWork.
      page << DetailControl((field.endsWith(QLatin1String("Type")) ? QStringLiteral("cb") : QStringLiteral("edt")) +
                               prefix + field);
    }
    for (int index = 0; index + 1 < page.size(); ++index) {
      LinkEnter(page[index], page[index + 1]);
      DetailFocus(page[index])->mvDown = page[index + 1];
      DetailFocus(page[index + 1])->mvUp = page[index];
    }
    LinkEnter(page.last(), after);
    DetailFocus(page.last())->mvDown = after;
    // The indexes from here on are rows of the page, 0 for the FO type and 5 for the DO type, so a
    // change in the order of BunkerFieldNames must be followed here. Row 5 loses the Up neighbour
    // the loop gave it (row 4) and goes to edtECLaden instead.
    DetailFocus(page[0])->mvUp = DetailControl(QStringLiteral("edtTPCTPI"));
    DetailFocus(page[5])->mvUp = DetailControl(QStringLiteral("edtECLaden"));
    DetailFocus(page[5])->mvRight = DetailControl(QStringLiteral("edtHO"));
    DetailFocus(page[6])->mvRight = DetailControl(QStringLiteral("cbHOType"));
    DetailFocus(page[7])->mvRight = FmemRemark;
    DetailFocus(page[8])->mvRight = FmemRemark;
  }
  // Pairs side by side.
  const QList<QPair<const char*, const char*>> pairs{
      {"edtGrain", "cbGrainType"}, {"edtDraft", "cbDraftType"}, {"edtLOA", "cbLOAType"},
      {"edtBeam", "cbBeamType"},   {"edtDepth", "cbDepthType"}, {"edtFSBallast", "edtFSLaden"},
      {"edtECBallast", "edtECLaden"}, {"edtHA", "edtHO"},       {"edtTTSTween", "edtTTSUpper"},
      {"cbHAType", "cbHOType"}};
  for (const auto& [left, right] : pairs) {
    QWidget* a = DetailControl(QLatin1String(left));
    QWidget* b = DetailControl(QLatin1String(right));
    // In these three pairs the first control stands on the right on the screen (HA in grid column
    // 3, HO in column 1), so only its Left is set. The Left of the second one belongs to the
    // bunker page, see UpdatePageJumps.
    if (qstrcmp(left, "edtHA") == 0 || qstrcmp(left, "edtTTSTween") == 0 || qstrcmp(left, "cbHAType") == 0) {
      DetailFocus(a)->mvLeft = b;
      continue;
    }
    DetailFocus(a)->mvRight = b;
    DetailFocus(b)->mvLeft = a;
  }
  UpdatePageJumps();
}

// Has to run again whenever another page is shown, otherwise the keys lead to a control of a
// hidden page. It must also come after the chain loop, whose Down neighbours it replaces: Down in
// edtTPCTPI goes to the FO type, while Enter still goes to edtFSBallast.
void TVSLManagerDetailForm::UpdatePageJumps() {
  // The jumps into the bunker pages reach the page that is shown.
  const QString prefix = BunkerPrefixes().value(FpcBunkerConst->currentIndex(), QStringLiteral("FS"));
  QWidget* foType = DetailControl(QStringLiteral("cb") + prefix + QStringLiteral("FOType"));
  QWidget* doType = DetailControl(QStringLiteral("cb") + prefix + QStringLiteral("DOType"));
  for (const char* name : {"edtTPCTPI", "edtECLaden", "cbTPCTPITyep"}) {
    DetailFocus(DetailControl(QLatin1String(name)))->mvDown = foType;
  }
  LinkEnter(DetailControl(QStringLiteral("edtECLaden")), foType);
  for (const char* name : {"edtHO", "edtTTSUpper", "cbHOType", "memRemark"}) {
    DetailFocus(DetailControl(QLatin1String(name)))->mvLeft = doType;
  }
  QWidget* lastField = DetailControl(QStringLiteral("edt") + prefix + QStringLiteral("DOWork"));
  DetailFocus(DetailControl(QStringLiteral("edtDailyHire")))->mvUp = lastField;
}

// Works in one direction: false only records the flag and enables nothing that an earlier call
// with true disabled. The flag has to be set before the dialog is shown, because showEvent decides
// by it whether the mail button appears.
void TVSLManagerDetailForm::SetReadOnly(bool AValue) {
  FIsReadOnly = AValue;
  if (!AValue) return;
  for (QWidget* control : FTexts) control->setEnabled(false);
  for (QWidget* control : FNumbers) control->setEnabled(false);
  for (QWidget* control : FCombos) control->setEnabled(false);
  FchbHidePrint->setEnabled(false);
  FbtnAdd->setEnabled(false);
  FbtnDelete->setEnabled(false);
  // The remark is not disabled like the other fields, so that a long text can still be scrolled.
  FmemRemark->setReadOnly(true);
  FbtnCancel->setText(QStringLiteral("Close"));
  // Print takes OK's place.
  FbtnOK->hide();
  FbtnSendMail->hide();
}

// Mode must be set before the dialog is shown, as the buttons are chosen here.
void TVSLManagerDetailForm::showEvent(QShowEvent* event) {
  TtmSubForm::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. It must not throw the user back to the first page and the name field.
  if (event->spontaneous()) return;
  if (Mode == 0) {
    FbtnSendMail->hide();
    FbtnPrint->hide();
    FIsSyncPortConsumption = true;
  } else {
    FbtnSendMail->setVisible(!FIsReadOnly);
    FbtnPrint->show();
  }
  FpcBunkerConst->setCurrentIndex(0);
  QLineEdit* name = TextEdit(QStringLiteral("edtMV"));
  // The name field may be disabled, as it is in a read-only dialog, and then the focus stays where
  // it is.
  if (name->isEnabled()) name->setFocus();
  ApplyHideExpense();
}

// The call sign takes only the characters that the mvUtils filters let through, whether typed or
// pasted. Returning true swallows the key before the edit sees it.
bool TVSLManagerDetailForm::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* callSign = TextEdit(QStringLiteral("edtCallSign"));
  if (watched == callSign && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
      const QString pasted = QApplication::clipboard()->text();
      // The filtered clipboard text replaces the whole call sign; it is not inserted at the
      // cursor. The edit's own length cap is handed to the filter.
      callSign->setText(mvUtils::AlphaNumericOnly(pasted, callSign->maxLength()));
      return true;
    }
    // Keys without printable text, such as the arrows or Backspace, are passed on untested.
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      QChar typed = key->text().at(0);
      mvUtils::FilterAlphaNumericKey(typed);
      // The filter reports a refused character by making it null. An accepted key goes on to the
      // edit as it was typed, since typed is only a copy.
      if (typed.isNull()) return true;
    }
  }
  return TtmSubForm::eventFilter(watched, event);
}

// Lets the user move the window by its free area: a press that a child control handles itself does
// not arrive here.
void TVSLManagerDetailForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) mvUtilsForUI::StartFormDrag(this);
  TtmSubForm::mousePressEvent(event);
}

// Previews what the controls show at the moment, unsaved changes included. Nothing happens without
// a record, as for a new vessel that is not saved, or when no report is registered.
void TVSLManagerDetailForm::Print() {
  ItmVesselReport* report = ItmVesselReport::Current();
  if (!FVesselData || !report) return;
  report->Preview(ReportRecord(), this);
}

// The delay timer is stopped before the record is tested, so it is also stopped when there is
// nothing to mail. Like Print, the mail carries the current state of the controls.
void TVSLManagerDetailForm::SendMail() {
  FDelayOutlookTimer->stop();
  if (!FVesselData) return;
  MailVesselReport(ReportRecord());
}
