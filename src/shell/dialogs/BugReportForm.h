#pragma once

// The modal "Missing Ports and Bugs Reporting" form: company, name and e-mail
// (each at most 100 characters, Enter moves on), the report type (missing port
// or wrong route, which puts the template into the text; advice or bug, which
// empties it) and the report text. Send checks the three fields, builds a small
// HTML document of the report (every text the user typed escaped for HTML, line
// breaks as "<br>") and posts it, Base64, to the maker's report page while the
// interface waits; it thanks the user by name and closes with 1. A post that
// fails says why in one box and leaves the form open. Escape closes it (2).

#include "ui/tmForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TmvCommunicator;

class TBugReportForm : public TtmSubForm {
  Q_OBJECT
 public:
  static constexpr char kTemplate[] =
      "Without coordinates (Lat & Lon), it is hard to list up your port.\n\nPort name: \nCountry name: \n"
      "Lat & Lon: \n\n";
  static constexpr int kFieldLimit = 100;

  explicit TBugReportForm(QWidget* AParent = nullptr);

  // What the form sends with: the product's name, the communicator it posts through.
  QString ProductName;
  TmvCommunicator* Communicator = nullptr;

  QLineEdit* edtCompany = nullptr;
  QLineEdit* edtName = nullptr;
  QLineEdit* edtEmail = nullptr;
  QRadioButton* rbMissingPort = nullptr;
  QRadioButton* rbSoftwareBug = nullptr;
  QLabel* lblReportType = nullptr;
  QLabel* lblDescription = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* btnSend = nullptr;
  QPushButton* btnCancel = nullptr;

  // The subject of the chosen report type.
  QString Subject() const;
  // The HTML document of the report as it stands.
  QString Content() const;
  // The address the report is posted to.
  QString ReportURL() const;

  // Send's handler.
  void Send();

  // "&", "<", ">" and '"' as HTML writes them.
  static QString EscapeHtml(const QString& AText);

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  bool CheckField(QLineEdit* AEdit, const QString& AMessage);
};
