// The web build, served from the folder that `portal.web_dir` names (the
// build's site folder, build/web/site): /play/ is the whole game, /viewer/
// the pot viewer. Only the build's own file names are answered; no request
// text reaches a path. The pages carry a policy of their own that lets the
// game's scripts and WebAssembly run from this origin and nothing else.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "portal/portal_server.h"

namespace glz::portal {
namespace {

struct WebFile {
  const char* name;
  const char* type;
};
constexpr std::array kWebFiles{
    WebFile{"glazely.js", "text/javascript; charset=utf-8"},
    WebFile{"glazely.wasm", "application/wasm"},
    WebFile{"glazely.data", "application/octet-stream"},
    WebFile{"glazely_page.js", "text/javascript; charset=utf-8"},
    WebFile{"glazely_viewer.js", "text/javascript; charset=utf-8"},
};

constexpr const char* kPagePolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'self'";

// Streams a file in pieces (the assets are tens of megabytes).
bool sendFile(httplib::Response& res, const std::filesystem::path& file, const char* type) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  std::shared_ptr<std::FILE> f(std::fopen(file.c_str(), "rb"), [](std::FILE* p) {
    if (p) std::fclose(p);
  });
  if (!f) return false;
  res.set_content_provider(static_cast<std::size_t>(size), type,
                           [f](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             static constexpr std::size_t kPiece = 1u << 20;
                             std::unique_ptr<char[]> buffer(new char[kPiece]);
                             if (std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
                             const std::size_t n = std::fread(buffer.get(), 1, std::min(length, kPiece), f.get());
                             if (n == 0) return false;
                             sink.write(buffer.get(), n);
                             return true;
                           });
  return true;
}

}  // namespace

void PortalServer::webBuildRoutes() {
  if (config_.webDir.empty()) return;
  const std::filesystem::path dir = config_.webDir;
  for (const auto& [base, page] : {std::pair<std::string, std::string>{"/play", "index.html"},
                                   std::pair<std::string, std::string>{"/viewer", "viewer.html"}}) {
    http_.Get(base, [base = base](const httplib::Request&, httplib::Response& res) { res.set_redirect(base + "/"); });
    http_.Get(base + "/", [dir, page = page](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Security-Policy", kPagePolicy);
      res.set_header("Cache-Control", "no-cache");
      if (!sendFile(res, dir / page, "text/html; charset=utf-8")) {
        res.status = 404;
        res.set_content("The web build is not installed on this portal.\n", "text/plain; charset=utf-8");
      }
    });
    for (const WebFile& file : kWebFiles) {
      std::string pattern = base + "/" + file.name;
      http_.Get(pattern, [dir, file](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-cache");
        if (!sendFile(res, dir / file.name, file.type)) {
          res.status = 404;
          res.set_content("not found\n", "text/plain; charset=utf-8");
        }
      });
    }
  }
}

}  // namespace glz::portal
