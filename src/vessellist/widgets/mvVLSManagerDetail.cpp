/*
 * Edits the particulars of one vessel in a dialog whose controls are looked up by name.
 * LoadVesselData copies a vessel into the controls and ControlsToRecord copies them back through
 * the same field tables, so a table entry serves both directions. ClickOK branches on Mode to save
 * a new or a changed vessel, and both paths send it through PostVessel and close the dialog only
 * on success. While a vessel is loaded or empty low-sulphur fields are filled,
 * FIsSyncPortConsumption is off, which stops port figures from being mirrored between the bunker
 * pages. The expense setting must be made before loading, as it is applied there.
 */
#include "vessellist/widgets/mvVLSManagerDetail.h"

#include "common/text/mvUtils.h"
#include "common/types/tmDateTime.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/mvcxMemo.h"
#include "vessellist/mvVLS.h"
#include "vessellist/widgets/mvVLSDetailFields.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <exception>

#include <algorithm>

namespace {

// The confirmation box of the editor's checks ("Ok" only, never twice at once).
void DetailMessage(const QString& AText, QWidget* AOwner) {
  mvUtilsForUI::ShowMessageBox(AText, 3, AOwner);
}

// A combo's text: the item when the text is one, else the text as given (a
// sheet's text outside the list stays as it is).
void SetComboText(TmvcxComboBox* ACombo, const QString& AText) {
  // For a text outside the list the combo's index keeps its earlier value. The text is thus what
  // counts, and ControlsToRecord reads currentText rather than the index.
  const int index = ACombo->findText(AText);
  if (index >= 0) ACombo->setCurrentIndex(index);
  ACombo->setEditText(AText);
}

}  // namespace

// The prefixes are parts of control names, as in "edt" + "FS" + field. The twin table in Mirror
// and the pairs in FillEmptyLowSulphurValues use the same four.
const QStringList& TVSLManagerDetailForm::BunkerPrefixes() {
  static const QStringList prefixes{QStringLiteral("FS"), QStringLiteral("EC"), QStringLiteral("FSLS"),
                                    QStringLiteral("ECLS")};
  return prefixes;
}

TVSLManagerDetailForm::TVSLManagerDetailForm(QWidget* AParent) : TtmSubForm(AParent) {
  setObjectName(QStringLiteral("VSLManagerDetailForm"));
  // Must come first: the lines below use the buttons and look up controls by name, which exist
  // only after this.
  BuildControls();
  // Wider than designed where the font needs more for the figure fields.
  setFixedSize(std::max(int(kClientWidth), minimumSizeHint().width()), kClientHeight);
  FbtnPrint->hide();
  FbtnSendMail->hide();
  // Both settings keep Enter in a field from pressing OK and saving half-finished entries.
  FbtnOK->setDefault(false);
  FbtnOK->setAutoDefault(false);

  connect(FbtnOK, &QPushButton::clicked, this, &TVSLManagerDetailForm::ClickOK);
  connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FbtnAdd, &QPushButton::clicked, this, &TVSLManagerDetailForm::AddGear);
  connect(FbtnDelete, &QPushButton::clicked, this, &TVSLManagerDetailForm::DeleteGear);
  connect(FbtnPrint, &QPushButton::clicked, this, &TVSLManagerDetailForm::Print);
  // The mail goes out 100 ms after the click. Another click within that time restarts the
  // single-shot timer, so a double click gives one mail.
  FDelayOutlookTimer = new QTimer(this);
  FDelayOutlookTimer->setSingleShot(true);
  FDelayOutlookTimer->setInterval(100);
  connect(FbtnSendMail, &QPushButton::clicked, FDelayOutlookTimer, qOverload<>(&QTimer::start));
  connect(FDelayOutlookTimer, &QTimer::timeout, this, &TVSLManagerDetailForm::SendMail);

  connect(Combo(QStringLiteral("cbGrainType")), &QComboBox::currentTextChanged, this,
          [this](const QString& AText) { FlblBaleUnit->setText(AText); });
  connect(Combo(QStringLiteral("cbGearDescType")), &QComboBox::currentTextChanged, this,
          [this](const QString& AText) {
            // Case and outer blanks are ignored: " Grab" gives CBM, anything else MT. AddGear
            // picks the unit by the same rule.
            FlblGearDesc->setText(AText.trimmed().toUpper() == QLatin1String("GRAB") ? QStringLiteral("CBM")
                                                                                      : QStringLiteral("MT"));
          });
  for (const QString& prefix : BunkerPrefixes()) {
    for (const QString& field : mvVLSDetailFields::BunkerFieldNames()) {
      // The type fields are combos with a "cb" name, so there is no number edit to connect.
      if (field.endsWith(QLatin1String("Type"))) continue;
      const QString name = QStringLiteral("edt") + prefix + field;
      // textEdited reports typing and not setText. The name is captured by value because it lives
      // for just one turn of the loop.
      connect(NumberEdit(name), &QLineEdit::textEdited, this, [this, name] { Mirror(name); });
    }
  }
  connect(FpcBunkerConst, &QTabWidget::currentChanged, this, [this] { UpdatePageJumps(); });
  SetFocusNeighbours();
  // The call sign takes ASCII letters and digits only.
  TextEdit(QStringLiteral("edtCallSign"))->installEventFilter(this);
}

