#pragma once

// The named values of an enumeration of the program, as the compiler knows
// them: a journey that must visit every kind of a thing (every tool window the
// workbook window can open) takes the kinds from the program's own
// enumeration, so that a kind added there and not visited fails the journey.
// The compiler names a value in a template's signature by its enumerator
// (TtmeWorkbookTool::Remark) when it has one, else by a cast
// ((TtmeWorkbookTool)23); the values 0 to 127 are looked at.

#include <QList>
#include <QString>

#include <string_view>
#include <utility>

namespace tmjourney {

struct TEnumerator {
  int Value = 0;
  // The enumerator's own name, without the enumeration's ("Remark").
  QString Name;
};

namespace enumerators {

template <auto V>
constexpr std::string_view Signature() {
  return __PRETTY_FUNCTION__;
}

// The value's enumerator name from a signature "... [with auto V = E::Name; ...]"
// (GCC) or "... [V = E::Name]" (Clang); empty for a value without one.
inline QString NameIn(std::string_view ASignature) {
  const std::size_t start = ASignature.find("V = ");
  if (start == std::string_view::npos) return QString();
  std::string_view value = ASignature.substr(start + 4);
  value = value.substr(0, value.find_first_of(";]"));
  if (value.empty() || value.front() == '(') return QString();
  const std::size_t scope = value.rfind("::");
  if (scope != std::string_view::npos) value = value.substr(scope + 2);
  return QString::fromLatin1(value.data(), qsizetype(value.size()));
}

template <class E, int... I>
QList<TEnumerator> Named(std::integer_sequence<int, I...>) {
  QList<TEnumerator> named;
  ((named << TEnumerator{I, NameIn(Signature<static_cast<E>(I)>())}), ...);
  named.removeIf([](const TEnumerator& AValue) { return AValue.Name.isEmpty(); });
  return named;
}

}  // namespace enumerators

// Every named value of the enumeration from 0 to 127, in the order of the values.
template <class E>
QList<TEnumerator> Enumerators() {
  return enumerators::Named<E>(std::make_integer_sequence<int, 128>());
}

}  // namespace tmjourney
