/*
 * Builds the Navigation page and moves its settings between a TtmrNavigationOption record and the
 * controls. The page holds no settings itself: GetOptionData and SetOptionData pass straight to
 * the frame, whose GetData and SetData read and write the child views and check boxes. Those two
 * must cover the same fields, because a field missing from either one would be lost between
 * loading and saving. The page opener takes a separate path, through SetBrowser to the (S)ECA list
 * link, and is no part of the record.
 */
#include "tools/options/tmNavigationOption.h"

#include "tools/route/mvNavigationFormula.h"
#include "tools/route/tmAntiPiracyView.h"
#include "tools/route/tmSECAControls.h"
#include "ui/controls/tmcxControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// --- The page ---------------------------------------------------------------------

TtmNavigationOption::TtmNavigationOption(QWidget* AParent, ItmPageOpener* ABrowser)
    : TtmOptionPageControl(AParent, QStringLiteral("tmNavigationOption"), kDesignSize),
      FFrame(new TtmNavigationOptionFrame(this)) {
  FFrame->SetBrowser(ABrowser);
  // Host looks up the frame's word-wrapped labels at this moment, so labels added to the frame
  // later would not get their height adjusted.
  Host(FFrame);
}

TtmrNavigationOption TtmNavigationOption::GetOptionData() const {
  TtmrNavigationOption data;
  FFrame->GetData(data);
  return data;
}

void TtmNavigationOption::SetOptionData(const TtmrNavigationOption& AData) { FFrame->SetData(AData); }

void TtmNavigationOption::SetBrowser(ItmPageOpener* ABrowser) { FFrame->SetBrowser(ABrowser); }

// --- The frame --------------------------------------------------------------------

TtmNavigationOptionFrame::TtmNavigationOptionFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tmNavigationOptionFrame"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(0);

  const auto [formula, formulaLayout] = TtmOptionSection(QStringLiteral("Navigation Formula"), this);
  mvNavigationFormula = new TmvNavigationFormula(formula);
  formulaLayout->addWidget(mvNavigationFormula, 0, 0, Qt::AlignLeft);
  root->addWidget(formula);

  const auto [piracy, piracyLayout] = TtmOptionSection(QStringLiteral("Anti Piracy"), this);
  // Replaces the 4, 0, 4, 2 margins that TtmOptionSection gave the grid, so the view gets the full
  // width of the section.
  piracyLayout->setContentsMargins(0, 0, 0, 0);
  tmAntiPiracyView = new TtmAntiPiracyView(piracy);
  piracyLayout->addWidget(tmAntiPiracyView, 0, 0);
  root->addWidget(piracy);

  const auto [dover, doverLayout] =
      TtmOptionSection(QStringLiteral("Dover Strait Traffic Separation Scheme (TSS)"), this);
  cxcbUseDoverTSS = TtmOptionRow(new QCheckBox(QStringLiteral("Use Dover TSS"), dover));
  cxcbUseDoverTSS->setObjectName(QStringLiteral("cxcbUseDoverTSS"));
  doverLayout->addWidget(cxcbUseDoverTSS, 0, 0);
  root->addWidget(dover);

  const auto [seca, secaLayout] = TtmOptionSection(QStringLiteral("(S)ECA Options"), this);
  const TtmSECABoxes boxes(seca);
  // TtmOptionRow fixes the height at the font height plus 3, but at least 17: a font 13 high gives
  // 17, one 16 high gives 19.
  for (TtmcxCheckbox* box : {boxes.IMO, boxes.Country, boxes.Beta}) TtmOptionRow(box);
  // The boxes holder is local to this constructor, so the members keep the pointers that SetData
  // and GetData use later.
  cxcbGlobalSeca = boxes.IMO;
  lblGlobalSeca = boxes.IMOLabel;
  cxcbLocalSeca = boxes.Country;
  cxcbSelectiveSeca = boxes.Beta;
  auto* imo = new QHBoxLayout;
  imo->setSpacing(4);
  imo->addWidget(cxcbGlobalSeca);
  imo->addWidget(lblGlobalSeca);
  imo->addStretch(1);
  secaLayout->addLayout(imo, 0, 0);
  secaLayout->addWidget(cxcbLocalSeca, 1, 0);
  secaLayout->addWidget(cxcbSelectiveSeca, 2, 0);
  lblSECAList = new TtmSECAListLink(nullptr, seca);
  secaLayout->addWidget(lblSECAList, 0, 1, Qt::AlignRight | Qt::AlignTop);
  root->addWidget(seca);
  root->addStretch(1);
}

void TtmNavigationOptionFrame::SetBrowser(ItmPageOpener* ABrowser) { lblSECAList->SetPages(ABrowser); }

void TtmNavigationOptionFrame::SetData(const TtmrNavigationOption& AData) {
  // Any type but the rhumb line clears the choice, and GetData then reads it back as a great
  // circle.
  mvNavigationFormula->SetRhumbline(AData.NavigationType == TtmeNavigationType::tmeNtRhumbLine);
  mvNavigationFormula->SetVeerPointInterval(AData.VeerPointInterval);
  tmAntiPiracyView->SetRouteType(AData.RouteType);
  cxcbUseDoverTSS->setChecked(AData.IsUseDoverTSS);
  cxcbGlobalSeca->setChecked(AData.IsUseGlobalSeca);
  cxcbLocalSeca->setChecked(AData.IsUseLocalSeca);
  cxcbSelectiveSeca->setChecked(AData.IsUseSelectiveSeca);
}

void TtmNavigationOptionFrame::GetData(TtmrNavigationOption& AData) const {
  // Whatever the caller had in a field not set below is lost here.
  AData = TtmrNavigationOption{};
  AData.NavigationType = mvNavigationFormula->Rhumbline() ? TtmeNavigationType::tmeNtRhumbLine
                                                          : TtmeNavigationType::tmeNtGreatCircleLine;
  AData.VeerPointInterval = mvNavigationFormula->VeerPointInterval();
  AData.RouteType = tmAntiPiracyView->GetRouteType();
  AData.IsUseDoverTSS = cxcbUseDoverTSS->isChecked();
  AData.IsUseGlobalSeca = cxcbGlobalSeca->isChecked();
  AData.IsUseLocalSeca = cxcbLocalSeca->isChecked();
  AData.IsUseSelectiveSeca = cxcbSelectiveSeca->isChecked();
}
