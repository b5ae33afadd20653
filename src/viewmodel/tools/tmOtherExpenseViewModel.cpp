/*
 * Maintains a list of named expense lines with a total, and remembers the names as one registry
 * text. The view model wraps each change of the list in a write bracket and passes it to the item
 * handler, which checks indexes and count limits before calling the tool model. Opening with
 * defaults fills an empty list from the remembered names and then pads it to the minimum; closing
 * with defaults collects the names, applies the lines and saves the names last. Names are quoted
 * where needed, so commas, quotes and blanks inside them survive the trip.
 */
#include "viewmodel/tools/tmOtherExpenseViewModel.h"

#include "common/runtime/tmLog.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

namespace {

const QString kOtherExpenseViewModelSource = QStringLiteral("TtmOtherExpenseViewModel");
const QString kListValue = QStringLiteral("OtherExpensesList");

TtmSheetModel* SheetModelOf(const TtmOtherExpenseCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// A character that ends an unquoted name: codes 1 to 32 (and the end, code 0).
bool IsBlank(QChar AChar) { return AChar.unicode() <= 32; }

}  // namespace

// Activator ------------------------------------------------------------------------

TtmOtherExpenseActivator::TtmOtherExpenseActivator(TtmOtherExpenseUpdater* AUpdater,
                                                   TtmOtherExpenseCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

bool TtmOtherExpenseActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveOtherExpense();
}

void TtmOtherExpenseActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveOtherExpense(Value);
}

// Item handler -----------------------------------------------------------------------

TtmOtherExpenseItemHandler::TtmOtherExpenseItemHandler(TtmOtherExpenseCustomViewModel* AViewModel,
                                                       TtmOtherExpenseItemViewDB* AItemViewDB,
                                                       TtmOtherExpenseViewDB* AViewDB)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FItemViewDB(AItemViewDB),
      FViewDB(AViewDB),
      FRegistry(new TtmRegistry(this)) {}

// Fetched through the view model each time, so a newly linked model takes effect at once. The
// other methods use the result directly and need a linked model.
TtmOtherExpenseModel* TtmOtherExpenseItemHandler::Model() const {
  return FViewModel->GetOtherExpenseModel();
}

int TtmOtherExpenseItemHandler::GetItemCount() const { return Model()->ItemListCount(); }

bool TtmOtherExpenseItemHandler::AppendItem() {
  // The upper limit is enforced here and in InsertItem, before the model is asked.
  if (GetItemCount() >= kMaxItemCount) return false;
  return Model()->AddItemData();
}

bool TtmOtherExpenseItemHandler::InsertItem(int AIndex) {
  const int count = GetItemCount();
  if (count >= kMaxItemCount || AIndex < 0 || AIndex > count) return false;
  return Model()->InsertItemData(AIndex);  // the model refuses AIndex == count
}

bool TtmOtherExpenseItemHandler::ClearItem(int AIndex) {
  if (AIndex < 0 || AIndex >= GetItemCount()) return false;
  return Model()->ClearItemData(AIndex);
}

bool TtmOtherExpenseItemHandler::DeleteItem(int AIndex) {
  const int count = GetItemCount();
  // At the minimum count nothing can be deleted; a line there can only be cleared.
  if (count <= kMinItemCount || AIndex < 0 || AIndex >= count) return false;
  return Model()->DeleteItemData(AIndex);
}

bool TtmOtherExpenseItemHandler::MoveItem(int AFromIndex, int AToIndex) {
  const int count = GetItemCount();
  // Both positions must be existing lines, so a target equal to the count is refused; the last
  // place is count - 1.
  if (AFromIndex < 0 || AFromIndex >= count || AToIndex < 0 || AToIndex >= count) return false;
  return Model()->MoveItemData(AFromIndex, AToIndex);
}

bool TtmOtherExpenseItemHandler::CompactItems() {
  // The minimum does not hold while compacting: the list is padded again after.
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    if (tmExpenseLines::IsEmptyLine(*FItemViewDB, Model()->GetItemData(i)) &&
        !Model()->DeleteItemData(i)) {
      return false;
    }
  }
  return EnsureMinimumItems();
}

void TtmOtherExpenseItemHandler::GetItem(int AIndex, TtmrOtherExpenseViewItem& AItem) {
  // Comes before the range check, so an index outside the list yields an initialised item, not the
  // caller's old contents.
  AItem.Init();
  if (AIndex < 0 || AIndex >= GetItemCount()) return;
  AItem.ItemID.SetItemID(AIndex);
  tmExpenseLines::ReadLine(*FItemViewDB, Model()->GetItemData(AIndex), AItem.Item, AItem.Cost);
}

