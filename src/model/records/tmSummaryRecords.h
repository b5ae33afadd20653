#pragma once

// Workbook summaries: a sheet's and a workbook's summary and the open-workbook
// browser's data.

#include "model/records/tmValueRecords.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TtmrSheetInfoData {
  TtmrStatus Status;
  QString Voyage;
  QString MV;
  QString Account;
  QString Cargo;
  double Quantity = 0;
  double CBase = 0;
  double Hire = 0;
  double Profit = 0;
  TDateTime ModifyTime = 0;
  bool IsUse = false;

  bool operator==(const TtmrSheetInfoData&) const = default;
};

// A workbook's summary. SearchList refers to sheet summaries owned by InfoList; a
// copy owns a copy of InfoList and starts with an empty SearchList.
struct TtmrWorkBookInfoData {
  QString FileName;
  QString DirectoryPath;
  TDateTime ModifyTime = 0;
  std::vector<TtmrSheetInfoData> InfoList;
  std::vector<TtmrSheetInfoData*> SearchList;

  TtmrWorkBookInfoData() = default;
  TtmrWorkBookInfoData(const TtmrWorkBookInfoData& AOther);
  TtmrWorkBookInfoData& operator=(const TtmrWorkBookInfoData& AOther);
  TtmrWorkBookInfoData(TtmrWorkBookInfoData&&) noexcept = default;
  TtmrWorkBookInfoData& operator=(TtmrWorkBookInfoData&&) noexcept = default;
  ~TtmrWorkBookInfoData() = default;

  // Compares the owned fields; the references of SearchList are not part of the value.
  bool operator==(const TtmrWorkBookInfoData& AOther) const;
};

struct TtmrThumbData {
  QString DirectoryPath;
  std::vector<TtmrWorkBookInfoData> List;

  bool operator==(const TtmrThumbData&) const = default;
};

// The open-workbook browser's data. SearchList refers to summaries owned by
// ThumbList; a copy starts with an empty SearchList.
struct TtmrOpenWorkBookData {
  struct TSearch {
    QString FileName;
    QString MV;
    QString Cargo;
    bool operator==(const TSearch&) const = default;
  };
  std::int32_t Version = 0;
  bool IsUseSheet = false;
  QString DirectoryPath;
  bool IsSubDirectory = false;
  bool IsSearch = false;
  TSearch Search;
  std::vector<TtmrThumbData> ThumbList;
  std::vector<TtmrWorkBookInfoData*> SearchList;

  TtmrOpenWorkBookData() = default;
  TtmrOpenWorkBookData(const TtmrOpenWorkBookData& AOther);
  TtmrOpenWorkBookData& operator=(const TtmrOpenWorkBookData& AOther);
  TtmrOpenWorkBookData(TtmrOpenWorkBookData&&) noexcept = default;
  TtmrOpenWorkBookData& operator=(TtmrOpenWorkBookData&&) noexcept = default;
  ~TtmrOpenWorkBookData() = default;

  bool operator==(const TtmrOpenWorkBookData& AOther) const;
};
