// The record reader has a fast path for the plain text writers produce and
// hands everything else to pugixml. Wherever the fast path answers, its answer
// must be pugixml's: checked on hand-made variants and on every one-byte
// change of a small record. (Built into test_persistence.)
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pot_xml.h"
#include "persistence/pot_xml_reader.h"

namespace glz {

namespace {

DzbanekSave smallRecord() {
  DzbanekSave r;
  r.history_updated = true;
  r.guid_name = "pot-1";
  r.glinka_id = 3;
  r.height = 0.5f;
  r.historia_farby = {{{1.0f, 0.5f, 0.25f, 1.0f}}, {}};
  r.historia_wzorkow = {{{7, 2}}};
  r.save_farby = std::vector<glm::vec4>{{1.0f, 0.1f, 0.25f, 1.0f}, {0.0f, 1e-5f, 3.4e38f, 1.0f}};
  r.save_wzorkow = {{-1, 0}, {12, 1}};
  r.Skale = {{0.95f, 1.0f, 0.95f}};
  r.save_id = 4;
  r.version = 1;
  return r;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The fast path's answer, if it gives one, equals pugixml's; returns whether it answered.
bool samePaths(const std::string& text) {
  std::optional<DzbanekSave> fast;
  const bool answered = pot_xml_paths::readFast(text, fast);
  const std::optional<DzbanekSave> slow = pot_xml_paths::readWithPugixml(text);
  if (answered) {
    EXPECT_EQ(fast.has_value(), slow.has_value()) << text;
    if (fast && slow) {
      EXPECT_EQ(toXml(*fast), toXml(*slow)) << text;
    }
  }
  // And fromXml gives the same in any case.
  const std::optional<DzbanekSave> either = fromXml(text);
  EXPECT_EQ(either.has_value(), slow.has_value()) << text;
  if (either && slow) {
    EXPECT_EQ(toXml(*either), toXml(*slow)) << text;
  }
  return answered;
}

TEST(PotXmlReaderPaths, PlainTextsTakeTheFastPathWithPugixmlsAnswer) {
  const std::string text = toXml(smallRecord());
  const std::string plain[] = {
      text,
      replaceAll(text, "\n", "\r\n"),                          // written on Windows
      replaceAll(text, "\n  ", "\n\t"),                        // other indentation
      replaceAll(replaceAll(text, "\n", ""), "  ", ""),        // no whitespace at all
      text.substr(text.find("<DzbanekSave")),                  // no declaration
      "\xEF\xBB\xBF" + text + "\n\n",                          // byte-order mark, trailing lines
      "<DzbanekSave a='1' b = \"2\"><glinka_id>5</glinka_id><x><y><z/></y></x></DzbanekSave>",
      "<DzbanekSave><glinka_id>5</glinka_id><glinka_id>bad</glinka_id></DzbanekSave>",  // first wins
      "<DzbanekSave><height>nope</height></DzbanekSave>",      // refused on both paths
      "<DzbanekSave><Skale><Vector3><x> 1 </x></Vector3 ></Skale><guid_name>  </guid_name></DzbanekSave>",
      "<DzbanekSave/>",
  };
  for (const std::string& t : plain) EXPECT_TRUE(samePaths(t)) << t;
}

TEST(PotXmlReaderPaths, OtherXmlGoesToPugixml) {
  const std::string text = toXml(smallRecord());
  const std::string other[] = {
      replaceAll(text, "<glinka_id>", "<!-- note --><glinka_id>"),
      replaceAll(text, "pot-1", "a &amp; b"),
      replaceAll(text, "pot-1", "<![CDATA[pot]]>-1"),
      replaceAll(text, "<guid_name>pot-1", "<guid_name xsi:nil=\"true\">"),
      replaceAll(text, "<height>0.5", "<height>0<b/>.5"),
      replaceAll(text, "pot-1", "line\r\nend"),
      replaceAll(text, "</glinka_id>", "</glinka_ix>"),            // malformed
      text.substr(0, text.size() / 2),                           // cut short
      text + "<extra/>",
      "<?xml version=\"1.0\"?><!DOCTYPE DzbanekSave><DzbanekSave/>",
      "<Other><glinka_id>5</glinka_id></Other>",
      "<DzbanekSave><glinka_id>&#53;</glinka_id></DzbanekSave>",
  };
  for (const std::string& t : other) EXPECT_FALSE(samePaths(t)) << t;
  // Nesting deeper than the fast path follows.
  std::string deep = "<DzbanekSave>";
  for (int i = 0; i < 200; ++i) deep += "<u>";
  for (int i = 0; i < 200; ++i) deep += "</u>";
  deep += "<glinka_id>7</glinka_id></DzbanekSave>";
  EXPECT_FALSE(samePaths(deep));
  EXPECT_EQ(fromXml(deep)->glinka_id, 7);
}

TEST(PotXmlReaderPaths, EveryOneByteChangeOfARecordGetsPugixmlsAnswer) {
  const std::string text = toXml(smallRecord());
  const char replacements[] = {'<', '>', '/', '&', ' ', '\r', '\0', 'x', '1', '"', '?', '!'};
  int answered = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string dropped = text;
    dropped.erase(i, 1);
    answered += samePaths(dropped);
    for (const char c : replacements) {
      if (text[i] == c) continue;
      std::string changed = text;
      changed[i] = c;
      answered += samePaths(changed);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(answered, 0);
}

}  // namespace
}  // namespace glz
