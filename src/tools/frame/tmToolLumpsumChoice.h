#pragma once

// The choice between the detailed lines and one lump sum that the port charge
// and liner term frames share: the radio buttons "Use Detail" (cxrUseDetail)
// and "Lumpsum" (cxrLumpsum, checked until the first fill) and the lump-sum
// editor (mvcxLumpsum: 15 characters, positive figures, empty shows nothing).
// A click on a radio button raises OnChoice with the lump-sum flag; an edit of
// the lump sum that ends (Enter, or the focus leaving) with another figure
// than the one shown raises OnLumpsum. Nothing is raised while the frame's
// guard says the frame is being filled. The frame makes it before its grid and
// buttons, so the choice comes first in the tab order, and chains Enter in the
// editor to its OK button.

#include "tools/frame/tmToolFrame.h"

#include <QObject>

#include <functional>

class TtmToolLumpsumChoice : public QObject {
 public:
  TtmToolLumpsumChoice(QWidget* AParent, const TtmFrameGuard& AGuard);

  TtmcxRadioButton* cxrUseDetail;
  TtmcxRadioButton* cxrLumpsum;
  TtmToolCurrencyEdit* mvcxLumpsum;
  std::function<void(bool AIsLumpsum)> OnChoice;
  std::function<void(const TtmViewData& ALumpsum)> OnLumpsum;

  // The choice and the figure, in the formats (call while the frame is filled).
  void Fill(bool AIsLumpsum, const TtmViewData& ALumpsum, const TtmrToolFormats& AFormats);

 private:
  void LumpsumEdited();

  const TtmFrameGuard& FGuard;
  TtmViewData FShown;
};
