/*
 * Answers the portal's HTTP requests: pot uploads and pictures, the gallery, counters, quests,
 * news and the print desk. The constructor sets the limits and calls routes, which ties each path
 * to a handler; bind must then succeed before run, and stop may come from another thread. A
 * request passes the size check, its handler, the handler that adds headers, and the logger. The
 * handlers check their input first and leave lasting data to the PortalStore they share, answering
 * in JSON, plain text or HTML.
 */
#include "portal/portal_server.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>

#include "persistence/pot_xml.h"
#include "portal/durable_file.h"
#include "portal/html.h"
#include "portal/picture.h"
#include "portal/portal_log.h"
#include "portal/print_price.h"
#include "portal/print_relay.h"
#include "portal/upload_hash.h"

namespace glz::portal {
namespace {

using httplib::Request;
using httplib::Response;

constexpr const char* kJson = "application/json";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";
// The thumbnail route and the gallery's image links have 256 written into their paths, so a change
// here must be made there as well.
constexpr int kThumbnailSide = 256;
constexpr int kThumbnailQuality = 90;

// Returns nothing, so a handler can write "return jsonError(...)" and leave in one statement. The
// JSON library quotes the message, which may contain text from a parser.
void jsonError(Response& res, int status, std::string_view message) {
  res.status = status;
  res.set_content(nlohmann::json{{"status", "error"}, {"error", message}}.dump(), kJson);
}

// The counterpart of jsonError for pages that people open in a browser. The message is escaped
// before it goes into the markup.
void htmlError(Response& res, int status, std::string_view message) {
  res.status = status;
  res.set_content(htmlPage(message, fmt::format("<div class=\"sheet\"><p>{}</p></div>", escapeHtml(message))), kHtml);
}

// A path id: 1 to 15 digits, as the database gives them out.
std::int64_t pathId(const Request& req, std::size_t group) {
  // The route patterns let through 15 digits at most, so the largest value, 999999999999999, fits
  // easily in 64 bits. A group that still fails to parse gives 0.
  const std::string s = req.matches[group].str();
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

// Accepts a whole number text in (0, 10]: "0.5" and "10" pass, "0", "10.1", "1.5cm" and "" do not.
// std::from_chars also reads "inf" and "nan", which is why isfinite is asked. out may be changed
// even when the answer is false.
bool parseScale(const std::string& text, double& out) {
  if (text.empty() || text.size() > 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0 && out <= 10;
}

// The one part of that name, or null when it is missing or sent twice.
const httplib::MultipartFormData* onePart(const Request& req, const std::string& name, bool& duplicate) {
  // duplicate is set here but never cleared, so a handler can make all its lookups and test one
  // flag at the end. Null with the flag still false means that the part was absent. The pointer
  // refers into req.files and is good only as long as the request.
  auto range = req.files.equal_range(name);
  if (range.first == range.second) return nullptr;
  if (std::next(range.first) != range.second) {
    duplicate = true;
    return nullptr;
  }
  return &range.first->second;
}

bool isMultipart(const Request& req) {
  // Only the start is compared, because the header goes on with the boundary parameter.
  return req.get_header_value("Content-Type").rfind("multipart/form-data", 0) == 0;
}

// Replaces the text after /key/, up to the next slash or question mark, before a path is logged.
// The counter key travels in the URL, so each log line that shows a path has to go through here.
std::string hideSecrets(const std::string& path) {
  static const std::regex key("/key/[^/?]*");
  return std::regex_replace(path, key, "/key/<hidden>");
}

// Raising allows only names such as "quest:12:accepted_counter", with one to six digits for the
// day. Reading allows up to 64 characters from a small set, as it is not meant to be tied to those
// two forms.
bool validQuestCounterName(const std::string& s, bool forRaise) {
  static const std::regex raise("quest:[0-9]{1,6}:(accepted|successful)_counter");
  static const std::regex read("[A-Za-z0-9:_.-]{1,64}");
  return std::regex_match(s, forRaise ? raise : read);
}

}  // namespace

// Counts whole days since kFirstQuestDayUnix. Two days and five seconds after it, 172805 / 86400
// gives day 2. The clamp turns earlier times and the first 24 hours into day 1 and stops at
// 100000, the range that getQuest accepts.
std::int64_t questDayOf(std::int64_t unixSeconds) {
  const std::int64_t d = (unixSeconds - kFirstQuestDayUnix) / 86400;
  return std::clamp<std::int64_t>(d, 1, 100000);
}

PortalServer::PortalServer(PortalStore& store, PortalConfig config)
    : store_(store),
      config_(std::move(config)) {
  const int threads = std::max(1, config_.threads);
  // The server takes ownership of the pool it gets from this function. The thread count is
  // captured by value, since the function is called later, when the server starts to listen.
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http_.set_payload_max_length(PortalLimits::kDesignRequest);
  http_.set_read_timeout(60, 0);
  http_.set_write_timeout(60, 0);
  routes();
}

// Stops a server that is still running before its members are destroyed, since the route handlers
// hold this object's pointer.
PortalServer::~PortalServer() { stop(); }

// Returns the port really in use, or a value of 0 or less on failure. For port 0 the system picks
// a free one, which is why the caller must use the result and not its own argument.
int PortalServer::bind(const std::string& host, int port) {
  if (port == 0) return http_.bind_to_any_port(host);
  return http_.bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread until the server is stopped or fails. It needs an earlier successful
// bind.
bool PortalServer::run() { return http_.listen_after_bind(); }

void PortalServer::stop() {
  // Does nothing while the server is not yet listening. The stopper thread in serve therefore
  // calls this repeatedly until run has returned.
  if (http_.is_running()) http_.stop();
}

// Gives the address used for rate limits and the log. The forwarded header counts only when
// trustProxy is on and the peer is this machine, since a direct client could write anything into
// it.
std::string PortalServer::clientAddress(const Request& req) const {
  if (config_.trustProxy && (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1")) {
    std::string fwd = req.get_header_value("X-Forwarded-For");
    if (!fwd.empty()) {
      // The proxy appends the address it saw last.
      auto comma = fwd.rfind(',');
      // From "a, b" this takes "b": earlier entries are whatever the client sent to the proxy.
      // Spaces are trimmed, and a value that is empty or longer than 64 characters falls back to
      // the peer's address.
      std::string last = comma == std::string::npos ? fwd : fwd.substr(comma + 1);
      last.erase(0, last.find_first_not_of(' '));
      last.erase(last.find_last_not_of(' ') + 1);
      if (!last.empty() && last.size() <= 64) return last;
    }
  }
  return req.remote_addr;
}

void PortalServer::routes() {
  using HR = httplib::Server::HandlerResponse;
  // Runs before a route is chosen. Handled ends the request with the answer set here, and
  // Unhandled lets it go on to its route.
  http_.set_pre_routing_handler([](const Request& req, Response& res) {
    // Sizes are refused from the header, before the body is read.
    std::size_t limit = PortalLimits::kSmallRequest;
    // Uploads and the two paths that receive print models have limits of their own; other paths
    // keep the small one. A new route with a large body needs a case here, or its requests get a
    // 413.
    if (req.path == "/user/add-pot") limit = PortalLimits::kUploadRequest;
    else if (req.path == "/GlazelyShop/upload_sculpteo.php" || req.path == std::string(kPrintDeskBase) + "/api/design/upload")
      limit = PortalLimits::kDesignRequest;
    const std::string length = req.get_header_value("Content-Length");
    if (!length.empty()) {
      unsigned long long n = 0;
      auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), n);
      // A length that is not a plain number, such as "12x", or one that overflows is refused in
      // the same way as one that is too large.
      if (ec != std::errc() || end != length.data() + length.size() || n > limit) {
        jsonError(res, 413, "request too large");
        // The body has not been read at this point, so the connection should not be reused for
        // another request.
        res.set_header("Connection", "close");
        return HR::Handled;
      }
    }
    return HR::Unhandled;
  });
  // Runs after the handler, so it can see the content type that was chosen. HTML without a policy
  // gets the strict one, which allows no script.
  http_.set_post_routing_handler([this](const Request& req, Response& res) {
    res.set_header("X-Content-Type-Options", "nosniff");
    const std::string type = res.get_header_value("Content-Type");
    // A page that has set its own policy keeps it. set_header adds a header instead of replacing
    // it, and browsers apply all the policies they receive, so a second one would block the viewer
    // frame of potPage.
    if (type.rfind("text/html", 0) == 0 && !res.has_header("Content-Security-Policy")) {
      res.set_header("Content-Security-Policy",
                     "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; base-uri 'none'; "
                     "form-action 'none'; frame-ancestors 'none'");
      res.set_header("Referrer-Policy", "same-origin");
    } else if (!config_.corsOrigin.empty()) {
      // The web build reads records, pictures, quests and news, and posts
      // designs and price requests, from the page that hosts it.
      res.set_header("Access-Control-Allow-Origin", config_.corsOrigin);
    }
    (void)req;
  });
  // Catches what a handler throws. The exception is rethrown to get at its text, which goes to the
  // log; the client learns only that an internal error happened.
  http_.set_exception_handler([](const Request& req, Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    PortalLog::error(fmt::format("{} {}: {}", req.method, hideSecrets(req.path), what));
    jsonError(res, 500, "internal error");
  });
  http_.set_logger([this](const Request& req, const Response& res) {
    PortalLog::info(fmt::format("{} {} {} {} {}", clientAddress(req), req.method, hideSecrets(req.path), res.status,
                                res.body.size()));
  });

  // Answers a browser's preflight request. The matching Allow-Origin header is added by the
  // post-routing handler, as this answer is not HTML. With no corsOrigin configured the 204
  // carries no permissions, so the browser refuses the cross-origin call.
  http_.Options(R"(/.*)", [this](const Request&, Response& res) {
    res.status = 204;
    if (!config_.corsOrigin.empty()) {
      res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
    }
  });

  // httplib uses the first pattern that matches, so routes registered in this call come before
  // those below.
  webBuildRoutes();
  http_.Get("/health", [](const Request&, Response& res) { res.set_content("ok\n", kText); });
  http_.Get("/", [](const Request&, Response& res) { res.set_redirect("/gallery/filter/by/date-desc"); });

  http_.Post("/user/add-pot", [this](const Request& q, Response& r) { addPot(q, r); });
  http_.Get(R"(/public/pots/(\d{1,15})/(\d{1,15})\.xml)", [this](const Request& q, Response& r) { potRecord(q, r); });
  http_.Get(R"(/public/pots/(\d{1,15})/(\d{1,15})\.png)",
            [this](const Request& q, Response& r) { potPicture(q, r, PortalStore::PotFile::Photo); });
  // The user id appears twice in a thumbnail's path, which gives three groups where the photo has
  // two; potPicture allows for the difference.
  http_.Get(R"(/public/pots/(\d{1,15})/(\d{1,15})-(\d{1,15})-256\.jpg)",
            [this](const Request& q, Response& r) { potPicture(q, r, PortalStore::PotFile::Thumbnail); });
  http_.Get("/gallery/filter/by/date-desc", [this](const Request& q, Response& r) { gallery(q, r); });
  http_.Get(R"(/gallery/pot/(\d{1,15})/(\d{1,15}))", [this](const Request& q, Response& r) { potPage(q, r); });

  http_.Post(R"(/counters/raise/counter/(\d{1,15})/key/([^/]{1,128}))",
             [this](const Request& q, Response& r) { raiseCounter(q, r); });
  http_.Get(R"(/counters/counter/(\d{1,15}))", [this](const Request& q, Response& r) { readCounter(q, r); });

  // The minus sign is let through so that getQuest itself answers a negative day, with its JSON
  // error.
  http_.Get(R"(/quests/getquest/(-?\d{1,9}))", [this](const Request& q, Response& r) { getQuest(q, r); });
  http_.Get(R"(/quests/getcounter/(.{1,128}))", [this](const Request& q, Response& r) { getQuestCounter(q, r); });
  http_.Post("/quests/messagereceiver/", [this](const Request& q, Response& r) { raiseQuestCounter(q, r); });

  http_.Get("/news/picture", [this](const Request& q, Response& r) { newsPicture(q, r); });
  http_.Get("/news/version.txt", [this](const Request& q, Response& r) { newsText(q, r, true); });
  http_.Get("/news/link.txt", [this](const Request& q, Response& r) { newsText(q, r, false); });

  http_.Get("/help/pot-shop", [this](const Request& q, Response& r) { printHelp(q, r); });

  const std::string desk = kPrintDeskBase;
  http_.Post("/GlazelyShop/upload_sculpteo.php", [this](const Request& q, Response& r) { relayDesign(q, r); });
  http_.Post(desk + "/api/design/upload", [this](const Request& q, Response& r) { deskUpload(q, r); });
  http_.Post(desk + "/en/api/design/3D/price_by_uuid/", [this](const Request& q, Response& r) { deskPrice(q, r); });
  // The brackets make the id the first group, which the design handlers read as matches[1]. Only
  // lower-case hex digits match.
  const std::string uuid = "([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})";
  http_.Get(desk + "/gallery/design/ext/" + uuid, [this](const Request& q, Response& r) { deskDesignPage(q, r); });
  http_.Get(desk + "/gallery/design/ext/" + uuid + "/design\\.jpg",
            [this](const Request& q, Response& r) { deskDesignPicture(q, r); });
  http_.Get(desk + "/en/embed/redirect/" + uuid, [this](const Request& q, Response& r) { deskCart(q, r); });
}

// ---- community upload and published pots ----

void PortalServer::addPot(const Request& req, Response& res) {
  // The checks run from cheap to costly: rate, form, sizes, hash, texts, record, and only then the
  // picture decode. Nothing is stored until all have passed, so a refused upload leaves no pot
  // behind.
  const std::string address = clientAddress(req);
  if (!store_.allowRequest("upload", address, config_.uploadsPerMinute)) {
    res.set_header("Retry-After", "60");
    return jsonError(res, 429, "too many uploads; try again later");
  }
  if (!isMultipart(req)) return jsonError(res, 400, "expected a multipart form");
  bool duplicate = false;
  const auto* photo = onePart(req, "pot", duplicate);
  const auto* record = onePart(req, "potdata", duplicate);
  const auto* facebookId = onePart(req, "facebook_id", duplicate);
  const auto* name = onePart(req, "name", duplicate);
  const auto* hash = onePart(req, "hash", duplicate);
  // Tested once after all the lookups. It comes before the test for missing parts, because onePart
  // gives null for a doubled part too, which would otherwise be reported as missing.
  if (duplicate) return jsonError(res, 400, "a form part was sent twice");
  if (!photo || !record || !hash) return jsonError(res, 400, "the parts pot, potdata and hash are needed");
  if (photo->content.size() > PortalLimits::kUploadPhoto) return jsonError(res, 413, "picture too large");
  if (record->content.size() > PortalLimits::kUploadRecord) return jsonError(res, 413, "record too large");
  // facebook_id and name are optional and may be null here; hash has been checked above.
  for (const auto* field : {facebookId, name, hash})
    if (field && field->content.size() > PortalLimits::kTextField) return jsonError(res, 413, "text field too large");

  // The hash names the picture's file name, which is the pot's guid + ".png".
  if (!sameSecret(hash->content, uploadHash(config_.uploadSalt, photo->filename, config_.uploadSecondSalt))) {
    PortalLog::warning(fmt::format("upload from {} refused: wrong hash", address));
    return jsonError(res, 403, "wrong hash");
  }
  // A missing optional part is treated like an empty one. An empty name is shown in the gallery as
  // an anonymous potter.
  const std::string fbId = facebookId ? facebookId->content : std::string();
  const std::string maker = name ? name->content : std::string();
  if (fbId.size() > PortalLimits::kFacebookId || !cleanUtf8(fbId))
    return jsonError(res, 400, "facebook_id is not a short printable text");
  if (!cleanUtf8(maker)) return jsonError(res, 400, "name is not plain UTF-8 text");

  // The parsed record serves only as a test. What goes to the store is the text exactly as it was
  // received.
  if (!fromXml(record->content)) {
    PortalLog::warning(fmt::format("upload from {} refused: the record is not a pot record", address));
    return jsonError(res, 400, "potdata is not a pot record");
  }
  // The decoded pixels are needed only for the thumbnail; the photo is stored with its original
  // PNG bytes.
  auto image = decodePng(photo->content);
  if (!image) {
    PortalLog::warning(fmt::format("upload from {} refused: the picture is not a whole PNG", address));
    return jsonError(res, 400, "pot is not a PNG picture");
  }
  // The fields are filled by position, so this order has to follow the declaration of PotUpload.
  // Several neighbours are strings, and swapping two of them would still compile.
  PotUpload upload{fbId, maker, photo->content, record->content, thumbnailJpeg(*image, kThumbnailSide, kThumbnailQuality)};
  if (upload.thumbnailJpeg.empty()) return jsonError(res, 500, "the gallery picture could not be made");
  const PublishedPot pot = store_.addPot(upload);
  PortalLog::info(fmt::format("pot {}/{} published", pot.user, pot.pot));
  // The ids are sent as JSON strings, as getQuest does too. The two paths fit the record and pot
  // page routes above.
  res.set_content(nlohmann::json{{"status", "OK"},
                                 {"user", std::to_string(pot.user)},
                                 {"pot", std::to_string(pot.pot)},
                                 {"record", fmt::format("/public/pots/{}/{}.xml", pot.user, pot.pot)},
                                 {"page", fmt::format("/gallery/pot/{}/{}", pot.user, pot.pot)}}
                      .dump(),
                  kJson);
}

void PortalServer::potRecord(const Request& req, Response& res) {
  const std::int64_t user = pathId(req, 1), pot = pathId(req, 2);
  auto bytes = store_.potBytes(user, pot, PortalStore::PotFile::Record);
  // Tells two cases apart: a pot the store does not know is a 404, while a known pot whose record
  // cannot be read is a 500. The second lookup runs only after a failure.
  if (!bytes) {
    if (!store_.findPot(user, pot)) return jsonError(res, 404, "no such pot");
    return jsonError(res, 500, "the record file is missing");
  }
  res.set_content(*bytes, "text/xml");
}

void PortalServer::potPicture(const Request& req, Response& res, PortalStore::PotFile kind) {
  const std::int64_t user = pathId(req, 1);
  std::int64_t pot = pathId(req, 2);
  if (kind == PortalStore::PotFile::Thumbnail) {
    // For 12/12-34-256.jpg the groups are 12, 12 and 34: the user must be the same both times, and
    // the pot is the third group. For a photo the pot is the second.
    if (pathId(req, 2) != user) return jsonError(res, 404, "no such picture");
    pot = pathId(req, 3);
  }
  auto bytes = store_.potBytes(user, pot, kind);
  if (!bytes) {
    if (!store_.findPot(user, pot)) return jsonError(res, 404, "no such pot");
    return jsonError(res, 500, "the picture file is missing");
  }
  // Clients may keep pot pictures for a day, 86400 seconds. The gallery page itself is sent with
  // no-cache, so new pots show up at once.
  res.set_header("Cache-Control", "public, max-age=86400");
  res.set_content(*bytes, kind == PortalStore::PotFile::Photo ? "image/png" : "image/jpeg");
}

void PortalServer::gallery(const Request& req, Response& res) {
  std::int64_t page = 1;
  if (req.has_param("page")) {
    const std::string p = req.get_param_value("page");
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), page);
    // A page number that is malformed or out of range shows the first page instead of an error.
    // The upper bound also keeps the multiplication below far from overflow.
    if (ec != std::errc() || end != p.data() + p.size() || page < 1 || page > 1'000'000) page = 1;
  }
  // At least one pot a page, so a setting of 0 or less cannot make empty pages with endless links
  // to older ones.
  const std::int64_t size = std::max(1, config_.galleryPageSize);
  const std::int64_t total = store_.potCount();
  // The first argument is the number of pots to skip: page 3 with 24 a page skips 48.
  const auto pots = store_.newestPots((page - 1) * size, size);
  std::string body = fmt::format("<h2>Newest pots</h2><p>{} pots published.</p><div class=\"grid\">", total);
  for (const PublishedPot& p : pots) {
    // Escaped once here, then used both in the alt attribute and in the text of the card.
    const std::string who = p.name.empty() ? std::string("Anonymous potter") : escapeHtml(p.name);
    body += fmt::format(
        "<a class=\"card\" href=\"/gallery/pot/{0}/{1}\"><img src=\"/public/pots/{0}/{0}-{1}-256.jpg\" alt=\"Pot by {2}\" "
        "loading=\"lazy\"><div class=\"who\" dir=\"auto\">{2}</div><div class=\"when\">{3}</div></a>",
        p.user, p.pot, who, utcDate(p.created));
  }
  body += "</div><div class=\"pager\">";
  body += page > 1 ? fmt::format("<a href=\"/gallery/filter/by/date-desc?page={}\">&larr; Newer</a>", page - 1)
                   : std::string("<span></span>");
  // With 50 pots and 24 a page, page 2 has an older page (48 < 50) and page 3 does not (72 > 50).
  if (page * size < total)
    body += fmt::format("<a href=\"/gallery/filter/by/date-desc?page={}\">Older &rarr;</a>", page + 1);
  body += "</div>";
  if (pots.empty()) body += "<p>No pots here yet.</p>";
  res.set_header("Cache-Control", "no-cache");
  res.set_content(htmlPage("Newest pots", body), kHtml);
}

void PortalServer::potPage(const Request& req, Response& res) {
  const std::int64_t user = pathId(req, 1), pot = pathId(req, 2);
  auto p = store_.findPot(user, pot);
  // This page is opened by people, so the error is HTML, unlike the JSON answers of the record and
  // picture paths.
  if (!p) return htmlError(res, 404, "There is no such pot.");
  const std::string who = p->name.empty() ? std::string("Anonymous potter") : escapeHtml(p->name);
  // With the web build installed the pot turns in the viewer, and the web
  // print shop is a link away; the page itself still runs no script.
  const bool web = !config_.webDir.empty();
  const std::string shown =
      web ? fmt::format("<iframe class=\"viewer\" src=\"/viewer/?pot={0}/{1}\" title=\"The pot in 3D: drag to turn it\">"
                        "</iframe>",
                        p->user, p->pot)
          : fmt::format("<img src=\"/public/pots/{0}/{1}.png\" alt=\"Pot by {2}\">", p->user, p->pot, who);
  const std::string print =
      web ? fmt::format("<a class=\"button\" href=\"/viewer/?pot={0}/{1}&amp;print=1\">Print this pot</a> ", p->user, p->pot)
          : std::string();
  // The numbers in the braces are argument positions, so {4} is the viewer or photo and {5} the
  // print link, which is empty without the web build. The arguments must keep their order.
  const std::string body = fmt::format(
      "<div class=\"sheet\">{4}"
      "<table><tr><th>Potter</th><td dir=\"auto\">{2}</td></tr><tr><th>Published</th><td>{3}</td></tr>"
      "<tr><th>Pot</th><td>{0}/{1}</td></tr></table>{5}"
      "<a class=\"button\" href=\"/public/pots/{0}/{1}.xml\">Pot record</a> "
      "<a class=\"button\" href=\"/public/pots/{0}/{1}.png\">Photo</a> "
      "<a class=\"button\" href=\"/gallery/filter/by/date-desc\">All pots</a></div>",
      p->user, p->pot, who, utcDate(p->created), shown, print);
  // The usual policy plus frame-src 'self', which the viewer frame needs. The post-routing handler
  // skips both of its headers when a policy is present, so the referrer policy must be repeated
  // here.
  if (web) {
    res.set_header("Referrer-Policy", "same-origin");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; frame-src 'self'; base-uri 'none'; "
                   "form-action 'none'; frame-ancestors 'none'");
  }
  res.set_content(htmlPage(p->name.empty() ? "A pot" : "A pot by " + p->name, body), kHtml);
}

