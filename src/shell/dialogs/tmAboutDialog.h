#pragma once

// The about box of the workbook window's Help menu: the product name and
// version (also its caption), the maker's copyright notice whose last year
// the maker's time service gives ("/gmtYear.php" on the tools server, over
// https; the computer's year when it cannot be reached or answers no number),
// a legal warning, a picture and the link to the end-user licence agreement
// of the program's folder. The year is asked while the box is prepared, with
// the windows kept alive meanwhile. The box centres over its owner, is
// dragged by its body and closes with "OK" (1) or Escape (2). One form at a
// time: the next call frees the previous one.

#include "ui/tmForm.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ItmSessionCommunication;
class QLabel;
class QPushButton;

class TtmAboutDialogForm : public TtmForm {
  Q_OBJECT
 public:
  explicit TtmAboutDialogForm(QWidget* AOwner);

  // The product text as caption and label, and the copyright's last year.
  void Fill(const QString& AProductText, int AYear);

  QLabel* lblWarning;
  QLabel* imgLogo;
  QLabel* lblProduct;
  QLabel* lblCopyright;
  QLabel* lblLicense;
  QPushButton* btnOk;
  // Run when the user clicks the licence link.
  std::function<void()> OnLicenseClick;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  QWidget* FOwner;
};

class TtmAboutDialog : public QObject {
  Q_OBJECT
 public:
  static constexpr char kLicenseFileName[] = "end_user_license_agreement.rtf";
  static constexpr char kNotFoundFile[] = "Not found file.";

  explicit TtmAboutDialog(QObject* AOwner = nullptr);
  ~TtmAboutDialog() override;

  // The communication whose session communicator asks the year and names the
  // product, and whose system information gives the version.
  ItmSessionCommunication* Communicator = nullptr;
  // The program's folder, where the licence agreement lies.
  std::function<QString()> ProgramFolder;

  // Frees the form of the previous call, prepares a new one over AOwner and
  // shows it modally; its modal result.
  int ShowModal(QWidget* AOwner);
  // The current form (none before the first call).
  TtmAboutDialogForm* Form() const { return FForm.data(); }

  // The address of the time service.
  static QString YearURL();
  // The year of the service's reply; AFallback when it is not a number.
  static int YearOf(const QString& AReply, int AFallback);

 private:
  int RequestYear() const;
  void OpenLicense();

  QPointer<TtmAboutDialogForm> FForm;
};
