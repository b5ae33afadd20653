#pragma once

// The tip of a figure field too narrow for its figure: the whole figure.

#include <QEvent>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>

// Answers a tool-tip event of AWidget: the whole of AFigure in a tip where the
// field cuts it (ACut), else no tip at all (any shown one hidden, the event
// left unanswered so that no empty tip comes up). True: the event is handled.
inline bool TtmShowFigureTip(QWidget* AWidget, QEvent* AEvent, bool ACut, const QString& AFigure) {
  if (ACut) {
    QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), AFigure, AWidget);
  } else {
    QToolTip::hideText();
    AEvent->ignore();
  }
  return true;
}
