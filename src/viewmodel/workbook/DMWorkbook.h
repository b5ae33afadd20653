#pragma once

// The per-workbook data module: the object graph of one open workbook. It owns the
// workbook, sheet, cargo-history and tool models and the view models over them,
// created in a fixed order and linked to each other and to the application-wide
// parts (services, vessel and port models, options, progress, vessel list,
// session), which the shell hands in as one record of pointers and which must
// outlive the module.
//
// A module is made only by its three factories (a new workbook, a workbook loaded
// from a file, a one-sheet copy of another module's active sheet); a failing
// factory frees it and leaves the reason in the global error record. The module
// also names the workbook ("Work<n>" until it has a file), tells whether it has
// unsaved changes (by the sheet view model's update count), keeps the edited
// cargoes that the save turns into history rows, and builds the author block of
// the print headers.

#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ItmWorkBookService;
class ItmSheetService;
class ItmSession;
class ItmVLS;
class TtmHistoryService;
class TtmLoadableQuantityService;
class TtmLinerTermService;
class TtmLayTimeService;
class TtmPortChargeService;
class TtmOtherExpenseService;
class TtmAnalysisService;
class TtmBunkerSimulatorService;
class TtmFreightSimulatorService;
class TtmCBaseSimulatorService;
class TtmInteractionSimulatorService;
class TtmVesselModel;
class TtmPortModel;
class TtmProgress;
class TtmOptionModel;
class TtmSystemModel;

class TtmWorkBookModel;
class TtmSheetModel;
class TtmHistoryModel;
class TtmLoadableQuantityModel;
class TtmLinerTermModel;
class TtmLayTimeModel;
class TtmPortChargeModel;
class TtmOtherExpenseModel;
class TtmAnalysisModel;
class TtmBunkerSimulatorModel;
class TtmFreightSimulatorModel;
class TtmCBaseSimulatorModel;
class TtmInteractionSimulatorModel;
class TtmWorkbookViewModel;
class TtmSheetViewModel;
class TtmLinerTermViewModel;
class TtmLaytimeViewModel;
class TtmPortChargeViewModel;
class TtmOtherExpenseViewModel;
class TtmCbaseSimulatorViewModel;
class TtmFreightSimulatorViewModel;
class TtmAnalysisViewModel;
class TtmInteractiveCalculatorViewModel;
class TtmLoadableQuantityViewModel;
class TtmBunkerSimulatorViewModel;
class TtmDMWorkbook;

// The application-wide parts a workbook module links to. Any may be missing; the
// operation that needs a missing one then fails with the model's own error.
struct TtmrDMWorkbookLinks {
  ItmWorkBookService* WorkBookService = nullptr;
  ItmSheetService* SheetService = nullptr;
  TtmHistoryService* HistoryService = nullptr;
  TtmLoadableQuantityService* LoadableQuantityService = nullptr;
  TtmLinerTermService* LinerTermService = nullptr;
  TtmLayTimeService* LayTimeService = nullptr;
  TtmPortChargeService* PortChargeService = nullptr;
  TtmOtherExpenseService* OtherExpenseService = nullptr;
  TtmAnalysisService* AnalysisService = nullptr;
  TtmBunkerSimulatorService* BunkerSimulatorService = nullptr;
  TtmFreightSimulatorService* FreightSimulatorService = nullptr;
  TtmCBaseSimulatorService* CBaseSimulatorService = nullptr;
  TtmInteractionSimulatorService* InteractionSimulatorService = nullptr;
  TtmVesselModel* VesselModel = nullptr;
  TtmPortModel* PortModel = nullptr;
  TtmProgress* Progress = nullptr;
  TtmOptionModel* OptionModel = nullptr;
  TtmSystemModel* SystemModel = nullptr;
  ItmVLS* VLS = nullptr;
  ItmSession* Session = nullptr;
};

// One edit that the next save records in the cargo history.
struct TtmrWorkbookHistory {
  QString SheetUID;
  // 0: the sheet's vessel changed (every cargo of the sheet counts); 1: one cargo.
  std::uint8_t Kind = 0;
  QString ItemUID;  // the cargo item of kind 1; empty for kind 0
};