void TtmOtherExpenseItemHandler::SetItem(int AIndex, const TtmrOtherExpenseViewItem& AItem) {
  if (AIndex < 0 || AIndex >= GetItemCount()) return;
  // The present line is read first and altered in place, so whatever WriteLine does not touch is
  // stored back as it was.
  TtmrItemData line = Model()->GetItemData(AIndex);
  tmExpenseLines::WriteLine(*FItemViewDB, line, AItem.Item, AItem.Cost);
  Model()->SetItemData(AIndex, line);
}

bool TtmOtherExpenseItemHandler::EnsureMinimumItems() {
  while (GetItemCount() < kMinItemCount) {
    // Stopping on a refused line also keeps the loop from running forever, since the count would
    // not grow.
    if (!Model()->AddItemData()) return false;
  }
  return true;
}

bool TtmOtherExpenseItemHandler::LoadItemFromRegistry() {
  if (!FRegistry->Open()) return false;
  const QString text = FRegistry->EnsureString(kListValue, QString());
  FRegistry->Close();
  // An empty text gives no names, so nothing is added and the load still succeeds.
  const QStringList names = SplitNames(text);
  for (int k = 0; k < names.size(); ++k) {
    if (!Model()->AddItemData()) return false;
    TtmrItemData line = Model()->GetItemData(k);
    line.Name = names.at(k);
    Model()->SetItemData(k, line);
  }
  return true;
}

QStringList TtmOtherExpenseItemHandler::ItemNames() const {
  QStringList names;
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    const QString name = Model()->GetItemData(i).Name;
    // Unnamed lines are left out, so padding lines are not remembered. The order of the rest is
    // kept.
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}

bool TtmOtherExpenseItemHandler::SaveItemToRegistry(const QStringList& ANames) {
  if (!FRegistry->Open()) return false;
  const bool result = FRegistry->SaveString(kListValue, JoinNames(ANames));
  // Closed whether or not the save worked, which is why the result is held in a variable.
  FRegistry->Close();
  return result;
}

QString TtmOtherExpenseItemHandler::JoinNames(const QStringList& ANames) {
  QStringList parts;
  for (const QString& name : ANames) {
    bool quote = false;
    for (QChar c : name) {
      // Blanks force quoting because SplitNames also ends an unquoted name at a blank: Port dues
      // without quotes would come back as Port and dues.
      if (c == u'"' || c == u',' || (c.unicode() >= 1 && c.unicode() <= 32)) quote = true;
    }
    if (quote) {
      QString quoted = name;
      // Quotes inside a name are doubled before the outer pair is added: Dock "A", north becomes
      // "Dock ""A"", north".
      quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      parts.append(u'"' + quoted + u'"');
    } else {
      parts.append(name);
    }
  }
  return parts.join(u',');
}

// Takes one name per turn, quoted or plain, then skips blanks and at most one comma. The text Tug,
// "A,B" gives Tug and A,B; two commas in a row give an empty name between them.
QStringList TtmOtherExpenseItemHandler::SplitNames(const QString& AText) {
  QStringList names;
  const int n = int(AText.size());
  int i = 0;
  auto skipBlanks = [&] {
    while (i < n && AText.at(i).unicode() >= 1 && IsBlank(AText.at(i))) ++i;
  };
  skipBlanks();
  while (i < n) {
    QString name;
    if (AText.at(i) == u'"') {
      ++i;
      while (i < n) {
        if (AText.at(i) == u'"') {
          // A doubled quote stands for one literal quote and does not end the name, so "a""b" is
          // read as a"b. If the closing quote is absent, the name runs to the end of the text.
          if (i + 1 < n && AText.at(i + 1) == u'"') {
            name.append(u'"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        name.append(AText.at(i++));
      }
    } else {
      while (i < n && !IsBlank(AText.at(i)) && AText.at(i) != u',') name.append(AText.at(i++));
    }
    names.append(name);
    skipBlanks();
    if (i < n && AText.at(i) == u',') {
      // The outer loop ends once the text is used up, so the empty name after a final comma has to
      // be added here: A, gives A and an empty name.
      if (i + 1 == n) names.append(QString());  // a comma at the very end
      ++i;
      skipBlanks();
    }
  }
  return names;
}

// View model -----------------------------------------------------------------------

TtmOtherExpenseViewModel::TtmOtherExpenseViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, kOtherExpenseViewModelSource, QStringLiteral("OtherExpense")) {
  auto* viewDB = new TtmOtherExpenseViewDB(this);
  FItemViewDB = new TtmOtherExpenseItemViewDB(this);
  auto* updater = new TtmOtherExpenseUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmOtherExpenseActivator(updater, this));
  // Created last because it takes both view DBs made above.
  FItemHandler = new TtmOtherExpenseItemHandler(this, FItemViewDB, viewDB);
}

bool TtmOtherExpenseViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("OtherExpenseModel is not attached."),
                                     FSheetViewModel);
}

bool TtmOtherExpenseViewModel::Activate() {
  if (!TtmToolViewModel::Activate()) return false;
  // Padding is a list change of its own, made in a separate bracket once the base activation has
  // succeeded. The empty text means no log line.
  return ListOperation(QString(), [this] { return FItemHandler->EnsureMinimumItems(); });
}

