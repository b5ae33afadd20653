#pragma once

// The maker's find-port dialog "Find Port": the user looks a port up in the
// port table by country (the editable country box) or by the beginning of its
// name (the port-name box, compared ASCII case-blind over the typed length),
// sees the port's information page from the maker's web site beside the
// result list, and confirms one row. TmvFindPortAndInfo creates the dialog for
// one run, centres it over a base form, shows it modally and keeps the chosen
// port as a copy of its record (a port update may replace the table the rows
// point into). 1 after OK (with the selected row's port, or none when no row
// was selected), 0 for any other end (and no port).
//
// Typing is debounced by FindTimer (200 ms), list movement by
// ShowWebDelayTimer (500 ms); both are single-shot and stop when they fire, so
// tests run their handlers directly. The right pane takes its page view from
// the factory it is handed; without a factory, or without a view, no page is
// requested and searching and choosing still work.

#include "common/types/mvTypes.h"
#include "platform/tmAnsiCodePage.h"
#include "ui/tmForm.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

class ItmEmbeddedPageView;
class ItmEmbeddedPageViewFactory;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class TmvCommunicator;
class TmvPTDFile;

namespace mvFindPortAndInfo {

// A fixed text field of a port record (name, country), up to its first NUL,
// in the 8-bit code page of the table.
template <std::size_t N>
QString PortFieldText(const char (&AField)[N]) {
  const auto* end = static_cast<const char*>(std::memchr(AField, 0, N));
  return tmplatform::AnsiToString(QByteArrayView(AField, end ? end - AField : qsizetype(N)));
}

// The address of the port-information page: the identification query over
// "<web site over https>/portinfo/" (empty session id), then "&pname=" and the
// percent-encoded name and "&portID=" and the id.
QString PortInfoURL(const QString& AWebSiteBase, const QString& AProductCode, const QString& ABuild,
                    const QString& AUserID, bool AIsAlternative, const QString& APortName, int APortID);
// The same from the communicator's identity and the web-site setting.
QString PortInfoURL(const TmvCommunicator& ACommunicator, const _PTD_PORT& APort);
// Whether the port's name begins with the typed text, ASCII letters compared
// without regard to case, over the text's length (the text as typed).
bool NameStartsWith(const QString& AName, const QString& ATyped);
// The top-left corner centring a dialog of that size over the base rectangle:
// half of each size rounded to the nearest integer, halves to even.
QPoint CenterOver(const QRect& ABase, QSize ADialog);
// Whether an address the page went to carries the maker's link that says the
// user pressed the mouse inside the page ("#mls:" and the Base64 text of
// "MouseDown[...]", both compared in upper case).
bool IsPageMouseDown(const QString& AURL);

}  // namespace mvFindPortAndInfo

class TmvFindPortAndInfo;

class TFindPortAndInfoForm : public TtmForm {
  Q_OBJECT
 public:
  TFindPortAndInfoForm(TmvFindPortAndInfo& AFinder, QWidget* AParent);
  ~TFindPortAndInfoForm() override;

  // The port record of the selected row; none when no row is selected.
  PPTD_PORT SelectedPort() const;
  // The timers' handlers (each stops its timer first).
  void FindTimerTimer();
  void ShowWebDelayTimerTimer();
  void SearchByCountry(const QString& ACountryName);
  void SearchByPortName(const QString& AText);
  // The right pane's page; none without a page view.
  ItmEmbeddedPageView* PageView() const { return FPage.get(); }
  bool IsSearching() const { return FIsSearching; }
  bool IsWebPending() const { return FIsWebPending; }

  QComboBox* cbxCountry;
  QLineEdit* edtPortName;
  QTreeWidget* lvPorts;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QWidget* panBodyRight;
  QWidget* panBodyRightEmpty;
  QLabel* lblEmpty;
  QWidget* panLoadingWeb;
  QProgressBar* pbLoadingWeb;
  QLabel* gbTitle1;
  QLabel* gbTitle2;
  QTimer* FindTimer;
  QTimer* ShowWebDelayTimer;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void BuildLeft(QWidget* ALeft);
  void BuildRight(QWidget* ARight);
  void LayoutRight();
  void ShowEmpty();
  void ClearList();
  void AddRow(PPTD_PORT APort);
  void ListChanged();
  // Keys of the two boxes; true when the key is used up here.
  bool CountryKey(QKeyEvent* AEvent);
  bool PortNameKey(QKeyEvent* AEvent);
  bool ListKey(QKeyEvent* AEvent);
  void PageLoadEnd(bool AIsMainFrame, int AStatus);
  void PageAddressChange(const QString& AURL);

  TmvFindPortAndInfo& FFinder;
  std::unique_ptr<ItmEmbeddedPageView> FPage;
  std::vector<PPTD_PORT> FRows;
  bool FIsSearching = false;
  bool FIsWebPending = false;
};

class TmvFindPortAndInfo : public QObject {
  Q_OBJECT
 public:
  explicit TmvFindPortAndInfo(QObject* AOwner = nullptr);
  ~TmvFindPortAndInfo() override;

  TmvPTDFile* PTDFile() const { return FPTDFile; }
  void SetPTDFile(TmvPTDFile* AValue) { FPTDFile = AValue; }
  TmvCommunicator* Communicator() const { return FCommunicator; }
  void SetCommunicator(TmvCommunicator* AValue) { FCommunicator = AValue; }
  ItmEmbeddedPageViewFactory* PageViews() const { return FPageViews; }
  void SetPageViews(ItmEmbeddedPageViewFactory* AValue) { FPageViews = AValue; }

  // Runs a new dialog centred over ABaseForm (none: the main form) and frees
  // it; 1 after OK, else 0.
  int ShowModal(QWidget* ABaseForm);
  // The port confirmed by the last run; none after any other end.
  const _PTD_PORT* GetSelectedPort() const { return FSelectedPort ? &*FSelectedPort : nullptr; }
  int ModalResult() const { return FModalResult; }
  // The dialog while it runs.
  TFindPortAndInfoForm* Form() const { return FForm; }

 private:
  TmvPTDFile* FPTDFile = nullptr;
  TmvCommunicator* FCommunicator = nullptr;
  ItmEmbeddedPageViewFactory* FPageViews = nullptr;
  QPointer<TFindPortAndInfoForm> FForm;
  std::optional<_PTD_PORT> FSelectedPort;
  int FModalResult = 0;
};
