// The portal under load on loopback: pot uploads, gallery pages and counter
// raises per second, with one and with two portal processes, on SQLite and
// on PostgreSQL. Each portal process runs on 2 processors of its own (as
// taskset pins it), the PostgreSQL server on 2 others and the clients on
// the rest. Every case is bounded in count (kRequests) and in time
// (kDeadline); items_per_second is the figure (docs/performance.md).
//
//   args: backend (0 SQLite, 1 PostgreSQL), portal processes (1 or 2)
#include <benchmark/benchmark.h>
#include <png.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/pot_record.h"
#include "persistence/pot_xml.h"
#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "portal/postgres_server.h"
#include "portal/upload_hash.h"

namespace {

using glz::test::FormPart;
using glz::test::PortalProcess;

constexpr int kClients = 8;
constexpr auto kDeadline = std::chrono::seconds(15);
// The smoke run in the test suite (GLZ_BENCH_PORTAL_SMOKE) only sees that
// every case runs.
int requests(int full) { return std::getenv("GLZ_BENCH_PORTAL_SMOKE") ? kClients : full; }

std::string photo() {
  // A 256 x 256 photo like the game's collection pictures.
  std::vector<unsigned char> px(256 * 256 * 4);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = 256;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// The PostgreSQL server of the whole run, on processors 4 and 5. Started
// from the main thread: it ends with the thread that started it.
glz::test::PostgresServer& postgres() {
  static std::unique_ptr<glz::test::PostgresServer> server = [] {
    auto s = std::make_unique<glz::test::PostgresServer>();
    s->pin(4, 2);
    s->syncCommits();  // as durable as the SQLite store's synchronous=FULL
    if (!s->start()) throw std::runtime_error(s->error());
    return s;
  }();
  return *server;
}

// One, or two, portal processes on one store.
struct Community {
  int backend = 0, processes = 0;
  std::filesystem::path dir;
  std::string database;
  std::vector<std::unique_ptr<PortalProcess>> portals;
  std::string png = photo();
  std::string xml;
  std::atomic<int> uploaded{0};

  Community(int backendKind, int processCount) : backend(backendKind), processes(processCount) {
    dir = std::filesystem::temp_directory_path() / ("glazely-bench-portal-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (backend == 1) database = postgres().createDatabase();
    for (int i = 0; i < processes; ++i) {
      PortalProcess::Config c;
      c.dataDir = dir / "data";  // SQLite: both on one folder
      c.settingsFile = dir / "portal.json";
      if (backend == 1) c.db = postgres().address(database);
      c.cpus = 2;
      c.firstCpu = 2 * i;
      c.quiet = true;
      c.extraArgs.push_back("--stop-with-parent");  // a killed run leaves no portal behind
      for (const char* s : {"portal.upload_rate_per_minute=0", "portal.counter_rate_per_minute=0", "portal.threads=8"})
        c.extraArgs.insert(c.extraArgs.end(), {"--set", s});
      portals.push_back(std::make_unique<PortalProcess>(c));
      if (!portals.back()->start()) throw std::runtime_error("the portal did not start: " + portals.back()->log());
    }
    glz::DzbanekSave record;
    record.guid_name = "bench";
    record.height = 0.7f;
    record.version = glz::kPotRecordVersion;
    xml = glz::toXml(record);
  }
  ~Community() {
    for (auto& p : portals) p->stop();
    if (!database.empty()) postgres().dropDatabase(database);
    std::filesystem::remove_all(dir);
  }

  PortalProcess& portalFor(int client) { return *portals[static_cast<std::size_t>(client % processes)]; }

  long upload(int client) {
    const int n = uploaded++;
    const std::string guid = "bench-" + std::to_string(n);
    const std::vector<FormPart> parts = {
        {"pot", png, guid + ".png", "image/png"},
        {"potdata", xml, guid + ".xml", "text/xml"},
        {"facebook_id", "bench-" + std::to_string(n % 50), "", ""},
        {"name", "Bench potter", "", ""},
        {"hash", glz::portal::uploadHash(glz::test::kTestSalt, guid + ".png", glz::test::kTestSecondSalt), "", ""},
    };
    return glz::test::httpPostMultipart(portalFor(client).url("/user/add-pot"), parts).status;
  }
};

std::unique_ptr<Community> current;

// The community for this case, made by thread 0 before the timed loop; the
// other threads take it once the loop has started (its start waits for
// every thread).
void prepare(benchmark::State& state) {
  const int backend = static_cast<int>(state.range(0)), processes = static_cast<int>(state.range(1));
  if (state.thread_index() != 0) return;
  // The clients stay off the processors of the portals and the database.
  const int online = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  if (online > 7) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 6; i < online; ++i) CPU_SET(i, &set);
    sched_setaffinity(0, sizeof set, &set);
  }
  if (!current || current->backend != backend || current->processes != processes) {
    current.reset();
    current = std::make_unique<Community>(backend, processes);
  }
}

// Runs `request(community, client)` for this thread's share of the
// iterations until the deadline; counts what was done.
template <typename Request>
void load(benchmark::State& state, Request request) {
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  const int client = static_cast<int>(state.thread_index());
  std::int64_t done = 0;
  for (auto _ : state) {
    if (std::chrono::steady_clock::now() > until) continue;
    if (request(*current, client) != 200) {
      state.SkipWithError("a request failed");
      break;
    }
    ++done;
  }
  state.SetItemsProcessed(done);
}

void BM_PortalUpload(benchmark::State& state) {
  prepare(state);
  load(state, [](Community& c, int client) { return c.upload(client); });
}

void BM_PortalGalleryPage(benchmark::State& state) {
  prepare(state);
  if (state.thread_index() == 0)
    while (current->uploaded < 48) current->upload(0);  // two full pages at least
  load(state, [](Community& c, int client) {
    return glz::test::httpGet(c.portalFor(client).url("/gallery/filter/by/date-desc?dummy=1")).status;
  });
}

void BM_PortalCounterRaise(benchmark::State& state) {
  prepare(state);
  // All clients raise the same counter, as players do.
  load(state, [](Community& c, int client) {
    return glz::test::httpPostForm(
               c.portalFor(client).url(std::string("/counters/raise/counter/7/key/") + glz::test::kTestCounterKey),
               {{"dummy", "dummy"}})
        .status;
  });
}

void configs(benchmark::internal::Benchmark* b, int count) {
  for (int backend : {0, 1})
    for (int processes : {1, 2}) b->Args({backend, processes});
  b->ArgNames({"postgresql", "processes"})->Threads(kClients)->Iterations(requests(count))->UseRealTime();
}

BENCHMARK(BM_PortalUpload)->Apply([](benchmark::internal::Benchmark* b) { configs(b, 800); });
BENCHMARK(BM_PortalGalleryPage)->Apply([](benchmark::internal::Benchmark* b) { configs(b, 4000); });
BENCHMARK(BM_PortalCounterRaise)->Apply([](benchmark::internal::Benchmark* b) { configs(b, 8000); });

}  // namespace
