// `validate`: what is wrong with a pot record file. First the document as
// the reader sees it (XML, root, every value, element by element with line
// numbers), then the record the game reads against what the pot controller
// needs of it.
#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "decoration/materialy.h"
#include "persistence/pot_xml.h"
#include "pot/picker.h"
#include "potfile.h"

namespace glz::potfile {

// A problem adds 1 and a note 0, so notes alone leave the count at zero, which run() needs before
// it reads the record.
int CheckResult::problems() const {
  int n = 0;
  for (const Finding& f : findings) n += f.problem;
  return n;
}

namespace {

// Colours in one historia_farby snapshot: one for each pixel of the colour texture.
constexpr size_t kColourTexturePixels = size_t(Picker::kColorTextureWidth) * Picker::kColorTextureHeight;
// Problems listed one by one per list before the rest are counted.
constexpr int kListedPerList = 4;

// The four characters XML counts as white space; std::isspace would depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's text, which has to outlive it. A text of spaces alone comes
// back empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A value as it stands in the file, short and printable.
std::string shownText(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < 40; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (text.size() > 40) out += "...";
  return out + "\"";
}

std::string show(float v) { return formatRecordFloat(v); }

// Collects the problems of one list, listing the first few.
class ListProblems {
public:
  // The destructor writes the count of unlisted problems, so an object has to go out of scope
  // where its list ends, and before the vector does. Ten problems give four findings and then "...
  // and 6 more".
  ListProblems(std::vector<Finding>& out, std::string where) : out_(out), where_(std::move(where)) {}
  ~ListProblems() {
    if (extra_) out_.push_back({true, fmt::format("... and {} more like these in {}", extra_, where_)});
  }
  void add(std::string text) {
    if (listed_ < kListedPerList) {
      out_.push_back({true, std::move(text)});
      ++listed_;
    } else {
      ++extra_;
    }
  }

private:
  std::vector<Finding>& out_;
  std::string where_;
  int listed_ = 0;
  int extra_ = 0;
};

// One checker serves one file: run() moves result_ out, so a second run would start from a spent
// result. It keeps a view of the text and a reference to the catalogue, and both have to outlive
// it.
class Checker {
public:
  Checker(std::string_view file, const CatalogueView& catalogue) : file_(file), catalogue_(catalogue) {}

  CheckResult run() {
    const size_t start = file_.find('<');
    if (start == std::string_view::npos) {
      problem("not XML: the file holds no element (no \"<\")");
      return std::move(result_);
    }
    // The parser's offsets count from the first "<"; place() adds this back to get positions in
    // the file.
    start_ = start;
    if (start > 0) {
      if (file_.substr(0, start) == "\xEF\xBB\xBF") note("a byte-order mark before the document is ignored");
      else note(fmt::format("{} bytes before the first \"<\" are ignored", start));
    }
    // Counts bytes, so a two-byte character adds 2. The cast is needed because plain char may be
    // signed and would then not reach 0x80.
    size_t nonAscii = 0;
    for (const char c : file_) nonAscii += static_cast<unsigned char>(c) >= 0x80;
    if (nonAscii)
      note(fmt::format("{} bytes outside 7-bit ASCII; the game stores each such character as \"?\"", nonAscii));

    const std::string_view text = file_.substr(start);
    // The extra flag keeps white space that is an element's whole content, so a message can quote
    // it as it stands. With the encoding fixed as UTF-8 the text is not converted, and offsets
    // stay byte positions in it.
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed = doc_.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!parsed) {
      // A mismatch at the last byte or past it is taken to mean that the text ran out while an
      // element was open. The same status further up gets the parser's own description.
      const auto at = static_cast<size_t>(parsed.offset);
      if (parsed.status == pugi::status_end_element_mismatch && at + 1 >= text.size())
        problem(fmt::format("not XML: the text ends before its elements are closed ({}): cut short?", place(at)));
      else
        problem(fmt::format("not XML: {} ({})", parsed.description(), place(at)));
      return std::move(result_);
    }
    const pugi::xml_node root = doc_.document_element();
    if (!root) {
      problem("not XML: no root element");
      return std::move(result_);
    }
    if (std::string_view(root.name()) != "DzbanekSave") {
      problem(fmt::format("the root element is <{}>, not <DzbanekSave>: not a pot record", root.name()));
      return std::move(result_);
    }
    walkRecord(root);
    // Notes do not stop the check, but one problem does: the values are judged once the whole
    // document has passed.
    if (result_.problems() > 0) return std::move(result_);

