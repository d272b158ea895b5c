#pragma once
// A real HTTP server on 127.0.0.1 and a free port, answering from a thread of
// the test while the requests under test run in the test's frames.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace glz::test {

class LocalServer {
public:
  httplib::Server http;

  // Call after registering the handlers.
  bool start() {
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { http.listen_after_bind(); });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http.is_running() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http.is_running();
  }
  void stop() {
    http.stop();
    if (thread_.joinable()) thread_.join();
  }
  ~LocalServer() { stop(); }

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace glz::test
