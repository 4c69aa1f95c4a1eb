#pragma once
#include <optional>
#include <span>
#include <string_view>

/// One member of a game-play enumeration with its name. The names are the stage data's vocabulary:
/// map-string codes such as "O42" or "Q3" are read into members by name.
template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

/// Every member of an enumeration, in declaration order (specialised next to each enumeration).
template <class E>
std::span<const EnumEntry<E>> EnumMembers();

/// The member with exactly this name, or nothing.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
  for (const auto& e : EnumMembers<E>())
    if (e.name == name) return e.value;
  return std::nullopt;
}

/// The name of a value; "" when no member has it.
template <class E>
std::string_view EnumName(E value) {
  for (const auto& e : EnumMembers<E>())
    if (e.value == value) return e.name;
  return {};
}

/// The member with this value, or nothing.
template <class E>
std::optional<E> EnumFromValue(int value) {
  for (const auto& e : EnumMembers<E>())
    if (static_cast<int>(e.value) == value) return e.value;
  return std::nullopt;
}