    // The game's reader parses the text afresh and gets the full file, with any bytes before the
    // first "<".
    result_.record = fromXml(file_);
    if (!result_.record) {
      problem("the game's reader refuses this text");
      return std::move(result_);
    }
    checkRecordValues(*result_.record);
    return std::move(result_);
  }

private:
  enum class Kind { Bool, Text, Int, Float, ColourList, StripList, Colours, Strips, Vectors };

  void problem(std::string text) { result_.findings.push_back({true, std::move(text)}); }
  void note(std::string text) { result_.findings.push_back({false, std::move(text)}); }

  // "line 3, column 5" of an offset into the document.
  std::string place(size_t offsetInDocument) const {
    const size_t end = std::min(file_.size(), start_ + offsetInDocument);
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (file_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return fmt::format("line {}, column {}", line, column);
  }
  std::string lineOf(pugi::xml_node n) const {
    const std::string p = place(static_cast<size_t>(std::max<ptrdiff_t>(0, n.offset_debug())));
    return p.substr(0, p.find(','));
  }

  // Character data of an element, as the reader joins it.
  static std::string textOf(pugi::xml_node n) {
    // One value may be spread over several nodes: a 1 and a 2 with a comment between them read as
    // 12. Child elements add nothing.
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
  }

  static bool isNil(pugi::xml_node n) {
    // The attribute matches with or without a prefix, as in xsi:nil, and the first match decides.
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view name = a.name();
      if (name == "nil" || (name.size() > 4 && name.substr(name.size() - 4) == ":nil")) {
        const std::string_view v = trim(a.value());
        return v == "true" || v == "1";
      }
    }
    return false;
  }

  void checkBool(pugi::xml_node n, const std::string& path) {
    // The joined text needs a name of its own because the trimmed view points into it. The
    // comparison is case-sensitive, so True is reported.
    const std::string text = textOf(n);
    const std::string_view t = trim(text);
    if (t != "true" && t != "false" && t != "1" && t != "0")
      problem(fmt::format("{}: {}: {} is not true or false", lineOf(n), path, shownText(text)));
  }

  void checkInt(pugi::xml_node n, const std::string& path) {
    const std::string text = textOf(n);
    std::string_view t = trim(text);
    // from_chars takes a minus sign but no plus, so a plus is dropped by hand. That would let +-5
    // through as -5; emptying the view sends it to the error instead.
    if (!t.empty() && t.front() == '+') {
      t.remove_prefix(1);
      if (!t.empty() && t.front() == '-') t = {};
    }
    int v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text has to be used up: 12a stops after 12 and is no integer. On overflow
    // from_chars still moves past all the digits, so 99999999999 gets the range message and
    // 99999999999x does not.
    if (!t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size()) return;
    if (!t.empty() && res.ec == std::errc::result_out_of_range && res.ptr == t.data() + t.size())
      problem(fmt::format("{}: {}: {} is out of the range of a 32-bit integer", lineOf(n), path, shownText(text)));
    else
      problem(fmt::format("{}: {}: {} is not an integer", lineOf(n), path, shownText(text)));
  }

