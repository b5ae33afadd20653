/*
 * Edits the port charges of the sheet's active port and carries them from one visit of a port to
 * the next through the registry. Opening fills an empty list with default lines; the getters and
 * setters then work on the tool model inside read and write brackets; closing with OK drops the
 * blank lines, stores the named ones and commits. Saving and loading mirror each other: both go
 * through one dictionary, cleared before each use, and the same element names. The activator
 * reaches the tool model and the sheet through the view model, so both links have to be set before
 * activation.
 */
#include "viewmodel/tools/tmPortChargeViewModel.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/tools/tmPortChargeViewType.h"
#include "viewmodel/tmViewDBDictionary.h"

namespace {

const QString kPortChargeViewModelSource = QStringLiteral("TtmPortChargeViewModel");
// Both the name given to a toll line and the exact, case-sensitive text it is found by; with
// another text the toll lines already entered would no longer be recognised and a second one would
// be added.
const QString kCanalToll = QStringLiteral("Canal Toll");
const QString kData = QStringLiteral("PortChargeData");

// Saving and loading share this name, so a changed format makes the entries already stored
// unreadable. Index 0 gives "PortChargeItem0".
QString ItemElement(int AIndex) { return QStringLiteral("PortChargeItem%1").arg(AIndex); }

TtmSheetModel* SheetModelOf(const TtmPortChargeCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// Every line of the model, read one by one.
std::vector<TtmrItemData> Lines(const TtmPortChargeModel* AModel) {
  std::vector<TtmrItemData> lines;
  const int count = AModel->ItemListCount();
  for (int i = 0; i < count; ++i) lines.push_back(AModel->GetItemData(i));
  return lines;
}

}  // namespace

// Recent port charges ------------------------------------------------------------------

TtmRecentPortChargeHandler::TtmRecentPortChargeHandler(QObject* AOwner)
    : TtmViewModelHandler(AOwner),
      FRegistry(new TtmRegistry(this)),
      FDictionary(new TtmViewDBDictionary(this)) {
  FRegistry->SetSubKey(QString::fromLatin1(kSubKey));
}

bool TtmRecentPortChargeHandler::Save(const TtmrPortItemData& APortItem,
                                      const std::vector<TtmrItemData>& ALines) {
  if (!FRegistry->Open()) return false;
  FDictionary->Clear();
  int count = 0;
  for (const TtmrItemData& line : ALines) {
    if (line.Name.isEmpty()) continue;  // a cost without a name is not remembered
    // The number advances only for lines that are kept, so the elements run without gaps as
    // loading expects: "Pilotage", a nameless line and "Tuggage" become elements 0 and 1 with an
    // ItemCount of 2.
    const QString element = ItemElement(count++);
    FDictionary->SetAsString(element, QStringLiteral("ItemViewProperty"), line.ViewProperty);
    FDictionary->SetAsString(element, QStringLiteral("ItemName"), line.Name);
    FDictionary->SetAsFloat(element, QStringLiteral("ItemCost"), line.Cost);
  }
  FDictionary->SetAsInteger(kData, QStringLiteral("ItemCount"), count);
  FDictionary->SetAsFloat(kData, QStringLiteral("Lumpsum"), APortItem.PortChargeData.LumpSum.Value);
  FDictionary->SetAsBoolean(kData, QStringLiteral("IsLumpsum"),
                            APortItem.PortChargeData.LumpSum.IsLumpSum);
  const bool result = FRegistry->SaveString(APortItem.Port.Name, FDictionary->SaveXml());
  FRegistry->Close();
  return result;
}

bool TtmRecentPortChargeHandler::IsExist(const QString& APortName) {
  if (!FRegistry->Open()) return false;
  const bool result = FRegistry->IsExist(APortName);
  FRegistry->Close();
  return result;
}

bool TtmRecentPortChargeHandler::Load(TtmPortChargeModel* AModel) {
  TtmrPortItemData item = AModel->Data();
  if (!FRegistry->Open()) return false;
  const QString name = item.Port.Name;
  // A port without an entry and one with an empty text end alike, in the False below, before the
  // model is touched.
  const QString text = FRegistry->IsExist(name) ? FRegistry->EnsureString(name, QString()) : QString();
  FRegistry->Close();
  if (text.isEmpty()) return false;

  FDictionary->Clear();
  if (!FDictionary->LoadXml(text)) return false;
  bool isLumpSum = false;
  double lumpSum = 0;
  std::int32_t count = 0;
  // The three header values are read before the first change to the model, so a text lacking one
  // of them leaves the lines as they were.
  if (!FDictionary->GetAsBoolean(kData, QStringLiteral("IsLumpsum"), isLumpSum) ||
      !FDictionary->GetAsFloat(kData, QStringLiteral("Lumpsum"), lumpSum) ||
      !FDictionary->GetAsInteger(kData, QStringLiteral("ItemCount"), count)) {
    return false;
  }

  const int existing = AModel->ItemListCount();
  // Lines are blanked, not deleted, so the list never gets shorter: 3 stored charges loaded into
  // 17 lines fill the first 3 and leave 14 blank.
  for (int i = 0; i < existing; ++i) AModel->SetItemData(i, TtmrItemData{});
  while (AModel->ItemListCount() < count) {
    if (!AModel->AddItemData()) return false;
  }
  for (int k = 0; k < count; ++k) {
    const QString element = ItemElement(k);
    TtmrItemData line = AModel->GetItemData(k);
    if (!FDictionary->GetAsString(element, QStringLiteral("ItemViewProperty"), line.ViewProperty) ||
        !FDictionary->GetAsString(element, QStringLiteral("ItemName"), line.Name) ||
        !FDictionary->GetAsFloat(element, QStringLiteral("ItemCost"), line.Cost)) {
      // By now the old lines are blank and those before k are filled; the False makes
      // LoadRecentData end its bracket without commit.
      return false;
    }
    AModel->SetItemData(k, line);
  }
  item.PortChargeData.LumpSum.IsLumpSum = isLumpSum;
  item.PortChargeData.LumpSum.Value = lumpSum;
  AModel->SetData(item);
  return true;
}

// Activator ------------------------------------------------------------------------

TtmPortChargeActivator::TtmPortChargeActivator(TtmPortChargeUpdater* AUpdater,
                                               TtmPortChargeCustomViewModel* AViewModel,
                                               TtmRecentPortChargeHandler* ARecent,
                                               TtmPortChargeItemViewDB* AItemViewDB)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel), FRecent(ARecent), FItemViewDB(AItemViewDB) {}

