// The main form's route import and the commands of the maker's web pages.
#include "common/runtime/tmError.h"
#include "common/runtime/tmMessage.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/types/tmType.h"
#include "common/widgets/tmUtilsWidgets.h"
#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmMainForm.h"
#include "ui/tmPopup.h"

#include <QFileInfo>

namespace {
constexpr int kPopupWidth = 670;
constexpr int kPopupHeight = 660;

// Splits a comma-delimited list the way the platform's delimited text does: items
// may be double-quoted (a doubled quote inside stands for one); outside quotes a
// blank or control character separates items too.
QStringList SplitDelimited(const QString& text) {
  QStringList items;
  int i = 0;
  const int n = int(text.size());
  auto isBlank = [](QChar c) { return c.unicode() <= u' '; };
  while (i < n && isBlank(text[i])) ++i;
  while (i < n) {
    QString item;
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && text[i] != u',' && !isBlank(text[i])) item += text[i++];
    }
    items << item;
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && text[i] == u',') {
      ++i;
      while (i < n && isBlank(text[i])) ++i;
      if (i == n) items << QString();  // a trailing comma ends with an empty item
    }
  }
  return items;
}

int ToIntDef(const QStringList& items, int index, int fallback) {
  if (index >= items.size()) return fallback;
  bool ok = false;
  const int value = items[index].trimmed().toInt(&ok);
  return ok ? value : fallback;
}
}  // namespace

void TtmMainForm::SetRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) {
  rdmlTargetForm_ = form;
  rdmlTargetSheetUID_ = sheetUID;
}

bool TtmMainForm::IsRDMLTarget(ItmWorkbookWindow* form, const QString& sheetUID) const {
  return form && form == rdmlTargetForm_ && sheetUID == rdmlTargetSheetUID_;
}

bool TtmMainForm::AcOpenRDML() {
  // 1. The window and sheet that sent the route out, while both still exist.
  if (rdmlTargetForm_ &&
      std::find(list_.begin(), list_.end(), rdmlTargetForm_) != list_.end() &&
      rdmlTargetForm_->HasSheet(rdmlTargetSheetUID_))
    return ImportRouteInto(rdmlTargetForm_, rdmlTargetSheetUID_);
  // 2. A window showing an empty sheet: the current one first, then in list order.
  ItmWorkbookWindow* ready = nullptr;
  if (current_ && current_->IsReadyForRoute()) {
    ready = current_;
  } else {
    for (ItmWorkbookWindow* w : list_) {
      if (w->IsReadyForRoute()) {
        ready = w;
        break;
      }
    }
  }
  if (ready) return ImportRouteInto(ready, ready->CurrentSheetUID());
  // 3. An empty window, else a new one.
  ItmWorkbookWindow* form = nullptr;
  if (!FindEmptyWorkbookForm(form)) {
    if (!CreateNewWorkbookWindow(&form)) return false;
    TtmMessage::Process(false);
  }
  return ImportRouteInto(form, form->CurrentSheetUID());
}

bool TtmMainForm::ImportRouteInto(ItmWorkbookWindow* form, const QString& sheetUID) {
  if (!QFileInfo(handOverPath_).isFile()) {
    GlobalError = ErrNotFoundFile;
    return false;
  }
  form->ShowAndSelectSheet(sheetUID);
  bool notEnoughRoom = false;
  const bool result = form->ImportRoute(handOverPath_, notEnoughRoom);
  if (result && notEnoughRoom) TtmPopup::MsgNotEnoughPortItemCapacity(false);
  return result;
}

bool TtmMainForm::IsSignInQueryAllowed(const QString& url) { return mvURL::IsMakerSecureAddress(url); }

int TtmMainForm::ExecuteBrowserCommand(const QString& url, QString& command, QString& argument) {
  if (!mvUtils::ParseLinkText(url, command, argument)) return 0;
  auto has = [&command](const char* name) {
    return command.contains(QLatin1String(name), Qt::CaseInsensitive);
  };
  if (has("callExplorer") || has("downloadFile")) {
    // The sign-in query carries the session id: only the maker's own https
    // addresses get it; any other address opens as it is.
    modules_.Browser().OpenURL(argument, IsSignInQueryAllowed(argument));
  } else if (has("adviceReport")) {
    modules_.ShowUserReport(current_ ? current_->Widget() : nullptr);
  } else if (has("copyClipboard")) {
    TtmUtilsWidgets::CopyToClipBoard(argument);
  } else if (has("windowOpen")) {
    OpenBrowserPopup(argument);
  } else {
    return 1;
  }
  return 0;
}

void TtmMainForm::OpenBrowserPopup(const QString& argument) {
  const QStringList items = SplitDelimited(argument);
  if (items.isEmpty()) return;
  modules_.Browser().LoadURL(items[0], ToIntDef(items, 1, kPopupWidth),
                             ToIntDef(items, 2, kPopupHeight),
                             current_ ? current_->Widget() : nullptr);
}
