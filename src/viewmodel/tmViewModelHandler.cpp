/*
 * Keeps a depth counter over the data model's update bracket, so that nested operations share one
 * working copy and only the outermost end closes it. Edit and Read wrap a callback in one level;
 * Activate wraps the opening of the view DB and DoActivate in another, then remembers the model's
 * update count, against which IsApplied later compares. When the work inside a level throws, the
 * level is closed before the exception travels on.
 */
#include "viewmodel/tmViewModelHandler.h"

#include "model/tmDataModel.h"
#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewModel.h"

#include <exception>

// Updater ----------------------------------------------------------------------------

bool TtmViewModelUpdater::IsApplied() const {
  return DataModel()->UpdateCount() == FAppliedUpdateCount;
}

bool TtmViewModelUpdater::BeginUpdater() {
  // When the model refuses, the depth stays 0, so a caller that gets False must not call
  // EndUpdater.
  if (FStartUpdateCount == 0 && !DataModel()->BeginUpdate()) return false;
  ++FStartUpdateCount;
  return true;
}

bool TtmViewModelUpdater::EndUpdater(bool AIsCommit, bool AIsNeedCalculationWhenCommit,
                                     bool AResult) {
  bool calculated = true;
  std::exception_ptr failure;
  // Calculation runs while the bracket is still open, at inner levels too; without commit,
  // AIsNeedCalculationWhenCommit has no effect.
  if (AIsCommit && AIsNeedCalculationWhenCommit) {
    try {
      Calculate(calculated);
    } catch (...) {
      failure = std::current_exception();  // the level is closed first
    }
  }
  bool ended = true;
  // From depth 2 an inner end leaves 1: the model's bracket stays open and ended stays true.
  --FStartUpdateCount;
  if (FStartUpdateCount == 0) {
    ended = DataModel()->EndUpdate(AIsCommit);
  } else if (FStartUpdateCount < 0) {
    FStartUpdateCount = 0;  // one end too many: the model was ended already
  }
  if (failure) std::rethrow_exception(failure);
  const bool result = AResult && ended && calculated;
  if (AIsCommit) ViewModel()->NotifyObservers(true);
  return result;
}

void TtmViewModelUpdater::Calculate(bool& AResult) { AResult = DataModel()->CalculateData(); }

void TtmViewModelUpdater::SaveAppliedUpdateCount() {
  FAppliedUpdateCount = DataModel()->UpdateCount();
}

void TtmViewModelUpdater::Apply(bool& AResult) {
  // The view state goes into the record before the model hands the record on.
  bool outcome = ViewDB()->Save();
  if (outcome) outcome = DataModel()->Apply(true);
  if (outcome) SaveAppliedUpdateCount();
  AResult = AResult && outcome;
}

bool TtmViewModelUpdater::Edit(const std::function<bool()>& AWork, bool AIsNeedCalculation) {
  if (!BeginUpdater()) return false;
  bool result = false;
  try {
    result = AWork();
  } catch (...) {
    EndUpdater(false, AIsNeedCalculation, false);
    throw;
  }
  return EndUpdater(result, AIsNeedCalculation, result);
}

void TtmViewModelUpdater::Read(const std::function<void()>& ARead) {
  if (!BeginUpdater()) return;
  try {
    ARead();
  } catch (...) {
    EndUpdater(false, true, true);
    throw;
  }
  EndUpdater(false, true, true);
}

// Activator --------------------------------------------------------------------------

bool TtmViewModelActivator::Activate(bool AIsNeedCalculation) {
  // This comes before CanActivate, so a refusal leaves a formerly active view model inactive.
  if (GetIsActivated()) Deactivate(false);
  if (!CanActivate()) return false;

  TtmViewModelUpdater* updater = GetUpdater();
  bool result = false;
  // Observers hear of the outcome however the activation ends.
  struct NotifyOnExit {
    TtmViewModel* viewModel;
    // Held by reference, so the destructor reports the value result has at exit, not the false it
    // starts with.
    const bool& result;
    ~NotifyOnExit() { viewModel->NotifyObservers(result); }
  } notify{updater->ViewModel(), result};

  SetIsActivated(true);
  if (!updater->BeginUpdater()) {
    SetIsActivated(false);
    return false;
  }
  try {
    result = updater->ViewDB()->Open(true);
    if (result) result = DoActivate();
  } catch (...) {
    // Whatever was written stays; the view model does not count as active.
    updater->EndUpdater(true, AIsNeedCalculation, false);
    SetIsActivated(false);
    throw;
  }
  result = updater->EndUpdater(true, AIsNeedCalculation, result);
  if (result) {
    // Taken after the bracket has closed, so the activation's own commit does not make IsApplied
    // false.
    updater->SaveAppliedUpdateCount();
  } else {
    SetIsActivated(false);
  }
  return result;
}

bool TtmViewModelActivator::Deactivate(bool AApply) {
  if (!GetIsActivated()) return true;
  TtmViewModelUpdater* updater = GetUpdater();
  bool result = false;
  try {
    result = DoDeactivate(AApply);
    if (result && AApply) updater->Apply(result);
  } catch (...) {
    updater->ViewDB()->Close();
    SetIsActivated(false);
    throw;
  }
  // Closed only now, because Apply still saves through the view DB.
  updater->ViewDB()->Close();
  SetIsActivated(false);
  return result;
}