// The edited cargoes of a workbook since its last save.
class TtmWorkbookHistory : public QObject {
 public:
  explicit TtmWorkbookHistory(TtmDMWorkbook* AModule);

  // Records the edit for the sheet active in the sheet view model; nothing while
  // the sheet view model is not active.
  void Add(std::uint8_t AKind, const QString& AItemUID);
  // Per sheet (in the order the sheets first appear): the cargo UIDs edited, each
  // once in the order of its first edit; an empty list when the sheet's vessel
  // changed (every cargo of the sheet).
  std::vector<std::pair<QString, QStringList>> GetHistoryTexts() const;
  void Clear() { FList.clear(); }
  int Count() const { return int(FList.size()); }

 private:
  TtmDMWorkbook* FModule;
  std::vector<TtmrWorkbookHistory> FList;
};

class TtmDMWorkbook : public QObject {
 public:
  ~TtmDMWorkbook() override;

  // Each factory fills AModule on success (the caller owns it) and leaves it empty
  // on failure, with the reason in the global error record.
  static bool CreateNew(std::unique_ptr<TtmDMWorkbook>& AModule,
                        const TtmrDMWorkbookLinks& ALinks);
  // The sheet with ASheetUID becomes active; sheet 0 when no sheet has that UID.
  static bool CreateFromFile(std::unique_ptr<TtmDMWorkbook>& AModule,
                             const TtmrDMWorkbookLinks& ALinks, const QString& AFilePath,
                             const QString& ASheetUID);
  // A new one-sheet workbook holding the content of ASource's active sheet; linked
  // to the same application-wide parts as ASource.
  static bool CreateCopy(std::unique_ptr<TtmDMWorkbook>& AModule, const TtmDMWorkbook& ASource);

  // Saves with the history database of the signed-on user; on success the workbook
  // takes the file's name. The changed state is left as it was.
  bool SaveWorkbook(const QString& AFilePath);
  bool GetIsChanged() const;
  // False: the workbook counts as saved now; True: as changed.
  void SetIsSaved(bool AIsChanged);
  // The author block of the print headers: the sheet's author cells, each empty one
  // filled from the personal options; only the options when they say to remove the
  // author on save.
  TtmrPersonalInfoViewSet GetPersonalInfoViewSet() const;
  TtmrPersonalInfoViewSet GetPersonalOptionViewSet() const;

  const QString& WorkbookName() const { return FWorkbookName; }
  TtmeWorkbookLoadStatus LoadStatus() const { return FLoadStatus; }
  TtmWorkbookHistory* WorkbookHistory() const { return FWorkbookHistory; }
  const TtmrDMWorkbookLinks& Links() const { return FLinks; }

