/*
 * Supplies a plain route object, the process-wide slot for a factory that replaces it, and the
 * copying behind the owning handle. Copying a handle runs Create and then Assign, so the copy is
 * of the kind the factory makes now, whatever kind its source is.
 */
#include "tmDistanceObject.h"

namespace {

// The route object used until the distance subsystem installs its own.
class TtmPlainDistance final : public TtmDistanceObject {
 public:
  QString GetText() const override { return FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FDistanceType; }
  void SetDistanceType(TtmeDistanceType AType) override { FDistanceType = AType; }

 private:
  QString FText;
  TtmeDistanceType FDistanceType = TtmeDistanceType::tmeDtDefaultDistance;
};

TtmDistanceObject::TFactory& Factory() {
  // Built on first use, so a factory installed during another file's static initialisation already
  // finds the slot.
  static TtmDistanceObject::TFactory factory;
  return factory;
}

}  // namespace

bool TtmDistanceObject::SetByteArray(const QByteArray& AValue) {
  if (!AValue.isEmpty()) FByteArray = AValue;
  return true;
}

_DISTANCE_DATA TtmDistanceObject::GetItem(int) const { return {}; }

bool TtmDistanceObject::Assign(const TtmDistanceObject* ASource) {
  if (ASource == nullptr) return false;
  SetText(ASource->GetText());
  SetDistanceType(ASource->GetDistanceType());
  // Copied directly, because SetByteArray above ignores an empty array and would leave old bytes
  // behind.
  FByteArray = ASource->FByteArray;
  return true;
}

std::unique_ptr<TtmDistanceObject> TtmDistanceObject::Create() {
  if (const TFactory& factory = Factory()) {
    // A factory that returns null falls through to the plain object, so the result is never null.
    if (auto object = factory()) return object;
  }
  return std::make_unique<TtmPlainDistance>();
}

void TtmDistanceObject::SetFactory(TFactory AFactory) { Factory() = std::move(AFactory); }

TtmDistanceHandle::TtmDistanceHandle(const TtmDistanceHandle& AOther) {
  if (AOther.FObject) {
    FObject = TtmDistanceObject::Create();
    FObject->Assign(AOther.FObject.get());
  }
}

TtmDistanceHandle& TtmDistanceHandle::operator=(const TtmDistanceHandle& AOther) {
  // The copy is finished before the old object is given up, so a throwing copy leaves this handle
  // unchanged.
  if (this != &AOther) *this = TtmDistanceHandle(AOther);
  return *this;
}

TtmDistanceHandle TtmDistanceHandle::New() {
  return TtmDistanceHandle(TtmDistanceObject::Create());
}

bool TtmDistanceHandle::operator==(const TtmDistanceHandle& AOther) const {
  if (!FObject || !AOther.FObject) return !FObject && !AOther.FObject;
  return FObject->GetText() == AOther.FObject->GetText() &&
         FObject->GetDistanceType() == AOther.FObject->GetDistanceType();
}
