#pragma once

// What the workbook window needs of the application shell, each as a small
// interface the shell implements and wires in (tests use fakes): the main
// form's window list and pending route target, the session with its
// observers, the port table's display flags, the vessel list's expense
// deletion, the progress window and the updater, and the save dialog. Any of
// them may be missing; the window then skips what needs it.

#include "common/runtime/tmObserver.h"
#include "model/service/tmOnlineInterfaces.h"

#include <QString>

#include <memory>

class QWidget;
class TtmDMWorkbook;

// The hidden main form: the list of open workbook windows and the window and
// sheet the route coming back from the distance program is for.
class ItmMainFormLink {
 public:
  virtual ~ItmMainFormLink() = default;
  virtual int GetWorkbookFormCount() const = 0;
  // The window at that index; none out of range.
  virtual QWidget* GetWorkbookForm(int AIndex) const = 0;
  // No window and an empty UID forget the target.
  virtual void SetRDMLTarget(QWidget* AForm, const QString& ASheetUID) = 0;
  virtual bool IsRDMLTarget(const QWidget* AForm, const QString& ASheetUID) const = 0;
  // A new workbook window for AModule (it then owns the module and AModule is
  // empty); none, with the reason in the global error record, when no window
  // can be opened.
  virtual QWidget* CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) {
    (void)AModule;
    return nullptr;
  }
};

// The session data module: the signed-on state and user id (ItmSession),
// signing out, and observers called after sign-in, sign-out and changes.
class ItmSessionLink : public ItmSession {
 public:
  virtual bool SignOut() = 0;
  virtual void AttachObserver(const TtmPullObserver& AObserver) = 0;
  virtual void DetachObserver(const TtmPullObserver& AObserver) = 0;
  virtual void NotifyObservers() = 0;
};

// The port table's display flags.
class ItmPortTableFlags {
 public:
  virtual ~ItmPortTableFlags() = default;
  virtual void SetIsShowTimeZone(bool AValue) = 0;
  virtual void SetIsShowFullCountryName(bool AValue) = 0;
};

// The shared vessel list's client.
class ItmVesselExpenseLink {
 public:
  virtual ~ItmVesselExpenseLink() = default;
  // Deletes the hire, CEV and ILOHC values of the user's vessels; False with
  // the reason in the global error record.
  virtual bool DeleteVesselExpense() = 0;
};

// The modal progress window and the updater's progress window.
class ItmProgressLink {
 public:
  virtual ~ItmProgressLink() = default;
  virtual bool GetVisible() const = 0;
  // Closes the updater's progress window (before the window works on a sheet).
  virtual void HideUpdateForm() = 0;
};

// The save dialog: saves the workbook under AFileName (an empty name asks for
// one) and answers the modal result (1 = saved).
class ItmSaveWorkbookLink {
 public:
  virtual ~ItmSaveWorkbookLink() = default;
  virtual int SaveWorkbook(TtmDMWorkbook* AWorkbook, QWidget* AOwnerForm, const QString& AFileName) = 0;
};
