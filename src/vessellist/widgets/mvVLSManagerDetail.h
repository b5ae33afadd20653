#pragma once

// TVSLManagerDetailForm: the dialog in which one vessel of the user's vessel
// list is created (Mode 0), edited (Mode 1), viewed read-only, printed and
// mailed. Every particular of a TmvVesselData has its control, named as the
// record's field with the prefix of its kind (edtDWT, cbGrainType, ...); the
// bunker consumption sits on four pages (Full., Eco., Full LS, Eco LS).
//
// - The caller creates it, sets VLS, the hide-expense option, Mode and either a
//   record (LoadVesselData) or the controls' values, the flags and the caption,
//   shows it through ShowCentered (the modal backend) and reads VesselData once
//   it closed with OK; the caller owns the dialog.
// - OK saves through the vessel-list client. A new vessel is uploaded and, once
//   the service gave it an ID, appended to the list; VesselData is then the
//   list's record. An edited vessel is written into the list's record and sent;
//   a refused edit puts the record back. After a refused save the dialog stays
//   open with what the user typed (the client has said why), so that nothing
//   typed is lost and the list and the service never differ.
// - The port figures of the Full and Eco pages (and of the two LS pages) follow
//   each other while the user types them; loading a record or filling the
//   controls from code never mirrors.

#include "common/types/mvTypesForGEO.h"
#include "ui/tmForm.h"

#include <QHash>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class TmvcxComboBox;
class TmvcxMemo;
class TmvDetailNumberEdit;
class TmvVLS;

class TVSLManagerDetailForm : public TtmSubForm {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 883;
  static constexpr int kClientHeight = 566;
  static constexpr int kMaxGearLines = 10;
  // The page prefixes of the bunker pages, in page order.
  static const QStringList& BunkerPrefixes();

  explicit TVSLManagerDetailForm(QWidget* AParent = nullptr);
  ~TVSLManagerDetailForm() override;

  // 0 new vessel, 1 modify vessel.
  int Mode = 0;
  // The vessel-list client (not owned).
  TmvVLS* VLS = nullptr;

  void SetHideVesselExpense(bool AValue);
  void SetTreeListName(const QString& AName) { FTreeListName = AName; }
  // Shows every field of the record, which becomes VesselData; no mirroring meanwhile.
  void LoadVesselData(TmvVesselData* AVesselData);
  void SetReadOnly(bool AValue);
  void SetFixedName(bool AValue);
  // Centres the dialog on the form (the main form when none) and shows it
  // modally; the modal result.
  int ShowCentered(QWidget* AOwnerForm = nullptr);
  // The new or changed record once the dialog closed with OK (the list's own);
  // the loaded record otherwise; nullptr for a new vessel not saved.
  TmvVesselData* VesselData() const { return FVesselData; }
  QLabel* ModifyDateLabel() const { return FlblModifyDate; }

  bool IsReadOnly() const { return FIsReadOnly; }
  bool IsFixedName() const { return FIsFixedName; }
  bool IsHideVesselExpense() const { return FIsHideVesselExpense; }
  bool IsSyncPortConsumption() const { return FIsSyncPortConsumption; }

  // The controls by their names.
  QLineEdit* TextEdit(const QString& AName) const;
  TmvDetailNumberEdit* NumberEdit(const QString& AName) const;
  TmvcxComboBox* Combo(const QString& AName) const;
  QCheckBox* HidePrintCheck() const { return FchbHidePrint; }
  QListWidget* GearList() const { return FlbGearDesc; }
  QLabel* GearUnitLabel() const { return FlblGearDesc; }
  QLabel* BaleUnitLabel() const { return FlblBaleUnit; }
  TmvcxMemo* RemarkMemo() const { return FmemRemark; }
  QTabWidget* BunkerPages() const { return FpcBunkerConst; }
  QPushButton* OkButton() const { return FbtnOK; }
  QPushButton* CancelButton() const { return FbtnCancel; }
  QPushButton* PrintButton() const { return FbtnPrint; }
  QPushButton* MailButton() const { return FbtnSendMail; }

  // Every field of the table from the controls into the record (no version,
  // folder or modification time): what the report prints and the save stores.
  void ControlsToRecord(TmvVesselData& AVessel) const;
  // The record the report shows: the controls, with the owner's name of VesselData.
  TmvVesselData ReportRecord() const;

  // The steps behind the buttons (the tests call them too).
  void ClickOK();
  void AddGear();
  void DeleteGear();
  void Print();
  // Writes the report PDF into the private mail folder and hands a new mail with
  // it to the mail program.
  void SendMail();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildTopBlock();
  QWidget* BuildLeftColumn();
  QWidget* BuildMiddleColumn();
  QWidget* BuildRightColumn();
  QWidget* BuildBunkerPage(const QString& APrefix);
  QLineEdit* MakeText(const QString& AName, int AMaxLength = 50);
  TmvDetailNumberEdit* MakeNumber(const QString& AName);
  TmvcxComboBox* MakeCombo(const QString& AName);
  // A field, combo or the remark by its name.
  QWidget* DetailControl(const QString& AName) const;
  void SetFocusNeighbours();
  void UpdatePageJumps();
  void Mirror(const QString& AName);
  void ApplyHideExpense();
  void StoreVesselData(TmvVesselData& AVessel) const;
  void FillEmptyLowSulphurValues();
  bool IsDuplicateName();
  void SaveNewVessel();
  void SaveModifiedVessel();
  bool PostVessel(TmvVesselData& AVessel, bool AIsNew);
  void SetControlsEnabled(bool AValue);

  TmvVesselData* FVesselData = nullptr;
  // A new vessel's record until the list holds it.
  std::unique_ptr<TmvVesselData> FNewVessel;
  QString FTreeListName;
  bool FIsReadOnly = false;
  bool FIsFixedName = false;
  bool FIsHideVesselExpense = false;
  bool FIsSyncPortConsumption = false;
  bool FIsMirroring = false;

  QHash<QString, QLineEdit*> FTexts;
  QHash<QString, TmvDetailNumberEdit*> FNumbers;
  QHash<QString, TmvcxComboBox*> FCombos;
  QCheckBox* FchbHidePrint = nullptr;
  QListWidget* FlbGearDesc = nullptr;
  QLabel* FlblGearDesc = nullptr;
  QLabel* FlblBaleUnit = nullptr;
  QLabel* FlblModifyDate = nullptr;
  TmvcxMemo* FmemRemark = nullptr;
  QTabWidget* FpcBunkerConst = nullptr;
  QPushButton* FbtnAdd = nullptr;
  QPushButton* FbtnDelete = nullptr;
  QPushButton* FbtnOK = nullptr;
  QPushButton* FbtnCancel = nullptr;
  QPushButton* FbtnPrint = nullptr;
  QPushButton* FbtnSendMail = nullptr;
  QTimer* FDelayOutlookTimer = nullptr;
};
