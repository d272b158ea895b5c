// The desktop's HTTP transfers: libcurl easy handles on the shared multi handle.
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/net/net.h"
#include "platform/net/www.h"

static_assert(std::is_same_v<curl_off_t, std::int64_t>, "progress callback signature");

namespace glz {
namespace {

// Reason phrases for answers that carry none (HTTP/2 has no reason phrase).
const char* standardReason(int code) {
  switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

std::string tooLargeText(size_t limit) { return fmt::format("Response too large (more than {} bytes)", limit); }

// Whether the URL is well formed and http or https; otherwise why not.
bool checkUrl(const std::string& url, std::string& error) {
  CURLU* u = curl_url();
  if (!u) {
    error = "Out of memory";
    return false;
  }
  // CURLU_NON_SUPPORT_SCHEME makes the parser accept schemes this libcurl does not support, so
  // they reach the check below and are named in the error.
  CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  bool ok = false;
  if (rc != CURLUE_OK) {
    error = fmt::format("Malformed URL ({})", curl_url_strerror(rc));
  } else {
    char* scheme = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      std::string s = scheme;
      curl_free(scheme);
      ok = s == "http" || s == "https";
      if (!ok) error = fmt::format("Unsupported URL scheme \"{}\" (only http and https)", s);
    } else {
      error = "Malformed URL (no scheme)";
    }
  }
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

// easy_ stays null until the URL has passed, so a refused request never touches the multi handle;
// once it is set, release() does the cleanup. The options must be in place before Net::add() at
// the end, as the next poll() drives the transfer with them.
bool WWW::begin(const WWWForm* form) {
  std::string error;
  if (!checkUrl(url_, error)) {
    Log::warning("HTTP: request refused: " + error);
    fail(std::move(error));
    return false;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    fail("Could not start the request");
    return false;
  }
  easy_ = c;
  curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
  // Net::poll() reads this pointer back to find the request that a finished handle belongs to.
  curl_easy_setopt(c, CURLOPT_PRIVATE, static_cast<void*>(this));
  // libcurl keeps this address while the handle lives; a WWW cannot be copied or moved, so the
  // buffer stays put.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer_);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Never anything but the web, also after a redirect.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(c, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(Net::kConnectTimeoutSeconds * 1000));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options_.timeoutSeconds * 1000));
  // Refused early when the answer announces its length; counted in onWrite otherwise.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxResponseBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // the size limit counts decoded bytes
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Glazely");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WWW::onWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void*>(this));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &WWW::onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, static_cast<void*>(this));
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &WWW::onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, static_cast<void*>(this));
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

  if (form) {
    // No "Expect: 100-continue": some servers never answer it, which costs a second per upload.
    headers_ = curl_slist_append(nullptr, "Expect:");
    // libcurl does not copy the list, so headers_ must live until release().
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
    if (form->isMultipart()) {
      curl_mime* mime = curl_mime_init(c);
      mime_ = mime;
      for (const WWWForm::Part& p : form->parts()) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, p.name.c_str());
        // Copied by length, so raw bytes with zeros survive and the form may go once begin()
        // returns.
        curl_mime_data(part, p.data.data(), p.data.size());
        if (p.file) {
          if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
          curl_mime_type(part, p.contentType.c_str());
        }
      }
      curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    } else {
      std::string body = form->urlEncoded();
      // The size goes first: COPYPOSTFIELDS then copies exactly that many bytes instead of
      // measuring the string. body is local, so libcurl needs its own copy.
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
      curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
  }
  Net::add(this);
  return true;
}

void WWW::fail(std::string error) {
  // The done flag is set last, so whoever sees the request done also sees its error.
  release();
  error_ = std::move(error);
  *done_ = true;
}

void WWW::release() {
  if (easy_) {
    // libcurl wants the easy handle off the multi handle before its cleanup. The mime parts and
    // header list go afterwards, because the handle refers to them until then. Pointers are
    // nulled, so a second call, as from the destructor after fail(), does nothing.
    Net::remove(this);
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  if (mime_) curl_mime_free(static_cast<curl_mime*>(mime_));
  mime_ = nullptr;
  if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
  headers_ = nullptr;
}

void WWW::abort() {
  if (isDone()) return;
  fail("Request aborted");
}

size_t WWW::onWrite(char* data, size_t size, size_t count, void* self) {
  WWW& w = *static_cast<WWW*>(self);
  size_t n = size * count;
  // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, 10 more fit and 11
  // end the transfer. tooLarge_ lets finishTransfer() tell this from other write errors.
  if (w.body_.size() + n > w.options_.maxResponseBytes) {
    w.tooLarge_ = true;
    return 0;  // ends the transfer with a write error
  }
  if (w.body_.empty()) {
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(w.easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // The length is -1 when unknown and counts bytes before decompression, so it only sizes the
    // reservation.
    if (length > 0 && size_t(length) <= w.options_.maxResponseBytes) w.body_.reserve(size_t(length));
  }
  w.body_.append(data, n);
  return n;
}

size_t WWW::onHeader(char* data, size_t size, size_t count, void* self) {
  WWW& w = *static_cast<WWW*>(self);
  size_t n = size * count;
  // A status line begins every answer (interim, redirect, final): the last one counts.
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    size_t sp1 = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, which gives "Not Found". Without a
    // second space the reason is empty and finishTransfer() asks standardReason().
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    w.reason_ = sp2 == std::string_view::npos ? std::string() : std::string(line.substr(sp2 + 1));
    w.body_.clear();  // the body of a redirect is not the answer
  }
  return n;
}

int WWW::onProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                    std::int64_t ulNow) {
  WWW& w = *static_cast<WWW*>(self);
  // Totals are 0 while unknown; the last value is kept then, and nothing is divided by zero. 250
  // of 1000 bytes gives 0.25.
  if (ulTotal > 0) w.uploadProgress_ = std::clamp(float(double(ulNow) / double(ulTotal)), 0.0f, 1.0f);
  if (dlTotal > 0) w.downloadProgress_ = std::clamp(float(double(dlNow) / double(dlTotal)), 0.0f, 1.0f);
  return 0;
}

void WWW::finishTransfer(int curlCode) {
  CURL* c = static_cast<CURL*>(easy_);
  long code = 0;
  // Must be read before release() frees the handle; code stays 0 when no answer came.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  status_ = int(code);
  CURLcode rc = CURLcode(curlCode);
  std::string error;
  // Size is tested first, since a refusal by onWrite also arrives as a failed rc with a write
  // error's message.
  if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
    error = tooLargeText(options_.maxResponseBytes);
    Log::warning("HTTP: " + error + ", cut");
    // Swapping gives the memory back; clear() would keep the capacity.
    std::string().swap(body_);
  } else if (rc != CURLE_OK) {
    error = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(rc));
  } else if (status_ < 200 || status_ > 299) {
    // A code outside the table with no phrase of its own shows as the bare number, such as "418".
    std::string reason = reason_.empty() ? standardReason(status_) : reason_;
    error = reason.empty() ? std::to_string(status_) : fmt::format("{} {}", status_, reason);
  }
  if (status_ > 0) uploadProgress_ = 1;
  if (error.empty()) downloadProgress_ = 1;
  release();
  error_ = std::move(error);
  *done_ = true;
}

}  // namespace glz
