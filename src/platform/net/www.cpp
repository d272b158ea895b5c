// What every HTTP client of the game shares: forms, the request's life and
// its answer's use. The transfer itself is the desktop's libcurl
// (www_curl.cpp) or the browser's fetch (www_fetch.cpp).
#include "platform/net/www.h"

#include <algorithm>
#include <cctype>

#include "platform/net/net.h"
#include "platform/render/texture.h"

namespace glz {

// ------------------------------------------------------------------ WWWForm

void WWWForm::addField(std::string_view name, std::string_view value) {
  parts_.push_back({std::string(name), std::string(value), {}, {}, false});
}

void WWWForm::addField(std::string_view name, int value) { addField(name, std::to_string(value)); }

void WWWForm::addBinaryData(std::string_view name, std::span<const std::uint8_t> data, std::string_view fileName,
                            std::string_view contentType) {
  addBinaryData(name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), fileName,
                contentType);
}

void WWWForm::addBinaryData(std::string_view name, std::string_view data, std::string_view fileName,
                            std::string_view contentType) {
  parts_.push_back({std::string(name), std::string(data), std::string(fileName),
                    contentType.empty() ? std::string("application/octet-stream") : std::string(contentType),
                    true});
}

// One file part switches the whole form, since the URL-encoded shape has no place for a file name
// or content type.
bool WWWForm::isMultipart() const {
  return forceMultipart_ || std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.file; });
}

std::string WWWForm::urlEncoded() const {
  // Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto append = [&out](const std::string& s) {
    // Read as unsigned char so that bytes from 0x80 up still index kHex with 0 to 15: UTF-8 "é" is
    // C3 A9 and becomes %C3%A9. A space becomes %20, not "+".
    for (unsigned char c : s) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
        out += char(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  for (const Part& p : parts_) {
    // After the first part out holds at least "=", even for an empty name and value, so the test
    // is true from the second part on.
    if (!out.empty()) out += '&';
    append(p.name);
    out += '=';
    append(p.data);
  }
  return out;
}

// ---------------------------------------------------------------------- WWW

WWW::WWW(std::string_view url, const Options& options)
    : url_(url), options_(options), done_(std::make_shared<bool>(false)) {
  // Defaults are copied in here, so changing them later leaves this request's limits alone.
  if (options_.timeoutSeconds <= 0) options_.timeoutSeconds = Net::defaultTimeout();
  if (options_.maxResponseBytes == 0) options_.maxResponseBytes = Net::defaultMaxResponseBytes();
}

WWW::~WWW() {
  // The transfer must be detached before the members go: libcurl holds pointers to this object and
  // its error buffer.
  release();
  *done_ = true;  // a routine still waiting on it resumes rather than waits forever
}

std::unique_ptr<WWW> WWW::get(std::string_view url, const Options& options) {
  std::unique_ptr<WWW> w(new WWW(url, options));
  // The result of begin() can be ignored: a request refused here is already done with its error
  // set, so the caller gets an object, not null, and awaiting it resumes at once.
  w->begin(nullptr);
  return w;
}

std::unique_ptr<WWW> WWW::post(std::string_view url, const WWWForm& form, const Options& options) {
  std::unique_ptr<WWW> w(new WWW(url, options));
  w->begin(&form);
  return w;
}

std::shared_ptr<Texture2D> WWW::texture() const {
  // An error status such as 404 may leave a body, but succeeded() is false then, so a server's
  // error page is not decoded.
  if (!succeeded() || body_.empty()) return nullptr;
  auto t = std::make_shared<Texture2D>(2, 2);
  t->name = "download";
  if (!loadImageIntoTexture(*t)) return nullptr;
  return t;
}

bool WWW::loadImageIntoTexture(Texture2D& texture) const {
  if (!succeeded() || body_.empty()) return false;
  return texture.loadImage(reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size());
}

// The awaiter gets the shared flag, not this object, so the flag stays valid if the request is
// destroyed while a routine waits.
WWW::Awaiter WWW::operator co_await() const { return Awaiter(done_); }

}  // namespace glz
