/*
 * Passes attach, detach and notify calls on to one subject that the constructor creates.
 */
#include "viewmodel/tmViewModel.h"

TtmViewModel::TtmViewModel(QObject* AOwner)
    : QObject(AOwner), FSubject(new TtmPullSubject(true)) {
  FSubject->setParent(this);
}

TtmViewModel::~TtmViewModel() = default;

void TtmViewModel::AttachObserver(const TtmPullObserver& AObserver) {
  FSubject->AttachObserver(AObserver);
}

void TtmViewModel::DetachObserver(const TtmPullObserver& AObserver) {
  FSubject->DetachObserver(AObserver);
}

void TtmViewModel::NotifyObservers(bool AIsUpdated) {
  // Counts calls, not deliveries: three updates before one turn add 3.
  if (AIsUpdated) ++FUpdateCount;
  FSubject->NotifyObservers();
}
