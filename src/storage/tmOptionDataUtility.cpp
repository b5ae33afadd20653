/*
 * Builds and frees the option-data tree from the leaves up. Flat records are copied whole, while
 * the two records that own others are put together part by part, each part through its own
 * utility. A missing source is passed down as a null pointer, which each level answers with a
 * fresh record, so callers get a full tree either way.
 */
#include "tmOptionDataUtility.h"

namespace {

// Copies through the record's copy constructor, so a field added to a flat record is carried along
// without a change here. With a null source the record is value-initialised.
template <typename T>
std::unique_ptr<T> NewFlat(const T* source) {
  return source ? std::make_unique<T>(*source) : std::make_unique<T>();
}

}  // namespace

std::unique_ptr<TtmrWorkBookDefaultOptionData> TtmWorkBookDefaultOptionDataUtility::NewData(
    const TtmrWorkBookDefaultOptionData* AData) {
  return NewFlat(AData);
}

void TtmWorkBookDefaultOptionDataUtility::DisposeData(
    std::unique_ptr<TtmrWorkBookDefaultOptionData>& AData) {
  AData.reset();
}

std::unique_ptr<TtmrSheetDefaultOptionData> TtmSheetDefaultOptionDataUtility::NewData(
    const TtmrSheetDefaultOptionData* AData) {
  return NewFlat(AData);
}

void TtmSheetDefaultOptionDataUtility::DisposeData(std::unique_ptr<TtmrSheetDefaultOptionData>& AData) {
  AData.reset();
}

std::unique_ptr<TtmrStatusOptionData> TtmStatusOptionDataUtility::NewData(
    const TtmrStatusOptionData* AData) {
  return NewFlat(AData);
}

void TtmStatusOptionDataUtility::DisposeData(std::unique_ptr<TtmrStatusOptionData>& AData) {
  AData.reset();
}

std::unique_ptr<TtmrCommonOptionData> TtmCommonOptionDataUtility::NewData(
    const TtmrCommonOptionData* AData) {
  return NewFlat(AData);
}

void TtmCommonOptionDataUtility::DisposeData(std::unique_ptr<TtmrCommonOptionData>& AData) {
  AData.reset();
}

std::unique_ptr<TtmrDefaultOptionData> TtmDefaultOptionDataUtility::NewData(
    const TtmrDefaultOptionData* AData) {
  // Owning records hold unique_ptr members and cannot be copied as a whole. A new member of the
  // record must therefore be added here by hand, or copies will lack it.
  auto data = std::make_unique<TtmrDefaultOptionData>();
  data->WorkBook = TtmWorkBookDefaultOptionDataUtility::NewData(AData ? AData->WorkBook.get() : nullptr);
  data->Sheet = TtmSheetDefaultOptionDataUtility::NewData(AData ? AData->Sheet.get() : nullptr);
  return data;
}

void TtmDefaultOptionDataUtility::DisposeData(std::unique_ptr<TtmrDefaultOptionData>& AData) {
  // The parts are reached through the pointer below, so an empty one has to leave first.
  if (!AData) return;
  TtmWorkBookDefaultOptionDataUtility::DisposeData(AData->WorkBook);
  TtmSheetDefaultOptionDataUtility::DisposeData(AData->Sheet);
  AData.reset();
}

std::unique_ptr<TtmrOptionData> TtmOptionDataUtility::NewData(const TtmrOptionData* AData) {
  auto data = std::make_unique<TtmrOptionData>();
  // The source may exist without this part; the null then passed on yields default records for the
  // whole branch.
  data->Default = TtmDefaultOptionDataUtility::NewData(AData ? AData->Default.get() : nullptr);
  data->Status = TtmStatusOptionDataUtility::NewData(AData ? AData->Status.get() : nullptr);
  data->Common = TtmCommonOptionDataUtility::NewData(AData ? AData->Common.get() : nullptr);
  return data;
}

void TtmOptionDataUtility::DisposeData(std::unique_ptr<TtmrOptionData>& AData) {
  if (!AData) return;
  TtmDefaultOptionDataUtility::DisposeData(AData->Default);
  TtmStatusOptionDataUtility::DisposeData(AData->Status);
  TtmCommonOptionDataUtility::DisposeData(AData->Common);
  AData.reset();
}
