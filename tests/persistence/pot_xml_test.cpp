// The pot record's XML text: exact layout, full round trip, tolerant reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "persistence/pot_xml.h"

namespace glz {
namespace {

// Bit patterns tell 0.0f from -0.0f, which compare equal as floats, and would match a NaN with
// itself. Copying with memcpy reads the representation without breaking the aliasing rules that a
// pointer cast would.
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Field by field, floats by bit pattern.
void expectIdentical(const DzbanekSave& a, const DzbanekSave& b) {
  // The sizes are compared first so that indexing y stays in range. The result is a bool, which
  // lets the caller add the snapshot number to a failure message.
  auto sameColours = [](const std::vector<glm::vec4>& x, const std::vector<glm::vec4>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      for (int k = 0; k < 4; ++k)
        if (bits(x[i][k]) != bits(y[i][k])) return false;
    return true;
  };
  EXPECT_EQ(a.history_updated, b.history_updated);
  EXPECT_EQ(a.guid_name, b.guid_name);
  EXPECT_EQ(a.glinka_id, b.glinka_id);
  EXPECT_EQ(a.ornament_id, b.ornament_id);
  EXPECT_EQ(bits(a.height), bits(b.height));
  // This has to be ASSERT, because the loop indexes b by the size of a. A failed ASSERT leaves
  // only this helper; the calling test carries on after it.
  ASSERT_EQ(a.historia_farby.size(), b.historia_farby.size());
  for (size_t i = 0; i < a.historia_farby.size(); ++i)
    EXPECT_TRUE(sameColours(a.historia_farby[i], b.historia_farby[i])) << "snapshot " << i;
  EXPECT_EQ(a.historia_wzorkow, b.historia_wzorkow);
  // Both optionals are dereferenced below on the strength of a alone, so they must agree on being
  // present before that.
  ASSERT_EQ(a.save_farby.has_value(), b.save_farby.has_value());
  if (a.save_farby) {
    EXPECT_TRUE(sameColours(*a.save_farby, *b.save_farby));
  }
  EXPECT_EQ(a.save_wzorkow, b.save_wzorkow);
  ASSERT_EQ(a.Skale.size(), b.Skale.size());
  for (size_t i = 0; i < a.Skale.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bits(a.Skale[i][k]), bits(b.Skale[i][k])) << i << "," << k;
  EXPECT_EQ(a.save_id, b.save_id);
  EXPECT_EQ(a.bump_id, b.bump_id);
  EXPECT_EQ(a.version, b.version);
}

// The text serves as expected output and as input. It has no guid_name because smallRecord leaves
// that unset, an empty list is a single closed element, 1.0f appears as 1 and 1e-5f as 1E-05, and
// no line break follows the closing tag.
constexpr const char* kSmallRecordText =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<DzbanekSave xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <history_updated>true</history_updated>\n"
    "  <glinka_id>3</glinka_id>\n"
    "  <ornament_id>1002</ornament_id>\n"
    "  <height>0.5</height>\n"
    "  <historia_farby />\n"
    "  <historia_wzorkow>\n"
    "    <ArrayOfPasekWzorkow>\n"
    "      <PasekWzorkow>\n"
    "        <material_id>7</material_id>\n"
    "        <pasek_y>2</pasek_y>\n"
    "      </PasekWzorkow>\n"
    "    </ArrayOfPasekWzorkow>\n"
    "  </historia_wzorkow>\n"
    "  <save_farby>\n"
    "    <Color>\n"
    "      <r>1</r>\n"
    "      <g>0.1</g>\n"
    "      <b>0.25</b>\n"
    "      <a>1</a>\n"
    "    </Color>\n"
    "  </save_farby>\n"
    "  <save_wzorkow>\n"
    "    <PasekWzorkow>\n"
    "      <material_id>-1</material_id>\n"
    "      <pasek_y>0</pasek_y>\n"
    "    </PasekWzorkow>\n"
    "    <PasekWzorkow>\n"
    "      <material_id>12</material_id>\n"
    "      <pasek_y>1</pasek_y>\n"
    "    </PasekWzorkow>\n"
    "  </save_wzorkow>\n"
    "  <Skale>\n"
    "    <Vector3>\n"
    "      <x>0.95</x>\n"
    "      <y>1</y>\n"
    "      <z>1E-05</z>\n"
    "    </Vector3>\n"
    "  </Skale>\n"
    "  <save_id>4</save_id>\n"
    "  <bump_id>2</bump_id>\n"
    "  <version>1</version>\n"
    "</DzbanekSave>";

// Must match kSmallRecordText value for value: one test writes this record and compares the text,
// another reads the text and compares the record. A change to either one needs the same change in
// the other.
DzbanekSave smallRecord() {
  DzbanekSave r;
  r.history_updated = true;
  r.glinka_id = 3;
  r.ornament_id = 1002;
  r.height = 0.5f;
  r.historia_wzorkow = {{{7, 2}}};
  r.save_farby = std::vector<glm::vec4>{{1.0f, 0.1f, 0.25f, 1.0f}};
  r.save_wzorkow = {{-1, 0}, {12, 1}};
  r.Skale = {{0.95f, 1.0f, 1e-5f}};
  r.save_id = 4;
  r.bump_id = 2;
  r.version = 1;
  return r;
}

// A pot as the game writes it: 32 bands, 32 strips, 7 scales, full histories,
// and floats that are hard to get back exactly.
DzbanekSave fullRecord() {
  // Negative zero checks that the sign survives, the smallest denormal and the largest float check
  // the ends of the range, and the thirds have no short decimal form. There are 13 values, which
  // shares no factor with the 4 colour components, so the values shift through the components
  // instead of sticking to one.
  const float awkward[] = {0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, 1e-5f,
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                           0.95f, 0.300000012f, 0.7f, 1.17549435e-38f, 2.0f / 3.0f};
  const size_t n = sizeof(awkward) / sizeof(awkward[0]);
  size_t k = 0;
  // The counter runs on through the snapshots, save_farby and Skale, so adding or removing a call
  // anywhere earlier changes which values come later.
  auto next = [&] { return awkward[k++ % n]; };
  DzbanekSave r;
  r.history_updated = true;
  r.guid_name = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.glinka_id = 14;
  r.ornament_id = 1003;
  r.height = 0.87654321f;
  for (int s = 0; s < 11; ++s) {
    std::vector<glm::vec4> snapshot;
    for (int p = 0; p < 8 * 64; ++p) snapshot.emplace_back(next(), next(), next(), next());
    r.historia_farby.push_back(snapshot);
    std::vector<PasekWzorkow> strips;
    // The first number runs from -1 to 3: p 0 with s 0 gives -1, p 1 with s 0 gives 7 % 5 - 1 = 1.
    // This mixes empty strips, which use -1, with filled ones.
    for (int p = 0; p < kPotStripCount; ++p) strips.push_back({(p * 7 + s) % 5 - 1, p % 4});
    r.historia_wzorkow.push_back(strips);
  }
  // The optional starts out absent and needs a vector before the loop can append. save_wzorkow and
  // Skale already have 32 and 7 entries in a new record, so they are assigned by index instead.
  r.save_farby.emplace();
  for (int i = 0; i < kPotBandCount; ++i) r.save_farby->emplace_back(next(), next(), next(), next());
  for (int p = 0; p < kPotStripCount; ++p) r.save_wzorkow[static_cast<size_t>(p)] = {200 + p, p % 3};
  // Braces evaluate left to right, so x takes the earlier value. By now 11 * 512 * 4 + 32 * 4 =
  // 22656 values are used, and 22656 % 13 = 10, so the first x is awkward[10], which is 0.7. The
  // independent reader test expects that number.
  for (int i = 0; i < kPotControlPointCount; ++i) r.Skale[static_cast<size_t>(i)] = {next(), 1.0f, next()};
  r.save_id = 17;
  r.bump_id = 3;
  r.version = 1;
  return r;
}

// One comparison of the whole text pins element order, indentation, number format and the header
// together, so any change in the writer's layout fails here.
TEST(PotXml, WritesTheExactTextOtherToolsWrite) {
  EXPECT_EQ(toXml(smallRecord()), kSmallRecordText);
}

TEST(PotXml, NewRecordHasTheDocumentedDefaults) {
  const DzbanekSave r;
  EXPECT_FALSE(r.history_updated);
  EXPECT_FALSE(r.guid_name.has_value());
  EXPECT_EQ(r.glinka_id, 11);
  EXPECT_EQ(r.ornament_id, 1000);
  EXPECT_TRUE(r.historia_farby.empty());
  EXPECT_TRUE(r.historia_wzorkow.empty());
  EXPECT_FALSE(r.save_farby.has_value());
  EXPECT_EQ(r.save_wzorkow, std::vector<PasekWzorkow>(32, PasekWzorkow{-1, 0}));
  EXPECT_EQ(r.Skale, std::vector<glm::vec3>(7, glm::vec3(0.0f)));
  EXPECT_EQ(r.version, 0);
  // Absent guid_name and save_farby are left out; the empty lists are empty elements.
  const std::string text = toXml(r);
  EXPECT_EQ(text.find("guid_name"), std::string::npos);
  EXPECT_EQ(text.find("save_farby"), std::string::npos);
  // The searched text runs across neighbouring elements, so it also pins their order and shows
  // that nothing stands where save_farby would be.
  EXPECT_NE(text.find("\n  <historia_farby />\n  <historia_wzorkow />\n  <save_wzorkow>\n"), std::string::npos);
  // An empty name is present, as an empty element.
  DzbanekSave named;
  named.guid_name = "";
  EXPECT_NE(toXml(named).find("\n  <guid_name />\n"), std::string::npos);
  // Absent and empty names are different states, and reading must keep them apart: an empty
  // element comes back as a present, empty string.
  EXPECT_EQ(fromXml(toXml(named))->guid_name, std::optional<std::string>(""));
}

TEST(PotXml, FullRecordReadsBackIdentical) {
  const DzbanekSave original = fullRecord();
  const std::string text = toXml(original);
  const std::optional<DzbanekSave> back = fromXml(text);
  ASSERT_TRUE(back.has_value());
  expectIdentical(original, *back);
  // Writing the read record again gives the same text, so repeated loading and saving does not let
  // the numbers drift.
  EXPECT_EQ(toXml(*back), text);
  // The small record too, and from the fixture text.
  expectIdentical(smallRecord(), fromXml(kSmallRecordText).value());
}

TEST(PotXml, ReadsChildrenInAnyOrderIgnoringUnknownAndMissingElements) {
  // The nested glinka_id of 99 sits inside an unknown element and must not reach the record, which
  // takes only its own direct child. Line breaks around the number 5 are tolerated, while the
  // spaces in guid_name belong to the name and stay.
  const char* text =
      "<DzbanekSave>"
      "<Skale><Vector3><z>3</z><extra>9</extra><x>1</x></Vector3><Junk/><Vector3/></Skale>"
      "<unknown><glinka_id>99</glinka_id></unknown>"
      "<save_wzorkow><PasekWzorkow><pasek_y>4</pasek_y><material_id>8</material_id></PasekWzorkow></save_wzorkow>"
      "<glinka_id>\n  5\n</glinka_id>"
      "<height>2.5e-1</height>"
      "<historia_farby><ArrayOfColor><Color><a>1</a></Color></ArrayOfColor><ArrayOfColor/></historia_farby>"
      "<history_updated>1</history_updated>"
      "<guid_name>  spaced  </guid_name>"
      "</DzbanekSave>";
  const std::optional<DzbanekSave> r = fromXml(text);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->version, 0);  // no version element: an old record
  EXPECT_EQ(r->glinka_id, 5);
  EXPECT_EQ(r->ornament_id, 1000);
  EXPECT_EQ(r->height, 0.25f);
  EXPECT_TRUE(r->history_updated);
  EXPECT_EQ(r->guid_name, std::optional<std::string>("  spaced  "));
  // Arrays hold exactly the elements found; missing children are zero.
  EXPECT_EQ(r->Skale, (std::vector<glm::vec3>{{1.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}}));
  // One strip is read, so the list has one entry: an element that is present replaces the 32
  // default strips rather than filling in the first of them.
  EXPECT_EQ(r->save_wzorkow, (std::vector<PasekWzorkow>{{8, 4}}));
  ASSERT_EQ(r->historia_farby.size(), 2u);
  EXPECT_EQ(r->historia_farby[0], (std::vector<glm::vec4>{{0.0f, 0.0f, 0.0f, 1.0f}}));
  EXPECT_TRUE(r->historia_farby[1].empty());
  EXPECT_FALSE(r->save_farby.has_value());
  EXPECT_TRUE(r->historia_wzorkow.empty());