  // Components.
  TtmWorkBookModel* tmWorkBookModel() const { return FWorkBookModel; }
  TtmWorkbookViewModel* WorkbookViewModel() const { return FWorkbookViewModel; }
  TtmSheetModel* tmSheetModel() const { return FSheetModel; }
  TtmSheetViewModel* SheetViewModel() const { return FSheetViewModel; }
  TtmLayTimeModel* tmLayTimeModel() const { return FLayTimeModel; }
  TtmLinerTermModel* tmLinerTermModel() const { return FLinerTermModel; }
  TtmLoadableQuantityModel* tmLoadableQuantityModel() const { return FLoadableQuantityModel; }
  TtmBunkerSimulatorModel* tmBunkerSimulatorModel() const { return FBunkerSimulatorModel; }
  TtmFreightSimulatorModel* tmFreightSimulatorModel() const { return FFreightSimulatorModel; }
  TtmOtherExpenseModel* tmOtherExpenseModel() const { return FOtherExpenseModel; }
  TtmPortChargeModel* tmPortChargeModel() const { return FPortChargeModel; }
  TtmCBaseSimulatorModel* tmCBaseSimulatorModel() const { return FCBaseSimulatorModel; }
  TtmAnalysisModel* tmAnalysisModel() const { return FAnalysisModel; }
  TtmHistoryModel* tmHistoryModel() const { return FHistoryModel; }
  TtmInteractionSimulatorModel* tmInteractionSimulatorModel() const {
    return FInteractionSimulatorModel;
  }
  // Tool view models.
  TtmLaytimeViewModel* LaytimeViewModel() const { return FLaytimeViewModel; }
  TtmLinerTermViewModel* LinerTermViewModel() const { return FLinerTermViewModel; }
  TtmCbaseSimulatorViewModel* CbaseSimulatorViewModel() const { return FCbaseSimulatorViewModel; }
  TtmFreightSimulatorViewModel* FreightSimulatorViewModel() const {
    return FFreightSimulatorViewModel;
  }
  TtmPortChargeViewModel* PortChargeViewModel() const { return FPortChargeViewModel; }
  TtmOtherExpenseViewModel* OtherExpenseViewModel() const { return FOtherExpenseViewModel; }
  TtmAnalysisViewModel* AnalysisViewModel() const { return FAnalysisViewModel; }
  TtmInteractiveCalculatorViewModel* InteractiveCalculatorViewModel() const {
    return FInteractiveCalculatorViewModel;
  }
  TtmLoadableQuantityViewModel* LoadableQuantityViewModel() const {
    return FLoadableQuantityViewModel;
  }
  TtmBunkerSimulatorViewModel* BunkerSimulatorViewModel() const {
    return FBunkerSimulatorViewModel;
  }

 private:
  explicit TtmDMWorkbook(const TtmrDMWorkbookLinks& ALinks);

  // The factories' common steps.
  static std::unique_ptr<TtmDMWorkbook> Make(const TtmrDMWorkbookLinks& ALinks);
  static bool Fail(std::unique_ptr<TtmDMWorkbook>& AModule, const QString& AMessage);
  bool CreateWorkbookData();
  void UpdateWorkbookName();
  bool DoCreateNew();
  bool DoCreateFromFile(const QString& AFilePath, const QString& ASheetUID);
  bool DoCreateCopy(const TtmDMWorkbook& ASource);

  TtmrDMWorkbookLinks FLinks;
  QString FWorkbookName;
  std::int32_t FSavedUpdateCount = -1;
  TtmWorkbookHistory* FWorkbookHistory;
  TtmeWorkbookLoadStatus FLoadStatus = TtmeWorkbookLoadStatus::tmeWlsNone;

  // Children of this object, in the order of creation.
  TtmWorkBookModel* FWorkBookModel;
  TtmWorkbookViewModel* FWorkbookViewModel;
  TtmSheetModel* FSheetModel;
  TtmSheetViewModel* FSheetViewModel;
  TtmLayTimeModel* FLayTimeModel;
  TtmLinerTermModel* FLinerTermModel;
  TtmLoadableQuantityModel* FLoadableQuantityModel;
  TtmBunkerSimulatorModel* FBunkerSimulatorModel;
  TtmFreightSimulatorModel* FFreightSimulatorModel;
  TtmOtherExpenseModel* FOtherExpenseModel;
  TtmPortChargeModel* FPortChargeModel;
  TtmCBaseSimulatorModel* FCBaseSimulatorModel;
  TtmAnalysisModel* FAnalysisModel;
  TtmHistoryModel* FHistoryModel;
  TtmInteractionSimulatorModel* FInteractionSimulatorModel;
  TtmLaytimeViewModel* FLaytimeViewModel;
  TtmLinerTermViewModel* FLinerTermViewModel;
  TtmPortChargeViewModel* FPortChargeViewModel;
  TtmCbaseSimulatorViewModel* FCbaseSimulatorViewModel;
  TtmFreightSimulatorViewModel* FFreightSimulatorViewModel;
  TtmOtherExpenseViewModel* FOtherExpenseViewModel;
  TtmAnalysisViewModel* FAnalysisViewModel;
  TtmInteractiveCalculatorViewModel* FInteractiveCalculatorViewModel;
  TtmLoadableQuantityViewModel* FLoadableQuantityViewModel;
  TtmBunkerSimulatorViewModel* FBunkerSimulatorViewModel;
};