// ---- counters ----

void PortalServer::raiseCounter(const Request& req, Response& res) {
  // The rate is checked before the key, so attempts with a wrong key are subject to the limit as
  // well. raiseQuestCounter asks under the same name, "counter", with the same rate.
  const std::string address = clientAddress(req);
  if (!store_.allowRequest("counter", address, config_.counterRaisesPerMinute)) {
    res.set_header("Retry-After", "60");
    return jsonError(res, 429, "too many counter raises");
  }
  if (!sameSecret(req.matches[2].str(), config_.counterKey)) return jsonError(res, 403, "wrong key");
  const std::int64_t id = pathId(req, 1);
  // The answer is the bare number that the store returns for the raise, as plain text.
  res.set_content(std::to_string(store_.raiseCounter(id)), kText);
}

void PortalServer::readCounter(const Request& req, Response& res) {
  // Reading needs no key and is not rate limited, unlike raising.
  res.set_content(std::to_string(store_.counter(pathId(req, 1))), kText);
}

// ---- quests ----

void PortalServer::getQuest(const Request& req, Response& res) {
  std::int64_t day = 0;
  const std::string s = req.matches[1].str();
  // The result is not checked because the route allows only an optional minus and up to nine
  // digits, which fit in 64 bits.
  std::from_chars(s.data(), s.data() + s.size(), day);
  // The game counts days in its local time zone, up to a day ahead of ours.
  const std::int64_t today = questDayOf(nowSeconds());
  // If today is day 40, day 41 is still answered and day 42 is a 404, so quests further ahead are
  // not given away.
  if (day < 1 || day > 100000 || day > today + 1) return jsonError(res, 404, "no quest for this day");
  // The second argument is the start of the day in Unix time, the reverse of questDayOf: day 40
  // starts 40 * 86400 = 3456000 seconds after kFirstQuestDayUnix.
  auto quest = store_.questForDay(day, kFirstQuestDayUnix + day * 86400);
  if (!quest) return jsonError(res, 404, "no quest for this day");
  res.set_content(nlohmann::json{{"p1", std::to_string(quest->user)}, {"p2", std::to_string(quest->pot)}}.dump(),
                  kJson);
}

