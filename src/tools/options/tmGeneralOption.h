#pragma once

// The General page of the options (335 x 402) and its frame: what the program
// shows, the sheet defaults and the vessel manager's expenses. OptionData is
// the general part of the options (TtmrGeneralOption); the page keeps nothing
// beyond its controls.
//
//   "Time Type :"          "Days" for the days and the default type, "Hours"
//                          for hours; saved as days for the first entry,
//                          hours otherwise.
//   "Default Vsl. Spd. :"  one decimal, at most 4 characters; a committed
//                          value above 99 becomes 99.
//   "Weather Factor :"     one decimal, at most 3 characters; a value above 99
//                          becomes 99 as it is typed.
//   "Decimal places :"     0 to 3; "Sheets in new workbook :" 1 to 10.

#include "tools/options/tmOptionPageParts.h"

#include "common/types/tmType.h"

class QCheckBox;
class QSpinBox;
class TmvcxComboBox;
class TtmGeneralOptionFrame;

class TtmGeneralOption : public TtmOptionPageControl {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{335, 402};

  explicit TtmGeneralOption(QWidget* AParent = nullptr);

  TtmrGeneralOption GetOptionData() const;
  void SetOptionData(const TtmrGeneralOption& AData);
  TtmGeneralOptionFrame* Frame() const { return FFrame; }

 private:
  TtmGeneralOptionFrame* FFrame;
};

class TtmGeneralOptionFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMaxFigure = 99;

  explicit TtmGeneralOptionFrame(QWidget* AParent);

  void SetData(const TtmrGeneralOption& AData);
  void GetData(TtmrGeneralOption& AData) const;

  QCheckBox* cxcbShowTooltips;
  QCheckBox* cxcbShowSecaNotice;
  QCheckBox* cxcbShowCanalNotice;
  QCheckBox* cxcbShowBunkerNotice;
  QCheckBox* cxcbShowLsBunkerValueNotice;
  QCheckBox* cxcbTimeZoneOfPort;
  QCheckBox* cxcbFullCountryName;
  QSpinBox* cxseDecimalPlace;
  QSpinBox* cxseSheetCount;
  QCheckBox* cxcbSyncCargoAndPort;
  QCheckBox* cxcbHideVesselHireCEVILOHC;
  TtmOptionFigureEdit* mvcxceVesselSpeed;
  TmvcxComboBox* cxcbTimeType;
  TtmOptionFigureEdit* mvcxceWeatherFactor;
};
