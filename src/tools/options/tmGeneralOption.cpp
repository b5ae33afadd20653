/*
 * Shows the general options as five stacked sections and copies them to and from their record. The
 * page object forwards to its frame, whose constructor builds the widgets with starting values
 * that SetData later replaces. SetData and GetData mirror each other field by field, so a new
 * option needs a widget in the constructor and a line in both. Limits are kept by the widgets
 * themselves, through spin box ranges and the hooks of the figure edits, so the copying code does
 * no checking of its own.
 */
#include "tools/options/tmGeneralOption.h"

#include "ui/controls/mvcxEdits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Each caller passes the member's own name as AName, so the object name and the field stay the
// same word.
QCheckBox* GeneralBox(const QString& ACaption, const char* AName, QWidget* AParent) {
  auto* box = TtmOptionRow(new QCheckBox(ACaption, AParent));
  box->setObjectName(QLatin1String(AName));
  return box;
}

// The range is set before the value because QSpinBox clamps a value to the range in force at that
// moment; the other order could cut AValue to Qt's default range of 0 to 99.
QSpinBox* GeneralSpin(int AMinimum, int AMaximum, int AValue, const char* AName, QWidget* AParent) {
  auto* spin = new QSpinBox(AParent);
  spin->setObjectName(QLatin1String(AName));
  spin->setRange(AMinimum, AMaximum);
  spin->setSingleStep(1);
  spin->setValue(AValue);
  spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return spin;
}

// Caps from above only: a figure over kMaxFigure becomes kMaxFigure, and anything lower, zero
// included, comes back unchanged.
double AtMost99(double AValue) { return AValue > TtmGeneralOptionFrame::kMaxFigure ? TtmGeneralOptionFrame::kMaxFigure : AValue; }

}  // namespace

// --- The page ---------------------------------------------------------------------

TtmGeneralOption::TtmGeneralOption(QWidget* AParent)
    : TtmOptionPageControl(AParent, QStringLiteral("tmGeneralOption"), kDesignSize),
      FFrame(new TtmGeneralOptionFrame(this)) {
  Host(FFrame);
}

TtmrGeneralOption TtmGeneralOption::GetOptionData() const {
  // GetData fills a fresh record from the widgets, so the caller gets a snapshot that later edits
  // on the page do not alter.
  TtmrGeneralOption data;
  FFrame->GetData(data);
  return data;
}

void TtmGeneralOption::SetOptionData(const TtmrGeneralOption& AData) { FFrame->SetData(AData); }

// --- The frame --------------------------------------------------------------------

