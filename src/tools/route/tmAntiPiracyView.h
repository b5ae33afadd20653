#pragma once

// The anti-piracy route view: one radio button per route type off Somalia, in
// type order, and a notice below them. The view keeps the buttons in an array
// indexed by the type; the default route has no button, so a sheet on the
// default route shows none checked. Used by the anti-piracy dialog and the
// Navigation page of the options.
//
//   GetRouteType  the type of the first checked button in type order; the
//                 default route when none is checked.
//   SetRouteType  checks that type's button; the default route changes nothing.
//
// The frame (TtmAntiPiracyFrame, 318 x 237) stacks the buttons from the top,
// 17 pixels each, then "Notice" in bold and its text "Contact JWC for
// details. Mavrel doesn't have any responsibility" "for this area
// information." as one paragraph broken at the frame's width.

#include "common/types/tmType.h"
#include "ui/tmView.h"

#include <array>

class QLabel;
class TtmAntiPiracyFrame;
class TtmcxRadioButton;

class TtmAntiPiracyView : public TtmView {
  Q_OBJECT
 public:
  static constexpr int kRouteTypeCount = int(TtmeRouteType::tmeRtJWLA022) + 1;

  explicit TtmAntiPiracyView(QWidget* AParent = nullptr);

  TtmeRouteType GetRouteType() const;
  void SetRouteType(TtmeRouteType ARouteType);

  // The button of a route type; none for the default route.
  TtmcxRadioButton* Button(TtmeRouteType ARouteType) const;
  // The caption of a route type's button; empty for the default route.
  static QString Caption(TtmeRouteType ARouteType);
  TtmAntiPiracyFrame* Frame() const { return FFrame; }

 private:
  TtmAntiPiracyFrame* FFrame;
};

class TtmAntiPiracyFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{318, 237};
  static constexpr int kButtonHeight = 17;

  explicit TtmAntiPiracyFrame(QWidget* AParent);

  std::array<TtmcxRadioButton*, TtmAntiPiracyView::kRouteTypeCount> Buttons{};
  QLabel* lblNotice;
  QLabel* lblNoticeText;
};
