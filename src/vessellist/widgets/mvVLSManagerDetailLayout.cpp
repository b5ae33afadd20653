// The controls of the vessel detail editor: three columns under the top block,
// each of captioned groups with a grid of caption, field and unit.

#include "common/text/tmFormatFloat.h"
#include "ui/controls/mvcxControls.h"
#include "common/widgets/tmTextCap.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/mvcxMemo.h"
#include "vessellist/widgets/mvVLSDetailFields.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The label is made without a parent; adding it to a grid that belongs to a widget gives it its
// owner. The tool tip is set only for captions that explain an abbreviation.
QLabel* DetailCaption(const QString& AText, const QString& AHint = QString()) {
  auto* label = new QLabel(AText);
  if (!AHint.isEmpty()) label->setToolTip(AHint);
  return label;
}

// Hands the new group back and points AGrid at its grid. The column builders pass the same
// variable each time, so every addWidget after a call lands in the newest group, and the earlier
// grid can no longer be reached through it.
QGroupBox* DetailGroup(const QString& ACaption, QGridLayout*& AGrid) {
  auto* group = new QGroupBox(ACaption);
  AGrid = new QGridLayout(group);
  AGrid->setContentsMargins(6, 4, 6, 4);
  AGrid->setHorizontalSpacing(4);
  AGrid->setVerticalSpacing(2);
  return group;
}

}  // namespace

// The entry in FTexts is what makes the field reachable for TextEdit, DetailControl and
// SetReadOnly. Names must be unique, because a second insert under the same name would replace the
// first field in the table.
QLineEdit* TVSLManagerDetailForm::MakeText(const QString& AName, int AMaxLength) {
  auto* edit = new TmvcxTextEdit(this);
  edit->setObjectName(AName);
  TtmTextCap::Set(edit, AMaxLength);
  FTexts.insert(AName, edit);
  return edit;
}

// Formats and length cap come from the field table, so the name must have an entry there. The
// assertion checks this in debug builds only.
TmvDetailNumberEdit* TVSLManagerDetailForm::MakeNumber(const QString& AName) {
  const mvVLSDetailFields::TDetailNumber* field = mvVLSDetailFields::FindNumber(AName);
  Q_ASSERT(field);
  auto* edit = new TmvDetailNumberEdit(QString::fromLatin1(field->DisplayFormat),
                                       QString::fromLatin1(field->EditFormat), field->MaxLength, this);
  edit->setObjectName(AName);
  // Room for the longest figure the field takes, up to the ordinary voyage's
  // longest (9,999,999.999): as many digits as its cap takes, in its display
  // format.
  const double longest = std::min(std::pow(10.0, field->MaxLength) - 1, 9999999.999);
  // A cap of 3 gives 10^3 - 1 = 999 as the longest figure; a cap of 10 would give 9,999,999,999,
  // which is cut to 9,999,999.999. Short figures still get 60 pixels.
  edit->setMinimumWidth(std::max(60, edit->WidthFor(tmFormatFloat(edit->DisplayFormat, longest))));
  FNumbers.insert(AName, edit);
  return edit;
}

// Items and the preselected entry come from the table of combos. A name without an entry there
// gives an empty combo, which the caller has to fill, as BuildRightColumn does for the gear.
TmvcxComboBox* TVSLManagerDetailForm::MakeCombo(const QString& AName) {
  auto* combo = new TmvcxComboBox(this);
  combo->setObjectName(AName);
  // A fixed list that still shows a text given from outside the list (a
  // sheet's fuel type): the text field takes no typing.
  combo->setEditable(true);
  // Only an editable combo has a line edit, so setEditable must come first.
  combo->lineEdit()->setReadOnly(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (const mvVLSDetailFields::TDetailCombo* field = mvVLSDetailFields::FindCombo(AName)) {
    combo->addItems(field->Items);
    // Must follow addItems, since an index cannot be selected in an empty list.
    combo->setCurrentIndex(field->Default);
  }
  FCombos.insert(AName, combo);
  return combo;
}

// Creates all the controls, so whatever looks them up by name, SetFocusNeighbours above all, can
// run only afterwards. Qt's default Tab order follows the order of creation, hence top block,
// left, middle and right column.
void TVSLManagerDetailForm::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 6, 8, 6);
  root->setSpacing(4);
  root->addWidget(BuildTopBlock());
  auto* columns = new QHBoxLayout;
  columns->setSpacing(6);
  columns->addWidget(BuildLeftColumn(), 10);
  columns->addWidget(BuildMiddleColumn(), 10);
  // The right column gets a slightly larger share of the width, 11 parts of 31. The stretch on the
  // next line gives the spare height to the columns and none to the top block.
  columns->addWidget(BuildRightColumn(), 11);
  root->addLayout(columns, 1);
}

