#pragma once

// The base of every view model and the abstract interfaces that windows,
// presenters and handlers hold. A view model changes its data model only inside
// an update bracket (tmViewModelHandler.h) and never tells its observers
// synchronously: its subject collapses every notification made before the event
// loop turns into one call per observer on that turn.
//
// Also here: the undo record that travels with an undo point (the focused cell and
// a hint), and the event through which the window fills it in.

#include "common/runtime/tmObserver.h"
#include "ui/viewitems/core/tmGridCellPoint.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class TtmViewModel : public QObject {
 public:
  explicit TtmViewModel(QObject* AOwner = nullptr);
  ~TtmViewModel() override;

  TtmViewModel(const TtmViewModel&) = delete;
  TtmViewModel& operator=(const TtmViewModel&) = delete;

  // Notifications made with AIsUpdated True since construction.
  std::int32_t UpdateCount() const { return FUpdateCount; }
  bool IsActivated() const { return GetIsActivated(); }

  virtual bool GetIsActivated() const = 0;
  virtual bool Activate() = 0;
  virtual bool Deactivate(bool AIsSave) = 0;
  virtual bool Apply() = 0;
  virtual void Refresh(bool ACalculate) = 0;
  virtual void AttachObserver(const TtmPullObserver& AObserver);
  virtual void DetachObserver(const TtmPullObserver& AObserver);
  // Counts the notification when AIsUpdated and asks the subject to notify (on the
  // next turn of the event loop).
  virtual void NotifyObservers(bool AIsUpdated);
  virtual bool BeginUpdate() = 0;
  virtual bool EndUpdate(bool AIsCommit) = 0;

  template <class T>
  void AttachObserver(T* AObject, void (T::*AMethod)()) {
    AttachObserver(TtmPullObserver(AObject, AMethod));
  }
  template <class T>
  void DetachObserver(T* AObject, void (T::*AMethod)()) {
    DetachObserver(TtmPullObserver(AObject, AMethod));
  }

 private:
  TtmPullSubject* FSubject;  // child of this object, asynchronous
  std::int32_t FUpdateCount = 0;
};

// The focused cell and the label of an undo point.
struct TtmrSheetUndoItem {
  TtmrGridCellPoint GridCellPoint;
  QString UndoHint;

  void Init() {
    GridCellPoint.Init(-1, -1, -1, -1);
    UndoHint.clear();
  }
  // "UndoHint: <hint> / CellPoint <cell point text>".
  QString ToString() const {
    return QStringLiteral("UndoHint: %1 / CellPoint %2").arg(UndoHint, GridCellPoint.ToString());
  }
};

// The window fills in the focused cell when an undo point is pushed.
using TtmOnGetUndoItem = std::function<void(TtmrSheetUndoItem& AUndoItem)>;
