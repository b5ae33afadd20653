#pragma once

// The Canal page of the options (336 x 402) and its frame: which canals routes
// may pass, and the delay margin added to the port idle time of a canal
// passage. OptionData is the canal part of the options.
//
// The margins are kept in days and shown in hours (days x 24, one decimal,
// right-aligned, at most 5 characters, never empty); a committed margin of 0
// or less becomes that canal's default (Suez 5, Panama 21, Kiel 3 hours) and
// one above 99 becomes 99. A margin's box in the delay section enables its
// edit while checked.

#include "tools/options/tmOptionPageParts.h"

#include "common/types/tmType.h"

#include <array>

class QCheckBox;
class QLabel;
class TtmCanalOptionFrame;

class TtmCanalOption : public TtmOptionPageControl {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{336, 402};

  explicit TtmCanalOption(QWidget* AParent = nullptr);

  TtmrCanalOption GetOptionData() const;
  void SetOptionData(const TtmrCanalOption& AData);
  TtmCanalOptionFrame* Frame() const { return FFrame; }

 private:
  TtmCanalOptionFrame* FFrame;
};

class TtmCanalOptionFrame : public QWidget {
  Q_OBJECT
 public:
  enum TCanal { Suez, Panama, Kiel };
  static constexpr std::array<double, 3> kDefaultMarginHours{5, 21, 3};
  static constexpr double kMaxMarginHours = 99;

  explicit TtmCanalOptionFrame(QWidget* AParent);

  void SetData(const TtmrCanalOption& AData);
  void GetData(TtmrCanalOption& AData) const;

  // Indexed by TCanal.
  std::array<QCheckBox*, 3> cxcbPass{};
  std::array<QCheckBox*, 3> cxcbApply{};
  std::array<TtmOptionFigureEdit*, 3> mvcxceMargin{};
  QLabel* lblPassNote;
  QLabel* lblMarginNote;
};
