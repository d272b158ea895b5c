#pragma once
// A port is an interface that a later, higher-level component implements so
// that a lower layer (the store, the controls, the pot ...) can call it
// without depending on it. The most
// recently constructed implementation is the current one; it leaves the slot
// when it is destroyed, so "no implementation" simply reads as null.
#include "platform/core/manager.h"

namespace glz {

template <class Port>
class RegisteredPort {
public:
  static Port* current() { return current_; }

protected:
  GLZ_REGISTERS_DERIVED RegisteredPort() {
    current_ = static_cast<Port*>(this);
    registered_ = this;
  }
  virtual ~RegisteredPort() {
    if (registered_ == this) {
      registered_ = nullptr;
      current_ = nullptr;
    }
  }
  RegisteredPort(const RegisteredPort&) = delete;
  RegisteredPort& operator=(const RegisteredPort&) = delete;

private:
  static inline Port* current_ = nullptr;
  static inline RegisteredPort* registered_ = nullptr;  // the base of current_
};

}  // namespace glz
