#pragma once
// Single scene components reachable through T::instance. A second one logs
// the designed line and takes over; the slot is cleared when the registered
// one goes away.
#include "platform/core/log.h"

namespace glz {

inline constexpr const char* kSecondManagerLine =
    "Error:  Already an instance of a manager.  Should only be one";

// A base registering its derived object computes the derived address while
// that object is still being built; only the address is taken (it is used
// once construction has finished), so the sanitizer's type check is off there.
#if defined(__GNUC__) || defined(__clang__)
#define GLZ_REGISTERS_DERIVED __attribute__((no_sanitize("vptr")))
#else
#define GLZ_REGISTERS_DERIVED
#endif

template <class T>
class Manager {
public:
  static inline T* instance = nullptr;

protected:
  GLZ_REGISTERS_DERIVED Manager() {
    if (instance) Log::error(kSecondManagerLine);
    instance = static_cast<T*>(this);
    registered_ = this;
  }
  ~Manager() {
    if (registered_ == this) {
      registered_ = nullptr;
      instance = nullptr;
    }
  }
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

private:
  static inline Manager* registered_ = nullptr;  // the base of instance
};

}  // namespace glz
