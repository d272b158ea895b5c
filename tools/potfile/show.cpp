// `show`: every field of a record in the document's order, floats as the
// record writes them, ids with the catalogue's names.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "decoration/materialy.h"
#include "persistence/pot_xml.h"
#include "potfile.h"

namespace glz::potfile {
namespace {

// The text made here is also the grouping key in colourSummary, so a change of format changes
// which colours count as equal there as well as what is printed.
std::string f(float v) { return formatRecordFloat(v); }

// Alpha plays no part in the result; colour() prints it separately as a number.
std::string hexOf(const glm::vec4& c) {
  auto byte = [](float v) {
    // Written as a negated comparison so that NaN gives 0 along with the negatives; a plain v < 0
    // test would let NaN reach the int conversion, which is undefined for it.
    if (!(v >= 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Adding 0.5 before the cut to int rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, printed
    // as 80.
    return int(v * 255.0f + 0.5f);
  };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

std::string colour(const glm::vec4& c) {
  return fmt::format("r {}  g {}  b {}  a {}  {}", f(c.r), f(c.g), f(c.b), f(c.a), hexOf(c));
}

// The two leading spaces belong to the result, so callers append it directly and an id with no
// description leaves no trailing blanks.
std::string named(const CatalogueView& catalogue, int id) {
  const std::string d = catalogue.describe(id);
  return d.empty() ? "" : "  " + d;
}

// p is the strip's index in its own list and version is the record's; placeStrip needs both to
// work out where the pattern lands. An id of -1 returns before any catalogue lookup.
std::string stripLine(const CatalogueView& catalogue, const PasekWzorkow& s, int p, int version) {
  if (s.material_id == -1) return fmt::format("material_id -1  pasek_y {}  (none)", s.pasek_y);
  std::string line = fmt::format("material_id {}  pasek_y {}{}", s.material_id, s.pasek_y, named(catalogue, s.material_id));
  // An id the catalogue has no item for, or an item that is not a pattern, keeps the plain line
  // without height or placement.
  if (const Materialy* item = catalogue.item(s.material_id); item && item->isPattern()) {
    // A height of zero or less counts as one strip, so placeStrip is never handed less than 1.
    const int height = std::max(1, item->Height);
    line += fmt::format(", {} strip{} high", height, height == 1 ? "" : "s");
    const auto place = placeStrip(version, p, s.pasek_y, height);
    // Placement is mentioned only when it differs from what is stored: strip 3, row 2 placed at
    // strip 4, row 2 adds "shown on strip 4 as row 2", while an unchanged place adds nothing.
    if (!place) line += "; not shown";
    else if (place->strip != p || place->row != s.pasek_y)
      line += fmt::format("; shown on strip {} as row {}", place->strip, place->row);
  }
  return line;
}

// One line for a snapshot of the colour texture: its colours by how often they occur.
std::string colourSummary(const std::vector<glm::vec4>& colours) {
  std::map<std::string, int> counts;
  for (const glm::vec4& c : colours) ++counts[fmt::format("{} {} {} {}", f(c.r), f(c.g), f(c.b), f(c.a))];
  // The map is ordered by colour text, so its entries are copied out with the count first to be
  // sorted by frequency.
  std::vector<std::pair<int, std::string>> byCount;
  for (const auto& [text, n] : counts) byCount.emplace_back(n, text);
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out = fmt::format("{} colours, {} different:", colours.size(), byCount.size());
  for (size_t i = 0; i < byCount.size() && i < 6; ++i) out += fmt::format(" ({}) x{}", byCount[i].second, byCount[i].first);
  // Exactly six different colours are listed without dots; the total in front counts the unlisted
  // ones too.
  if (byCount.size() > 6) out += " ...";
  return out;
}

std::string stripSummary(const std::vector<PasekWzorkow>& strips) {
  // The entries are gathered separately because the number of patterned strips, known only after
  // the loop, is printed before them. If only strip 1 of three has a pattern, with id 1203 and row
  // 4, the line ends in " 1:1203/4".
  std::string out;
  int patterned = 0;
  for (size_t p = 0; p < strips.size(); ++p) {
    if (strips[p].material_id == -1) continue;
    ++patterned;
    out += fmt::format(" {}:{}/{}", p, strips[p].material_id, strips[p].pasek_y);
  }
  return fmt::format("{} strips, {} with a pattern (strip:material_id/pasek_y){}", strips.size(), patterned, out);
}

}  // namespace

// The full flag affects the two undo histories alone; the saved colours, strips and scales are
// listed entry by entry either way.
std::string showRecord(const DzbanekSave& r, const CatalogueView& catalogue, bool full) {
  std::string o;
  auto line = [&o](const std::string& text) {
    o += text;
    o += '\n';
  };
  line(fmt::format("history_updated   {}", r.history_updated ? "true" : "false"));
  // The quotes keep an empty name, shown as "", apart from an absent one.
  line(fmt::format("guid_name         {}", r.guid_name ? "\"" + *r.guid_name + "\"" : "(absent)"));
  line(fmt::format("glinka_id         {}{}", r.glinka_id, named(catalogue, r.glinka_id)));
  line(fmt::format("ornament_id       {}{}", r.ornament_id, named(catalogue, r.ornament_id)));
  line(fmt::format("height            {}", f(r.height)));

  line(fmt::format("historia_farby    {} snapshot{} of the colour texture (paint undo)", r.historia_farby.size(),
                   r.historia_farby.size() == 1 ? "" : "s"));
  for (size_t k = 0; k < r.historia_farby.size(); ++k) {
    if (!full) {
      line(fmt::format("  [{}] {}", k, colourSummary(r.historia_farby[k])));
      continue;
    }
    line(fmt::format("  [{}] {} colours (8 per row, row 0 at the base)", k, r.historia_farby[k].size()));
    // The index runs along the rows: 19 = 2 * 8 + 3 is row 2, fourth colour.
    for (size_t i = 0; i < r.historia_farby[k].size(); ++i)
      line(fmt::format("    [{:3}] {}", i, colour(r.historia_farby[k][i])));
  }
  line(fmt::format("historia_wzorkow  {} snapshot{} of the strips (pattern undo)", r.historia_wzorkow.size(),
                   r.historia_wzorkow.size() == 1 ? "" : "s"));
  for (size_t k = 0; k < r.historia_wzorkow.size(); ++k) {
    if (!full) {
      line(fmt::format("  [{}] {}", k, stripSummary(r.historia_wzorkow[k])));
      continue;
    }
    line(fmt::format("  [{}] {} strips", k, r.historia_wzorkow[k].size()));
    // Snapshots carry no version of their own, so their strips are placed by the record's version,
    // like the saved ones below.
    for (size_t p = 0; p < r.historia_wzorkow[k].size(); ++p)
      line(fmt::format("    [{:2}] {}", p, stripLine(catalogue, r.historia_wzorkow[k][p], int(p), r.version)));
  }

  // A list that is present but empty goes to the other branch and reports 0 band colours.
  if (!r.save_farby) {
    line("save_farby        (absent)");
  } else {
    line(fmt::format("save_farby        {} band colours, the base first (band i: rows 2i and 2i+1)", r.save_farby->size()));
    for (size_t i = 0; i < r.save_farby->size(); ++i) line(fmt::format("  [{:2}] {}", i, colour((*r.save_farby)[i])));
  }
  line(fmt::format("save_wzorkow      {} strips, the rim first", r.save_wzorkow.size()));
  for (size_t p = 0; p < r.save_wzorkow.size(); ++p)
    line(fmt::format("  [{:2}] {}", p, stripLine(catalogue, r.save_wzorkow[p], int(p), r.version)));
  line(fmt::format("Skale             {} control point scale{}, the base first (x and z are radii)", r.Skale.size(),
                   r.Skale.size() == 1 ? "" : "s"));
  for (size_t i = 0; i < r.Skale.size(); ++i)
    line(fmt::format("  [{}] x {}  y {}  z {}", i, f(r.Skale[i].x), f(r.Skale[i].y), f(r.Skale[i].z)));
  line(fmt::format("save_id           {}", r.save_id));
  line(fmt::format("bump_id           {}", r.bump_id));
  line(fmt::format("version           {}{}", r.version,
                   r.version == 0 ? "  (older layout: strips show one nearer the rim, rows from the other end)" : ""));
  return o;
}

}  // namespace glz::potfile
