// The browser's HTTP transfers: the page's fetch(), one AbortController per
// request. Answers arrive between frames through glz_fetch_done; a request
// that was released by then is no longer in the table and its answer is
// dropped. The browser enforces its own timeout rules; ours aborts the
// request, and the answer is refused past the size limit.
#include <emscripten.h>
#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/net/net.h"
#include "platform/net/www.h"

namespace glz {
namespace {

// Requests still waiting for an answer, keyed by the id that the script side knows them by. The
// pointers are not owned: release() must erase an entry before its WWW goes away, or a late answer
// would reach a dead object.
std::unordered_map<int, WWW*>& live() {
  static std::unordered_map<int, WWW*> table;
  return table;
}
// Starts at 1 because the id is kept in the easy_ pointer, where zero means that no request is in
// flight.
int gNextId = 1;

bool httpUrl(const std::string& url, std::string& error) {
  auto starts = [&url](std::string_view p) {
    // This length test also keeps the loop below from reading past the end of a short url.
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (char(std::tolower(static_cast<unsigned char>(url[i]))) != p[i]) return false;
    return true;
  };
  if (starts("http://") || starts("https://")) return true;
  size_t colon = url.find(':');
  error = colon == std::string::npos || colon == 0 ? "Malformed URL (no scheme)"
                                                   : fmt::format("Unsupported URL scheme \"{}\" (only http and https)",
                                                                 url.substr(0, colon));
  return false;
}

// Each part is a delimiter line, its headers, a blank line and the raw data, which may hold zero
// bytes since the string carries its own length. With boundary B, parts open with "--B" and the
// body closes with "--B--"; the two extra dashes tell the server that nothing follows.
std::string multipartBody(const WWWForm& form, const std::string& boundary) {
  std::string out;
  for (const WWWForm::Part& p : form.parts()) {
    out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
    // Plain fields carry neither a file name nor a content type.
    if (p.file) {
      if (!p.fileName.empty()) out += "; filename=\"" + p.fileName + "\"";
      out += "\r\nContent-Type: " + p.contentType;
    }
    out += "\r\n\r\n";
    out += p.data;
    out += "\r\n";
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace

// clang-format off
EM_JS(void, glz_fetch_start, (int id, const char* method, const char* url, const char* contentType,
                              const void* body, int bodyLength, int timeoutMs, double maxBytes), {
  const controller = new AbortController();
  (Module.glzFetches = Module.glzFetches || {})[id] = controller;
  const headers = {};
  const type = UTF8ToString(contentType);
  if (type) headers["Content-Type"] = type;
  const init = { method: UTF8ToString(method), headers: headers, signal: controller.signal,
                 credentials: "same-origin", redirect: "follow" };
  if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
  const finish = (status, statusText, bytes, error) => {
    clearTimeout(timer);
    if (!Module.glzFetches[id]) return;
    delete Module.glzFetches[id];
    const n = bytes ? bytes.length : 0;
    const ptr = _malloc(n > 0 ? n : 1);
    if (n > 0) HEAPU8.set(bytes, ptr);
    const text = stringToNewUTF8(statusText);
    const err = stringToNewUTF8(error);
    _glz_fetch_done(id, status, text, ptr, n, err);
    _free(ptr); _free(text); _free(err);
  };
  fetch(UTF8ToString(url), init).then((response) => {
    const length = Number(response.headers.get("Content-Length") || "0");
    if (length > maxBytes) { controller.abort(); finish(response.status, response.statusText, null, "too large"); return; }
    return response.arrayBuffer().then((buffer) => {
      if (buffer.byteLength > maxBytes) { finish(response.status, response.statusText, null, "too large"); return; }
      finish(response.status, response.statusText, new Uint8Array(buffer), "");
    });
  }).catch((e) => {
    finish(0, "", null, timedOut ? "Operation timed out after " + timeoutMs + " milliseconds" :
                        "Couldn't connect to server (" + (e && e.message ? e.message : e) + ")");
  });
});

// The entry is deleted before the abort so that the rejected fetch finds nothing in finish() and
// reports nothing. The timeout timer leaves the entry in place, which is why a timeout does reach
// glz_fetch_done. An id that has already finished is ignored.
EM_JS(void, glz_fetch_abort, (int id), {
  const fetches = Module.glzFetches || {};
  const controller = fetches[id];
  if (!controller) return;
  delete fetches[id];
  controller.abort();
});
// clang-format on

struct WWWTransfer {
  static void done(int id, int status, const char* statusText, const char* data, int length, const char* error);
};

// Called from the script by its C name. The script frees the three buffers as soon as this
// returns, so whatever is kept has to be copied during the call.
extern "C" EMSCRIPTEN_KEEPALIVE void glz_fetch_done(int id, int status, const char* statusText, const char* data,
                                                    int length, const char* error) {
  WWWTransfer::done(id, status, statusText, data, length, error);
}

void WWWTransfer::done(int id, int status, const char* statusText, const char* data, int length, const char* error) {
  // The lookup goes by id, never by a pointer held in the script, so an answer to a released
  // request cannot touch its object.
  auto it = live().find(id);
  if (it == live().end()) return;  // released before its answer came
  WWW* w = it->second;
  live().erase(it);
  // The script has dropped its controller by now, so the abort inside release() finds nothing to
  // cancel.
  w->release();  // its fetch() is over; this only takes it off the list in flight
  w->status_ = status;
  std::string why = error ? error : "";
  // A marker shared with glz_fetch_start, which passes the same text in two places; change them
  // together. The limit is filled in here because the script sends only the marker.
  if (why == "too large") {
    why = fmt::format("Response too large (more than {} bytes)", w->options_.maxResponseBytes);
    Log::warning("HTTP: " + why + ", cut");
  } else if (why.empty()) {
    // The body is kept for error statuses too, so a caller can read what a 404 page said. A failed
    // transfer leaves it alone.
    w->body_.assign(data, size_t(length));
    if (status < 200 || status > 299) {
      // HTTP/2 and later send no reason phrase, so the error may be just "404" instead of "404 Not
      // Found".
      std::string reason = statusText ? statusText : "";
      why = reason.empty() ? std::to_string(status) : fmt::format("{} {}", status, reason);
    }
  }
  // Status 0 means that no usable response came. Any other status shows the server answered, so
  // the upload counts as complete even when the result is an error.
  if (status > 0) w->uploadProgress_ = 1;
  if (why.empty()) w->downloadProgress_ = 1;
  w->error_ = std::move(why);
  *w->done_ = true;
}

// Returns false only for a refused url, and the request is then already done with its error set.
// Later failures arrive through WWWTransfer::done.
bool WWW::begin(const WWWForm* form) {
  std::string error;
  if (!httpUrl(url_, error)) {
    Log::warning("HTTP: request refused: " + error);
    fail(std::move(error));
    return false;
  }
  int id = gNextId++;
  std::string body, type;
  if (form) {
    if (form->isMultipart()) {
      // For id 1 and a random value of 0x1234 the boundary ends in 0000000100001234. The header
      // must carry exactly the string used in the body.
      std::string boundary = fmt::format("----glazely{:08x}{:08x}", unsigned(id), unsigned(std::rand()));
      body = multipartBody(*form, boundary);
      type = "multipart/form-data; boundary=" + boundary;
    } else {
      body = form->urlEncoded();
      type = "application/x-www-form-urlencoded";
    }
  }
  // The handle is the id itself, not an address; release() casts it back and must never
  // dereference it.
  easy_ = reinterpret_cast<void*>(static_cast<intptr_t>(id));
  // Registered before the fetch starts, so that the answer can find its request.
  live()[id] = this;
  Net::add(this);
  // body and type are locals: the script copies both before this call returns, although the
  // transfer goes on afterwards. An empty body is left out of the request, as it is for each GET.
  glz_fetch_start(id, form ? "POST" : "GET", url_.c_str(), type.c_str(), body.data(), int(body.size()),
                  int(options_.timeoutSeconds * 1000), double(options_.maxResponseBytes));
  return true;
}

// Releasing first takes the id out of the table, so a late answer cannot overwrite this error.
void WWW::fail(std::string error) {
  release();
  error_ = std::move(error);
  *done_ = true;
}

// Can be called repeatedly: easy_ is cleared at the end, and a request that never started has
// nothing to undo.
void WWW::release() {
  if (easy_) {
    int id = int(reinterpret_cast<intptr_t>(easy_));
    live().erase(id);
    glz_fetch_abort(id);
    Net::remove(this);
    easy_ = nullptr;
  }
}

// A finished request keeps its result and its error.
void WWW::abort() {
  if (isDone()) return;
  fail("Request aborted");
}

// The desktop's transfer callbacks have no use here.
size_t WWW::onWrite(char*, size_t, size_t, void*) { return 0; }
size_t WWW::onHeader(char*, size_t, size_t, void*) { return 0; }
int WWW::onProgress(void*, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { return 0; }
void WWW::finishTransfer(int) {}

}  // namespace glz
