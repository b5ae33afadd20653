/*
 * Copies and compares the summaries whose SearchList points into their own lists. A copy leaves
 * SearchList empty, because copied pointers would still lead into the source's elements and dangle
 * once it is gone. Moves can stay defaulted, since a moved vector keeps its elements where they
 * are.
 */
#include "model/records/tmSummaryRecords.h"

TtmrWorkBookInfoData::TtmrWorkBookInfoData(const TtmrWorkBookInfoData& AOther)
    : FileName(AOther.FileName),
      DirectoryPath(AOther.DirectoryPath),
      ModifyTime(AOther.ModifyTime),
      InfoList(AOther.InfoList) {}

TtmrWorkBookInfoData& TtmrWorkBookInfoData::operator=(const TtmrWorkBookInfoData& AOther) {
  // The right side is a temporary, so this calls the move assignment and does not recurse. The
  // target's old SearchList is replaced by an empty one; the self-check keeps a = a from losing
  // it.
  if (this != &AOther) *this = TtmrWorkBookInfoData(AOther);
  return *this;
}

bool TtmrWorkBookInfoData::operator==(const TtmrWorkBookInfoData& AOther) const {
  return FileName == AOther.FileName && DirectoryPath == AOther.DirectoryPath &&
         ModifyTime == AOther.ModifyTime && InfoList == AOther.InfoList;
}

TtmrOpenWorkBookData::TtmrOpenWorkBookData(const TtmrOpenWorkBookData& AOther)
    : Version(AOther.Version),
      IsUseSheet(AOther.IsUseSheet),
      DirectoryPath(AOther.DirectoryPath),
      IsSubDirectory(AOther.IsSubDirectory),
      IsSearch(AOther.IsSearch),
      Search(AOther.Search),
      ThumbList(AOther.ThumbList) {}

TtmrOpenWorkBookData& TtmrOpenWorkBookData::operator=(const TtmrOpenWorkBookData& AOther) {
  if (this != &AOther) *this = TtmrOpenWorkBookData(AOther);
  return *this;
}

bool TtmrOpenWorkBookData::operator==(const TtmrOpenWorkBookData& AOther) const {
  // SearchList is left out, so a workbook summary list that was searched still equals its fresh
  // copy.
  return Version == AOther.Version && IsUseSheet == AOther.IsUseSheet &&
         DirectoryPath == AOther.DirectoryPath && IsSubDirectory == AOther.IsSubDirectory &&
         IsSearch == AOther.IsSearch && Search == AOther.Search &&
         ThumbList == AOther.ThumbList;
}