// Gives -1 both without a sheet view model and for an index outside the port list: with 3 ports, 0
// to 2 pass and 3 becomes -1.
int TtmPortChargeActivator::ActivePortIndex() const {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  if (!sheet) return -1;
  const int index = sheet->GetActivePortIndex();
  return index >= 0 && index < sheet->GetPortItemCount() ? index : -1;
}

bool TtmPortChargeActivator::CanActivate() {
  if (ActivePortIndex() != -1) return true;
  GlobalError = ErrPortNotActive;
  return false;
}

bool TtmPortChargeActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->GetIsActivePortCharge(ActivePortIndex());
}

void TtmPortChargeActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) {
    model->SetIsActivePortCharge(ActivePortIndex(), Value);
  }
}

bool TtmPortChargeActivator::EnsureCanalToll(bool AHasToll, double AToll) {
  TtmPortChargeModel* model = FViewModel->GetPortChargeModel();
  int index = -1;
  // Searches from the end and stops at the first hit, so of several toll lines the last one is
  // used.
  for (int i = model->ItemListCount() - 1; i >= 0 && index == -1; --i) {
    if (model->GetItemData(i).Name == kCanalToll) index = i;
  }
  if (index == -1) {
    // The model inserts before an existing line only: an empty list appends.
    const bool added = model->ItemListCount() == 0 ? model->AddItemData() : model->InsertItemData(0);
    if (!added) return false;
    index = 0;
  }
  TtmrItemData line = model->GetItemData(index);
  line.Name = kCanalToll;
  // Without a toll, the cost and the entered mark of a line already present stay as they are.
  if (AHasToll) {
    line.Cost = AToll;
    // The mark is kept in the line's view property, so it has to be set before the line is written
    // back.
    FItemViewDB->SetExistCost(line.ViewProperty, true);
  }
  model->SetItemData(index, line);
  return true;
}

