#pragma once
// A host application that tests script: it records every call the game
// makes by method name (with its arguments) and is installed for its own
// lifetime. The test plays the host's answers with Host::answer.
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace glz::test {

struct ScriptedHost : HostApp {
  struct Call {
    std::string method;
    std::vector<std::string> args;
  };
  std::vector<Call> calls;

  ScriptedHost() { Host::install(this); }
  ~ScriptedHost() override { Host::install(nullptr); }
  void call(std::string_view method, const std::vector<std::string>& args) override {
    calls.push_back({std::string(method), args});
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.method);
    return out;
  }
};

}  // namespace glz::test