void PortalServer::getQuestCounter(const Request& req, Response& res) {
  const std::string name = req.matches[1].str();
  if (!validQuestCounterName(name, false)) return jsonError(res, 404, "no such counter");
  res.set_content(std::to_string(store_.questCounter(name)), kText);
}

void PortalServer::raiseQuestCounter(const Request& req, Response& res) {
  if (!store_.allowRequest("counter", clientAddress(req), config_.counterRaisesPerMinute)) {
    res.set_header("Retry-After", "60");
    return jsonError(res, 429, "too many counter raises");
  }
  // A missing key comes back as an empty string, which the pattern below refuses with a 400.
  const std::string name = req.get_param_value("key");
  // Only the two counters of a quest day can be raised here: the request
  // carries no proof, so it may not make arbitrary rows.
  if (!validQuestCounterName(name, true)) return jsonError(res, 400, "not a quest counter");
  res.set_content(std::to_string(store_.raiseQuestCounter(name)), kText);
}

// ---- news ----

void PortalServer::newsPicture(const Request&, Response& res) {
  // No picture set is a 404; a picture that the news state promises but the store cannot deliver
  // is a 500.
  if (!store_.news().hasPicture) return jsonError(res, 404, "no news picture");
  auto bytes = store_.newsPicture();
  if (!bytes) return jsonError(res, 500, "the news picture is missing");
  res.set_header("Cache-Control", "no-cache");
  // The content type is worked out from the bytes, since the operator may have set either a PNG or
  // a JPEG.
  res.set_content(*bytes, std::string(pictureType(*bytes)));
}

