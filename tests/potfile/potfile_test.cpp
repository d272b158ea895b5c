// glazely-pot run as a program: validate on good and damaged records, the
// round trip, show, the headless render and the print package export.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "persistence/pot_xml.h"
#include "printshop/obj_reader.h"
#include "platform/render/image.h"
#include "support/temp_dir.h"

namespace glz {
namespace {

// GLZ_BINARY_DIR must be a string literal supplied by the build, because it is joined to the file
// name by literal concatenation. tool() wraps the result in single quotes, so spaces in the path
// are fine but a single quote in it would end the shell word early.
const std::string kTool = GLZ_BINARY_DIR "/glazely-pot";

// A status of -1 stands for a run that did not exit normally. WEXITSTATUS yields 0 to 255, so -1
// cannot be confused with a real exit code and fails the comparisons with 0, 1, 2 and 3 below.
struct ToolRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Binary mode keeps CR and LF as they are, which the byte-for-byte comparisons of the round trip
// need. A file that cannot be opened reads as an empty string, with no error raised here.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a tool
// run that reads it starts. An existing file of that name is replaced.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A pot as the game stores it: 32 bands, two painted; a two-strip pattern;
// a paint and a pattern undo snapshot.
DzbanekSave goodRecord() {
  DzbanekSave r;
  r.guid_name = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.glinka_id = 14;
  r.ornament_id = 1002;
  r.height = 0.62f;
  r.bump_id = 1;
  r.save_id = 3;
  r.version = 1;
  r.save_farby.emplace(size_t(kPotBandCount), glm::vec4(1.0f));
  // Bands 14 to 17 get the same blue. The first "<r>0.12</r>" in the text is therefore band 14's,
  // which is why the NaN case below expects the message to name save_farby[14].r.
  for (int i = 14; i < 18; ++i) (*r.save_farby)[size_t(i)] = {0.12f, 0.25f, 0.69f, 1.0f};
  r.save_wzorkow[8] = {320, 0};
  r.save_wzorkow[9] = {320, 1};
  // One snapshot of 8 * 64 = 512 white colours. ShowListsEveryField looks for "512 colours" and
  // for the last index, 511, so changing this size changes that test too.
  r.historia_farby.assign(1, std::vector<glm::vec4>(8 * 64, glm::vec4(1.0f)));
  r.historia_wzorkow.assign(1, emptyStrips());
  // Each radius goes into both x and z, with y left at 1. 0.85 is the first of them, so replacing
  // the first "<x>0.85</x>" damages Skale[0].x.
  const float radii[7] = {0.85f, 1.2f, 1.38f, 1.25f, 0.92f, 0.72f, 0.86f};
  for (int i = 0; i < 7; ++i) r.Skale[size_t(i)] = {radii[i], 1.0f, radii[i]};
  return r;
}

class PotFileTool : public ::testing::Test {
protected:
  // Runs the program through the shell and waits for it. `args` goes into the command as it
  // stands, so paths in it must already be quoted, as file() returns them. Each call overwrites
  // the same output.txt, so the text is read back before returning.
  ToolRun tool(const std::string& args) {
    const std::filesystem::path out = dir / "output.txt";
    // The order of the redirections matters: stdout goes to the file first, then 2>&1 sends stderr
    // to the same place. The other way round would leave stderr on the test's own output.
    const std::string command = "'" + kTool + "' " + args + " > '" + out.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = readText(out);
    return run;
  }
  // Writes the text into the temporary folder and returns its path in single quotes, ready to be
  // put into the arguments of tool(). A repeated name overwrites the earlier file, as the loop
  // over damaged records does with damaged.xml.
  std::string file(const std::string& name, const std::string& text) {
    writeText(dir / name, text);
    return "'" + (dir / name).string() + "'";
  }

