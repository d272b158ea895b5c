// The pot record's tolerant reader: any well-formed XML, through pugixml.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "persistence/pot_xml_reader.h"

namespace glz {

using pot_xml_text::kRootName;
using pot_xml_reading::RecordReader;
using pot_xml_text::trim;

namespace {

// Feeds RecordReader from a parsed pugixml tree. Nodes are light handles into the document, so the
// document must outlive the source and every view it returns.
class PugiSource {
public:
  using Node = pugi::xml_node;

  static std::string_view name(Node n) { return n.name(); }

  // Element children in order, while f returns true.
  template <class F>
  void forEachChild(Node n, F f) {
    for (Node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element && !f(c)) return;
  }

  static bool isNil(Node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view attr = a.name();
      // Matches by local name without resolving the namespace: "nil" and "xsi:nil" both count, and
      // the first match decides.
      if (attr == "nil" || (attr.size() > 4 && attr.substr(attr.size() - 4) == ":nil")) {
        const std::string_view v = trim(a.value());
        return v == "true" || v == "1";
      }
    }
    return false;
  }

  // The element's character data (text and CDATA children joined).
  std::string_view text(Node n) {
    pugi::xml_node only;
    int parts = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
        only = c;
        ++parts;
      }
    }
    if (parts == 0) return {};
    // A single part is returned as a view into the document, with no copy; only split text, such
    // as "ab" followed by a CDATA "cd", is joined in scratch_.
    if (parts == 1) return only.value();
    scratch_.clear();
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) scratch_ += c.value();
    return scratch_;
  }

private:
  // Overwritten by the next text() call that joins parts, so callers must convert or copy the view
  // before then.
  std::string scratch_;
};

}  // namespace

namespace pot_xml_paths {

std::optional<DzbanekSave> readWithPugixml(std::string_view text) {
  if (!pot_xml_reading::fromFirstBracket(text)) return std::nullopt;
  pugi::xml_document doc;
  // Keeps a whitespace-only value when it is its element's sole child, so a guid_name of two
  // spaces survives, as in the fast reader; indentation between elements is still dropped.
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
  if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) return std::nullopt;
  const pugi::xml_node root = doc.document_element();
  if (!root || kRootName != root.name()) return std::nullopt;
  PugiSource src;
  RecordReader<PugiSource> reader(src);
  DzbanekSave record = reader.read(root);
  // A bad value stops the walk early, leaving the record partly filled, so it is discarded.
  if (!reader.ok) return std::nullopt;
  return record;
}

}  // namespace pot_xml_paths
}  // namespace glz