  const std::optional<DzbanekSave> empty = fromXml("<DzbanekSave/>");
  ASSERT_TRUE(empty.has_value());
  // A root without children is still a valid record. Missing elements keep the constructor's
  // defaults, including the 32 empty strips and 7 zero scales.
  EXPECT_EQ(*empty, DzbanekSave{});
}

TEST(PotXml, RefusesTextsThatAreNotPotRecords) {
  // A single bad value refuses the whole record instead of falling back to that field's default.
  // 99999999999 does not fit a 32-bit int, and 1e40 is beyond the largest float, about 3.4e38. An
  // empty height is refused although a missing one is accepted.
  const char* texts[] = {
      "",
      "not xml at all",
      "<DzbanekSave><glinka_id>5</glinka_id>",  // cut short
      "<OtherRecord><glinka_id>5</glinka_id></OtherRecord>",
      "<DzbanekSave><glinka_id>five</glinka_id></DzbanekSave>",
      "<DzbanekSave><glinka_id>99999999999</glinka_id></DzbanekSave>",
      "<DzbanekSave><height>0,5</height></DzbanekSave>",
      "<DzbanekSave><height /></DzbanekSave>",
      "<DzbanekSave><history_updated>yes</history_updated></DzbanekSave>",
      "<DzbanekSave><Skale><Vector3><x>1e40</x></Vector3></Skale></DzbanekSave>",
      "<DzbanekSave><save_wzorkow><PasekWzorkow><pasek_y>-</pasek_y></PasekWzorkow></save_wzorkow></DzbanekSave>",
  };
  for (const char* text : texts) EXPECT_FALSE(fromXml(text).has_value()) << text;
}

TEST(PotXml, TextIsSevenBitAsciiAndMarkupIsEscaped) {
  DzbanekSave r;
  // The first two escapes are two-byte UTF-8 characters and the third is one four-byte character,
  // so they become two question marks and then one: the replacement goes by character, not by
  // byte. The control character 0x01 is not allowed in XML 1.0 and becomes a question mark too.
  r.guid_name = "Dzbanek \xC4\x85\xC4\x99 \xF0\x9F\x8F\xBA <&> \x01 tab\tcr\r";
  const std::string text = toXml(r);
  for (const char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
  // The carriage return is written as a character reference because an XML parser turns a raw one
  // into a line feed, and the name would then read back changed.
  EXPECT_NE(text.find("<guid_name>Dzbanek ?? ? &lt;&amp;&gt; ? tab\tcr&#xD;</guid_name>"), std::string::npos);
  EXPECT_EQ(fromXml(text)->guid_name, std::optional<std::string>("Dzbanek ?? ? <&> ? tab\tcr\r"));
}

TEST(PotXml, ReadsFromTheFirstAngleBracket) {
  const std::string doc = toXml(smallRecord());
  // The prefixes are a UTF-8 byte order mark, blank space and plain text. XML allows nothing but
  // the byte order mark before the declaration, so the reader has to skip ahead itself.
  for (const std::string& prefix : {std::string("\xEF\xBB\xBF"), std::string("\r\n  "), std::string("junk")}) {
    const std::optional<DzbanekSave> r = fromXml(prefix + doc);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, smallRecord());
  }
}

TEST(PotXml, IndependentReaderSeesTheSameDocument) {
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's files.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("glz-pot-xml-" + std::to_string(::getpid()) + ".xml");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the script opens it.
  std::ofstream(file, std::ios::binary) << toXml(fullRecord());
  const std::string script =
      "import sys, xml.etree.ElementTree as ET\n"
      "raw = open(sys.argv[1], 'rb').read()\n"
      "assert raw.startswith(b'<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<DzbanekSave ')\n"
      "root = ET.fromstring(raw)\n"
      "print(root.tag)\n"
      "print(','.join(c.tag for c in root))\n"
      "print(len(root.find('historia_farby')), len(root.find('historia_farby')[0]))\n"
      "print(len(root.find('save_farby').findall('Color')), len(root.find('save_wzorkow')), len(root.find('Skale')))\n"
      "print(root.findtext('guid_name'), root.findtext('height'), root.find('Skale')[0].findtext('x'))\n";
  const std::filesystem::path scriptFile = file.string() + ".py";
  std::ofstream(scriptFile) << script;
  std::string output;
  // Error output is merged in so that a failed assertion in the script shows up in the comparison
  // below. If the pipe cannot be opened, the output stays empty and the comparison fails as well.
  if (FILE* p = ::popen(("python3 " + scriptFile.string() + " " + file.string() + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    ::pclose(p);
  }
  std::filesystem::remove(file);
  std::filesystem::remove(scriptFile);
  // 11 snapshots of 8 * 64 = 512 colours give the first pair of numbers. The height 0.87654321f is
  // written as 0.8765432, which is enough digits to read back the same float.
  EXPECT_EQ(output,
            "DzbanekSave\n"
            "history_updated,guid_name,glinka_id,ornament_id,height,historia_farby,historia_wzorkow,"
            "save_farby,save_wzorkow,Skale,save_id,bump_id,version\n"
            "11 512\n"
            "32 32 7\n"
            "0f8fad5b-d9cb-469f-a165-70867728950e 0.8765432 0.7\n");
}

}  // namespace
}  // namespace glz
