#pragma once

// What a section presenter needs of its view: the workbook's number formats,
// the view set to show, and a refresh. Presenters talk to views only through
// this, so they are tested without widgets.

#include <QString>

template <typename T>
class ItmSectionView {
 public:
  virtual ~ItmSectionView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void SetDataSet(const T& ADataSet) = 0;
  virtual T GetDataSet() const = 0;
  virtual void Refresh() = 0;
};

// A view laid out beside others in one row of the sheet: the width it is
// designed for, and the least width that shows everything it holds now whole.
// The window shares the row's width out by them.
class ItmRowFittingView {
 public:
  virtual ~ItmRowFittingView() = default;
  virtual int DesignedWidth() const = 0;
  virtual int NeededWidth() const = 0;
};