bool TtmPortChargeActivator::DoActivate() {
  TtmPortChargeModel* model = FViewModel->GetPortChargeModel();
  // Works on a copy of the port item; changes to the lump sum flag reach the model only with the
  // SetData at the end.
  TtmrPortItemData item = model->Data();
  TtmWorkbookCustomViewModel* workbook = FViewModel->GetSheetViewModel()->GetWorkbookViewModel();
  TtmPortModel* ports = workbook ? workbook->GetPortModel() : nullptr;
  const bool isCanal = ports && ports->IsCanal(item.Port.Name);

  // Only an empty list gets the defaults; a port that already has lines keeps its names and its
  // lump sum flag.
  if (model->ItemListCount() == 0) {
    item.PortChargeData.LumpSum.IsLumpSum = true;
    for (const char* name : {"Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"}) {
      if (!model->AddItemData()) return false;
      TtmrItemData line = model->LastItemData();
      line.Name = QString::fromLatin1(name);
      model->SetLastItemData(line);
    }
    if (isCanal) {
      item.PortChargeData.LumpSum.IsLumpSum = false;
      if (!EnsureCanalToll(false, 0)) return false;
    }
  }
  if (isCanal) {
    // Also pads a canal port that came with lines of its own. After the defaults there are 5 lines
    // plus the toll, so 11 blank ones are added to reach 17.
    while (model->ItemListCount() < kCanalLineCount) {
      if (!model->AddItemData()) return false;
    }
  }
  model->SetData(item);
  return true;
}

bool TtmPortChargeActivator::DoDeactivate(bool AApply) {
  // Cancel succeeds without opening a bracket, removing lines or touching the registry.
  if (!AApply) return true;
  TtmViewModelUpdater* updater = GetUpdater();
  if (!updater->BeginUpdater()) return false;
  TtmPortChargeModel* model = FViewModel->GetPortChargeModel();
  bool result = true;
  for (int i = model->ItemListCount() - 1; i >= 0 && result; --i) {
    const TtmrItemData line = model->GetItemData(i);
    if (line.Name.isEmpty() && line.Cost == 0) result = model->DeleteItemData(i);
  }
  // Saving is skipped once a deletion has failed, and its own failure leaves result unchanged. It
  // runs after the deletions and before the bracket ends.
  if (result && !FRecent->Save(model->Data(), Lines(model))) {
    // The charges still go to the sheet; only the memory for the next port is lost.
    TtmLog::Warn(QStringLiteral("Recent port charges of \"%1\" could not be saved.")
                     .arg(model->Data().Port.Name),
                 kPortChargeViewModelSource);
  }
  // A failed deletion ends the bracket without commit.
  return updater->EndUpdater(result, true, result);
}

// View model -----------------------------------------------------------------------

TtmPortChargeViewModel::TtmPortChargeViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, kPortChargeViewModelSource, QStringLiteral("PortCharge")) {
  auto* viewDB = new TtmPortChargeViewDB(this);
  FItemViewDB = new TtmPortChargeItemViewDB(this);
  FRecent = new TtmRecentPortChargeHandler(this);
  // The activator stores the pointers it is given, so the item view DB and the recent handler are
  // created before it. Setup comes last and has to run before any base operation, since those use
  // the updater and activator unchecked.
  auto* updater = new TtmPortChargeUpdater(this, viewDB, [this] { return FModel; });
  FPortChargeActivator = new TtmPortChargeActivator(updater, this, FRecent, FItemViewDB);
  Setup(viewDB, updater, FPortChargeActivator);
}

bool TtmPortChargeViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("PortChargeModel is not attached."),
                                     FSheetViewModel);
}