  void checkFloat(pugi::xml_node n, const std::string& path) {
    const std::string text = textOf(n);
    // parseRecordFloat() decides, and the rest picks the wording for a refusal. A refused 1e39 is
    // finite as a double but above the float maximum of about 3.4e38, so it is called too large; a
    // refused 0,5 gets the hint about the decimal point.
    if (parseRecordFloat(text)) return;
    const std::string t(trim(text));
    char* end = nullptr;
    const double d = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
    if (!t.empty() && end == t.c_str() + t.size() && std::isfinite(d) &&
        std::fabs(d) > double(std::numeric_limits<float>::max()))
      problem(fmt::format("{}: {}: {} is too large for a 32-bit float", lineOf(n), path, shownText(text)));
    else if (t.find(',') != std::string::npos)
      problem(fmt::format("{}: {}: {} is not a number (the decimal point is \".\")", lineOf(n), path, shownText(text)));
    else
      problem(fmt::format("{}: {}: {} is not a number", lineOf(n), path, shownText(text)));
  }

  // The children of a compound element (Color, Vector3, PasekWzorkow): each
  // named child once, every one of them there.
  template <size_t N>
  void checkCompound(pugi::xml_node n, const std::string& path, const std::string_view (&names)[N], bool floats) {
    // Bit k stands for names[k], so N may not exceed the number of bits in an unsigned. A colour
    // with just r and g ends with seen = 3, and the last loop reports b and a.
    unsigned seen = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const std::string_view name = c.name();
      size_t k = 0;
      while (k < N && names[k] != name) ++k;
      if (k == N) {
        note(fmt::format("{}: <{}> in {} is not one of its fields; readers ignore it", lineOf(c), name, path));
        continue;
      }
      // A repeat gets a note and its value goes unchecked, since it is not the one that is read.
      if (seen & (1u << k)) {
        note(fmt::format("{}: a second <{}> in {}; readers take the first", lineOf(c), name, path));
        continue;
      }
      seen |= 1u << k;
      // Gives the messages paths such as save_farby[2].r.
      const std::string at = path + "." + std::string(name);
      if (floats) checkFloat(c, at);
      else checkInt(c, at);
    }
    // Unknown and repeated children are notes, but a missing one is a problem and so keeps run()
    // from reading the record.
    for (size_t k = 0; k < N; ++k)
      if (!(seen & (1u << k)))
        problem(fmt::format("{}: {} has no <{}>; it reads as 0", lineOf(n), path, names[k]));
  }

  void checkColour(pugi::xml_node n, const std::string& path) {
    static constexpr std::string_view names[] = {"r", "g", "b", "a"};
    checkCompound(n, path, names, true);
  }
  void checkVector(pugi::xml_node n, const std::string& path) {
    static constexpr std::string_view names[] = {"x", "y", "z"};
    checkCompound(n, path, names, true);
  }
  // Unlike colours and vectors, a strip has integer fields, so its children go to checkInt().
  void checkStripElement(pugi::xml_node n, const std::string& path) {
    static constexpr std::string_view names[] = {"material_id", "pasek_y"};
    checkCompound(n, path, names, false);
  }

