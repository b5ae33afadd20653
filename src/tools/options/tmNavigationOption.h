#pragma once

// The Navigation page of the options (335 x 402) and its frame: the default
// navigation formula of new sheets, the anti-piracy route, the Dover Strait
// traffic separation scheme and the (S)ECA areas. OptionData is the
// navigation part of the options.
//
//   SetData  rhumb line exactly for tmeNtRhumbLine, the interval, the route
//            type (the default route checks no button) and the four boxes.
//   GetData  starts from an empty record: rhumb line or great circle, the
//            interval, the route view's type, the four boxes. The IMO box is
//            not the user's to change and the hidden beta box goes back as it
//            came.
//
// "All (S)ECA list" opens the list through the page opener (the browser)
// given at creation or by SetBrowser; without one nothing happens.

#include "tools/options/tmOptionPageParts.h"

#include "common/types/tmType.h"

class ItmPageOpener;
class QCheckBox;
class QLabel;
class TmvNavigationFormula;
class TtmAntiPiracyView;
class TtmNavigationOptionFrame;
class TtmSECAListLink;
class TtmcxCheckbox;

class TtmNavigationOption : public TtmOptionPageControl {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{335, 402};

  explicit TtmNavigationOption(QWidget* AParent = nullptr, ItmPageOpener* ABrowser = nullptr);

  TtmrNavigationOption GetOptionData() const;
  void SetOptionData(const TtmrNavigationOption& AData);
  void SetBrowser(ItmPageOpener* ABrowser);
  TtmNavigationOptionFrame* Frame() const { return FFrame; }

 private:
  TtmNavigationOptionFrame* FFrame;
};

class TtmNavigationOptionFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmNavigationOptionFrame(QWidget* AParent);

  void SetData(const TtmrNavigationOption& AData);
  void GetData(TtmrNavigationOption& AData) const;
  void SetBrowser(ItmPageOpener* ABrowser);

  TmvNavigationFormula* mvNavigationFormula;
  TtmAntiPiracyView* tmAntiPiracyView;
  QCheckBox* cxcbUseDoverTSS;
  TtmSECAListLink* lblSECAList;
  TtmcxCheckbox* cxcbGlobalSeca;
  QLabel* lblGlobalSeca;
  TtmcxCheckbox* cxcbLocalSeca;
  TtmcxCheckbox* cxcbSelectiveSeca;
};
