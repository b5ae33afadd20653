#pragma once

// How a typed or displayed port name finds its record, in one place for the
// port table service and the development service double.
//
// A name is first looked up whole. When it ends with a group in parentheses
// ("SYDNEY (AU)", "SYDNEY (Australia)", "SYDNEY (NS) (CA)", "NEWCASTLE (NSW)"),
// what the group says decides:
// - a group that names a country (a country code or a country name of the
//   table) asks for the record of the rest that lies in that country, so a
//   display name always finds its own record even where a table repeats a
//   name; where that country has no such record the name is not found, so
//   "DUNKIRK (BE)" never gives the DUNKIRK of France or of the United States;
// - any other group ("(NSW)", "(MADRAS)" of older names) is dropped and the
//   rest is looked up the same way.
// A plain name gives the first record of that name.

#include <QString>

namespace mvPTDNames {

// Splits "REST (GROUP)" when the text ends with ")" and holds the "(" that it
// closes; ARest and AGroup come back trimmed. False when there is no such group.
bool SplitTrailingGroup(const QString& AText, QString& ARest, QString& AGroup);

// The qualified name's base: "SYDNEY" for "SYDNEY (NS)"; the name itself
// without a closing group.
QString BaseName(const QString& AName);

// Resolves AText (trimmed) by the rule above. AFind (name) answers the first
// record of a name; AIsCountry (group) whether a group names a country;
// AFindOfCountry (name, group) the record of that name, or of the single name
// qualified from it ("NAME (…)"), that lies in the country the group names.
// The finders answer a value that converts to False for none.
template <class TFind, class TIsCountry, class TFindOfCountry>
auto ResolveName(const QString& AText, const TFind& AFind, const TIsCountry& AIsCountry,
                 const TFindOfCountry& AFindOfCountry) -> decltype(AFind(AText)) {
  QString text = AText.trimmed();
  while (!text.isEmpty()) {
    if (auto found = AFind(text)) return found;
    QString rest, group;
    if (!SplitTrailingGroup(text, rest, group)) break;
    if (AIsCountry(group)) return AFindOfCountry(rest, group);
    text = rest;
  }
  return {};
}

}  // namespace mvPTDNames
