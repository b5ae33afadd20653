#pragma once

// Page views without a browser engine, for the tests and the journeys: a view
// records the addresses it is asked to load and whether it was given the focus,
// and does what the test makes its page do (finish loading with a status, change
// its title, follow a link, take Escape). The factory keeps the views alive now
// and can answer every load by itself on the next turn of the event loop, with a
// status and the title its TitleFor gives (what a journey needs of a page).
// GUI thread only.

#include "ui/pages/tmEmbeddedPageView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace tmtest {

class FakePageViewFactory;

class FakePageView : public ItmEmbeddedPageView {
 public:
  FakePageView(QWidget* AParent, FakePageViewFactory& AFactory);
  ~FakePageView() override;

  QWidget* Widget() override { return FWidget; }
  void Load(const QString& AURL) override;
  void TakeFocus() override {
    ++FocusTaken;
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
  }

  // What the page does.
  void Finish(int AStatus) {
    if (OnLoadEnd) OnLoadEnd(true, AStatus);
  }
  void FinishFrame(int AStatus) {
    if (OnLoadEnd) OnLoadEnd(false, AStatus);
  }
  void SetTitle(const QString& ATitle) {
    if (OnTitleChange) OnTitleChange(ATitle);
  }
  // A link to another document: asked before browsing, then the address
  // changes when it went on. Answers whether it went on.
  bool Follow(const QString& AURL) {
    const bool goes = !OnNavigate || OnNavigate(AURL);
    if (goes && OnAddressChange) OnAddressChange(AURL);
    return goes;
  }
  // A link within the page ("#..."): only the address changes.
  void ChangeAddress(const QString& AURL) {
    if (OnAddressChange) OnAddressChange(AURL);
  }
  void PressEscape() {
    if (OnEscape) OnEscape();
  }

  QStringList Loads;
  int FocusTaken = 0;

 private:
  QPointer<QWidget> FWidget;
  FakePageViewFactory& FFactory;
};

class FakePageViewFactory : public ItmEmbeddedPageViewFactory {
 public:
  std::unique_ptr<ItmEmbeddedPageView> CreatePageView(QWidget* AParent) override {
    if (!MakesViews) return nullptr;
    auto view = std::make_unique<FakePageView>(AParent, *this);
    Views << view.get();
    ++Made;
    return view;
  }

  // The views alive now, oldest first.
  QList<FakePageView*> Views;
  // Every address any view was asked to load, oldest first.
  QStringList Loads;
  int Made = 0;
  bool MakesViews = true;
  // When above 0, every load finishes with this status on the next turn and
  // the page takes the title TitleFor gives (none: no title).
  int AutoStatus = 0;
  std::function<QString(const QString& AURL)> TitleFor;
};

inline FakePageView::FakePageView(QWidget* AParent, FakePageViewFactory& AFactory)
    : FWidget(new QWidget(AParent)), FFactory(AFactory) {
  FWidget->setObjectName(QStringLiteral("FakePageView"));
  FWidget->setFocusPolicy(Qt::StrongFocus);
}

inline FakePageView::~FakePageView() {
  FFactory.Views.removeAll(this);
  delete FWidget.data();
}

inline void FakePageView::Load(const QString& AURL) {
  Loads << AURL;
  FFactory.Loads << AURL;
  if (FFactory.AutoStatus <= 0 || !FWidget) return;
  const int status = FFactory.AutoStatus;
  const QString title = FFactory.TitleFor ? FFactory.TitleFor(AURL) : QString();
  // The view may be gone by the next turn: the timer goes with its widget.
  QTimer::singleShot(0, FWidget.data(), [this, status, title] {
    Finish(status);
    if (!title.isEmpty()) SetTitle(title);
  });
}

}  // namespace tmtest
