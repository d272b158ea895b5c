#pragma once
// HTTP requests for the game: one WWW object per request, driven by the
// engine once per frame on the main thread (Net::poll) and awaited by routines.
//
//   Routine Download() {
//     auto www = WWW::get(Settings::get("news.base_url") + "/version.txt");
//     co_await *www;                       // resumes in the frame that sees it done
//     if (!www->error().empty()) { Log::info("www.error = " + www->error()); co_return; }
//     int v = std::atoi(www->text().c_str());
//   }
//
// Only http and https are fetched: any other scheme (file, ftp, ...) is refused
// so that an address from outside can never make the client read local files.
// Destroying a request cancels it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace glz {

class Texture2D;

// A form to POST: URL-encoded when it holds text fields only, multipart when it
// holds a file part (or when multipart is asked for). Parts keep their order.
class WWWForm {
public:
  struct Part {
    std::string name;
    std::string data;         // UTF-8 text or raw bytes
    std::string fileName;     // file parts: may be empty (a binary field)
    std::string contentType;  // file parts only
    bool file = false;
  };

  void addField(std::string_view name, std::string_view value);
  void addField(std::string_view name, int value);
  // A file part from memory. Content type defaults to application/octet-stream.
  void addBinaryData(std::string_view name, std::span<const std::uint8_t> data,
                     std::string_view fileName = "", std::string_view contentType = "");
  void addBinaryData(std::string_view name, std::string_view data, std::string_view fileName = "",
                     std::string_view contentType = "");

  // Text fields sent as multipart/form-data instead of URL-encoded.
  void setMultipart(bool on) { forceMultipart_ = on; }
  bool isMultipart() const;
  // "a=1&b=x%20y" for a URL-encoded form.
  std::string urlEncoded() const;
  const std::vector<Part>& parts() const { return parts_; }

private:
  std::vector<Part> parts_;
  bool forceMultipart_ = false;
};

struct WWWOptions {
  float timeoutSeconds = 0;     // the whole transfer; 0: Net::defaultTimeout()
  size_t maxResponseBytes = 0;  // 0: Net::defaultMaxResponseBytes()
};

class WWW {
public:
  using Options = WWWOptions;

  static std::unique_ptr<WWW> get(std::string_view url, const Options& options = {});
  static std::unique_ptr<WWW> post(std::string_view url, const WWWForm& form, const Options& options = {});
  ~WWW();
  WWW(const WWW&) = delete;
  WWW& operator=(const WWW&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return *done_; }
  // Empty on success. A transport failure gives the client's message ("Couldn't
  // connect to server", "Operation timed out ..."); an answer outside 2xx gives
  // its status line ("404 Not Found"). Refused schemes and oversized answers
  // are errors too.
  const std::string& error() const { return error_; }
  bool succeeded() const { return isDone() && error_.empty(); }
  // The answer's HTTP status; 0 before an answer or when none came.
  int statusCode() const { return status_; }

  // The answer body (also after an error status: servers explain themselves).
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }
  // The body decoded as PNG or JPEG into a new picture each call; null when the
  // request failed or the body is no picture (the decoder logs why).
  std::shared_ptr<Texture2D> texture() const;
  // Decodes the body into an existing picture; false leaves it as it was.
  bool loadImageIntoTexture(Texture2D& texture) const;

  // 0..1: the share of the request body sent (1 once an answer has come), and
  // of the answer received (1 when done).
  float uploadProgress() const { return uploadProgress_; }
  float progress() const { return downloadProgress_; }

  // Stops the transfer now; the request is done with the error "Request aborted".
  void abort();

  // `co_await *www` in a routine: resumes in the first frame in which the
  // request is done (at once when it already is).
  using Awaiter = DoneAwaiter;
  Awaiter operator co_await() const;

private:
  friend class Net;
  friend struct WWWTransfer;  // the browser's transfer (www_fetch.cpp)
  WWW(std::string_view url, const Options& options);
  static size_t onWrite(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static int onProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                        std::int64_t ulNow);
  void finishTransfer(int curlCode);
  bool begin(const WWWForm* form);
  void fail(std::string error);
  void release();

  std::string url_;
  Options options_;
  std::shared_ptr<bool> done_;  // shared with awaiting routines, which may outlive the request
  std::string error_;
  std::string body_;
  std::string reason_;  // of the last status line
  int status_ = 0;
  float uploadProgress_ = 0;
  float downloadProgress_ = 0;
  bool tooLarge_ = false;
  void* easy_ = nullptr;     // CURL*
  void* mime_ = nullptr;     // curl_mime*
  void* headers_ = nullptr;  // curl_slist*
  char errorBuffer_[256] = {};
};

// `co_await www` on the owning pointer.
inline WWW::Awaiter operator co_await(const std::unique_ptr<WWW>& www) { return www->operator co_await(); }

}  // namespace glz