// Serves both text resources. The version always has a number to send, while an empty link counts
// as not set and gives a 404.
void PortalServer::newsText(const Request&, Response& res, bool version) {
  const NewsState news = store_.news();
  res.set_header("Cache-Control", "no-cache");
  if (version) {
    res.set_content(std::to_string(news.version), kText);
  } else {
    if (news.link.empty()) return jsonError(res, 404, "no news link");
    res.set_content(news.link, kText);
  }
}

void PortalServer::printHelp(const Request&, Response& res) {
  // The three scales in this table are the ones that deskDesignPage lists with prices, so change
  // them together.
  const std::string body = R"(<div class="sheet"><h2>Printing your pot</h2>
<p>Any pot from your collection can be printed in colour plastic. Open the pot in the print shop, choose a size and press print: the design goes to the print service, which shows its page with the price. From there the pot can be put in the cart and ordered.</p>
<table><tr><th>Size</th><th>Scale</th></tr><tr><td>Small</td><td>0.5</td></tr><tr><td>Medium</td><td>1</td></tr><tr><td>Large</td><td>1.5</td></tr></table>
<p>The price grows with the amount of plastic, so a large pot costs much more than a small one. The design page tells whether the model can be printed as it is: its surface must be closed and consistently oriented.</p></div>)";
  res.set_content(htmlPage("Printing your pot", body), kHtml);
}

