#pragma once

// The value forms of the vessel-list service's requests and replies (internal to
// the vessel list): identifiers as decimal integers, times as whole Unix seconds
// without time-zone conversion, flags as "true"/"false" in any letter case or a
// number (non-zero is true), names as Base64 of UTF-8, and vessel documents as
// Base64 of their UTF-8 bytes. Base64 texts carry CR LF after every 76 characters;
// characters outside the alphabet are skipped when decoding. The readers answer
// False, with the reason, for a value its form cannot read.

#include "common/types/mvTypesForGEO.h"

#include <QString>

struct TmvReplyElement;

namespace mvVLSWire {

bool ReadInteger(const TmvReplyElement& AElement, const QString& AName, int& AValue, QString* AError);
bool ReadUnixTime(const TmvReplyElement& AElement, const QString& AName, TDateTime& AValue,
                  QString* AError);
bool ReadBoolean(const TmvReplyElement& AElement, const QString& AName, bool& AValue, QString* AError);
// The attribute's Base64 decoded as UTF-8 text.
QString ReadText(const TmvReplyElement& AElement, const QString& AName);
// The owner attributes of a "VesselCharts" (or "LinkedVesselCharts") element:
// "userID", "userName" (Base64), "phone", "email".
void ReadOwner(const TmvReplyElement& ACharts, _VESSEL_RECORD& ARecord);
// The vessel document a chart carries: the text of its first child node (an
// element's whole text or a text node's data) decoded from Base64 as UTF-8.
QString ChartDocument(const TmvReplyElement& AChart);

// The forms written into requests.
QString TimeText(TDateTime AValue);
QString NameText(const QString& AText);
QString DocumentBody(const QString& ADocument);

}  // namespace mvVLSWire