bool TtmOtherExpenseViewModel::ActiveAndLoadDefault() {
  Log(QStringLiteral("ActivateAndLoad OtherExpense"));
  // Goes to the activator directly, not through Activate, which would pad the list first; a padded
  // list no longer counts as empty, and the remembered names would not be loaded.
  if (!CheckAttached() || !FActivator->Activate(true)) return false;
  return ListOperation(QString(), [this] {
    // Lines already present take precedence over the remembered names. If loading fails, the step
    // ends there without padding.
    if (FItemHandler->GetItemCount() == 0 && !FItemHandler->LoadItemFromRegistry()) return false;
    return FItemHandler->EnsureMinimumItems();
  });
}

bool TtmOtherExpenseViewModel::DeactivateAndSaveDefault() {
  Log(QStringLiteral("DeactivateAndSave OtherExpense"));
  if (!CheckAttached()) return false;
  // The lines reach the sheet first; the remembered names are a convenience that a
  // registry failure must not cost the user.
  const QStringList names = FItemHandler->ItemNames();
  // The names are already collected, so saving them does not depend on what the model holds after
  // closing. If closing fails, the remembered names stay as they were.
  if (!FActivator->Deactivate(true)) return false;
  if (!FItemHandler->SaveItemToRegistry(names)) {
    TtmLog::Warn(QStringLiteral("The other expense names could not be saved."), kOtherExpenseViewModelSource);
  }
  return true;
}

bool TtmOtherExpenseViewModel::ListOperation(const QString& ALogLine,
                                             const std::function<bool()>& AStep) {
  if (!ALogLine.isEmpty()) Log(ALogLine);
  // Starts as false so that a bracket which does not run its body is reported as a failure.
  bool result = false;
  WriteBracket([&] {
    result = AStep();
    // The step's outcome goes to the bracket as well as to the caller, so a refused step is not
    // passed on as a successful write.
    return result;
  });
  return result;
}

bool TtmOtherExpenseViewModel::AppendItem() {
  return ListOperation(QStringLiteral("Append OtherExpenseItem"),
                       [this] { return FItemHandler->AppendItem(); });
}

bool TtmOtherExpenseViewModel::InsertItem(int AIndex) {
  return ListOperation(QStringLiteral("Insert OtherExpenseItem [%1]").arg(AIndex),
                       [&] { return FItemHandler->InsertItem(AIndex); });
}

bool TtmOtherExpenseViewModel::ClearItem(int AIndex) {
  return ListOperation(QStringLiteral("Clear OtherExpenseItem [%1]").arg(AIndex),
                       [&] { return FItemHandler->ClearItem(AIndex); });
}

bool TtmOtherExpenseViewModel::DeleteItem(int AIndex) {
  return ListOperation(QStringLiteral("Delete OtherExpenseItem [%1]").arg(AIndex),
                       [&] { return FItemHandler->DeleteItem(AIndex); });
}

bool TtmOtherExpenseViewModel::MoveItem(int AFromIndex, int AToIndex) {
  return ListOperation(QStringLiteral("Move OtherExpenseItem [%1] to [%2]").arg(AFromIndex).arg(AToIndex),
                       [&] { return FItemHandler->MoveItem(AFromIndex, AToIndex); });
}

bool TtmOtherExpenseViewModel::CompactItems() {
  return ListOperation(QStringLiteral("Compact OtherExpenseItems"),
                       [this] { return FItemHandler->CompactItems(); });
}

void TtmOtherExpenseViewModel::GetOtherExpenseSet(TtmrOtherExpenseViewSet& AValue) {
  AValue.Init();
  // The total is read from the model, not added up from the lines here.
  ReadBracket([&] { AValue.Total.SetFloat(FModel->Data().Total); });
}

void TtmOtherExpenseViewModel::GetOtherExpenseItem(int AIndex, TtmrOtherExpenseViewItem& AItem) {
  // The handler initialises the item too, but only inside the bracket; this call covers the case
  // where the body does not run.
  AItem.Init();
  ReadBracket([&] { FItemHandler->GetItem(AIndex, AItem); });
}

int TtmOtherExpenseViewModel::GetOtherExpenseCount() {
  int count = 0;
  ReadBracket([&] { count = FItemHandler->GetItemCount(); });
  return count;
}

void TtmOtherExpenseViewModel::SetOtherExpenseItem(int AIndex, const TtmrOtherExpenseViewItem& AItem) {
  Log(QStringLiteral("SetOtherExpenseItem(%1): %2").arg(AIndex).arg(AItem.ToString()));
  WriteBracket([&] {
    // The handler ignores an index outside the list and returns nothing, so this method has no
    // result to pass on.
    FItemHandler->SetItem(AIndex, AItem);
    return true;
  });
}