// The grid has eight columns, captions in the even ones and fields in the odd ones.
QWidget* TVSLManagerDetailForm::BuildTopBlock() {
  auto* block = new QWidget(this);
  auto* grid = new QGridLayout(block);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(DetailCaption(QStringLiteral("M.V.")), 0, 0);
  // The vessel's name covers columns 1 to 3, the space of two fields and a caption in the row
  // below.
  grid->addWidget(MakeText(QStringLiteral("edtMV")), 0, 1, 1, 3);
  grid->addWidget(DetailCaption(QStringLiteral("Call Sign")), 0, 4);
  grid->addWidget(MakeText(QStringLiteral("edtCallSign")), 0, 5);
  grid->addWidget(DetailCaption(QStringLiteral("IMO NO.")), 0, 6);
  grid->addWidget(MakeText(QStringLiteral("edtIMO")), 0, 7);
  grid->addWidget(DetailCaption(QStringLiteral("Vessel Kind")), 1, 0);
  grid->addWidget(MakeText(QStringLiteral("edtShipType")), 1, 1);
  grid->addWidget(DetailCaption(QStringLiteral("Vessel Code")), 1, 2);
  grid->addWidget(MakeText(QStringLiteral("edtVesselCode")), 1, 3);
  grid->addWidget(DetailCaption(QStringLiteral("Vessel Type")), 1, 4);
  grid->addWidget(MakeCombo(QStringLiteral("cbGeneralType")), 1, 5);
  grid->addWidget(DetailCaption(QStringLiteral("Hull No.")), 1, 6);
  grid->addWidget(MakeText(QStringLiteral("edtHullNo")), 1, 7);
  // Only the field columns grow with the dialog; the captions keep their own width.
  for (int column : {1, 3, 5, 7}) grid->setColumnStretch(column, 1);
  return block;
}

