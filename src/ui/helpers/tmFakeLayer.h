#pragma once

// The screenshot overlay: covers a control with a frozen picture of itself
// (optionally under a grey veil) until it is hidden. The overlay is a child
// of the covered control's parent at the control's place; it is made on first
// use and reused. A modal showing goes through the modal backend.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class TtmToolTips;

enum class TmvFakeType { ftBackground, ftGrayAndBackground };

class TmvFakeLayer;

// The overlay window: the picture filling it and the hidden grey veil.
class TmvFakeLayerForm : public QDialog {
  Q_OBJECT
 public:
  explicit TmvFakeLayerForm(TmvFakeLayer* ALayer, QWidget* parent = nullptr);

  QLabel* FakeLayerImage = nullptr;
  QLabel* imgGrayEfect = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TmvFakeLayer* FLayer;
};

class TmvFakeLayer : public QObject {
  Q_OBJECT
 public:
  explicit TmvFakeLayer(QObject* parent = nullptr);
  ~TmvFakeLayer() override;

  TmvFakeType EfectType = TmvFakeType::ftBackground;

  // Covers the control; nothing when the overlay shows already or no control
  // is given. With AShowModal the overlay is shown modally.
  void ShowFakeLayer(QWidget* AFakeLayerWinControl, bool AShowModal = false);
  void HideFakeLayer();
  bool IsShown() const;
  QWidget* FakeLayerWinControl() const { return FControl; }
  // Nullptr until the first showing.
  TmvFakeLayerForm* Form() const { return FForm; }

 signals:
  void OnMouseMove(QObject* Sender);
  void OnMouseLeave(QObject* Sender);

 private:
  friend class TmvFakeLayerForm;
  void TakeScreenshot();

  QPointer<QWidget> FControl;
  QPointer<TmvFakeLayerForm> FForm;
};

// The product's overlay: the maker's one with a tip from AlternateCaption.
class TtmFakeLayer : public QObject {
  Q_OBJECT
 public:
  explicit TtmFakeLayer(QObject* parent = nullptr);

  QPointer<TtmToolTips> ToolTips;
  QString AlternateCaption;
  TmvFakeType EffectType = TmvFakeType::ftBackground;

  // Shows without blocking.
  void ShowFakeLayer(QWidget* AFakeLayer);
  void HideFakeLayer();
  TmvFakeLayer* Layer() const { return FLayer; }

 private:
  TmvFakeLayer* FLayer;
};
