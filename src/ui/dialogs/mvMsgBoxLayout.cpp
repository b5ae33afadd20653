/*
 * Turns measured part sizes into message box rectangles without touching a widget. LayoutMsgBox
 * works downwards: the icon fixes the text column, title and body fix the button row, and that row
 * fixes the check box and the client height. The client width comes last, as the buttons are
 * centred in it. MsgBoxCentredOn then places a finished window over a reference rectangle with the
 * same rounding.
 */
#include "ui/dialogs/mvMsgBoxLayout.h"

#include <algorithm>
#include <cmath>

// Ties go to the even neighbour in the default rounding mode: 5 gives 2 and 7 gives 4.
int MsgBoxHalf(int length) { return int(std::nearbyint(length / 2.0)); }

QPoint MsgBoxCentredOn(const QRect& reference, QSize window) {
  return QPoint(MsgBoxHalf(reference.width()) + reference.left() - MsgBoxHalf(window.width()),
                MsgBoxHalf(reference.height()) + reference.top() - MsgBoxHalf(window.height()));
}

TmvMsgBoxLayout LayoutMsgBox(const TmvMsgBoxMeasures& m) {
  TmvMsgBoxLayout out;
  // Icon at (10, 10); title and body to its right.
  out.Image = QRect(QPoint(10, 10), m.Image);
  const int textLeft = out.Image.left() + out.Image.width() + 10;
  const int titleTop = m.HasTitle ? out.Image.top() + 15 : out.Image.top();
  out.Title = QRect(QPoint(textLeft, titleTop), m.HasTitle ? m.Title : QSize(0, 0));
  const int bodyTop = m.HasTitle ? titleTop + m.Title.height() : titleTop + 15;
  out.Body = QRect(QPoint(textLeft, bodyTop), m.Body);

  // Buttons: below the body (further down with the count-down line), never
  // above 90. A width below the design width is raised to it; the design width
  // itself becomes 100.
  const int count = std::clamp(m.ButtonCount, 1, 5);
  const int buttonTop =
      std::max(bodyTop + m.Body.height() + (m.HideForm ? 30 : 5), 90);
  QList<int> widths;
  int total = 0;
  for (int n = 0; n < count; ++n) {
    const int caption = n < m.CaptionWidths.size() ? m.CaptionWidths[n] : -1;
    // The caption gets 25 for padding: 40 makes 65 and is raised to 75, 50 makes exactly 75 and
    // becomes 100, 51 stays at 76.
    int width = caption >= 0 ? caption + 25 : kMsgBoxButtonWidth;
    if (width < kMsgBoxButtonWidth) {
      width = kMsgBoxButtonWidth;
    } else if (width == kMsgBoxButtonWidth) {
      width = 100;
    }
    widths << width;
    total += width;
  }
  total += 5 * (count - 1);
  out.TotalButtonWidth = total;

  out.Hide = QRect(QPoint(textLeft, bodyTop + m.Body.height()), m.HideLabel);

  // Client size from the widest text and the buttons.
  int textWidth = std::max({0, m.HasTitle ? m.Title.width() : 0, m.Body.width(),
                            m.HideForm ? m.HideLabel.width() : 0});
  // The 60 is 10 left of the icon, 10 between icon and text, and 40 right of the widest text.
  int clientWidth = textWidth + out.Image.width() + 60;
  if (clientWidth < total + 30) clientWidth = total + 30;
  int clientHeight = buttonTop + kMsgBoxButtonHeight + 10;

  if (m.CheckBox) {
    out.CheckBox = QRect(QPoint(out.Image.left() + 10, buttonTop + kMsgBoxButtonHeight + 5),
                         m.CheckBoxSize);
    // The check box starts 5 below the buttons, so adding its height and 5 keeps the margin of 10
    // at the bottom.
    clientHeight += m.CheckBoxSize.height() + 5;
  }

  int left = MsgBoxHalf(clientWidth - total);
  for (int width : widths) {
    out.Buttons << QRect(left, buttonTop, width, kMsgBoxButtonHeight);
    left += width + 5;
  }
  out.Client = QSize(clientWidth, clientHeight);
  return out;
}