TVSLManagerDetailForm::~TVSLManagerDetailForm() = default;

// An unknown name gives null in all three lookups. Apart from Mirror, the callers use the result
// unchecked, so a renamed control must be renamed in the field tables and in the literals here.
QLineEdit* TVSLManagerDetailForm::TextEdit(const QString& AName) const { return FTexts.value(AName); }
TmvDetailNumberEdit* TVSLManagerDetailForm::NumberEdit(const QString& AName) const {
  return FNumbers.value(AName);
}
TmvcxComboBox* TVSLManagerDetailForm::Combo(const QString& AName) const { return FCombos.value(AName); }

// Only stores the flag; the controls change when LoadVesselData calls ApplyHideExpense. Set it
// before loading.
void TVSLManagerDetailForm::SetHideVesselExpense(bool AValue) { FIsHideVesselExpense = AValue; }

void TVSLManagerDetailForm::SetFixedName(bool AValue) {
  FIsFixedName = AValue;
  TextEdit(QStringLiteral("edtMV"))->setEnabled(!AValue);
}

void TVSLManagerDetailForm::ApplyHideExpense() {
  if (!FIsHideVesselExpense) return;
  FchbHidePrint->setChecked(false);
  FchbHidePrint->setEnabled(false);
  // The figures are set to 0 as well as disabled, and ControlsToRecord reads disabled controls
  // too, so a record taken in this mode has 0 in these fields.
  for (const char* name : {"edtDailyHire", "edtILOHC", "edtCEV"}) {
    NumberEdit(QLatin1String(name))->SetFigure(0);
    NumberEdit(QLatin1String(name))->setEnabled(false);
  }
}

// A null vessel leaves the controls as they are, which suits the entry of a new one. The pointer
// is kept, and SaveModifiedVessel later writes through it.
void TVSLManagerDetailForm::LoadVesselData(TmvVesselData* AVesselData) {
  TmvHourGlassScope hourglass(nullptr);
  FIsSyncPortConsumption = false;
  FVesselData = AVesselData;
  if (FVesselData) {
    const TmvVesselData& vessel = *FVesselData;
    for (const auto& field : mvVLSDetailFields::Texts()) {
      TextEdit(QLatin1String(field.Name))->setText(vessel.*field.Field);
    }
    for (const auto& field : mvVLSDetailFields::Numbers()) {
      NumberEdit(QLatin1String(field.Name))->SetFigure(vessel.*field.Field);
    }
    for (const auto& field : mvVLSDetailFields::Combos()) {
      SetComboText(Combo(QLatin1String(field.Name)), vessel.*field.Field);
    }
    FchbHidePrint->setChecked(vessel.DailyHireCheck);
    FTreeListName = vessel.TreeListName;
    FlbGearDesc->clear();
    // Splitting an empty text would give one blank gear row, hence the test. Both line endings are
    // accepted: "A\r\nB" and "A\nB" each give two rows.
    if (!vessel.GearDesc.isEmpty()) {
      QString lines = vessel.GearDesc;
      lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      FlbGearDesc->addItems(lines.split(QLatin1Char('\n')));
    }
    FmemRemark->setPlainText(vessel.Remark);
  }
  // Runs after the fields are filled, or the loaded expenses would overwrite the zeros.
  ApplyHideExpense();
  FIsSyncPortConsumption = true;
}

// The reverse of LoadVesselData. It writes just the fields that have a control; the rest of
// AVessel keeps its values, so an existing vessel can be updated in place.
void TVSLManagerDetailForm::ControlsToRecord(TmvVesselData& AVessel) const {
  for (const auto& field : mvVLSDetailFields::Texts()) {
    AVessel.*field.Field = TextEdit(QLatin1String(field.Name))->text();
  }
  for (const auto& field : mvVLSDetailFields::Numbers()) {
    AVessel.*field.Field = NumberEdit(QLatin1String(field.Name))->Figure();
  }
  for (const auto& field : mvVLSDetailFields::Combos()) {
    AVessel.*field.Field = Combo(QLatin1String(field.Name))->currentText();
  }
  AVessel.DailyHireCheck = FchbHidePrint->isChecked();
  QStringList lines;
  for (int row = 0; row < FlbGearDesc->count(); ++row) lines << FlbGearDesc->item(row)->text();
  // Gear rows are stored as one text with CR LF between them, which LoadVesselData splits again.
  AVessel.GearDesc = lines.join(QLatin1String("\r\n"));
  AVessel.Remark = FmemRemark->toPlainText();
}