TtmGeneralOptionFrame::TtmGeneralOptionFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tmGeneralOptionFrame"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(0);

  const auto [display, displayLayout] = TtmOptionSection(QStringLiteral("Display"), this);
  cxcbShowTooltips = GeneralBox(QStringLiteral("Show Tooltips"), "cxcbShowTooltips", display);
  cxcbShowSecaNotice = GeneralBox(QStringLiteral("Show (S)ECA Notice"), "cxcbShowSecaNotice", display);
  cxcbShowCanalNotice = GeneralBox(QStringLiteral("Show Canal Notice"), "cxcbShowCanalNotice", display);
  cxcbShowBunkerNotice = GeneralBox(QStringLiteral("Show Bunker Notice"), "cxcbShowBunkerNotice", display);
  cxcbShowLsBunkerValueNotice =
      GeneralBox(QStringLiteral("Show LS Bunker Value Notice"), "cxcbShowLsBunkerValueNotice", display);
  // The counter gives each box its own grid row, so the order of this list is the order on screen.
  int row = 0;
  for (QCheckBox* box : {cxcbShowTooltips, cxcbShowSecaNotice, cxcbShowCanalNotice, cxcbShowBunkerNotice,
                         cxcbShowLsBunkerValueNotice})
    displayLayout->addWidget(box, row++, 0);
  root->addWidget(display);

  const auto [inputPane, inputLayout] = TtmOptionSection(QStringLiteral("Input Pane"), this);
  cxcbTimeZoneOfPort = GeneralBox(QStringLiteral("Time Zone of Port"), "cxcbTimeZoneOfPort", inputPane);
  cxcbFullCountryName = GeneralBox(QStringLiteral("Full Country Name"), "cxcbFullCountryName", inputPane);
  inputLayout->addWidget(cxcbTimeZoneOfPort, 0, 0);
  inputLayout->addWidget(cxcbFullCountryName, 1, 0);
  root->addWidget(inputPane);

  const auto [sheet, sheetLayout] = TtmOptionSection(QStringLiteral("Sheet Options"), this);
  // The arguments are minimum, maximum and starting value: 0 to 3 decimals starting at 2, and
  // below 1 to 10 sheets starting at 3.
  cxseDecimalPlace = GeneralSpin(0, 3, 2, "cxseDecimalPlace", sheet);
  cxseSheetCount = GeneralSpin(1, 10, 3, "cxseSheetCount", sheet);
  cxcbSyncCargoAndPort = GeneralBox(QStringLiteral("Sync Cargo and Port Rotation"), "cxcbSyncCargoAndPort", sheet);
  sheetLayout->addWidget(new QLabel(QStringLiteral("Decimal places :"), sheet), 0, 0);
  sheetLayout->addWidget(cxseDecimalPlace, 0, 1);
  sheetLayout->addWidget(new QLabel(QStringLiteral("Sheets in new workbook :"), sheet), 1, 0);
  sheetLayout->addWidget(cxseSheetCount, 1, 1);
  // The box spans three columns, so its long caption does not widen the label column and push the
  // spin boxes to the right.
  sheetLayout->addWidget(cxcbSyncCargoAndPort, 2, 0, 1, 3);
  sheetLayout->setColumnStretch(2, 1);
  root->addWidget(sheet);

  const auto [vessels, vesselLayout] = TtmOptionSection(QStringLiteral("Vessel Manager"), this);
  cxcbHideVesselHireCEVILOHC = GeneralBox(QStringLiteral("Delete all Hire / CEV / ILOHC from Vessel Manager. "),
                                          "cxcbHideVesselHireCEVILOHC", vessels);
  // The caption uses abbreviations, which the tooltip spells out one per line.
  cxcbHideVesselHireCEVILOHC->setToolTip(
      QStringLiteral("Hire : Daily Hire.\nCEV : Cable/Entertainment/Victualing.\nILOHC : In lieu of hold cleaning."));
  vesselLayout->addWidget(cxcbHideVesselHireCEVILOHC, 0, 0);
  root->addWidget(vessels);

  const auto [etc, etcLayout] = TtmOptionSection(QStringLiteral("Etc."), this);
  mvcxceVesselSpeed = new TtmOptionFigureEdit(etc, 4);
  mvcxceVesselSpeed->setObjectName(QStringLiteral("mvcxceVesselSpeed"));
  mvcxceVesselSpeed->SetFigure(13.0);
  // The speed is capped through the commit hook, while the weather factor below uses the change
  // hook with the same function.
  mvcxceVesselSpeed->CheckOnCommit = AtMost99;
  cxcbTimeType = new TmvcxComboBox(etc);
  cxcbTimeType->setObjectName(QStringLiteral("cxcbTimeType"));
  // The order matters: SetData and GetData treat index 0 as days and index 1 as hours, so the
  // items can't be sorted or extended without changing both.
  cxcbTimeType->addItems({QStringLiteral("Days"), QStringLiteral("Hours")});
  mvcxceWeatherFactor = new TtmOptionFigureEdit(etc, 3);
  mvcxceWeatherFactor->setObjectName(QStringLiteral("mvcxceWeatherFactor"));
  mvcxceWeatherFactor->SetFigure(0);
  mvcxceWeatherFactor->CheckOnChange = AtMost99;
  etcLayout->addWidget(new QLabel(QStringLiteral("Default Vsl. Spd. :"), etc), 0, 0);
  etcLayout->addWidget(mvcxceVesselSpeed, 0, 1);
  etcLayout->addWidget(new QLabel(QStringLiteral("knots"), etc), 0, 2);
  etcLayout->addWidget(new QLabel(QStringLiteral("Time Type :"), etc), 1, 0);
  etcLayout->addWidget(cxcbTimeType, 1, 1);
  etcLayout->addWidget(new QLabel(QStringLiteral("Weather Factor :"), etc), 2, 0);
  etcLayout->addWidget(mvcxceWeatherFactor, 2, 1);
  etcLayout->addWidget(new QLabel(QStringLiteral("%"), etc), 2, 2);
  // Column 3 holds no widget and takes the spare width, which keeps the units next to their edits.
  etcLayout->setColumnStretch(3, 1);
  root->addWidget(etc);
  // The stretch at the end collects spare height below the last section, so the sections stay at
  // the top.
  root->addStretch(1);
}