  // The items of an array element, each checked as `item`.
  template <class Item>
  void checkItems(pugi::xml_node n, const std::string& path, std::string_view itemName, Item item) {
    // Elements of another name do not advance the index, so the number in a message is the
    // position among the matching items, from 0.
    int index = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (itemName != c.name()) {
        note(fmt::format("{}: <{}> in {} is not a <{}>; readers ignore it", lineOf(c), c.name(), path, itemName));
        continue;
      }
      item(c, fmt::format("{}[{}]", path, index++));
    }
  }

  void walkRecord(pugi::xml_node root) {
    static const std::map<std::string_view, Kind> fields = {
        {"history_updated", Kind::Bool},     {"guid_name", Kind::Text},         {"glinka_id", Kind::Int},
        {"ornament_id", Kind::Int},          {"height", Kind::Float},           {"historia_farby", Kind::ColourList},
        {"historia_wzorkow", Kind::StripList}, {"save_farby", Kind::Colours},   {"save_wzorkow", Kind::Strips},
        {"Skale", Kind::Vectors},            {"save_id", Kind::Int},            {"bump_id", Kind::Int},
        {"version", Kind::Int},
    };
    // Holds views of the keys in `fields`, which are literals, and not of `name`, which is gone
    // after each pass of the loop.
    std::set<std::string_view> seen;
    // Counted outside the loop because a list element may occur more than once: after one with two
    // snapshots the next starts at [2]. checkItems() numbers from 0 in each element, so the
    // lambdas below ignore the path it hands them.
    int colourLists = 0, stripLists = 0;
    auto colour = [this](pugi::xml_node c, const std::string& p) { checkColour(c, p); };
    auto strip = [this](pugi::xml_node c, const std::string& p) { checkStripElement(c, p); };
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const std::string name = c.name();
      const auto field = fields.find(name);
      if (field == fields.end()) {
        note(fmt::format("{}: <{}> is not a field of the pot record; readers ignore it", lineOf(c), name));
        continue;
      }
      const Kind kind = field->second;
      const bool list = kind == Kind::ColourList || kind == Kind::StripList;
      // List elements skip the insert, so a repeated one is checked like the first. For other
      // fields the insert fails on a name met before.
      if (!list && !seen.insert(field->first).second) {
        note(fmt::format("{}: a second <{}>; readers take the first", lineOf(c), name));
        continue;
      }
      switch (kind) {
        case Kind::Bool: checkBool(c, name); break;
        case Kind::Int: checkInt(c, name); break;
        case Kind::Float: checkFloat(c, name); break;
        case Kind::Text: break;
        case Kind::ColourList:
          // Every list element appends to the same list.
          checkItems(c, name, "ArrayOfColor", [&](pugi::xml_node a, const std::string&) {
            checkItems(a, fmt::format("{}[{}]", name, colourLists++), "Color", colour);
          });
          break;
        case Kind::StripList:
          checkItems(c, name, "ArrayOfPasekWzorkow", [&](pugi::xml_node a, const std::string&) {
            checkItems(a, fmt::format("{}[{}]", name, stripLists++), "PasekWzorkow", strip);
          });
          break;
        case Kind::Colours:
          // A nil element has no colours to check here; checkRecordValues() looks at whether the
          // record has any.
          if (!isNil(c)) checkItems(c, name, "Color", colour);
          break;
        case Kind::Strips: checkItems(c, name, "PasekWzorkow", strip); break;
        case Kind::Vectors:
          checkItems(c, name, "Vector3", [this](pugi::xml_node v, const std::string& p) { checkVector(v, p); });
          break;
      }
    }
  }

  // ------------------------------------------------------------ the record

  static bool finite(const glm::vec4& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
  }

  void checkColours(const std::vector<glm::vec4>& colours, const std::string& path) {
    // One listing serves the whole vector: a single colour with four bad components uses up the
    // lines, and later ones are just counted.
    ListProblems list(result_.findings, path);
    for (size_t i = 0; i < colours.size(); ++i) {
      const glm::vec4& c = colours[i];
      for (int k = 0; k < 4; ++k) {
        // NaN fails both range comparisons, so finiteness has to be tested first.
        const float v = c[k];
        const char component = "rgba"[k];
        if (!std::isfinite(v))
          list.add(fmt::format("{}[{}].{} is {}", path, i, component, show(v)));
        else if (v < 0.0f || v > 1.0f)
          list.add(fmt::format("{}[{}].{} {} is outside 0..1", path, i, component, show(v)));
      }
    }
  }

  void checkStrips(const std::vector<PasekWzorkow>& strips, const std::string& path, int version) {
    ListProblems list(result_.findings, path);
    for (size_t p = 0; p < strips.size(); ++p) {
      const PasekWzorkow& s = strips[p];
      // With -1 there is no pattern to look up, and pasek_y is ignored too, even a negative one.
      if (s.material_id == -1) continue;
      const std::string at = fmt::format("{}[{}]", path, p);
      // Stands before the catalogue test so that negative rows are found without a catalogue.
      if (s.pasek_y < 0) list.add(fmt::format("{}.pasek_y {} is below 0", at, s.pasek_y));
      if (!catalogue_.loaded()) {
        if (s.material_id < -1) list.add(fmt::format("{}.material_id {} is not an id", at, s.material_id));
        continue;
      }
      const Materialy* item = catalogue_.item(s.material_id);
      // An unknown id gives null, an id of another kind an item whose name and kind go into the
      // message. Either way there is no pattern height to hold the row against, hence the
      // continue.
      if (!item || !item->isPattern()) {
        list.add(fmt::format("{}.material_id {} is not a pattern in the catalogue{}; the strip is left as it is", at,
                             s.material_id, item ? " (" + CatalogueView::nameOf(*item) + ", a " + CatalogueView::kindOf(*item) + ")" : ""));
        continue;
      }
      // A Height of 0 or less counts as one strip, so row 0 stays valid. With a height of 4, rows
      // 0 to 3 go on to placeStrip() and row 4 is past the end; a negative row was reported above
      // and is not reported twice.
      const int height = std::max(1, item->Height);
      if (s.pasek_y >= height)
        list.add(fmt::format("{}.pasek_y {} is past the {} strips of {}", at, s.pasek_y, height,
                             CatalogueView::nameOf(*item)));
      else if (s.pasek_y >= 0 && !placeStrip(version, int(p), s.pasek_y, height))
        list.add(fmt::format("{}: strip {} of a version 0 record has no strip nearer the rim to be shown on", at, p));
    }
  }

  // A problem found here does not end the checks, so one run reports faults from all parts of the
  // record. Catalogue ids come last because the function returns early when no catalogue is
  // loaded.
  void checkRecordValues(const DzbanekSave& r) {
    if (r.version == 0)
      note("version 0 (an older record): its strips show one strip nearer the rim, rows counted from the other end");
    else if (r.version != kPotRecordVersion)
      problem(fmt::format("version {} is unknown: this game writes {} and reads records without one as 0", r.version,
                          kPotRecordVersion));

    if (!std::isfinite(r.height)) problem("height is " + show(r.height));
    else if (r.height < 0.0f || r.height > 1.0f) problem("height " + show(r.height) + " is outside 0..1");

    // Shape.
    if (r.Skale.size() < size_t(kPotControlPointCount))
      problem(fmt::format("Skale has {} scales; a pot needs {} (the others keep a new pot's shape)", r.Skale.size(),
                          kPotControlPointCount));
    else if (r.Skale.size() > size_t(kPotControlPointCount))
      note(fmt::format("Skale has {} scales; the pot uses the first {}", r.Skale.size(), kPotControlPointCount));
    {
      // The braces end this list before the decoration checks, so its closing count follows the
      // Skale findings. Scales past those the pot uses are checked as well.
      ListProblems list(result_.findings, "Skale");
      for (size_t i = 0; i < r.Skale.size(); ++i) {
        const glm::vec3& s = r.Skale[i];
        // x and z have to lie within the picker's limits; y (k = 1) need only be finite.
        for (int k = 0; k < 3; ++k) {
          const char axis = "xyz"[k];
          if (!std::isfinite(s[k])) {
            list.add(fmt::format("Skale[{}].{} is {}", i, axis, show(s[k])));
          } else if (k != 1 && (s[k] < Picker::kMinScale || s[k] > Picker::kMaxScale)) {
            list.add(fmt::format("Skale[{}].{} {} is outside {}..{}, the radii shaping keeps to", i, axis,
                                 show(s[k]), show(Picker::kMinScale), show(Picker::kMaxScale)));
          }
        }
      }
    }

    // Decoration.
    if (!r.save_farby) {
      problem(fmt::format("save_farby is missing: a pot has {} band colours", kPotBandCount));
    } else {
      // A wrong count does not stop the check of the colours that are there.
      if (r.save_farby->size() != size_t(kPotBandCount))
        problem(fmt::format("save_farby has {} band colours, not {}", r.save_farby->size(), kPotBandCount));
      checkColours(*r.save_farby, "save_farby");
    }
    if (r.save_wzorkow.size() != size_t(kPotStripCount))
      problem(fmt::format("save_wzorkow has {} strips, not {}", r.save_wzorkow.size(), kPotStripCount));
    checkStrips(r.save_wzorkow, "save_wzorkow", r.version);

    // Undo histories.
    if (r.historia_farby.size() > Picker::kHistoryLimit)
      problem(fmt::format("historia_farby has {} snapshots; the game keeps {}", r.historia_farby.size(),
                          Picker::kHistoryLimit));
    // checkColours() makes a new listing on each call, so each snapshot can have four lines and a
    // count of its own. Messages get paths such as historia_farby[2][17].r.
    for (size_t k = 0; k < r.historia_farby.size(); ++k) {
      const std::string at = fmt::format("historia_farby[{}]", k);
      if (r.historia_farby[k].size() != kColourTexturePixels)
        problem(fmt::format("{} has {} colours; a snapshot holds the whole colour texture, {}", at,
                            r.historia_farby[k].size(), kColourTexturePixels));
      checkColours(r.historia_farby[k], at);
    }
    if (r.historia_wzorkow.size() > Picker::kHistoryLimit)
      problem(fmt::format("historia_wzorkow has {} snapshots; the game keeps {}", r.historia_wzorkow.size(),
                          Picker::kHistoryLimit));
    // Snapshots carry no version, so their strips are placed by the record's.
    for (size_t k = 0; k < r.historia_wzorkow.size(); ++k) {
      const std::string at = fmt::format("historia_wzorkow[{}]", k);
      if (r.historia_wzorkow[k].size() != size_t(kPotStripCount))
        problem(fmt::format("{} has {} strips, not {}", at, r.historia_wzorkow[k].size(), kPotStripCount));
      checkStrips(r.historia_wzorkow[k], at, r.version);
    }

    // Identifiers.
    if (r.save_id < 0) problem(fmt::format("save_id {} is not a collection slot", r.save_id));
    if (r.bump_id < 0) problem(fmt::format("bump_id {} is below 0", r.bump_id));
    if (!catalogue_.loaded()) {
      note("no catalogue found (give the game's assets with --assets DIR): catalogue ids are not checked");
      return;
    }
    const Materialy* clay = catalogue_.item(r.glinka_id);
    if (!clay || !clay->isClay()) {
      problem(fmt::format("glinka_id {} is not a clay in the catalogue; the game shows the default clay, {}",
                          r.glinka_id, kDefaultGlinaId));
    } else if (!clay->TeksturaBump.empty() && r.bump_id >= int(clay->TeksturaBump.size())) {
      // With three surfaces 0 to 2 are valid. A clay with an empty list does not get here, which
      // also keeps size() - 1 from wrapping round.
      problem(fmt::format("bump_id {}: {} has {} fired surfaces (0..{})", r.bump_id, CatalogueView::nameOf(*clay),
                          clay->TeksturaBump.size(), clay->TeksturaBump.size() - 1));
    }
    // An id that belongs to some other item, such as a clay, fails here just as an unknown one
    // does.
    const Materialy* shape = catalogue_.item(r.ornament_id);
    if (!shape || !shape->isOrnament())
      problem(fmt::format("ornament_id {} is not a pot shape in the catalogue; the game shows the plain pot, {}",
                          r.ornament_id, kPlainOrnamentId));
  }

  std::string_view file_;
  const CatalogueView& catalogue_;
  // File position of the first "<", set by run() before anything calls place().
  size_t start_ = 0;
  pugi::xml_document doc_;
  CheckResult result_;
};

}  // namespace

// The checker lives for this call alone, so the text and the catalogue need last no longer; the
// findings own their strings.
CheckResult checkRecord(std::string_view fileText, const CatalogueView& catalogue) {
  return Checker(fileText, catalogue).run();
}

}  // namespace glz::potfile