// ---- print relay and print desk ----

void PortalServer::relayDesign(const Request& req, Response& res) {
  // acceptDesign does no rate check of its own, so both of its callers, this one and deskUpload,
  // must do it first.
  if (!store_.allowRequest("order", clientAddress(req), config_.ordersPerMinute)) {
    res.set_header("Retry-After", "60");
    return jsonError(res, 429, "too many designs");
  }
  // Without a forward address the portal's own print desk takes the design, and the client gets
  // the desk's uuid answer.
  if (config_.printForwardUrl.empty()) return acceptDesign(req, res);
  auto answer = forwardDesign(config_.printForwardUrl, req.files);
  // The reason goes to the log only. The client gets a general 502, and a good answer is passed on
  // with its body unchanged.
  if (!answer.ok) {
    PortalLog::warning(fmt::format("print relay: {}", answer.error));
    return jsonError(res, 502, "the print service did not take the design");
  }
  res.set_content(answer.body, kJson);
}

void PortalServer::deskUpload(const Request& req, Response& res) {
  if (!store_.allowRequest("order", clientAddress(req), config_.ordersPerMinute)) {
    res.set_header("Retry-After", "60");
    return jsonError(res, 429, "too many designs");
  }
  acceptDesign(req, res);
}

// Checks a print design and stores it for the desk. The form's presence and size checks come
// first, then the texts, the pictures and the model, and the store is called last, so a refused
// design is not kept.
void PortalServer::acceptDesign(const Request& req, Response& res) {
  if (!isMultipart(req)) return jsonError(res, 400, "expected a multipart form");
  bool duplicate = false;
  const auto* name = onePart(req, "name", duplicate);
  const auto* unit = onePart(req, "unit", duplicate);
  const auto* materials = onePart(req, "materials", duplicate);
  const auto* mtl = onePart(req, "Material", duplicate);
  const auto* obj = onePart(req, "Obiekt", duplicate);
  const auto* texture = onePart(req, "Tekstura", duplicate);
  const auto* logo = onePart(req, "TeksturaLogo", duplicate);
  if (duplicate) return jsonError(res, 400, "a form part was sent twice");
  // Only the model and its material library are required. The pointers of the other parts may be
  // null, which is why each use below tests them.
  if (!obj || !mtl) return jsonError(res, 400, "the parts Obiekt and Material are needed");
  for (const auto* field : {name, unit, materials})
    if (field && field->content.size() > PortalLimits::kTextField) return jsonError(res, 413, "text field too large");
  if (obj->content.size() > PortalLimits::kDesignObj) return jsonError(res, 413, "model too large");
  if (mtl->content.size() > PortalLimits::kDesignMtl) return jsonError(res, 413, "material library too large");
  for (const auto* pic : {texture, logo})
    if (pic && pic->content.size() > PortalLimits::kDesignPicture) return jsonError(res, 413, "picture too large");

  DesignUpload d;
  d.hostName = name ? name->content : std::string();
  d.unit = unit ? unit->content : std::string("cm");
  d.materials = materials ? materials->content : std::string();
  if (!cleanUtf8(d.hostName) || !cleanUtf8(d.materials)) return jsonError(res, 400, "text fields must be plain text");
  // The factor turns a length in the model's unit into centimetres: a side of 50 mm is 50 * 0.1 =
  // 5 cm, and 2 in is 5.08 cm. A missing unit counts as cm, but one that is sent empty is refused.
  if (d.unit == "cm") d.unitToCm = 1;
  else if (d.unit == "mm") d.unitToCm = 0.1;
  else if (d.unit == "m") d.unitToCm = 100;
  else if (d.unit == "in") d.unitToCm = 2.54;
  else return jsonError(res, 400, "unit must be mm, cm, m or in");
  if (mtl->content.find('\0') != std::string::npos) return jsonError(res, 400, "Material is not text");
  // An empty part is accepted and means the same as no picture; only a part with content must
  // decode.
  if (texture && !texture->content.empty() && !jpegDecodes(texture->content))
    return jsonError(res, 400, "Tekstura is not a JPEG picture");
  if (logo && !logo->content.empty() && !jpegDecodes(logo->content))
    return jsonError(res, 400, "TeksturaLogo is not a JPEG picture");
  d.report = checkObj(obj->content);
  // Only a model that does not parse is refused. One with an open or badly oriented surface is
  // stored all the same, and its design page tells why it is not printable.
  if (!d.report.parsed) return jsonError(res, 400, "Obiekt is not an OBJ model: " + d.report.error);
  d.obj = obj->content;
  d.mtl = mtl->content;
  if (texture) d.texture = texture->content;
  if (logo) d.logo = logo->content;
  const Design design = store_.addDesign(d);
  PortalLog::info(fmt::format("print desk: design {} ({} triangles, {}, volume {:.1f} cm3)", design.uuid,
                              design.triangles, design.printable() ? "printable" : "not printable", design.volumeCm3));
  res.set_content(nlohmann::json{{"uuid", design.uuid}}.dump(), kJson);
}

