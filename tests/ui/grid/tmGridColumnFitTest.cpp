#include "ui/grid/tmGridColumnFit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct FitCase {
  const char* Name;
  QList<TtmrGridColumnFit> Columns;
  int Width;
  QList<int> Expected;
};

TEST(GridColumnFit, WidthsFollowTheGridWidth) {
  // Three columns: designed 100 / 200 / 50, least 50 / 100 / 50, the middle
  // one stretching. Designed sum 350.
  const QList<TtmrGridColumnFit> three = {{100, 50, false}, {200, 100, true}, {50, 50, false}};
  const FitCase cases[] = {
      // 400 wide: the 50 to spare all go to the stretching column.
      {"wider", three, 400, {100, 250, 50}},
      {"exact", three, 350, {100, 200, 50}},
      // 300 wide: 50 to give up from room 50 / 100 / 0 (150 in all):
      // 50 x 50 / 150 = 16 (16.7), 50 x 100 / 150 = 33 (33.3); the pixel the
      // rounding left comes from the column with the most room left (67 > 34).
      // 100 - 16 = 84, 200 - 34 = 166, 50; 84 + 166 + 50 = 300.
      {"narrower", three, 300, {84, 166, 50}},
      // 100 wide: more than the room (150) is asked; every column at its least.
      {"too narrow", three, 100, {50, 100, 50}},
      // A least width above the design wins: 40 -> 60; 60 + 30 = 90 < 120,
      // the 30 to spare go to the stretching second column.
      {"least above design", {{40, 60, false}, {30, 10, true}}, 120, {60, 60}},
      // Two stretching columns share 100 by their widths 100 : 300.
      {"two stretch", {{100, 0, true}, {300, 0, true}}, 500, {125, 375}},
      // Nothing stretches: the designs stay although there is room.
      {"no stretch", {{70, 20, false}, {30, 20, false}}, 200, {70, 30}},
      // A hidden column (0 / 0) takes and gives nothing.
      {"hidden", {{0, 0, false}, {120, 60, true}}, 90, {0, 90}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(TtmFitColumnWidths(c.Columns, c.Width), c.Expected) << c.Name;
  }
}

}  // namespace