void TtmPortChargeViewModel::GetPortChargeSet(TtmrPortChargeViewSet& AValue) {
  // Comes before the bracket so that the caller gets an initialised record even when no model is
  // attached and nothing is read.
  AValue.Init();
  ReadBracket([&] {
    const TtmrPortItemData item = FModel->Data();
    TtmWorkbookCustomViewModel* workbook =
        FSheetViewModel ? FSheetViewModel->GetWorkbookViewModel() : nullptr;
    TtmPortModel* ports = workbook ? workbook->GetPortModel() : nullptr;
    QString name = ports ? ports->GetDisplayPortName(item.Port) : QString();
    // Without a workbook, a port model or a display name, the plain port name is shown.
    if (name.isEmpty()) name = item.Port.Name;
    AValue.PortName.SetString(name);
    AValue.IsLumpsum.SetBoolean(item.PortChargeData.LumpSum.IsLumpSum);
    AValue.Lumpsum.SetFloat(item.PortChargeData.LumpSum.Value);
    AValue.Total.SetFloat(item.PortChargeData.Total);
    // Asks with the plain port name, not the display name, because charges are saved under the
    // former. Each call opens the registry.
    AValue.IsExistRecentData = FRecent->IsExist(item.Port.Name);
  });
}

void TtmPortChargeViewModel::SetPortChargeSet(const TtmrPortChargeViewSet& AValue) {
  Log(QStringLiteral("SetPortChargeViewSet: %1").arg(AValue.ToString()));
  WriteBracket([&] {
    // Starts from the current data so that cells not marked as changed keep their values: a record
    // with only Lumpsum changed leaves IsLumpSum alone.
    TtmrPortItemData item = FModel->Data();
    if (AValue.IsLumpsum.IsChanged) item.PortChargeData.LumpSum.IsLumpSum = AValue.IsLumpsum.GetBoolean();
    if (AValue.Lumpsum.IsChanged) item.PortChargeData.LumpSum.Value = AValue.Lumpsum.GetFloat();
    FModel->SetData(item);
    return true;
  });
}

int TtmPortChargeViewModel::GetPortChargeItemCount() {
  int count = 0;
  ReadBracket([&] { count = FModel->ItemListCount(); });
  return count;
}

void TtmPortChargeViewModel::GetPortChargeItem(int AIndex, TtmrPortChargeViewItem& AItem) {
  AItem.Init();
  ReadBracket([&] {
    AItem.ItemID.SetItemID(AIndex);
    tmExpenseLines::ReadLine(*FItemViewDB, FModel->GetItemData(AIndex), AItem.Item, AItem.Cost);
  });
}

void TtmPortChargeViewModel::SetPortChargeItem(int AIndex, const TtmrPortChargeViewItem& AItem) {
  Log(QStringLiteral("SetPortChargeItem: %1").arg(AItem.ToString()));
  WriteBracket([&] {
    // The line is read first and written back whole, so whatever the two cells do not cover is
    // preserved.
    TtmrItemData line = FModel->GetItemData(AIndex);
    tmExpenseLines::WriteLine(*FItemViewDB, line, AItem.Item, AItem.Cost);
    FModel->SetItemData(AIndex, line);
    return true;
  });
}

void TtmPortChargeViewModel::ClearPortChargeItems() {
  Log(QStringLiteral("ClearPortChargeItems"));
  WriteBracket([&] {
    const int count = FModel->ItemListCount();
    for (int i = 0; i < count; ++i) {
      TtmrItemData line = FModel->GetItemData(i);
      // Only the cost is reset; names, view properties, the number of lines and the lump sum
      // remain.
      line.Cost = 0;
      FModel->SetItemData(i, line);
    }
    return true;
  });
}

bool TtmPortChargeViewModel::AddOrSetCanalToll(double AToll) {
  Log(QStringLiteral("AddOrSet CanalToll [%1]").arg(AToll, 0, 'f', 6));
  // Stays False when the bracket cannot be opened, because the step below then never runs.
  bool result = false;
  WriteBracket([&] {
    result = FPortChargeActivator->EnsureCanalToll(true, AToll);
    if (result) {
      TtmrPortItemData item = FModel->Data();
      item.PortChargeData.LumpSum.IsLumpSum = false;  // the lines count again
      FModel->SetData(item);
    }
    // A False ends the bracket without commit, so a toll line that could not be added is not
    // followed by a committed change.
    return result;
  });
  return result;
}

bool TtmPortChargeViewModel::LoadRecentData() {
  Log(QStringLiteral("Load Recent Data"));
  bool result = false;
  WriteBracket([&] {
    // False covers a missing entry and a damaged text alike; only a complete load is committed.
    result = FRecent->Load(FModel);
    return result;
  });
  return result;
}
