/*
 * Collects a problem report from the user, turns it into a small HTML document and posts it to the
 * report page. The constructor lays out the widgets and wires the buttons; Send drives the rest,
 * checking the fields, taking the address, subject and document from ReportURL, Subject and
 * Content, and running the request while the window waits. Those three only read the form and the
 * communicator. The owner has to set ProductName and Communicator first: without a communicator
 * Send does nothing.
 */
#include "shell/dialogs/BugReportForm.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/types/tmType.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmTextCap.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <exception>

namespace {

constexpr int kReportWidth = 470;
constexpr int kReportHeight = 500;
constexpr quint8 kInformationBox = 2;
constexpr quint8 kErrorBox = 1;

// Each text is a radio button's caption, the posted subject and the Report Type row, so a change
// here shows in all three. Content inserts it unescaped, so it must stay free of HTML special
// characters.
const char kMissingPort[] = "Missing port or Wrong route";
const char kSoftwareBug[] = "Advice or Bug";

// The label and value rows of the report, alternating their backgrounds.
QString ReportRow(int AIndex, const QString& ALabel, const QString& AValue) {
  // One arg call fills the three markers in a single pass, so a percent sign followed by a digit
  // in a user's text stays as typed.
  return QStringLiteral("<tr style=\"background-color: %1;\"><td class=\"label\">%2</td><td>%3</td></tr>\n")
      .arg(AIndex % 2 == 0 ? QStringLiteral("#fcfafb") : QStringLiteral("#fff"), ALabel, AValue);
}

}  // namespace