// Answers with the price of a stored design at a given scale. The scale is required, since a
// missing one reads as empty and is refused; the uuid must have the exact lower-case form before
// the store is asked.
void PortalServer::deskPrice(const Request& req, Response& res) {
  const std::string uuid = req.get_param_value("uuid");
  double scale = 0;
  if (!parseScale(req.get_param_value("scale"), scale)) return jsonError(res, 400, "scale must be a number in (0, 10]");
  static const std::regex uuidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  if (!std::regex_match(uuid, uuidForm)) return jsonError(res, 404, "no such design");
  auto design = store_.findDesign(uuid);
  if (!design) return jsonError(res, 404, "no such design");
  const double price = printPrice(design->volumeCm3, scale);
  // Volume grows with the cube of the scale: 1.5 gives 3.375 times the plastic and 0.5 gives 0.125
  // times. printPrice takes the unscaled volume and the scale separately, so do not pass it this
  // scaled value. The price is sent both as a number and as formatted text.
  nlohmann::json body = {
      {"uuid", uuid},
      {"scale", scale},
      {"currency", kPrintCurrency},
      {"printable", design->printable()},
      {"volume_cm3", design->volumeCm3 * scale * scale * scale},
      {"price", {{"total_cost_raw", price}, {"total_cost", formatPrice(price)}}},
  };
  res.set_content(nlohmann::json{{"status", "OK"}, {"body", body}}.dump(), kJson);
}

