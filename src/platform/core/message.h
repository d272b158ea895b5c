#pragma once
// The one optional argument a message by name, a scheduled call or a clip
// event may carry.
#include <string>
#include <variant>

#include "platform/core/types.h"

namespace glz {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, Color>;

namespace detail {
// Converts a message argument to the parameter type of the receiving method.
// Numbers convert between int, float and bool; anything else falls back to T{}.
template <class T>
T argAs(const MessageArg& arg) {
  if (auto* v = std::get_if<T>(&arg)) return *v;
  if constexpr (std::is_arithmetic_v<T>) {
    if (auto* i = std::get_if<int>(&arg)) return T(*i);
    if (auto* f = std::get_if<float>(&arg)) return T(*f);
    if (auto* b = std::get_if<bool>(&arg)) return T(*b ? 1 : 0);
  }
  return T{};
}
}  // namespace detail

}  // namespace glz
