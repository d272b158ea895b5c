#pragma once
// A small libcurl client for driving the portal over HTTP, as the game and a
// browser do.
#include <string>
#include <vector>

namespace glz::test {

struct HttpAnswer {
  long status = 0;  // 0 when the request did not complete
  std::string body;
  std::string contentType;
  std::string headers;  // all response header lines
  bool hasHeader(const std::string& line) const;
};

struct FormPart {
  std::string name;
  std::string content;
  std::string filename;     // empty: a text field
  std::string contentType;  // for file parts
};

HttpAnswer httpGet(const std::string& url);
HttpAnswer httpPostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields);
HttpAnswer httpPostMultipart(const std::string& url, const std::vector<FormPart>& parts);
// Any method with a raw body and content type.
HttpAnswer httpRequest(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& contentType);

// Sends `request` as it stands to 127.0.0.1:port and returns what comes back
// until the server closes or 2 s pass.
std::string rawHttp(int port, const std::string& request);

}  // namespace glz::test