// Holds the estimating values, the speeds and the bunker pages. The shared grid variable moves
// from group to group, so a row has to be added before the next DetailGroup call.
QWidget* TVSLManagerDetailForm::BuildLeftColumn() {
  auto* column = new QWidget(this);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  QGridLayout* grid = nullptr;
  box->addWidget(DetailGroup(QStringLiteral("Estimating Values"), grid));
  grid->addWidget(DetailCaption(QStringLiteral("DWT")), 0, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtDWT")), 0, 1);
  // Room for the largest tonnage with its separators.
  NumberEdit(QStringLiteral("edtDWT"))->setMinimumWidth(
      NumberEdit(QStringLiteral("edtDWT"))->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999")) + 16);
  grid->addWidget(DetailCaption(QStringLiteral("MT")), 0, 2);
  grid->addWidget(DetailCaption(QStringLiteral("Grain")), 1, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtGrain")), 1, 1);
  grid->addWidget(MakeCombo(QStringLiteral("cbGrainType")), 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("Bale")), 2, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtBale")), 2, 1);
  // Bale has no unit combo of its own, unlike Grain. Its unit is a label kept in a member, so that
  // the text can be reached after the build; it starts as CBM.
  FlblBaleUnit = DetailCaption(QStringLiteral("CBM"));
  FlblBaleUnit->setObjectName(QStringLiteral("lblBaleUnit"));
  grid->addWidget(FlblBaleUnit, 2, 2);
  // This combo takes the place of the caption: its choice says what the figure beside it means.
  grid->addWidget(MakeCombo(QStringLiteral("cbTPCTPITyep")), 3, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtTPCTPI")), 3, 1);
  grid->setColumnStretch(1, 1);

  box->addWidget(DetailGroup(QStringLiteral("Speed"), grid));
  grid->addWidget(DetailCaption(QStringLiteral("Ballast")), 0, 1, Qt::AlignHCenter);
  grid->addWidget(DetailCaption(QStringLiteral("Laden")), 0, 2, Qt::AlignHCenter);
  grid->addWidget(DetailCaption(QStringLiteral("Full Speed (knots)")), 1, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtFSBallast")), 1, 1);
  grid->addWidget(MakeNumber(QStringLiteral("edtFSLaden")), 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("Economic (knots)")), 2, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtECBallast")), 2, 1);
  grid->addWidget(MakeNumber(QStringLiteral("edtECLaden")), 2, 2);

  FpcBunkerConst = new QTabWidget(this);
  FpcBunkerConst->setObjectName(QStringLiteral("pcBunkerConst"));
  const QStringList captions{QStringLiteral("Full."), QStringLiteral("Eco."), QStringLiteral("Full LS"),
                             QStringLiteral("Eco LS")};
  for (int page = 0; page < captions.size(); ++page) {
    // The captions and BunkerPrefixes must agree in order and number. UpdatePageJumps takes the
    // index of the shown tab as the index of the prefix, so a tab moved on its own would send the
    // keys into the wrong page.
    FpcBunkerConst->addTab(BuildBunkerPage(BunkerPrefixes().at(page)), captions.at(page));
  }
  box->addWidget(FpcBunkerConst, 1);
  return column;
}

// Builds one page of the tab control, which takes ownership of it in addTab. The prefix keeps the
// control names of the four pages apart, as all of them go into the same name tables.
QWidget* TVSLManagerDetailForm::BuildBunkerPage(const QString& APrefix) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  // One caption for each entry of BunkerFieldNames, in the same order. The rows are counted by the
  // field names, so a field added there needs a caption here too, or the lookup by row runs past
  // the end.
  const QStringList captions{"FO Type", "Sea Ballast", "Sea Laden", "Port Idle", "Port Work",
                             "DO Type", "at Sea",      "Port Idle", "Port Work"};
  const QStringList& fields = mvVLSDetailFields::BunkerFieldNames();
  for (int row = 0; row < fields.size(); ++row) {
    grid->addWidget(DetailCaption(captions.at(row)), row, 0);
    // The ending of the field name decides the kind of control and also its prefix, cb or edt.
    // SetFocusNeighbours applies the same test to find the control again.
    const bool isType = fields.at(row).endsWith(QLatin1String("Type"));
    if (isType) {
      grid->addWidget(MakeCombo(QStringLiteral("cb") + APrefix + fields.at(row)), row, 1);
    } else {
      grid->addWidget(MakeNumber(QStringLiteral("edt") + APrefix + fields.at(row)), row, 1);
    }
    // Row 0, the FO type, is given in CST. The DO type in row 5 has no unit and gets no label, and
    // the consumption rows show MT.
    const QString unit = row == 0 ? QStringLiteral("CST") : isType ? QString() : QStringLiteral("MT");
    if (!unit.isEmpty()) grid->addWidget(DetailCaption(unit), row, 2);
  }
  grid->setColumnStretch(1, 1);
  return page;
}

QWidget* TVSLManagerDetailForm::BuildMiddleColumn() {
  auto* column = new QWidget(this);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  QGridLayout* grid = nullptr;
  box->addWidget(DetailGroup(QStringLiteral("Operation Expense"), grid));
  grid->addWidget(DetailCaption(QStringLiteral("Daily Hire")), 0, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtDailyHire")), 0, 1);
  grid->addWidget(DetailCaption(QStringLiteral("ILOHC"), QStringLiteral("In lieu of hold cleaning.")), 1, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtILOHC")), 1, 1);
  grid->addWidget(DetailCaption(QStringLiteral("CEV"), QStringLiteral("Cable/Entertainment/Victualing.")), 2, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtCEV")), 2, 1);
  grid->addWidget(DetailCaption(QStringLiteral("(for 30 days.)")), 2, 2);
  // The doubled ampersand shows as a single one; a lone ampersand would mark a shortcut key.
  FchbHidePrint = new QCheckBox(QStringLiteral("Hide on print && email"), this);
  FchbHidePrint->setObjectName(QStringLiteral("chbHidePrint"));
  grid->addWidget(FchbHidePrint, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  box->addWidget(DetailGroup(QStringLiteral("General"), grid));
  int row = 0;
  // The three helpers share the row counter and raise it once per call, in their last addWidget:
  // Owner gets row 0, Built row 1, Flag row 2. They hold grid by reference, so they fill the
  // General group only until grid is pointed at the Canal group.
  const auto addText = [&](const char* ACaption, const char* AName) {
    grid->addWidget(DetailCaption(QLatin1String(ACaption)), row, 0);
    grid->addWidget(MakeText(QLatin1String(AName)), row++, 1, 1, 2);
  };
  // One field name serves both controls: Draft gives edtDraft for the figure and cbDraftType for
  // its unit.
  const auto addLength = [&](const char* ACaption, const QString& AField) {
    grid->addWidget(DetailCaption(QLatin1String(ACaption)), row, 0);
    grid->addWidget(MakeNumber(QStringLiteral("edt") + AField), row, 1);
    grid->addWidget(MakeCombo(QStringLiteral("cb") + AField + QStringLiteral("Type")), row++, 2);
  };
  // The third column stays empty here, while a text field from addText spans it.
  const auto addNumber = [&](const char* ACaption, const char* AName) {
    grid->addWidget(DetailCaption(QLatin1String(ACaption)), row, 0);
    grid->addWidget(MakeNumber(QLatin1String(AName)), row++, 1);
  };
  addText("Owner", "edtOwner");
  addNumber("Built", "edtBuilt");
  // The flag is set before the figure, so that SetFigure(0) on the next line already works under
  // it.
  NumberEdit(QStringLiteral("edtBuilt"))->MayBeBlank = true;
  NumberEdit(QStringLiteral("edtBuilt"))->SetFigure(0);
  addText("Flag", "edtFlag");
  addText("Class", "edtVesselClass");
  addText("PNI", "edtPNI");
  addLength("Draft", QStringLiteral("Draft"));
  addLength("LOA", QStringLiteral("LOA"));
  addLength("Beam", QStringLiteral("Beam"));
  addLength("Depth", QStringLiteral("Depth"));
  addNumber("DWCC", "edtDWCC");
  addNumber("Constant", "edtConstant");
  addNumber("GRT", "edtGRT");
  addNumber("NRT", "edtNRT");
  grid->setColumnStretch(1, 1);

  box->addWidget(DetailGroup(QStringLiteral("Canal"), grid));
  grid->addWidget(DetailCaption(QStringLiteral("SCNT"), QStringLiteral("Suez Canal Net Tonnage")), 0, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtSCNT")), 0, 1);
  grid->addWidget(DetailCaption(QStringLiteral("PC/UMS NT"),
                                QStringLiteral("Panama Canal Universal Managentmet System Net Tonnage")),
                  1, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtPCUMSNT")), 1, 1);
  grid->setColumnStretch(1, 1);
  // Takes up the spare height, so that the groups stay together at the top of the column.
  box->addStretch(1);
  return column;
}

// Also creates the note, the modification date and the dialog's buttons, which stand below the
// groups of this column. SetReadOnly and showEvent work on these buttons, so neither may run
// before this.
QWidget* TVSLManagerDetailForm::BuildRightColumn() {
  auto* column = new QWidget(this);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  QGridLayout* grid = nullptr;
  box->addWidget(DetailGroup(QStringLiteral("Gear && HA/HO"), grid));
  grid->addWidget(DetailCaption(QStringLiteral("Gear Desc.")), 0, 0);
  auto* gearType = MakeCombo(QStringLiteral("cbGearDescType"));
  // The gear combos get their items here and not from the table, so the default index has to be
  // chosen again after filling. Index 0 is Crane; for the position below, index 2 is Midship.
  gearType->addItems({QStringLiteral("Crane"), QStringLiteral("Derick"), QStringLiteral("Grab")});
  gearType->setCurrentIndex(0);
  grid->addWidget(gearType, 0, 1, 1, 2);
  // The two gear figures bring their own formats and a cap of 3, so they do not go through
  // MakeNumber. They must therefore be named and entered in FNumbers by hand, or NumberEdit, the
  // Enter chain and SetReadOnly would miss them.
  auto* capacity = new TmvDetailNumberEdit(QStringLiteral(",0"), QStringLiteral("0"), 3, this);
  capacity->setObjectName(QStringLiteral("edtGesrDescMT"));
  FNumbers.insert(capacity->objectName(), capacity);
  grid->addWidget(capacity, 0, 3);
  FlblGearDesc = DetailCaption(QStringLiteral("MT"));
  FlblGearDesc->setObjectName(QStringLiteral("lblGearDesc"));
  // Reserves the width of CBM although the label starts as MT, so that the row does not shift when
  // the longer unit is shown.
  FlblGearDesc->setMinimumWidth(FlblGearDesc->fontMetrics().horizontalAdvance(QStringLiteral("CBM")) + 2);
  grid->addWidget(FlblGearDesc, 0, 4);
  auto* count = new TmvDetailNumberEdit(QStringLiteral(",0"), QStringLiteral("0"), 3, this);
  count->setObjectName(QStringLiteral("edtGesrDescEA"));
  FNumbers.insert(count->objectName(), count);
  grid->addWidget(count, 1, 1);
  grid->addWidget(DetailCaption(QStringLiteral("EA")), 1, 2);
  auto* position = MakeCombo(QStringLiteral("cbGearDescPosition"));
  position->addItems({QStringLiteral("Starboard"), QStringLiteral("Portside"), QStringLiteral("Midship")});
  position->setCurrentIndex(2);
  grid->addWidget(position, 1, 3, 1, 2);
  FbtnAdd = new TmvcxButton(QStringLiteral("Add"), this);
  FbtnDelete = new TmvcxButton(QStringLiteral("Delete"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FbtnAdd);
  buttons->addWidget(FbtnDelete);
  grid->addLayout(buttons, 2, 0, 1, 5);
  FlbGearDesc = new QListWidget(this);
  FlbGearDesc->setObjectName(QStringLiteral("lbGearDesc"));
  // Several gear lines can be selected together with Shift or Ctrl.
  FlbGearDesc->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QFont fixed(QStringLiteral("Monospace"));
  // If the named font is missing, the hint makes Qt look for another typewriter face, so that the
  // characters of the gear lines keep one width.
  fixed.setStyleHint(QFont::TypeWriter);
  FlbGearDesc->setFont(fixed);
  FlbGearDesc->setMinimumHeight(90);
  grid->addWidget(FlbGearDesc, 3, 0, 1, 5);
  grid->addWidget(DetailCaption(QStringLiteral("HO/HA")), 4, 0);
  // HO stands left of HA here, as do their types and Upper before Tween further down. The Left and
  // Right pairs in SetFocusNeighbours are built on this placement.
  grid->addWidget(MakeNumber(QStringLiteral("edtHO")), 4, 1, 1, 2);
  grid->addWidget(MakeNumber(QStringLiteral("edtHA")), 4, 3, 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("HO/HA Type")), 5, 0);
  grid->addWidget(MakeCombo(QStringLiteral("cbHOType")), 5, 1, 1, 2);
  grid->addWidget(MakeCombo(QStringLiteral("cbHAType")), 5, 3, 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("Tank Top Strength (Upper/Tween) MT/SQM")), 6, 0, 1, 5);
  grid->addWidget(MakeNumber(QStringLiteral("edtTTSUpper")), 7, 1, 1, 2);
  grid->addWidget(MakeNumber(QStringLiteral("edtTTSTween")), 7, 3, 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("Hatch Cover Strength")), 8, 0);
  grid->addWidget(MakeNumber(QStringLiteral("edtHatchCoverStrength")), 8, 1, 1, 2);
  grid->addWidget(DetailCaption(QStringLiteral("MT/SQM")), 8, 3, 1, 2);
  // The two field columns share the spare width equally; the unit columns stay narrow.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  box->addWidget(DetailGroup(QStringLiteral("Remark"), grid));
  FmemRemark = new TmvcxMemo(this);
  FmemRemark->setObjectName(QStringLiteral("memRemark"));
  // With the scroll bar always present, the width for the text does not change when the remark
  // grows beyond the visible lines.
  FmemRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->addWidget(FmemRemark, 0, 0);

  auto* note = new QLabel(QStringLiteral("Input all blanks of Speed and Bunker consumption to calculate voyage "
                                         "estimation.\nYou can send vessel specification to your partners "
                                         "with using 'Send Mail'."),
                          this);
  // Without wrapping, the long first sentence would set the minimum width of the whole column.
  note->setWordWrap(true);
  box->addWidget(note);
  FlblModifyDate = new QLabel(this);
  FlblModifyDate->setObjectName(QStringLiteral("lblModifyDate"));
  box->addWidget(FlblModifyDate);

  // All four buttons are created whatever the mode, and SetReadOnly and showEvent hide the ones
  // not needed. A hidden button takes no room in the row, which is how Print moves into the place
  // of OK.
  FbtnOK = new TmvcxButton(QStringLiteral("OK"), this);
  FbtnCancel = new TmvcxButton(QStringLiteral("Cancel"), this);
  FbtnPrint = new TmvcxButton(QStringLiteral("Print"), this);
  FbtnPrint->setToolTip(QStringLiteral("Print"));
  FbtnSendMail = new TmvcxButton(QStringLiteral("Send to E-Mail"), this);
  FbtnSendMail->setToolTip(QStringLiteral("Send to E-mail Recipient (as Attachment)"));
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(FbtnSendMail);
  // The stretch keeps the mail button at the left edge and the other three together at the right.
  row->addStretch(1);
  row->addWidget(FbtnOK);
  row->addWidget(FbtnPrint);
  row->addWidget(FbtnCancel);
  box->addLayout(row);
  return column;
}
