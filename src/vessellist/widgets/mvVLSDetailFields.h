#pragma once

// The controls of the vessel detail editor and the record fields they show, in
// one table per kind of control, so that loading, storing and building the
// controls stay symmetric.

#include "common/types/mvTypesForGEO.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mvVLSDetailFields {

struct TDetailText {
  const char* Name;
  QString TmvVesselData::*Field;
};

struct TDetailNumber {
  const char* Name;
  double TmvVesselData::*Field;
  const char* DisplayFormat;
  const char* EditFormat;
  int MaxLength;
};

struct TDetailCombo {
  const char* Name;
  QString TmvVesselData::*Field;
  QStringList Items;
  // The item shown on a new dialog.
  int Default;
};

const std::vector<TDetailText>& Texts();
const std::vector<TDetailNumber>& Numbers();
const std::vector<TDetailCombo>& Combos();
const TDetailNumber* FindNumber(const QString& AName);
const TDetailCombo* FindCombo(const QString& AName);

// The fields of a bunker page after its prefix, in the page's order: combos
// start with "cb", figures with "edt".
const QStringList& BunkerFieldNames();

}  // namespace mvVLSDetailFields