TBugReportForm::TBugReportForm(QWidget* AParent) : TtmSubForm(AParent) {
  setWindowTitle(QStringLiteral("Missing Ports and Bugs Reporting"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setObjectName(QStringLiteral("BugReportForm"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  // Makes one captioned field. Installing the form as event filter is what lets eventFilter see
  // the field's Enter key.
  const auto edit = [this, grid](int ARow, const QString& ACaption, const QString& AName) {
    auto* label = new QLabel(ACaption, this);
    auto* field = new QLineEdit(this);
    field->setObjectName(AName);
    TtmTextCap::Set(field, kFieldLimit);
    field->installEventFilter(this);
    label->setBuddy(field);
    grid->addWidget(label, ARow, 0);
    grid->addWidget(field, ARow, 1);
    return field;
  };
  edtCompany = edit(0, QStringLiteral("Company:"), QStringLiteral("edtCompany"));
  edtName = edit(1, QStringLiteral("Name:"), QStringLiteral("edtName"));
  edtEmail = edit(2, QStringLiteral("Your E-mail:"), QStringLiteral("edtEmail"));
  auto* to = new QLabel(QStringLiteral("To: ") +
                            tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maSupportMail),
                        this);
  to->setObjectName(QStringLiteral("lblTo"));
  grid->addWidget(to, 3, 1);

  lblReportType = new QLabel(QStringLiteral("Report type:"), this);
  rbMissingPort = new QRadioButton(QLatin1String(kMissingPort), this);
  rbMissingPort->setObjectName(QStringLiteral("rbMissingPort"));
  rbSoftwareBug = new QRadioButton(QLatin1String(kSoftwareBug), this);
  rbSoftwareBug->setObjectName(QStringLiteral("rbSoftwareBug"));
  rbMissingPort->setChecked(true);
  auto* types = new QHBoxLayout;
  types->addWidget(rbMissingPort);
  types->addWidget(rbSoftwareBug);
  types->addStretch();
  grid->addWidget(lblReportType, 4, 0);
  grid->addLayout(types, 4, 1);

  lblDescription = new QLabel(
      QStringLiteral("Please report us missing ports, wrong routes and software bugs.  If possible, please inform us "
                     "detailed position such like longitude and latitude of the port together. We will update our "
                     "ports list soon for you. "),
      this);
  lblDescription->setWordWrap(true);
  grid->addWidget(lblDescription, 5, 0, 1, 2);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Put in by hand because checking rbMissingPort from code does not emit clicked, which is what
  // fills the text later on.
  Memo1->setPlainText(QLatin1String(kTemplate));
  grid->addWidget(Memo1, 6, 0, 1, 2);
  grid->setRowStretch(6, 1);

  btnSend = new QPushButton(QStringLiteral("Send"), this);
  btnSend->setObjectName(QStringLiteral("btnSend"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // Send while the form is still being filled in.
  btnSend->setAutoDefault(false);
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSend);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 7, 0, 1, 2);

  // Clicking a type replaces the whole text, including anything the user has typed.
  connect(rbMissingPort, &QRadioButton::clicked, this, [this] { Memo1->setPlainText(QLatin1String(kTemplate)); });
  connect(rbSoftwareBug, &QRadioButton::clicked, this, [this] { Memo1->clear(); });
  connect(btnSend, &QPushButton::clicked, this, [this] { Send(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setFixedSize(kReportWidth, kReportHeight);
}

// Memo1 is not filtered, so Enter there still starts a new line. Returning true consumes the key
// before the field or the dialog can act on it.
bool TBugReportForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Enter in one of the three fields moves on to the next control.
  if (AEvent->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (AWatched == edtCompany || AWatched == edtName || AWatched == edtEmail)) {
      focusNextChild();
      return true;
    }
  }
  return TtmSubForm::eventFilter(AWatched, AEvent);
}

// The ampersand has to go first. "a<b" becomes "a&lt;b" in this order; replacing the ampersand
// last would spoil that into "a&amp;lt;b".
QString TBugReportForm::EscapeHtml(const QString& AText) {
  QString text = AText;
  text.replace(u'&', QLatin1String("&amp;"));
  text.replace(u'<', QLatin1String("&lt;"));
  text.replace(u'>', QLatin1String("&gt;"));
  text.replace(u'"', QLatin1String("&quot;"));
  return text;
}

QString TBugReportForm::Subject() const {
  // The two buttons share a parent and so exclude each other, which makes testing one enough.
  return QLatin1String(rbMissingPort->isChecked() ? kMissingPort : kSoftwareBug);
}

QString TBugReportForm::Content() const {
  // Escaping comes before the line breaks are replaced, or the inserted tags would be escaped too.
  // The pair "\r\n" is handled before the single "\n" so that it gives one break and leaves no
  // "\r" behind.
  QString text = EscapeHtml(Memo1->toPlainText());
  text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
  text.replace(u'\n', QLatin1String("<br>"));
  const QString email = EscapeHtml(edtEmail->text());
  QString html = QStringLiteral(
      "<html><head><style>\n"
      "body { font-family: consolas, sans-serif; }\n"
      "table { border-collapse: collapse; width: 50%; }\n"
      "td { padding: 5px 10px; border: 1px solid #ddd; }\n"
      "td.label { width: 15%; }\n"
      "</style></head><body>\n<table>\n"
      "<tr><td colspan=\"2\" style=\"font-weight: bold; color: #67839b; font-size: 20px; "
      "background-color: #f4f4ff; text-align: center; padding: 15px;\">Missing Ports and Bug Reporting</td></tr>\n");
  html += ReportRow(0, QStringLiteral("Product"), EscapeHtml(ProductName));
  html += ReportRow(1, QStringLiteral("Report Type"), Subject());
  html += ReportRow(2, QStringLiteral("Name"), EscapeHtml(edtName->text()));
  html += ReportRow(3, QStringLiteral("Company"), EscapeHtml(edtCompany->text()));
  html += ReportRow(4, QStringLiteral("E-mail"), QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(email));
  html += QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>\n</table></body></html>\n").arg(text);
  return html;
}

// Empty without a communicator. A missing CommunicateInfo counts as no alternative server, and a
// missing sign-in model gives an empty user ID, so an address is still built.
QString TBugReportForm::ReportURL() const {
  if (!Communicator) return {};
  const bool alternative = Communicator->CommunicateInfo && Communicator->CommunicateInfo->AlternativeServer;
  return mvURL::BuildServiceURL(
      mvURL::WebSiteSecureBase() + QStringLiteral("/extension/distance/sendreport/report_to_office.php"),
      Communicator->PRODUCT_CODE, Communicator->PRODUCT_BUILD,
      Communicator->SignInModel ? Communicator->SignInModel->UserID() : QString(), QString(), alternative);
}

// White space alone counts as empty. The trimmed text serves only this test; the report carries
// the field as typed. Focus is set only while the form is visible.
bool TBugReportForm::CheckField(QLineEdit* AEdit, const QString& AMessage) {
  if (!AEdit->text().trimmed().isEmpty()) return true;
  mvUtilsForUI::ShowMessageBox(AMessage, kInformationBox, this);
  if (isVisible()) AEdit->setFocus();
  return false;
}

void TBugReportForm::Send() {
  if (!Communicator) return;
  // The checks stop at the first empty field, so the user gets one message at a time.
  if (!CheckField(edtCompany, QStringLiteral("Please Input your company name.")) ||
      !CheckField(edtName, QStringLiteral("Please Input your name.")) ||
      !CheckField(edtEmail, QStringLiteral("Please Input your e-mail address.")))
    return;
  // Everything the request needs is read from the widgets here, so the work given to RunWaiting
  // touches no widget.
  const QString address = ReportURL();
  const QByteArray subject = mvUtils::EncodeBase64UTF8(Subject());
  const QByteArray content = mvUtils::EncodeBase64UTF8(Content());
  QString failure;
  {
    btnSend->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Leaving the inner block restores the cursor and the button, even on an exception, so the
    // waiting state is over before a message box opens.
    const auto restore = qScopeGuard([this] {
      QApplication::restoreOverrideCursor();
      btnSend->setEnabled(true);
    });
    TmvCommunicator* communicator = Communicator;
    // The lambda uses locals by reference, so RunWaiting must not return before it has finished.
    // Exceptions are caught inside and handed out as text in failure.
    tmOnlineCall::RunWaiting([&] {
      try {
        communicator->Reset();
        // Base64 is plain ASCII, so fromLatin1 keeps the encoded text exactly.
        communicator->AddFormVar(QStringLiteral("subject"), QString::fromLatin1(subject));
        communicator->AddFormVar(QStringLiteral("content"), QString::fromLatin1(content));
        communicator->AddFormVar(QStringLiteral("encodetype"), QStringLiteral("base64"));
        // The reply says nothing the program reads.
        communicator->Post(address);
      } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        // An empty failure means success below, so an exception without a text has to be given
        // one.
        if (failure.isEmpty()) failure = QStringLiteral("The report could not be sent.");
      }
    });
  }
  if (!failure.isEmpty()) {
    mvUtilsForUI::ShowMessageBox(QStringLiteral("The report could not be sent.\r\n%1").arg(failure), kErrorBox, this);
    return;
  }
  mvUtilsForUI::ShowInfoMessage(QStringLiteral("Thank you, %1!").arg(edtName->text()), this);
  done(mrOk);
}
