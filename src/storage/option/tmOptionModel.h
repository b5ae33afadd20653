#pragma once

#include "model/tmDataModel.h"
#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"
#include "storage/option/tmOptionService.h"
#include "storage/option/tmSystemModel.h"

#include <QObject>
#include <QPointer>

// The one place where the program's options live while it runs. The model owns
// the option-data tree, puts the built-in defaults into it before every load,
// has the option service load it ("config.ini", then the registry) and save it
// (registry only), and converts between the tree and the flat option record
// through which windows and models read and change options. The registry layout
// follows the program version of the system model.
class TtmOptionModel : public TtmServiceModel, public ItmOptionModel {
  Q_OBJECT
 public:
  explicit TtmOptionModel(QObject* AOwner = nullptr);

  TtmOptionService* Service() const { return service_; }
  void SetService(TtmOptionService* AService);  // an empty service is ignored
  TtmSystemModel* System() const { return system_; }
  void SetSystem(TtmSystemModel* ASystem) { system_ = ASystem; }

  // Copies in and out of the tree.
  TtmrOption Data() const;
  void SetData(const TtmrOption& AData);
  TtmrStatusOptionData StatusOptionData() const;
  TtmrStatusOptionData GetStatusOptionData() const override { return StatusOptionData(); }
  void SetStatusOptionData(const TtmrStatusOptionData& AData);
  TtmrWorkBookDefaultOptionData WorkBookDefaultOptionData() const;
  void SetWorkBookDefaultOptionData(const TtmrWorkBookDefaultOptionData& AData);
  TtmrSheetDefaultOptionData SheetDefaultOptionData() const;
  void SetSheetDefaultOptionData(const TtmrSheetDefaultOptionData& AData);

  // False without a service or a system model, or when a load step fails (the
  // tree then keeps the defaults and what was read before the failure).
  bool LoadOptionData();
  bool SaveOptionData();

  // The built-in defaults, written over the fields they cover.
  static void SetDefaultOptionData(TtmrOptionData& AData);

 private:
  int ProgramVersion() const;

  TtmrOptionData data_;
  QPointer<TtmOptionService> service_;
  QPointer<TtmSystemModel> system_;
};
