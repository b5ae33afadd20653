#pragma once

// Shows the "Coordinates" dialog for a port cell and keeps its result: a
// coordinate record ("DEC:" name, position, time zone) built by the port
// table. A new dialog is made for every call, above the given screen point,
// started by a typed digit or from the cell's stored record.

#include "common/types/mvTypes.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class ItmPortListTable;
class TSetCoordinatesForm;

// A key the user typed before the dialog was up: the key, its modifiers and
// the text it carries.
struct TtmTypedKey {
  int Key = 0;
  Qt::KeyboardModifiers Modifiers;
  QString Text;
};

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
  // else the dialog shows AInitData. ATypedKeys, the keys typed after AInput
  // while the dialog was on its way, go to its fields once it is shown, in
  // order, each to the field that has the focus then (a full field moves the
  // focus on). Answers the modal result; on OK the result record holds the
  // entered position.
  int ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput,
                const QList<TtmTypedKey>& ATypedKeys = {});

 private:
  _PTD_PORT FResult{};
};
