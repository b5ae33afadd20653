#pragma once

// The sweep over the editable fields of a window, as a user types into them:
// every line edit (also of an editable combo box and a spin box) and every
// text box of the window that is shown, enabled, not read-only and takes the
// keyboard from a click, found by walking the window's widgets (and those of
// every page of its tab pages, and those each of its choices, a radio button
// clicked in turn, turns on), not from a list; cells of grids and lists
// are no fields of their own (their editors come and go with the cell). Into
// each the sweep clicks, empties it as a user does (everything selected,
// Backspace) and types a text the field takes, key by key at the sweep's
// pace, as a typist gives keys (queued, not waiting for the program); then
// it waits for what the program does after the last key (a refresh, a
// timer) and reads the field before it is left: it must read exactly what
// was typed, with the caret after the last key and the keyboard still there,
// and no box may have come up meanwhile. A box that comes up as a field is
// left (a figure out of its range, told on leaving) is answered with Enter,
// as a user does, and noted.
//
// The text a field takes: "Ab1", or for a figure field (one whose rule or
// key handling refuses a letter, or that holds a figure or offers only
// figures) "0.5" at a quick pace and "150" at a slow one, else a shorter
// one: the first whose every key the field takes, tried key by key before
// the typing proper (see FirstTaken in the source). A field that takes none
// of them is noted, not typed. A field is met again on another page of the
// window when the page changed what it shows (the analyzer's interval, one
// box for three tables).

#include "tmJourneyDriver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>

namespace tmjourney {

// One field as the sweep met it.
struct TSweptField {
  QString Window;
  // Where it lies: its object name (else its class) after those of its parents.
  QString Field;
  QString Typed;
  QString Read;
  // What was wrong; empty when it read what was typed.
  QString Fault;
  // Why nothing was typed into it, where that is no fault.
  QString Note;
};

class TFieldSweep {
 public:
  // The pause between two keys (ms). A sweep may take a share of the fields
  // (where one run cannot type into all of them in its time): of the fields of
  // each window, in the order they are met, those whose place modulo
  // AShareCount is AShare; the runs of every share together meet them all.
  explicit TFieldSweep(int AKeyPauseMs, int AShare = 0, int AShareCount = 1)
      : FKeyPauseMs(AKeyPauseMs), FShare(AShare), FShareCount(AShareCount) {}

  // How the keys of a text reach the program: by default the driver's keys,
  // queued at the pace as a typist gives them; a desktop journey gives them
  // through the X server. Returns once they are all given.
  std::function<void(TDriver& ADriver, const QString& AText, int AKeyPauseMs)> Typist;

  // Types into every editable field of the window (AWindow: the widget of a
  // window the program shows), page by page of its tab pages; AName names it
  // in the messages. Answers how many fields it typed into.
  int SweepWindow(TDriver& ADriver, quintptr AWindow, const QString& AName);

  const QList<TSweptField>& Fields() const { return FFields; }
  // The fields that did not read what was typed, one line each.
  QStringList Faults() const;
  // Every field, one line each, for the journey's output.
  QStringList Lines() const;
  // The windows that had at least one field typed into.
  const std::set<QString>& Windows() const { return FWindows; }

 private:
  // Types into one field; false when it was gone before the sweep got there.
  bool TypeInto(TDriver& ADriver, quintptr AWindow, const QString& AName, quintptr AField);

  int FKeyPauseMs;
  int FShare;
  int FShareCount;
  QList<TSweptField> FFields;
  // The boxes that came up as a field was left, answered on the way.
  QStringList FBoxes;
  std::set<QString> FWindows;
};

// The texts the sweep may type into a field at the pace (ms a key), in the
// order it tries them, as far as the field's rule and cap take them; the
// sweep types the first whose every key the field takes. On the GUI thread.
QStringList SweepTextsFor(QWidget* AField, int AKeyPauseMs);

}  // namespace tmjourney
