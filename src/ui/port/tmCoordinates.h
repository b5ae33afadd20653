#pragma once

// Shows the "Coordinates" dialog for a port cell and keeps its result: a
// coordinate record ("DEC:" name, position, time zone) built by the port
// table. A new dialog is made for every call, above the given screen point,
// started by a typed digit or from the cell's stored record.
//
// The keys typed after that digit belong to the dialog, however quickly they
// come: the input queue (TtmUserInput) holds them from the digit on, while
// the dialog waits for the keyboard too (the window system's own input
// meanwhile stays queued), and hands them to the dialog in the order typed
// once it has the keyboard.

#include "common/types/mvTypes.h"
#include "common/widgets/tmUserInput.h"

#include <QObject>
#include <QPoint>

#include <functional>

class ItmPortListTable;
class TSetCoordinatesForm;

class TtmCoordinates : public QObject {
  Q_OBJECT
 public:
  explicit TtmCoordinates(QObject* parent = nullptr);

  ItmPortListTable* PTD = nullptr;  // not owned; must be set before ShowModal
  const _PTD_PORT& Result() const { return FResult; }
  // Called with the dialog before it runs (tests and callers may adjust it).
  std::function<void(TSetCoordinatesForm&)> OnBeforeShow;

  // Shows the dialog with its left edge at APoint's x and its bottom 20 pixels
  // above APoint's y; AInput (not null) starts the input with that digit,
  // else the dialog shows AInitData. AHold, held since AInput was typed, goes
  // on holding what is typed until the dialog has the keyboard; it then goes
  // to its fields, in order, each key to the field that has the focus then (a
  // full field moves the focus on). Answers the modal result; on OK the
  // result record holds the entered position.
  int ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput, TtmUserInput::THold* AHold = nullptr);

 private:
  _PTD_PORT FResult{};
};
