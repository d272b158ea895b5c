/*
 * Runs WWW requests against a real HTTP server and checks what they report: text, bytes, status,
 * progress, errors and decoded pictures. Each test starts requests, then plays world frames until
 * they are done, because a request moves on only when a frame polls it. The server answers from
 * threads of its own, so what its handlers and the tests share is guarded by one mutex. Setup must
 * register every handler before the server starts, and teardown ends the requests before it stops
 * the server. A small component with coroutines checks how waiting on a request fits into the
 * frame loop.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "local_server.h"
#include "platform/net/net.h"
#include "platform/net/www.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace glz::test {

// Records the frame in which a routine got past `co_await` on a request.
class RequestWaiter : public Component {
  GLZ_COMPONENT(RequestWaiter)
public:
  // Stays -1 until a routine gets past its await, so a test can tell "not resumed yet" from a real
  // frame number.
  int64_t resumedFrame = -1;
  // The coroutine keeps only a reference, so the request has to outlive the await unless its
  // destruction is the very thing being tested.
  Routine await(WWW& www) {
    co_await www;
    resumedFrame = Time::frameCount();
  }
  // Awaits through the owning pointer, which exercises `co_await` on a `unique_ptr` as well as on
  // a plain `WWW&`. The pointer is held by reference and stays with the caller.
  Routine awaitOwned(const std::unique_ptr<WWW>& www) {
    co_await www;
    resumedFrame = Time::frameCount();
  }
};

GLZ_REGISTER(RequestWaiter, Component) {}

namespace {

using Clock = std::chrono::steady_clock;

// Holds each byte value once, zero included, so a transfer that stops at a NUL or alters bytes
// above 127 shows up in size or content.
std::string allBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += char(i);
  return s;
}

// Handlers that touch `picture`, `contentType`, `body`, `fields` or `parts` run on server threads,
// so they and the tests take `mutex` around these members.
class Www : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Keeps the connection that lets the world's frames poll requests. It is made before any test
    // plays a frame.
    poll = Net::attach(*world);
    server.http.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello w\xc3\xb6rld", "text/plain; charset=utf-8");
    });
    server.http.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(allBytes(), "application/octet-stream");
    });
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such pot", "text/plain");
    });
    // Sets a status and no body, so the error text has to come from the status alone.
    server.http.Get("/boom", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Sends the client from http to a scheme it must not follow. The redirect keeps the default
    // status 302, which the failure test expects to see.
    server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server.http.Get("/to-text", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Long enough that a 0.2 second limit, an abort or a destruction comes well before the
      // answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      res.set_content("late", "text/plain");
    });
    server.http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, 'x'), "application/octet-stream");
    });
    server.http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer carries no Content-Length, so the client can learn that it is too large
      // only by counting what arrives. Blocks of 16384 bytes are sent until the offset reaches
      // 1048576, which makes 64 blocks.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (1u << 20)) {
          sink.done();
          return true;
        }
        std::string block(16384, 'y');
        return sink.write(block.data(), block.size());
      });
    });
    server.http.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      res.set_content(picture, "image/png");
    });
    server.http.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      contentType = req.get_header_value("Content-Type");
      body = req.body;
      fields.clear();
      // httplib keeps parameters in a multimap, so the fields come out sorted by name and not in
      // the order sent. The raw `body` keeps the sent order.
      for (auto& p : req.params) fields.emplace_back(p.first, p.second);
      res.set_content("ok", "text/plain");
    });
    // With a ContentReader the handler pulls the body itself, and multipart parts are handed over
    // as they are parsed.
    server.http.Post("/upload", [this](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
      // Held while the whole body is read, so upload tests take the mutex only once the request is
      // done.
      std::lock_guard<std::mutex> lock(mutex);
      contentType = req.get_header_value("Content-Type");
      parts.clear();
      if (req.is_multipart_form_data()) {
        reader(
            [this](const httplib::MultipartFormData& part) {
              parts.push_back(part);
              return true;
            },
            [this](const char* data, size_t n) {
              // A part's header callback runs before its content callbacks, so `back()` is the
              // part being filled. Content can come in several pieces and is therefore appended.
              parts.back().content.append(data, n);
              return true;
            });
      } else {
        reader([this](const char* data, size_t n) {
          body.append(data, n);
          return true;
        });
      }
      res.set_content("stored", "text/plain");
    });
    ASSERT_TRUE(server.start());
  }

  void TearDown() override {
    // Requests end first, while the world and the server still exist; then the poll connection
    // goes, then the server.
    Net::shutdown();
    poll.reset();
    // Joins the server thread while the members used by the handlers are alive. `server` is
    // declared before them and so is destroyed after them, which makes its own destructor too late
    // for this.
    server.stop();
    WorldTest::TearDown();
  }

  // Plays frames until the request is done, at most `seconds` of real time.
  bool finish(WWW& www, double seconds = 10) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!www.isDone() && Clock::now() < until) {
      frames(1);
      // Gives the server threads time to answer instead of spinning through frames.
      if (!www.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return www.isDone();
  }

  LocalServer server;
  Connection<> poll;
  std::mutex mutex;
  std::string picture;
  std::string contentType, body;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<httplib::MultipartFormData> parts;
};

TEST_F(Www, GetGivesTextBytesAndPictures) {
  auto text = WWW::get(server.url("/text"));
  auto bytes = WWW::get(server.url("/bytes"));
  auto redirected = WWW::get(server.url("/to-text"));
  EXPECT_FALSE(text->isDone()) << "nothing happens before a frame polls";
  ASSERT_TRUE(finish(*text));
  ASSERT_TRUE(finish(*bytes));
  ASSERT_TRUE(finish(*redirected));
  EXPECT_EQ(text->error(), "");
  EXPECT_EQ(text->statusCode(), 200);
  EXPECT_EQ(text->text(), "hello w\xc3\xb6rld");
  EXPECT_FLOAT_EQ(text->progress(), 1.0f);
  EXPECT_EQ(redirected->text(), "hello w\xc3\xb6rld");
  EXPECT_EQ(redirected->statusCode(), 200);
  std::string expected = allBytes();
  ASSERT_EQ(bytes->bytes().size(), 256u);
  EXPECT_TRUE(std::equal(bytes->bytes().begin(), bytes->bytes().end(),
                         reinterpret_cast<const uint8_t*>(expected.data())));
  // The count covers running requests only: the three finished objects are still alive here.
  EXPECT_EQ(Net::activeRequests(), 0u);

  Texture2D source(3, 2);
  // One marked pixel in the far corner of a picture that isn't square, so a swapped axis or a flip
  // on one side only would move it.
  source.setPixel(2, 1, {1, 0, 0, 1});
  auto png = source.encodeToPNG();
  {
    // The handler reads `picture` on a server thread, so it is filled under the lock before the
    // request starts.
    std::lock_guard<std::mutex> lock(mutex);
    picture.assign(png.begin(), png.end());
  }
  auto pic = WWW::get(server.url("/picture"));
  ASSERT_TRUE(finish(*pic));
  auto tex = pic->texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(Color32::from(tex->getPixel(2, 1)), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(text->texture(), nullptr) << "a text is no picture";
  auto missing = WWW::get(server.url("/missing"));
  ASSERT_TRUE(finish(*missing));
  EXPECT_EQ(missing->texture(), nullptr) << "a failed request has no picture";
}

TEST_F(Www, UrlEncodedFieldsArriveExactly) {
  WWWForm form;
  form.addField("uuid", "a b&c=d+e%");
  form.addField("scale", "0.5");
  form.addField("name", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac");
  form.addField("empty", "");
  form.addField("key", 42);
  // Without binary data the form stays URL-encoded.
  ASSERT_FALSE(form.isMultipart());
  auto www = WWW::post(server.url("/form"), form);
  ASSERT_TRUE(finish(*www));
  EXPECT_EQ(www->error(), "");
  EXPECT_EQ(www->text(), "ok");
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  // Spaces become %20 and not "+", a literal "+" becomes %2B, and UTF-8 is escaped byte by byte.
  // The empty field is still sent, as "empty=".
  EXPECT_EQ(body, "uuid=a%20b%26c%3Dd%2Be%25&scale=0.5&name=Zo%C3%AB%20%E6%97%A5%E6%9C%AC&empty=&key=42");
  // Sorted by name, as the server's multimap yields them.
  std::vector<std::pair<std::string, std::string>> want = {
      {"empty", ""}, {"key", "42"}, {"name", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac"}, {"scale", "0.5"},
      {"uuid", "a b&c=d+e%"}};
  EXPECT_EQ(fields, want);
}

TEST_F(Www, MultipartPartsArriveInOrderWithNamesTypesAndBytes) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the leading NUL, which would otherwise end the string at once. The
  // content also holds a line that looks like a boundary, so a part must be split at the real
  // boundary only.
  png += std::string("\0\r\n--boundary\r\n", 16) + allBytes();
  std::vector<uint8_t> pngBytes(png.begin(), png.end());
  WWWForm form;
  form.addBinaryData("pot", pngBytes, "3f2a.png", "image/png");
  form.addBinaryData("potdata", std::string_view("<Dzbanek/>"), "3f2a.xml", "text/xml");
  form.addBinaryData("Material", std::string_view("newmtl a\n"), "design.mtl");
  form.addField("facebook_id", "");
  form.addField("name", "Zo\xc3\xab");
  // A single binary part turns the whole form into multipart, plain fields included.
  ASSERT_TRUE(form.isMultipart());
  auto www = WWW::post(server.url("/upload"), form);
  ASSERT_TRUE(finish(*www));
  EXPECT_EQ(www->error(), "");
  EXPECT_EQ(www->text(), "stored");
  std::lock_guard<std::mutex> lock(mutex);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // boundary itself may vary.
  EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
  ASSERT_EQ(parts.size(), 5u);
  struct Want {
    const char *name, *filename, *type;
    std::string content;
  };
  // A missing type becomes application/octet-stream, while plain fields carry neither file name
  // nor type.
  std::vector<Want> want = {{"pot", "3f2a.png", "image/png", png},
                            {"potdata", "3f2a.xml", "text/xml", "<Dzbanek/>"},
                            {"Material", "design.mtl", "application/octet-stream", "newmtl a\n"},
                            {"facebook_id", "", "", ""},
                            {"name", "", "", "Zo\xc3\xab"}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(parts[i].name, want[i].name);
    EXPECT_EQ(parts[i].filename, want[i].filename);
    EXPECT_EQ(parts[i].content_type, want[i].type);
    EXPECT_EQ(parts[i].content, want[i].content);
  }
}

TEST_F(Www, UploadProgressClimbsToOne) {
  WWWForm form;
  form.addBinaryData("Obiekt", std::string(8 << 20, 'v'), "design.obj");
  auto www = WWW::post(server.url("/upload"), form);
  EXPECT_FLOAT_EQ(www->uploadProgress(), 0.0f);
  float last = 0;
  bool monotonic = true;
  auto until = Clock::now() + std::chrono::seconds(20);
  // Plays frames directly instead of calling `finish`, so that progress is sampled after each one.
  // Equal neighbouring values are allowed, falling ones are not.
  while (!www->isDone() && Clock::now() < until) {
    frames(1);
    monotonic = monotonic && www->uploadProgress() >= last;
    last = www->uploadProgress();
  }
  ASSERT_TRUE(www->isDone());
  EXPECT_EQ(www->error(), "");
  EXPECT_TRUE(monotonic);
  EXPECT_FLOAT_EQ(www->uploadProgress(), 1.0f);
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].content.size(), size_t(8 << 20));
}

TEST_F(Www, FailuresGiveErrorTexts) {
  // Bound but not listening: connections to it are refused.
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port lets the system choose a free one, and `getsockname` then reads it back in
  // network byte order.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

  struct Case {
    std::string url;
    std::string error;  // exact, or a part of it when `part`
    bool part;
    int status;
    std::string text;
  };
  std::vector<Case> cases = {
      {server.url("/missing"), "404 Not Found", false, 404, "no such pot"},
      {server.url("/boom"), "500 Internal Server Error", false, 500, ""},
      {refused, "Couldn't connect to server", true, 0, ""},
      {server.url("/to-file"), "file", true, 302, ""},
  };
  std::vector<std::unique_ptr<WWW>> running;
  // All requests start before the first is waited for, so they run side by side.
  for (auto& c : cases) running.push_back(WWW::get(c.url));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(finish(*running[i]));
    if (cases[i].part)
      EXPECT_NE(running[i]->error().find(cases[i].error), std::string::npos) << running[i]->error();
    else
      EXPECT_EQ(running[i]->error(), cases[i].error);
    EXPECT_EQ(running[i]->statusCode(), cases[i].status);
    EXPECT_EQ(running[i]->text(), cases[i].text);
    EXPECT_FALSE(running[i]->succeeded());
  }
  // The socket stays bound until the requests are done, so no other process can take the port and
  // answer on it.
  close(sock);

  // The first option is the time limit in seconds, far below the handler's one second sleep.
  auto slow = WWW::get(server.url("/slow"), {0.2f, 0});
  ASSERT_TRUE(finish(*slow));
  EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();
}

TEST_F(Www, OnlyHttpAndHttpsAreFetched) {
  WWWForm form;
  form.addField("a", "b");
  for (std::string url : {"file:///etc/passwd", "FILE:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "dict://127.0.0.1:11211/stat", "/etc/passwd", "127.0.0.1/x", ""}) {
    SCOPED_TRACE(url);
    for (auto& www : {WWW::get(url), WWW::post(url, form)}) {
      // No frame has been played, so the refusal happens inside `get` and `post` themselves.
      EXPECT_TRUE(www->isDone()) << "refused at once";
      EXPECT_FALSE(www->error().empty());
      EXPECT_TRUE(www->text().empty());
    }
  }
  EXPECT_EQ(WWW::get("file:///etc/passwd")->error(), "Unsupported URL scheme \"file\" (only http and https)");
  EXPECT_EQ(Net::activeRequests(), 0u);
}

TEST_F(Www, OversizedAnswersAreCutWithAnError) {
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    // The second option is the size limit: 64 << 10 is 65536 bytes. A cut answer yields no text,
    // not even the part that fitted.
    auto www = WWW::get(server.url(path), {0, 64 << 10});
    ASSERT_TRUE(finish(*www));
    EXPECT_EQ(www->error(), "Response too large (more than 65536 bytes)");
    EXPECT_TRUE(www->text().empty());
  }
  // The body is exactly as long as the limit, so the limit itself is still allowed.
  auto fits = WWW::get(server.url("/big"), {0, 1 << 20});
  ASSERT_TRUE(finish(*fits));
  EXPECT_EQ(fits->error(), "");
  EXPECT_EQ(fits->text().size(), size_t(1) << 20);
}

TEST_F(Www, RoutineResumesInTheFrameThatSeesTheRequestDone) {
  auto& waiter = GameObject::create("waiter").addComponent<RequestWaiter>();
  frames(1);
  auto www = WWW::get(server.url("/text"));
  waiter.startRoutine("get", waiter.await(*www));
  int64_t doneFrame = -1;
  auto until = Clock::now() + std::chrono::seconds(10);
  while (doneFrame < 0 && Clock::now() < until) {
    frames(1);
    // Checked after each frame: the routine may not run ahead of the answer, and must have resumed
    // by the end of the frame that first shows it done.
    if (www->isDone()) doneFrame = Time::frameCount();
    else EXPECT_EQ(waiter.resumedFrame, -1) << "resumed before the answer";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(doneFrame, 0);
  EXPECT_EQ(waiter.resumedFrame, doneFrame);
  EXPECT_FALSE(waiter.isRoutineRunning("get"));

  // A request already done does not cost a frame.
  auto refused = WWW::get("file:///etc/passwd");
  waiter.startRoutine("refused", waiter.awaitOwned(refused));
  // No frame is played after `startRoutine`, so the routine ran through its await within that
  // call.
  EXPECT_EQ(waiter.resumedFrame, Time::frameCount());
}

TEST_F(Www, DestroyingOrAbortingCancels) {
  auto& waiter = GameObject::create("waiter").addComponent<RequestWaiter>();
  auto aborted = WWW::get(server.url("/slow"));
  auto dropped = WWW::get(server.url("/slow"));
  waiter.startRoutine("dropped", waiter.await(*dropped));
  frames(2);
  EXPECT_EQ(Net::activeRequests(), 2u);
  aborted->abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->error(), "Request aborted");
  dropped.reset();
  // Neither the abort nor the destruction needs a frame to take the request off the active count.
  EXPECT_EQ(Net::activeRequests(), 0u);
  frames(1);
  EXPECT_FALSE(waiter.isRoutineRunning("dropped")) << "a routine awaiting a destroyed request does not hang";
}

}  // namespace
}  // namespace glz::test