  test::TempDir dir;
  // The starting text for the edits below. GoogleTest builds a new fixture for each test, and
  // replaced() and without() take their text by value, so no test sees another's damage.
  const std::string good = toXml(goodRecord());
};

// Changes the first occurrence only. A pattern that is not found is reported as a failure and the
// text comes back unchanged; without that report a case could go on to test an undamaged record
// and fail with a puzzling message.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The guard is needed because EXPECT_NE lets the function go on, and std::string::replace throws
  // when given npos as its position.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Drops the first element named `name` (with its content) at or after `from`.
std::string without(std::string text, const std::string& name, const std::string& from = "") {
  // `from` chooses the section to search. without(good, "g", "<save_farby>") skips the <g>
  // elements of the colour history, which comes earlier in the document. If `from` itself is
  // absent, its npos makes this search fail too, and the check below reports it.
  const size_t start = text.find("<" + name + ">", from.empty() ? 0 : text.find(from));
  const size_t end = text.find("</" + name + ">", start);
  EXPECT_NE(start, std::string::npos) << name;
  // The closing tag is name.size() + 3 characters long, for "<", "/" and ">": with the name "g"
  // that is 4, the length of "</g>". The erased stretch runs from the opening tag through that
  // closing tag.
  if (start != std::string::npos) text.erase(start, end + name.size() + 3 - start);
  return text;
}

TEST_F(PotFileTool, ValidateSaysOkForAGoodRecord) {
  const ToolRun run = tool("validate " + file("good.xml", good));
  EXPECT_EQ(run.status, 0) << run.output;
  // Searching for the file name with ": ok" and the line break leaves out the folder in front,
  // which differs from run to run, and still proves that nothing follows "ok" on the line.
  EXPECT_NE(run.output.find("good.xml: ok\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("note:"), std::string::npos) << run.output;

  // Notes do not fail a record: an unknown element, an older record without a version.
  const ToolRun notes =
      tool("validate " + file("old.xml", replaced(without(good, "version"), "<save_id>", "<extra>1</extra><save_id>")));
  // One file carries both oddities, the extra element and the absent <version>, so this also shows
  // that several notes together still leave the exit code at 0.
  EXPECT_EQ(notes.status, 0) << notes.output;
  EXPECT_NE(notes.output.find("note: line"), std::string::npos) << notes.output;
  EXPECT_NE(notes.output.find("version 0"), std::string::npos) << notes.output;
  EXPECT_NE(notes.output.find("old.xml: ok"), std::string::npos) << notes.output;
}

// Each case damages the good record in one respect and must give exit code 1, its own message and
// no "ok" line. Text edits serve where the XML itself is wrong; the three records built first
// serve where a list has the wrong length or is absent.
TEST_F(PotFileTool, ValidateNamesWhatIsWrongWithADamagedRecord) {
  DzbanekSave thirtyThree = goodRecord();
  thirtyThree.save_wzorkow.push_back({-1, 0});
  DzbanekSave noBands = goodRecord();
  noBands.save_farby.reset();
  DzbanekSave shortHistory = goodRecord();
  shortHistory.historia_farby[0].resize(100);
  // The numbers sit just past a limit or count: 1e40 exceeds the largest 32-bit float, about
  // 3.4e38; 99999999999 exceeds 2147483647; removing two of 7 scales leaves 5; removing one of 32
  // colours leaves 31. `text` is a std::string because it must own edited text, while the other
  // two members point at literals.
  const struct {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"not XML", "a pot, honestly", "not XML"},
      {"cut short", good.substr(0, good.size() / 2), "not XML"},
      {"wrong root", replaced(replaced(good, "<DzbanekSave ", "<Dzbanek "), "</DzbanekSave>", "</Dzbanek>"),
       "root element is <Dzbanek>"},
      {"bad number", replaced(good, "<height>0.62<", "<height>abc<"), "height: \"abc\" is not a number"},
      {"comma", replaced(good, "<height>0.62<", "<height>0,62<"), "decimal point"},
      {"huge float", replaced(good, "<height>0.62<", "<height>1e40<"), "too large for a 32-bit float"},
      {"bad integer", replaced(good, "<glinka_id>14<", "<glinka_id>99999999999<"), "range of a 32-bit integer"},
      {"bad boolean", replaced(good, "<history_updated>false<", "<history_updated>no<"), "not true or false"},
      {"missing component", without(good, "g", "<save_farby>"), "has no <g>"},
      {"fewer scales", without(without(good, "Vector3"), "Vector3"), "Skale has 5 scales; a pot needs 7"},
      {"31 bands", without(good, "Color", "<save_farby>"), "save_farby has 31 band colours, not 32"},
      {"no bands", toXml(noBands), "save_farby is missing"},
      {"33 strips", toXml(thirtyThree), "save_wzorkow has 33 strips, not 32"},
      {"short snapshot", toXml(shortHistory), "historia_farby[0] has 100 colours"},
      {"NaN", replaced(good, "<r>0.12</r>", "<r>NaN</r>"), "save_farby[14].r is NaN"},
      {"infinite height", replaced(good, "<height>0.62<", "<height>INF<"), "height is INF"},
      {"height past 1", replaced(good, "<height>0.62<", "<height>1.5<"), "height 1.5 is outside 0..1"},
      {"radius", replaced(good, "<x>0.85</x>", "<x>9</x>"), "Skale[0].x 9 is outside 0.2..2.3"},
      {"unknown clay", replaced(good, "<glinka_id>14<", "<glinka_id>99<"), "glinka_id 99 is not a clay"},
      {"clay id of a paint", replaced(good, "<glinka_id>14<", "<glinka_id>101<"), "glinka_id 101 is not a clay"},
      {"unknown shape", replaced(good, "<ornament_id>1002<", "<ornament_id>7<"), "ornament_id 7 is not a pot shape"},
      {"surface variant", replaced(good, "<bump_id>1<", "<bump_id>9<"), "bump_id 9"},
      {"unknown pattern", replaced(good, "<material_id>320<", "<material_id>12345<"), "12345 is not a pattern"},
      {"pattern row", replaced(good, "<pasek_y>1<", "<pasek_y>4<"), "pasek_y 4 is past the 2 strips"},
      {"version", replaced(good, "<version>1<", "<version>7<"), "version 7 is unknown"},
  };
  for (const auto& c : cases) {
    // The damaged records share one file name, so without this trace a failure would not tell
    // which case it belongs to.
    SCOPED_TRACE(c.name);
    const ToolRun run = tool("validate " + file("damaged.xml", c.text));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("damaged.xml: ok"), std::string::npos) << run.output;
  }
  // Several files: each judged, the worst decides the exit code.
  const ToolRun both = tool("validate " + file("a.xml", good) + " " + file("b.xml", "<Other/>"));
  EXPECT_EQ(both.status, 1);
  EXPECT_NE(both.output.find("a.xml: ok"), std::string::npos) << both.output;
  // Exactly one problem is expected for the wrong root element: the fields that <Other/> lacks are
  // not counted on top of it.
  EXPECT_NE(both.output.find("b.xml: 1 problem"), std::string::npos) << both.output;
}

TEST_F(PotFileTool, RoundTripKeepsOurOwnTextByteForByte) {
  const ToolRun same = tool("roundtrip " + file("in.xml", good) + " '" + (dir / "out.xml").string() + "'");
  EXPECT_EQ(same.status, 0) << same.output;
  // `good` came from toXml, so equality shows that reading the record and writing it again loses
  // nothing and changes no number's spelling.
  EXPECT_EQ(readText(dir / "out.xml"), good);
  EXPECT_NE(same.output.find("identical"), std::string::npos) << same.output;

  // Another writer's layout (CRLF, a byte-order mark, fields out of order) comes out in ours.
  std::string other = "\xEF\xBB\xBF" + replaced(without(good, "save_id"), "<glinka_id>", "<save_id>3</save_id><glinka_id>");
  // The search resumes at `at + 2`, past the CR and LF just written. Starting at `at + 1` would
  // find the same LF again, and the loop would never end.
  for (size_t at = other.find('\n'); at != std::string::npos; at = other.find('\n', at + 2)) other.replace(at, 1, "\r\n");
  const ToolRun rewritten = tool("roundtrip " + file("other.xml", other) + " '" + (dir / "ours.xml").string() + "'");
  EXPECT_EQ(rewritten.status, 0) << rewritten.output;
  // Equality with `good` covers the three differences at once: the byte-order mark and the CRs are
  // gone and <save_id> is back in its usual place.
  EXPECT_EQ(readText(dir / "ours.xml"), good);
  EXPECT_NE(rewritten.output.find("rewritten"), std::string::npos) << rewritten.output;

  // An unreadable record writes nothing.
  const ToolRun bad = tool("roundtrip " + file("bad.xml", "<DzbanekSave><height>x</height></DzbanekSave>") + " '" +
                       (dir / "never.xml").string() + "'");
  EXPECT_EQ(bad.status, 1) << bad.output;
  // The exit code alone would not show this: a failed read must not leave a partial or empty
  // output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "never.xml"));
}

TEST_F(PotFileTool, ShowListsEveryField) {
  const ToolRun run = tool("show " + file("good.xml", good));
  ASSERT_EQ(run.status, 0) << run.output;
  // Every field on a line of its own, in the document's order.
  size_t at = 0;
  for (const char* field : {"history_updated", "guid_name", "glinka_id", "ornament_id", "height", "historia_farby",
                            "historia_wzorkow", "save_farby", "save_wzorkow", "Skale", "save_id", "bump_id",
                            "version"}) {
    // The trailing space stops a field name from matching as the beginning of a longer word. The
    // line-start test below then rules out mentions in the middle of a line.
    const std::string key = std::string(field) + " ";
    size_t found = std::string::npos;
    for (size_t p = run.output.find(key, at); p != std::string::npos; p = run.output.find(key, p + 1)) {
      if (p == 0 || run.output[p - 1] == '\n') {
        found = p;
        break;
      }
    }
    ASSERT_NE(found, std::string::npos) << field << "\n" << run.output;
    // The next search starts after this match, which turns the loop into a check of order: a field
    // printed earlier than its predecessor in the list is not found.
    at = found + 1;
  }
  for (const char* value : {"\"0f8fad5b-d9cb-469f-a165-70867728950e\"", "14  Majolica (clay)", "0.62",
                            "r 0.12  g 0.25  b 0.69  a 1", "material_id 320  pasek_y 1", "x 1.38  y 1  z 1.38",
                            "512 colours"})
    EXPECT_NE(run.output.find(value), std::string::npos) << value << "\n" << run.output;

  // The full listing has every colour of the histories.
  const ToolRun full = tool("show --full " + file("good.xml", good));
  EXPECT_NE(full.output.find("[511] r 1  g 1  b 1  a 1"), std::string::npos);
  // A record without a version shows where its strips go.
  const ToolRun old = tool("show " + file("old.xml", without(good, "version")));
  // goodRecord() puts its pattern on strips 8 and 9. A line that names strip 7 therefore shows
  // that a record without a version is displayed on other strips than the ones it is stored under.
  EXPECT_NE(old.output.find("shown on strip 7 as row 1"), std::string::npos) << old.output;
}

TEST_F(PotFileTool, RenderDrawsThePotOnAPlainBackground) {
  DzbanekSave blue = goodRecord();
  blue.save_farby->assign(size_t(kPotBandCount), {0.1f, 0.2f, 0.8f, 1.0f});
  struct Picture {
    Image image;
    double potPixels = 0;  // share of pixels unlike the background
    double blueness = 0;   // mean b / r over them
  };
  // Returns false only for exit code 3, which the caller turns into a skip. Other failures are
  // recorded with EXPECT, since ASSERT returns without a value and would not compile in a lambda
  // that returns bool.
  auto render = [&](const std::string& name, const DzbanekSave& record, Picture& out) {
    const std::string png = (dir / (name + ".png")).string();
    const ToolRun run = tool("render " + file(name + ".xml", toXml(record)) + " --out '" + png + "' --size 120x150");
    if (run.status == 3) return false;
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(decodeImage(bytes.data(), bytes.size(), out.image)) << png;
    EXPECT_EQ(out.image.width, 120);
    EXPECT_EQ(out.image.height, 150);
    const uint8_t* bg = out.image.rgba.data();  // the top-left corner is background
    size_t n = 0;
    double b = 0, r = 0;
    for (size_t i = 0; i + 3 < out.image.rgba.size(); i += 4) {
      const uint8_t* p = &out.image.rgba[i];
      // The differences of the three colour channels are summed, so 8 + 8 + 7 = 23 still counts as
      // background and 24 counts as pot. Alpha is not compared.
      if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) < 24) continue;
      ++n;
      r += p[0];
      b += p[2];
    }
    out.potPixels = double(n) / double(out.image.width * out.image.height);
    // Dividing the sums weights the ratio by brightness. The floor of 1.0 avoids a division by
    // zero for pixels without red, and a picture with no pot pixels gives 0.
    out.blueness = n ? b / std::max(1.0, r) : 0;
    return true;
  };
  Picture plain, painted;
  if (!render("plain", goodRecord(), plain)) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_TRUE(render("blue", blue, painted));
  // The pot fills a good part of the picture, and the background shows around it.
  EXPECT_GT(plain.potPixels, 0.2);
  EXPECT_LT(plain.potPixels, 0.8);
  // Bands painted blue show blue.
  EXPECT_GT(painted.blueness, 1.5 * plain.blueness);
  EXPECT_GT(painted.blueness, 1.0);

