/*
 * Sends blocking HTTP requests through libcurl and gathers the answers. Each request function
 * prepares an easy handle of its own and hands it to perform, which adds the common options, runs
 * the transfer and frees the handle. Post bodies, form parts and header lists must outlive that
 * call, because libcurl reads them during the transfer. rawHttp goes round libcurl with a plain
 * socket, so a test can send bytes that are not valid HTTP.
 */
#include "portal/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace glz::test {
namespace {

// Called once for each piece that arrives, so it appends. Returning any count other than the bytes
// received would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// Takes over the handle: callers must not use it afterwards.
HttpAnswer perform(CURL* curl, const std::string& url) {
  HttpAnswer a;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a.headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  // Tests call this from several threads, so libcurl must not use signals for its timeouts. The
  // next option keeps proxies set in the environment out of the way.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  if (curl_easy_perform(curl) == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The text belongs to the handle, so it is copied before the cleanup; it is null when the
    // answer had no Content-Type.
    if (type) a.contentType = type;
  }
  curl_easy_cleanup(curl);
  return a;
}

}  // namespace

// Looks for the text anywhere in the headers, ignoring case, so part of a line is enough.
bool HttpAnswer::hasHeader(const std::string& line) const {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  return lower(headers).find(lower(line)) != std::string::npos;
}

HttpAnswer httpGet(const std::string& url) { return perform(curl_easy_init(), url); }

HttpAnswer httpPostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
  CURL* curl = curl_easy_init();
  std::string body;
  // Names and values are escaped separately, leaving = and & as separators: key with
  // quest:1:accepted_counter becomes key=quest%3A1%3Aaccepted_counter.
  for (const auto& [k, v] : fields) {
    char* ek = curl_easy_escape(curl, k.c_str(), static_cast<int>(k.size()));
    char* ev = curl_easy_escape(curl, v.c_str(), static_cast<int>(v.size()));
    if (!body.empty()) body += '&';
    body += std::string(ek) + "=" + ev;
    curl_free(ek);
    curl_free(ev);
  }
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  return perform(curl, url);
}

HttpAnswer httpPostMultipart(const std::string& url, const std::vector<FormPart>& parts) {
  CURL* curl = curl_easy_init();
  curl_mime* mime = curl_mime_init(curl);
  for (const FormPart& p : parts) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, p.name.c_str());
    curl_mime_data(part, p.content.data(), p.content.size());
    if (!p.filename.empty()) curl_mime_filename(part, p.filename.c_str());
    if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  HttpAnswer a = perform(curl, url);
  curl_mime_free(mime);
  return a;
}

HttpAnswer httpRequest(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& contentType) {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  if (!contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  // CURLOPT_CUSTOMREQUEST changes only the method word. An empty POST still sets its fields, so
  // that it goes out as a post with length 0.
  if (!body.empty() || method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  HttpAnswer a = perform(curl, url);
  curl_slist_free_all(headers);
  return a;
}

std::string rawHttp(int port, const std::string& request) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string out;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    (void)!write(fd, request.data(), request.size());
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // The 2000 ms start anew for each wait: pieces 1.5 s apart are all collected, and a
      // connection left open ends the loop 2 s after the last one.
      if (poll(&p, 1, 2000) <= 0) break;
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return out;
}

}  // namespace glz::test