void PortalServer::deskDesignPage(const Request& req, Response& res) {
  auto d = store_.findDesign(req.matches[1].str());
  if (!d) return htmlError(res, 404, "There is no such design.");
  const std::string base = kPrintDeskBase;
  // The verdict names what is wrong with the surface: an open one that is badly oriented too reads
  // "not closed and not consistently oriented".
  std::string verdict =
      d->printable() ? "<span class=\"ok\">Printable</span>"
                     : fmt::format("<span class=\"bad\">Not printable</span>: the surface is {}{}.",
                                   d->closed ? "closed" : "not closed", d->oriented ? "" : " and not consistently oriented");
  std::string prices;
  // Lengths grow in step with the scale, so a side of 10 cm is listed as 5, 10 and 15 cm.
  for (double s : {0.5, 1.0, 1.5})
    prices += fmt::format("<tr><td>{}</td><td>{:.1f} &times; {:.1f} &times; {:.1f} cm</td><td>{} {}</td></tr>", s,
                          d->sizeXcm * s, d->sizeYcm * s, d->sizeZcm * s, formatPrice(printPrice(d->volumeCm3, s)),
                          kPrintCurrency);
  // The image is linked only when there is a texture, because deskDesignPicture answers 404
  // without one.
  const std::string picture =
      d->hasTexture ? fmt::format("<img src=\"{}/gallery/design/ext/{}/design.jpg\" alt=\"Colours of the design\" "
                                  "style=\"max-height:320px\">",
                                  base, d->uuid)
                    : std::string();
  // The materials text comes from the uploader's form, so it is escaped here. picture, verdict and
  // prices are finished markup and go in as they are.
  const std::string body = fmt::format(
      "<div class=\"sheet\"><h2>Design {0}</h2>{1}<table>"
      "<tr><th>Size (width &times; depth &times; height)</th><td>{2:.1f} &times; {3:.1f} &times; {4:.1f} cm</td></tr>"
      "<tr><th>Volume</th><td>{5:.1f} cm&sup3;</td></tr><tr><th>Triangles</th><td>{6}</td></tr>"
      "<tr><th>Material</th><td>{7}</td></tr><tr><th>Verdict</th><td>{8}</td></tr></table>"
      "<h3>Prices</h3><table><tr><th>Scale</th><th>Size</th><th>Price</th></tr>{9}</table>"
      "<a class=\"button\" href=\"{10}/en/embed/redirect/{0}?affiliate=glazely&amp;click=cart&amp;scale=1.0\">Add to cart</a></div>",
      d->uuid, picture, d->sizeXcm, d->sizeYcm, d->sizeZcm, d->volumeCm3, d->triangles, escapeHtml(d->materials),
      verdict, prices, base);
  res.set_content(htmlPage("Design " + d->uuid, body), kHtml);
}

