#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The layout of the maker's message box as a pure function of the measured
// sizes of its parts, so that every rule can be checked without a window.
struct TmvMsgBoxMeasures {
  QSize Image{64, 64};     // 5 wide when the box has no icon
  bool HasTitle = false;   // the title is not blank
  QSize Title;             // title label (bold)
  QSize Body;              // body label
  int ButtonCount = 1;     // 1 ... 5
  // Text width of each shown button caption; -1 where the caption is blank and
  // the button keeps its design caption and width.
  QList<int> CaptionWidths;
  bool HideForm = false;   // auto-close on
  QSize HideLabel;         // the count-down line
  bool CheckBox = false;   // "Do not show again." offered
  QSize CheckBoxSize;
};

struct TmvMsgBoxLayout {
  QRect Image;
  QRect Title;   // empty size when there is no title
  QRect Body;
  QRect Hide;    // only meaningful with auto-close
  QList<QRect> Buttons;
  QRect CheckBox;
  int TotalButtonWidth = 0;
  QSize Client;
};

// Design sizes of the box.
inline constexpr int kMsgBoxButtonWidth = 75;
inline constexpr int kMsgBoxButtonHeight = 25;

TmvMsgBoxLayout LayoutMsgBox(const TmvMsgBoxMeasures& m);

// Half of a length, rounded to the nearest whole pixel, ties to even.
int MsgBoxHalf(int length);
// The top-left corner centring a window of this size on the reference rectangle.
QPoint MsgBoxCentredOn(const QRect& reference, QSize window);
