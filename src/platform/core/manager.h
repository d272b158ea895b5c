#pragma once
// Single scene components reachable through T::instance. A second one logs
// the designed line and takes over; the slot is cleared when the registered
// one goes away.
#include "platform/core/log.h"

namespace glz {

inline constexpr const char* kSecondManagerLine =
    "Error:  Already an instance of a manager.  Should only be one";

template <class T>
class Manager {
public:
  static inline T* instance = nullptr;

protected:
  Manager() {
    if (instance) Log::error(kSecondManagerLine);
    instance = static_cast<T*>(this);
  }
  ~Manager() {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;
};

}  // namespace glz
