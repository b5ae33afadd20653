#pragma once

// Stand-ins for the parts the models call on: tool models that record what they are
// fed and can hand their data back, a sheet service, an option model, a workbook
// service and a history model.

#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"
#include "model/tmSheetModel.h"
#include "tmAttachTools.h"

#include <functional>

namespace tmtest {

template <typename T>
class FakeTool : public ItmToolModel<T> {
 public:
  using TEvent = typename ItmToolModel<T>::TEvent;
  bool SetModelEvent(const TEvent& AEvent) override {
    if (!AEvent) return false;
    Event = AEvent;
    return true;
  }
  bool SetApplyData(const T* AData, int AVersion) override {
    ++Feeds;
    if (AData) Last = *AData;
    Version = AVersion;
    return AData != nullptr;
  }
  // The tool's Apply: its data goes back through the sheet model's handler.
  bool Apply(bool AIsApply) { return Event && Event(&Last, AIsApply); }

  TEvent Event;
  int Feeds = 0;
  int Version = 0;
  T Last{};
};

// The ten tool models of a workbook window.
struct FakeTools {
  FakeTool<TtmrLoadableQuantityData> LoadableQuantity;
  FakeTool<TtmrCargoItemData> LinerTerm;
  FakeTool<TtmrPortItemData> LayTime;
  FakeTool<TtmrPortItemData> PortCharge;
  FakeTool<TtmrOtherExpenseData> OtherExpense;
  FakeTool<TtmrSheetData> Analysis;
  FakeTool<TtmrSheetData> BunkerSimulator;
  FakeTool<TtmrSheetData> FreightSimulator;
  FakeTool<TtmrSheetData> CBaseSimulator;
  FakeTool<TtmrSheetData> InteractionSimulator;

  void AttachTo(TtmSheetModel& AModel) {
    AttachTools(*this, AModel);
  }
};

class FakeOption : public ItmOptionModel {
 public:
  TtmrStatusOptionData GetStatusOptionData() const override { return Status; }
  TtmrStatusOptionData Status;
};

// Each operation runs the given step (or succeeds doing nothing) and records its call.
class FakeSheetService : public ItmSheetService {
 public:
  using TStep = std::function<bool(TtmrSheetData&)>;
  bool CalculateData(TtmrSheetData& AData, int AVersion) override {
    CalculatedVersion = AVersion;
    ++Calculations;
    return Run(Calculate, AData);
  }
  bool CalculateDistance(TtmrSheetData& AData, int AVersion) override {
    CalculatedVersion = AVersion;
    return Run(Distance, AData);
  }
  bool CommunicateDistance(TtmrSheetData& AData, bool AIsDoverTSS) override {
    DoverTSS = AIsDoverTSS;
    return Run(Distance, AData);
  }
  bool FromDistance(TtmrSheetData& AData, const QString& ARDMLPath) override {
    Path = ARDMLPath;
    return Run(Distance, AData);
  }
  bool ToDistance(TtmrSheetData& AData) override { return Run(Distance, AData); }
  bool TestData(TtmrSheetData& AData) override { return Run(Sample, AData); }

  TStep Calculate, Distance, Sample;
  int Calculations = 0;
  int CalculatedVersion = -1;
  bool DoverTSS = false;
  QString Path;

 private:
  static bool Run(const TStep& AStep, TtmrSheetData& AData) { return !AStep || AStep(AData); }
};

// A sheet with the given numbers of cargo and port items, each item with its own UID.
inline TtmrSheetData MakeSheet(int ACargoCount, int APortCount) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.CargoSectionData.List = TtmCargoSectionDataUtility::NewItemList(ACargoCount);
  sheet.PortSectionData.List = TtmPortSectionDataUtility::NewItemList(APortCount);
  for (int i = 0; i < ACargoCount; ++i)
    sheet.CargoSectionData.List[std::size_t(i)].Name = QStringLiteral("cargo %1").arg(i);
  for (int i = 0; i < APortCount; ++i)
    sheet.PortSectionData.List[std::size_t(i)].Port.Name = QStringLiteral("port %1").arg(i);
  return sheet;
}

}  // namespace tmtest

namespace tmtest {

class FakeWorkBookService : public ItmWorkBookService {
 public:
  using TStep = std::function<bool(TtmrWorkBookData&)>;
  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath) override {
    LoadPath = AFilePath;
    return !Load || Load(AData);
  }
  bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                TtmrWorkBookData& AData) override {
    SavePath = ASaveFilePath;
    LoadPath = ALoadFilePath;
    return !Save || Save(AData);
  }
  bool CalculateData(TtmrWorkBookData& AData) override { return !Calculate || Calculate(AData); }
  bool ApplyEUDirectiveECAOption(TtmrWorkBookData& AData, bool AIsEUDirectiveECA) override {
    EUDirectiveECA = AIsEUDirectiveECA;
    return !ApplyECA || ApplyECA(AData);
  }

  TStep Load, Save, Calculate, ApplyECA;
  QString LoadPath, SavePath;
  bool EUDirectiveECA = false;
};

class FakeHistoryModel : public ItmHistoryModel {
 public:
  TtmrHistoryData Data() const override { return Record; }
  void SetData(const TtmrHistoryData& AData) override { Record = AData; }
  bool SaveData(const QString& AFilePath) override {
    SavedPaths << AFilePath;
    SavedVersions.push_back(Record.Version);
    return false;  // the workbook model does not depend on it
  }
  TtmrHistoryData Record;
  QStringList SavedPaths;
  std::vector<int> SavedVersions;
};

}  // namespace tmtest
