// The portal's throughput on loopback: pot uploads and gallery pages per
// second, with the real program running on 2 processors and the clients on
// the others. items_per_second is the figure (docs/performance.md).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/pot_record.h"
#include "persistence/pot_xml.h"
#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "portal/upload_hash.h"

namespace {

using glz::test::FormPart;
using glz::test::PortalProcess;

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

struct Portal {
  std::filesystem::path dir;
  std::unique_ptr<PortalProcess> process;
  std::string png = photo();
  std::string xml;

  Portal() {
    dir = std::filesystem::temp_directory_path() / ("glazely-bench-portal-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    PortalProcess::Config c;
    c.dataDir = dir / "data";
    c.settingsFile = dir / "portal.json";
    c.cpus = 2;
    c.quiet = true;
    c.extraArgs = {"--set", "portal.upload_rate_per_minute=0", "--set", "portal.threads=8"};
    process = std::make_unique<PortalProcess>(c);
    if (!process->start()) throw std::runtime_error("the portal did not start");
    glz::DzbanekSave record;
    record.guid_name = "bench";
    record.height = 0.7f;
    record.version = glz::kPotRecordVersion;
    xml = glz::toXml(record);
  }
  ~Portal() {
    process->stop();
    std::filesystem::remove_all(dir);
  }

  long upload(int n) const {
    const std::string guid = "bench-" + std::to_string(n);
    const std::vector<FormPart> parts = {
        {"pot", png, guid + ".png", "image/png"},
        {"potdata", xml, guid + ".xml", "text/xml"},
        {"facebook_id", "bench-" + std::to_string(n % 50), "", ""},
        {"name", "Bench potter", "", ""},
        {"hash", glz::portal::uploadHash(glz::test::kTestSalt, guid + ".png", glz::test::kTestSecondSalt), "", ""},
    };
    return glz::test::httpPostMultipart(process->url("/user/add-pot"), parts).status;
  }
};

Portal& portal() {
  static Portal p;
  return p;
}

void BM_PortalUpload(benchmark::State& state) {
  Portal& p = portal();
  int n = static_cast<int>(state.thread_index()) * 1000000;
  for (auto _ : state) {
    if (p.upload(n++) != 200) state.SkipWithError("upload refused");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PortalUpload)->Threads(1)->Threads(4)->UseRealTime();

void BM_PortalGalleryPage(benchmark::State& state) {
  Portal& p = portal();
  if (state.thread_index() == 0)
    while (true) {
      // At least two full pages of pots.
      const auto page = glz::test::httpGet(p.process->url("/gallery/filter/by/date-desc?page=2"));
      if (page.body.find("Bench potter") != std::string::npos) break;
      for (int i = 0; i < 48; ++i) p.upload(9000000 + i);
    }
  const std::string url = p.process->url("/gallery/filter/by/date-desc?dummy=1");
  for (auto _ : state) {
    if (glz::test::httpGet(url).status != 200) state.SkipWithError("page not served");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PortalGalleryPage)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
