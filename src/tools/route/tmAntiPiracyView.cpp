/*
 * Shows route types as radio buttons and turns the checked one back into a type. The type's
 * integer value is the one key: it indexes the caption table, the frame's button array and the
 * loop that reads the choice, so the enum order and the table must stay in step. The view's
 * constructor makes the frame, which takes its texts from the view's static Caption and so needs
 * no finished view.
 */
#include "tools/route/tmAntiPiracyView.h"

#include "ui/controls/tmcxControls.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The buttons' captions in type order; the default route (0) has none. The
// two JWLA016 routes read "JWLA021" on their buttons.
const char* const kAntiPiracyCaptions[TtmAntiPiracyView::kRouteTypeCount] = {
    nullptr,
    "The shortest route",
    "250NM outer route from Somalia east coast",
    "600NM outer route from Somalia east coast",
    "JWLA015 (2nd Aug 2010)",
    "JWLA016 (16th Dec 2010)",
    "JWLA021 Up to Mumbai",
    "JWLA021 Max Avoid Route",
    "JWLA022",
};

}  // namespace

// --- The view ---------------------------------------------------------------------

TtmAntiPiracyView::TtmAntiPiracyView(QWidget* AParent) : TtmView(AParent), FFrame(new TtmAntiPiracyFrame(this)) {
  setObjectName(QStringLiteral("tmAntiPiracyView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

QString TtmAntiPiracyView::Caption(TtmeRouteType ARouteType) {
  const int index = int(ARouteType);
  // Slot 0 has no caption and a value past the table would read outside it; both give an empty
  // string.
  if (index <= 0 || index >= kRouteTypeCount) return {};
  return QString::fromLatin1(kAntiPiracyCaptions[index]);
}

TtmcxRadioButton* TtmAntiPiracyView::Button(TtmeRouteType ARouteType) const {
  const int index = int(ARouteType);
  return index > 0 && index < kRouteTypeCount ? FFrame->Buttons[index] : nullptr;
}

TtmeRouteType TtmAntiPiracyView::GetRouteType() const {
  // Slot 0 stays null, so the search has to start at 1.
  for (int i = 1; i < kRouteTypeCount; ++i) {
    if (FFrame->Buttons[i]->isChecked()) return TtmeRouteType(i);
  }
  return TtmeRouteType::tmeRtDefaultRoute;
}

void TtmAntiPiracyView::SetRouteType(TtmeRouteType ARouteType) {
  // With no button for the type, an earlier choice stays checked.
  if (TtmcxRadioButton* button = Button(ARouteType)) button->setChecked(true);
}

// --- The frame --------------------------------------------------------------------

TtmAntiPiracyFrame::TtmAntiPiracyFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tmAntiPiracyFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 2, 8, 4);
  layout->setSpacing(0);
  for (int i = 1; i < TtmAntiPiracyView::kRouteTypeCount; ++i) {
    auto* button = new TtmcxRadioButton(TtmAntiPiracyView::Caption(TtmeRouteType(i)), this);
    button->setObjectName(QStringLiteral("cxrRoute%1").arg(i));
    // The buttons are 17 pixels high unless the face needs more.
    button->setFixedHeight(std::max(kButtonHeight, button->fontMetrics().height() + 3));
    // The slot is the type's value, which Button and GetRouteType rely on.
    Buttons[i] = button;
    layout->addWidget(button);
  }
  layout->addSpacing(6);
  lblNotice = new QLabel(QStringLiteral("Notice"), this);
  QFont bold = lblNotice->font();
  bold.setBold(true);
  lblNotice->setFont(bold);
  // One paragraph, broken where the frame's width ends.
  lblNoticeText = new QLabel(
      QStringLiteral("Contact JWC for details. Mavrel doesn't have any responsibility for this area information."), this);
  lblNoticeText->setWordWrap(true);
  layout->addWidget(lblNotice);
  layout->addWidget(lblNoticeText);
  layout->addStretch(1);
  // Each side takes the larger figure: a layout minimum of 340 x 200 gives 340 x 237.
  resize(kDesignSize.expandedTo(layout->minimumSize()));
}