// Gives the report the entries as they stand on screen, saved or not, in a separate record. The
// vessel being edited is not touched.
TmvVesselData TVSLManagerDetailForm::ReportRecord() const {
  TmvVesselData vessel;
  if (FVesselData) vessel.UserName = FVesselData->UserName;
  ControlsToRecord(vessel);
  return vessel;
}

void TVSLManagerDetailForm::StoreVesselData(TmvVesselData& AVessel) const {
  TmvHourGlassScope hourglass(nullptr);
  AVessel.version = 2.0;
  // The folder has no control here, so it comes from the member that LoadVesselData filled.
  AVessel.TreeListName = FTreeListName;
  ControlsToRecord(AVessel);
  AVessel.Modified = tmDateTime::Now();
}

// Copies figures and types from a normal page to its low-sulphur page where the latter is empty.
// With 0 in edtFSLSFOIdle and 2.5 in edtFSFOIdle, the first becomes 2.5; a figure other than 0 is
// kept. Since 0 stands for "not entered", a typed 0 is replaced too.
void TVSLManagerDetailForm::FillEmptyLowSulphurValues() {
  // Filling is no typing: the port figures do not mirror meanwhile, so that
  // each low-sulphur page takes its own normal page's figures.
  const bool sync = FIsSyncPortConsumption;
  FIsSyncPortConsumption = false;
  for (const auto& [low, normal] : {std::pair{"FSLS", "FS"}, std::pair{"ECLS", "EC"}}) {
    for (const QString& field : mvVLSDetailFields::BunkerFieldNames()) {
      if (field.endsWith(QLatin1String("Type"))) {
        TmvcxComboBox* target = Combo(QStringLiteral("cb") + QLatin1String(low) + field);
        if (target->currentText().trimmed().isEmpty()) {
          SetComboText(target, Combo(QStringLiteral("cb") + QLatin1String(normal) + field)->currentText());
        }
      } else {
        TmvDetailNumberEdit* target = NumberEdit(QStringLiteral("edt") + QLatin1String(low) + field);
        if (target->Figure() == 0) {
          target->SetFigure(NumberEdit(QStringLiteral("edt") + QLatin1String(normal) + field)->Figure());
        }
      }
    }
  }
  // Puts back the earlier state instead of true, so a caller that had mirroring off keeps it off.
  FIsSyncPortConsumption = sync;
}

// Copies a typed port figure to the same field of the twin page. FIsMirroring stops the change
// made to the twin from being mirrored back.
void TVSLManagerDetailForm::Mirror(const QString& AName) {
  if (!FIsSyncPortConsumption || FIsMirroring) return;
  const bool isPort = AName.endsWith(QLatin1String("Idle")) || AName.endsWith(QLatin1String("Work"));
  if (!isPort) return;
  // edt + prefix + FOIdle/FOWork/DOIdle/DOWork: the prefix's twin page.
  const QString field = AName.right(6);
  // The field part is six characters long and "edt" three. "edtFSLSFOIdle" has 13, so the prefix
  // is the 4 characters from position 3, "FSLS"; its twin "ECLS" leads to "edtECLSFOIdle".
  const QString prefix = AName.mid(3, AName.size() - 3 - 6);
  static const QHash<QString, QString> twins{{QStringLiteral("FS"), QStringLiteral("EC")},
                                             {QStringLiteral("EC"), QStringLiteral("FS")},
                                             {QStringLiteral("FSLS"), QStringLiteral("ECLS")},
                                             {QStringLiteral("ECLS"), QStringLiteral("FSLS")}};
  TmvDetailNumberEdit* twin = NumberEdit(QStringLiteral("edt") + twins.value(prefix) + field);
  // A prefix without a twin yields a name that no control has, and the figure stays on its own
  // page.
  if (!twin) return;
  FIsMirroring = true;
  twin->SetFigure(NumberEdit(AName)->Figure());
  FIsMirroring = false;
}

// Builds one text row from the gear fields; at kMaxGearLines rows a further click does nothing. If
// GRAB is not the first type in the combo, 10 and 2 give "GRAB", 8 blanks of padding, one more
// blank, then "10CBM  x  2EA" and the position, right-aligned in 12 characters.
void TVSLManagerDetailForm::AddGear() {
  if (FlbGearDesc->count() >= kMaxGearLines) return;
  TmvcxComboBox* type = Combo(QStringLiteral("cbGearDescType"));
  const QString kind = type->currentText().trimmed();
  // leftJustified pads but does not cut, so a kind longer than 12 characters pushes the rest of
  // the row to the right.
  QString line = kind.leftJustified(12, QLatin1Char(' '));
  if (kind != type->itemText(0)) line += QLatin1Char(' ');
  line += NumberEdit(QStringLiteral("edtGesrDescMT"))->text().trimmed();
  line += kind.toUpper() == QLatin1String("GRAB") ? QStringLiteral("CBM") : QStringLiteral("MT");
  line += QStringLiteral("  x  ");
  line += NumberEdit(QStringLiteral("edtGesrDescEA"))->text().trimmed() + QStringLiteral("EA");
  line += Combo(QStringLiteral("cbGearDescPosition"))->currentText().trimmed().rightJustified(12, QLatin1Char(' '));
  FlbGearDesc->addItem(line);
}

