#pragma once

// The records of a workbook held in memory: workbook -> sheets -> eleven sections ->
// items, the value records they are built from, and the auxiliary records declared
// beside them (tool working data, options, workbook summaries, service records).
//
// Records are plain values: copying one copies everything it owns (lists, sections,
// the route object), so two trees never share a part. Amounts are doubles; rates are
// stored as fractions and measures metric (metres, cubic metres, tonnes per metre).
// operator== compares every field exactly; the tolerant comparisons of the record
// utilities are in tmDataUtility.h.

// The records are declared by section in model/records; this header includes them
// all, for the places that need the whole tree.

#include "model/records/tmValueRecords.h"
#include "model/records/tmSheetRecords.h"
#include "model/records/tmToolRecords.h"
#include "model/records/tmOptionRecords.h"
#include "model/records/tmSummaryRecords.h"
#include "model/records/tmServiceRecords.h"
