/*
 * Moves the canal options between their record and the widgets of one options page. The page
 * object only forwards to its frame, which builds one set of controls per canal and copies the
 * values both ways. Parallel tables of captions, names and member pointers let a single loop serve
 * all canals, so their order has to match TCanal. Margins are multiplied by 24 on the way in and
 * divided by 24 on the way out.
 */
#include "tools/options/tmCanalOption.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMarginCap = 5;
constexpr double kHoursPerDay = 24;
const char* const kCanalCaptions[] = {"SUEZ", "PANAMA", "KIEL"};
// These spellings go into the object names, giving cxcbPassSuez or mvcxceSuezMargin, so changing
// one breaks any lookup by that name.
const char* const kCanalNames[] = {"Suez", "Panama", "Kiel"};

// The six flags and the three margins of the record, by canal.
bool TtmrCanalOption::*const kPassFlags[] = {&TtmrCanalOption::IsPassSuez, &TtmrCanalOption::IsPassPanama,
                                             &TtmrCanalOption::IsPassKiel};
bool TtmrCanalOption::*const kApplyFlags[] = {&TtmrCanalOption::IsApplySuezCanal, &TtmrCanalOption::IsApplyPanamaCanal,
                                              &TtmrCanalOption::IsApplyKielCanal};
double TtmrCanalOption::*const kMarginDays[] = {&TtmrCanalOption::SuezCanalDelayTime,
                                                &TtmrCanalOption::PanamaCanalDelayTime,
                                                &TtmrCanalOption::KielCanalDelayTime};

}  // namespace

// --- The page ---------------------------------------------------------------------

TtmCanalOption::TtmCanalOption(QWidget* AParent)
    : TtmOptionPageControl(AParent, QStringLiteral("tmCanalOption"), kDesignSize),
      FFrame(new TtmCanalOptionFrame(this)) {
  Host(FFrame);
}

TtmrCanalOption TtmCanalOption::GetOptionData() const {
  TtmrCanalOption data;
  FFrame->GetData(data);
  return data;
}

void TtmCanalOption::SetOptionData(const TtmrCanalOption& AData) { FFrame->SetData(AData); }

// --- The frame --------------------------------------------------------------------

TtmCanalOptionFrame::TtmCanalOptionFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tmCanalOptionFrame"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(0);

  const auto [pass, passLayout] = TtmOptionSection(QStringLiteral("Canal Pass"), this);
  lblPassNote = new QLabel(QStringLiteral(" Please disable if you don't want to pass Suez, Panama, Kiel."), pass);
  lblPassNote->setWordWrap(true);
  passLayout->addWidget(lblPassNote, 0, 0);
  auto* passBoxes = new QHBoxLayout;
  for (int c = Suez; c <= Kiel; ++c) {
    cxcbPass[c] = TtmOptionRow(new QCheckBox(QLatin1String(kCanalCaptions[c]), pass));
    cxcbPass[c]->setObjectName(QStringLiteral("cxcbPass%1").arg(QLatin1String(kCanalNames[c])));
    passBoxes->addWidget(cxcbPass[c]);
  }
  passBoxes->addStretch(1);
  passLayout->addLayout(passBoxes, 1, 0);
  root->addWidget(pass);

  const auto [margin, marginLayout] = TtmOptionSection(QStringLiteral("Canal Delay Margin"), this);
  lblMarginNote = new QLabel(QStringLiteral("Canal Delay Margin is automatically applied to Port Idle Time of Port "
                                            "Rotation section when passing Suez, Panama or Kiel Canal."),
                             margin);
  lblMarginNote->setWordWrap(true);
  marginLayout->addWidget(lblMarginNote, 0, 0, 1, 5);
  for (int c = Suez; c <= Kiel; ++c) {
    const QString name = QLatin1String(kCanalNames[c]);
    cxcbApply[c] = new QCheckBox(QLatin1String(kCanalCaptions[c]), margin);
    cxcbApply[c]->setObjectName(QStringLiteral("cxcbApply%1").arg(name));
    mvcxceMargin[c] = new TtmOptionFigureEdit(margin, kMarginCap);
    mvcxceMargin[c]->setObjectName(QStringLiteral("mvcxce%1Margin").arg(name));
    const double fallback = kDefaultMarginHours[c];
    // The default is captured by value because the hook is called long after this loop pass has
    // ended. For Panama, 0 becomes 21, 150 becomes 99 and 12 stays 12.
    mvcxceMargin[c]->CheckOnCommit = [fallback](double AHours) {
      if (AHours <= 0) return fallback;
      return AHours > kMaxMarginHours ? kMaxMarginHours : AHours;
    };
    mvcxceMargin[c]->SetFigure(fallback);
    TtmOptionFigureEdit* edit = mvcxceMargin[c];
    connect(cxcbApply[c], &QCheckBox::toggled, edit, &QWidget::setEnabled);
    // toggled is emitted only on a change, so the starting state is set by hand: a new box is
    // unchecked and its edit starts disabled.
    edit->setEnabled(cxcbApply[c]->isChecked());
    // Row 0 holds the note, so the canals take rows 1 to 3.
    marginLayout->addWidget(cxcbApply[c], c + 1, 0);
    marginLayout->addWidget(new QLabel(QStringLiteral("Avg. Canal delay margin"), margin), c + 1, 1);
    marginLayout->addWidget(edit, c + 1, 2);
    marginLayout->addWidget(new QLabel(QStringLiteral("Hours"), margin), c + 1, 3);
  }
  // The empty fifth column takes the spare width and keeps the controls together on the left.
  marginLayout->setColumnStretch(4, 1);
  root->addWidget(margin);
  root->addStretch(1);
}

void TtmCanalOptionFrame::SetData(const TtmrCanalOption& AData) {
  for (int c = Suez; c <= Kiel; ++c) {
    cxcbPass[c]->setChecked(AData.*kPassFlags[c]);
    // A changed check emits toggled, which enables or disables the margin edit; no separate call
    // is needed here.
    cxcbApply[c]->setChecked(AData.*kApplyFlags[c]);
    // A stored 0.875 days appears as 21 hours.
    mvcxceMargin[c]->SetFigure(AData.*kMarginDays[c] * kHoursPerDay);
  }
}

void TtmCanalOptionFrame::GetData(TtmrCanalOption& AData) const {
  for (int c = Suez; c <= Kiel; ++c) {
    AData.*kPassFlags[c] = cxcbPass[c]->isChecked();
    AData.*kApplyFlags[c] = cxcbApply[c]->isChecked();
    // The margin is read even when its box is unchecked, so switching a canal off does not discard
    // the figure. The divisor is a double, so 6 hours gives 0.25 days.
    AData.*kMarginDays[c] = mvcxceMargin[c]->Figure() / kHoursPerDay;
  }
}
