// Layout of a 2,000-character mail body: justified (English) and Asian
// (Chinese), glyphs requested in advance as the mailbox does; a scroll-fade
// update of the laid-out body; shaping an Arabic mail; building a caption.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/text/shaper.h"
#include "platform/text/text_mesh.h"
#include "platform/text/utf8.h"
#include "text/text_justify.h"

namespace glz::bench {
namespace {

void useAssets() {
  Log::setConsole(false);
  Resources::clearRoots();
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
}

// Repeats paragraphs until the text has n characters.
std::string body(const std::u32string& paragraph, size_t n) {
  std::u32string out;
  while (out.size() < n) {
    out += paragraph;
    out += U'\n';
  }
  out.resize(n);
  return utf8::encode(out);
}

const std::u32string kEnglish =
    U"Hello! My tulips are tall, proud and, frankly, a little dramatic. They need a tall, slim vase with a "
    U"narrow neck to keep them standing up straight. I have sent a photo of what I have in mind. Make me one "
    U"just like it and I will pay you 120 coins. The tulips and I are waiting (they, less patiently than I am).";
const std::u32string kChinese =
    U"你好！我的郁金香又高又骄傲，说实话，还有点爱演。它们需要一只高挑纤细、瓶颈窄窄的花瓶，才能站得笔直。"
    U"我附上了一张照片，就是我想要的样子。照着做一只一模一样的，我付你120枚金币。郁金香和我都在等着（它们可比我心急多了）。"
    U"顾客会在这里给你写信。照他们的要求去做，他们会给你丰厚的报酬。先从小东西做起：一只碗、一个杯子，或者一只有点歪的花瓶。";

void layout(benchmark::State& state, const std::u32string& paragraph, bool asia) {
  useAssets();
  World world;
  auto font = Font::getDefault();
  if (!font) {
    state.SkipWithError("fonts are not in the build's assets");
    return;
  }
  const std::string text = body(paragraph, 2000);
  font->RequestCharactersInTexture(text);  // as the mailbox does after a language load
  GameObject& o = GameObject::create("MailBody");
  auto& tj = o.addComponent<TextJustify>();
  tj._Font = font;
  tj.size = 0.12f;  // about 55 Latin characters or 28 Han characters to a 14-unit line
  tj.AsiaMode = asia;
  tj.UseBlend = true;
  tj.ta = 8;
  tj.taa = 0.2f;
  tj.tb = 2;
  tj._Bounds.setMinMax({-7, -20, 0}, {7, 0, 0});
  tj.setText(text);  // warm
  for (auto _ : state) {
    tj.setText(text);
    benchmark::DoNotOptimize(tj.vertices.data());
  }
  state.counters["glyphs"] = double(tj.vertices.size() / 4);
  state.counters["lines"] = tj.lineCount();
}

void BM_MailBody2000Justified(benchmark::State& state) { layout(state, kEnglish, false); }
void BM_MailBody2000Asian(benchmark::State& state) { layout(state, kChinese, true); }
BENCHMARK(BM_MailBody2000Justified)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MailBody2000Asian)->Unit(benchmark::kMicrosecond);

// One frame of scrolling: the fade of every vertex of the laid-out body.
void BM_MailBody2000ScrollFade(benchmark::State& state) {
  useAssets();
  World world;
  auto font = Font::getDefault();
  if (!font) {
    state.SkipWithError("fonts are not in the build's assets");
    return;
  }
  GameObject& o = GameObject::create("MailBody");
  auto& tj = o.addComponent<TextJustify>();
  tj._Font = font;
  tj.size = 0.12f;
  tj.UseBlend = true;
  tj.ta = 8;
  tj.taa = 0.2f;
  tj.tb = 2;
  tj._Bounds.setMinMax({-7, -20, 0}, {7, 0, 0});
  tj.setText(body(kEnglish, 2000));
  float y = 0;
  for (auto _ : state) {
    y += 0.05f;
    o.transform().setLocalPosition({0, y, 0});
    tj.UpdateBlend();
  }
}
BENCHMARK(BM_MailBody2000ScrollFade)->Unit(benchmark::kMicrosecond);

void BM_ShapeArabicMail(benchmark::State& state) {
  const std::string mail =
      "السيدة ديزي فيرن\nمزهرية لزهور التوليب\nمرحباً! زهور التوليب عندي طويلة وفخورة، وبصراحة تحب الدراما "
      "قليلاً. تحتاج إلى مزهرية طويلة ونحيلة بعنق ضيق لتبقى منتصبة.\nأرسلت لك صورة لما في بالي. اصنع لي واحدة "
      "مثلها تماماً وسأدفع لك {0} قطعة نقدية.\nأنا وزهور التوليب في الانتظار (وهي أقل صبراً مني).";
  for (auto _ : state) benchmark::DoNotOptimize(TextShaper::shapeRightToLeft(mail));
  state.counters["bytes"] = double(mail.size());
}
BENCHMARK(BM_ShapeArabicMail)->Unit(benchmark::kMicrosecond);

// A caption changing its text every frame (a coin counter).
void BM_CaptionRebuild(benchmark::State& state) {
  useAssets();
  World world;
  GameObject& o = GameObject::create("Coins");
  auto& tm = o.addComponent<TextMesh>();
  if (!tm.activeFont()) {
    state.SkipWithError("fonts are not in the build's assets");
    return;
  }
  int coins = 1000;
  for (auto _ : state) {
    tm.text = "<color=#191919>" + std::to_string(++coins) + "</color> <size=44>coins</size>";
    tm.refresh();
  }
}
BENCHMARK(BM_CaptionRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glz::bench