// Deleting a list item also takes it out of its widget. selectedItems() returns a separate list,
// so the selection changing meanwhile does no harm.
void TVSLManagerDetailForm::DeleteGear() { qDeleteAll(FlbGearDesc->selectedItems()); }

// Ignores case, and trims the typed name only: "Ocean Star " matches a stored "OCEAN STAR". It
// tells the user itself, so the caller just returns. Without a vessel list nothing counts as a
// duplicate.
bool TVSLManagerDetailForm::IsDuplicateName() {
  const QString name = TextEdit(QStringLiteral("edtMV"))->text().trimmed();
  for (int index = 0; VLS && index < VLS->VesselCount(); ++index) {
    if (VLS->GetVesselByIndex(index)->MV.toUpper() == name.toUpper()) {
      DetailMessage(QStringLiteral("You already have M.V. ") + name +
                        QStringLiteral(".   Please input other vessel name."),
                    this);
      return true;
    }
  }
  return false;
}

// Sends the vessel as a record and reads the record back into AVessel, which is how a new vessel
// gets its ID. On false AVessel may already be partly overwritten, so the caller must drop or
// restore it.
bool TVSLManagerDetailForm::PostVessel(TmvVesselData& AVessel, bool AIsNew) {
  if (!VLS) return false;
  try {
    _VESSEL_RECORD record;
    TmvVLS::VesselDataToRecord(AVessel, record);
    const bool sent = AIsNew ? VLS->AddVesselToServer(record) : VLS->ModifyVesselToServer(record, true);
    if (!sent) return false;
    if (!TmvVLS::VesselRecordToData(record, AVessel)) return false;
    // A new vessel that comes back with ID 0 counts as not saved.
    return !AIsNew || AVessel.ID != 0;
  } catch (const std::exception& error) {
    // An exception ends here as a log line and a false result, so callers have one kind of failure
    // to handle.
    qWarning("The vessel could not be saved: %s", error.what());
    return false;
  }
}

void TVSLManagerDetailForm::SaveNewVessel() {
  if (IsDuplicateName()) return;
  TmvHourGlassScope hourglass(nullptr);
  // Must precede StoreVesselData, which reads the controls. Changed vessels are saved without this
  // filling.
  FillEmptyLowSulphurValues();
  auto vessel = TmvVLS::NewVessel();
  StoreVesselData(*vessel);
  // A refused upload keeps the dialog open with the entries; the list only
  // takes a vessel that the service holds.
  if (!PostVessel(*vessel, true)) return;
  // Ownership passes to the list, and the dialog keeps the pointer it returns. VLS is not null
  // here, as PostVessel fails without it.
  FVesselData = VLS->AddVessel(std::move(vessel));
  accept();
}

void TVSLManagerDetailForm::SaveModifiedVessel() {
  if (!FVesselData) return;
  TmvHourGlassScope hourglass(nullptr);
  // A full copy, because StoreVesselData and PostVessel both write into the vessel itself and not
  // into a working copy.
  const TmvVesselData before = *FVesselData;
  StoreVesselData(*FVesselData);
  if (!PostVessel(*FVesselData, false)) {
    // The service kept the old particulars: so does the list.
    *FVesselData = before;
    return;
  }
  accept();
}

void TVSLManagerDetailForm::ClickOK() {
  TmvHourGlassScope busy(FbtnOK);
  QLineEdit* name = TextEdit(QStringLiteral("edtMV"));
  if (name->text().trimmed().isEmpty()) {
    DetailMessage(QStringLiteral("Please input M.V."), this);
    name->setFocus();
    return;
  }
  // In read-only mode OK ends here, without saving and without closing the dialog.
  if (FIsReadOnly) return;
  // Mode 0 saves a new vessel; any other value saves the loaded one, which does nothing if none
  // was loaded.
  if (Mode == 0) {
    SaveNewVessel();
  } else {
    SaveModifiedVessel();
  }
}

int TVSLManagerDetailForm::ShowCentered(QWidget* AOwnerForm) {
  // Placed before ShowModal, which does not return until the dialog is closed.
  mvUtilsForUI::CenterFormOnControl(this, AOwnerForm);
  return ShowModal();
}