void PortalServer::deskDesignPicture(const Request& req, Response& res) {
  auto d = store_.findDesign(req.matches[1].str());
  // A design without a texture gives the same 404 as an unknown design. The fixed JPEG type below
  // holds because acceptDesign takes no other kind of texture.
  if (!d || !d->hasTexture) return jsonError(res, 404, "no such picture");
  auto bytes = store_.designPicture(*d);
  if (!bytes) return jsonError(res, 500, "the picture file is missing");
  res.set_content(*bytes, "image/jpeg");
}

void PortalServer::deskCart(const Request& req, Response& res) {
  // Orders use the same limiter name and rate as design uploads, but the refusal is a page, since
  // a browser follows this link.
  if (!store_.allowRequest("order", clientAddress(req), config_.ordersPerMinute)) {
    res.set_header("Retry-After", "60");
    return htmlError(res, 429, "Too many orders from this address; please wait a minute.");
  }
  auto d = store_.findDesign(req.matches[1].str());
  if (!d) return htmlError(res, 404, "There is no such design.");
  double scale = 1;
  // Without the parameter the scale stays 1. A parameter that is present but empty or malformed is
  // an error, not the default.
  if (req.has_param("scale") && !parseScale(req.get_param_value("scale"), scale))
    return htmlError(res, 400, "The scale is not a number between 0 and 10.");
  // The pattern also matches an empty text, so both tags may be left out. Anything outside
  // letters, digits, dash and underscore is refused before it reaches the store.
  static const std::regex tag("[A-Za-z0-9_-]{0,32}");
  const std::string affiliate = req.get_param_value("affiliate"), click = req.get_param_value("click");
  if (!std::regex_match(affiliate, tag) || !std::regex_match(click, tag))
    return htmlError(res, 400, "The order's tags are not plain words.");
  const double price = printPrice(d->volumeCm3, scale);
  // The price worked out now is stored with the order, together with its currency, and the page
  // below shows the same value.
  const std::int64_t order = store_.addOrder(d->id, scale, price, kPrintCurrency, affiliate, click);
  PortalLog::info(fmt::format("print desk: order {} for design {} at scale {}", order, d->uuid, scale));
  const std::string body = fmt::format(
      "<div class=\"sheet\"><h2>Your cart</h2><p>Order number <strong id=\"order\">{}</strong> is in the cart.</p>"
      "<table><tr><th>Design</th><td><a href=\"{}/gallery/design/ext/{}\">{}</a></td></tr>"
      "<tr><th>Scale</th><td>{}</td></tr><tr><th>Size</th><td>{:.1f} &times; {:.1f} &times; {:.1f} cm</td></tr>"
      "<tr><th>Price</th><td>{} {}</td></tr></table>"
      "<p>This print desk stands in for the print service: it records orders but ships nothing.</p></div>",
      order, kPrintDeskBase, d->uuid, d->uuid, scale, d->sizeXcm * scale, d->sizeYcm * scale, d->sizeZcm * scale,
      formatPrice(price), kPrintCurrency);
  res.set_content(htmlPage("Your cart", body), kHtml);
}

}  // namespace glz::portal