void TtmGeneralOptionFrame::SetData(const TtmrGeneralOption& AData) {
  cxcbShowTooltips->setChecked(AData.IsShowTooltips);
  cxcbShowSecaNotice->setChecked(AData.IsShowSecaNotice);
  cxcbShowCanalNotice->setChecked(AData.IsShowCanalNotice);
  cxcbShowBunkerNotice->setChecked(AData.IsShowBunkerNotice);
  cxcbShowLsBunkerValueNotice->setChecked(AData.IsShowLsBunkerValueNotice);
  cxcbTimeZoneOfPort->setChecked(AData.IsShowTimeZoneOfPort);
  cxcbFullCountryName->setChecked(AData.IsShowFullCountryName);
  // The spin box clamps what it is given: a stored 7 shows as 3, and a later GetData returns 3.
  // The sheet count below behaves the same way, so a stored 0 becomes 1.
  cxseDecimalPlace->setValue(AData.DefaultDecimalPlace);
  cxseSheetCount->setValue(AData.DefaultSheetCount);
  cxcbSyncCargoAndPort->setChecked(AData.IsSyncCargoAndPort);
  cxcbHideVesselHireCEVILOHC->setChecked(AData.IsHideVesselHireCEVILOHC);
  mvcxceVesselSpeed->SetFigure(AData.DefaultVesselSpeed);
  // Only tmeTtHOURS selects the second item; any other value shows as days.
  cxcbTimeType->setCurrentIndex(AData.DefaultTimeType == TtmeTimeType::tmeTtHOURS ? 1 : 0);
  mvcxceWeatherFactor->SetFigure(AData.DefaultWeatherFactor);
}

// Assigns just the fields that have a widget here; whatever else AData may hold keeps the caller's
// value.
void TtmGeneralOptionFrame::GetData(TtmrGeneralOption& AData) const {
  AData.IsShowTooltips = cxcbShowTooltips->isChecked();
  AData.IsShowSecaNotice = cxcbShowSecaNotice->isChecked();
  AData.IsShowCanalNotice = cxcbShowCanalNotice->isChecked();
  AData.IsShowBunkerNotice = cxcbShowBunkerNotice->isChecked();
  AData.IsShowLsBunkerValueNotice = cxcbShowLsBunkerValueNotice->isChecked();
  AData.IsShowTimeZoneOfPort = cxcbTimeZoneOfPort->isChecked();
  AData.IsShowFullCountryName = cxcbFullCountryName->isChecked();
  AData.DefaultDecimalPlace = cxseDecimalPlace->value();
  AData.DefaultSheetCount = cxseSheetCount->value();
  AData.IsSyncCargoAndPort = cxcbSyncCargoAndPort->isChecked();
  AData.IsHideVesselHireCEVILOHC = cxcbHideVesselHireCEVILOHC->isChecked();
  AData.DefaultVesselSpeed = mvcxceVesselSpeed->Figure();
  // Here the test is on days, so any index but 0 reads as hours. With the two items above, the
  // choice made in SetData comes back unchanged.
  AData.DefaultTimeType = cxcbTimeType->currentIndex() == 0 ? TtmeTimeType::tmeTtDAYS : TtmeTimeType::tmeTtHOURS;
  AData.DefaultWeatherFactor = mvcxceWeatherFactor->Figure();
}