  // An unknown shape falls back to the plain pot, and says so.
  DzbanekSave unknown = goodRecord();
  // validate rejects an unknown shape with exit code 1, but render is expected to exit with 0 and
  // still write a picture.
  unknown.ornament_id = 4242;
  const std::string png = (dir / "fallback.png").string();
  const ToolRun run = tool("render " + file("unknown.xml", toXml(unknown)) + " --out '" + png + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("no pot shape 4242"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(png));
}

// Code 2 marks a command that could not be carried out as given, from bad usage to a file that
// cannot be read. Code 1 is kept for a record that was read and found wanting.
TEST_F(PotFileTool, WrongArgumentsAndMissingFilesExitWithTwo) {
  EXPECT_EQ(tool("").status, 2);
  EXPECT_EQ(tool("frobnicate x").status, 2);
  EXPECT_EQ(tool("render " + file("good.xml", good)).status, 2);  // no --out
  EXPECT_EQ(tool("render " + file("good.xml", good) + " --out x.png --size 10x10").status, 2);
  const ToolRun missing = tool("validate '" + (dir / "nowhere.xml").string() + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}


TEST_F(PotFileTool, ExportWritesAPrintablePackageScaledToTheSize) {
  const std::string record = file("good.xml", good);
  double heights[3] = {};
  const char* sizes[] = {"small", "medium", "large"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(sizes[i]);
    const std::string zip = (dir / (std::string(sizes[i]) + ".zip")).string();
    const ToolRun run = tool("export " + record + " --size " + sizes[i] + " -o '" + zip + "'");
    if (run.status == 3) GTEST_SKIP() << "no headless OpenGL";
    // The height line is expected even when the size is refused, so it is parsed before the status
    // is looked at. That fills `heights` for all three sizes and keeps the ratios after the loop
    // meaningful.
    const size_t line = run.output.find("height ");
    ASSERT_NE(line, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + line, "height %lf cm", &heights[i]), 1) << run.output;
    // The generated shapes' walls hold at large; smaller sizes may be refused, with the reason.
    if (i < 2 && run.status == 1) {
      EXPECT_NE(run.output.find("cannot be printed: the thinnest wall"), std::string::npos) << run.output;
      EXPECT_FALSE(std::filesystem::exists(zip));
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    // unzip must be installed where the tests run. Its -t option checks the stored checksums; -p
    // below writes one member to stdout, from where it replaces the previous size's design.obj.
    EXPECT_EQ(std::system(("unzip -tq '" + zip + "' > /dev/null").c_str()), 0);
    const std::filesystem::path obj = dir / "design.obj";
    ASSERT_EQ(std::system(("unzip -p '" + zip + "' design.obj > '" + obj.string() + "'").c_str()), 0);
    const test::ObjFile parsed = test::readObj(readText(obj));
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.mtllib, "design.mtl");
    EXPECT_GT(parsed.v.size(), 100u);
    // Equal counts mean one texture coordinate per vertex.
    EXPECT_EQ(parsed.vt.size(), parsed.v.size());
    EXPECT_TRUE(parsed.closed());
    // The starting values lie far outside any model, so the first vertex replaces both.
    double lo = 1e9, hi = -1e9;
    for (const auto& v : parsed.v) {
      lo = std::min(lo, v[2]);
      hi = std::max(hi, v[2]);
    }
    EXPECT_NEAR(hi - lo, heights[i], 0.06);  // the file's up axis, in cm as reported
  }
  // Small is half of medium and large one and a half times it, whatever the absolute height of the
  // pot is.
  EXPECT_NEAR(heights[0] / heights[1], 0.5, 0.02);
  EXPECT_NEAR(heights[2] / heights[1], 1.5, 0.02);
  EXPECT_EQ(tool("export " + record + " --size huge -o x.zip").status, 2);
  EXPECT_EQ(tool("export " + record + " --size large").status, 2);  // no -o
}

}  // namespace
}  // namespace glz
