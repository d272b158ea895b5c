/*
 * Parses OBJ text line by line into positions, texture coordinates and triangles, and can then
 * tell whether the triangles form a closed surface. readObj stops at the first line it does not
 * accept and puts the reason in error, so a caller checks that before using the rest. closed()
 * uses the face indices as subscripts, relying on readObj having checked them against the vertices
 * read so far.
 */
#pragma once
// A small Wavefront OBJ reader for the tests, written apart from the exporter
// so the two cannot share a mistake.
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace glz::test {

struct ObjFile {
  std::string mtllib, group;
  std::vector<std::array<double, 3>> v;
  std::vector<std::array<double, 2>> vt;
  struct Face {
    std::array<int, 3> v, vt;
    std::string material;
  };
  std::vector<Face> faces;
  std::vector<std::string> materials;  // usemtl lines in order
  bool carriageReturn = false;
  std::string error;

  // Every edge (vertex indices after merging equal positions) used exactly
  // once in each direction: one closed, consistently oriented surface.
  bool closed() const {
    std::map<std::array<double, 3>, int> place;
    std::vector<int> at(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      std::array<double, 3> k{double(float(v[i][0])), double(float(v[i][1])), double(float(v[i][2]))};
      // Vertices that repeat a position, as at a texture seam, take the index of the first one
      // there, so the faces on both sides share edges.
      at[i] = place.emplace(k, int(i)).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    for (const Face& f : faces)
      for (int e = 0; e < 3; ++e) ++edges[{at[size_t(f.v[e])], at[size_t(f.v[(e + 1) % 3])]}];
    // A triangle 0 1 2 counts 0-1, 1-2 and 2-0, so its neighbour has to run 1-0. A hole leaves an
    // edge without its reverse.
    for (const auto& [edge, n] : edges) {
      auto back = edges.find({edge.second, edge.first});
      if (n != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !faces.empty();
  }
};

inline ObjFile readObj(const std::string& text) {
  ObjFile obj;
  // Extraction with >> skips a carriage return as white space, so only this flag records one.
  obj.carriageReturn = text.find('\r') != std::string::npos;
  std::istringstream in(text);
  std::string line, material;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string tag;
    l >> tag;
    if (tag == "mtllib") l >> obj.mtllib;
    else if (tag == "g") l >> obj.group;
    else if (tag == "v") {
      std::array<double, 3> p{};
      l >> p[0] >> p[1] >> p[2];
      obj.v.push_back(p);
    } else if (tag == "vt") {
      std::array<double, 2> t{};
      l >> t[0] >> t[1];
      obj.vt.push_back(t);
    } else if (tag == "usemtl") {
      l >> material;
      obj.materials.push_back(material);
    } else if (tag == "f") {
      ObjFile::Face f;
      f.material = material;
      for (int c = 0; c < 3; ++c) {
        std::string corner;
        l >> corner;
        const auto slash = corner.find('/');
        if (slash == std::string::npos) {
          obj.error = "face corner without a texture index: " + line;
          return obj;
        }
        // OBJ counts from 1: "1/1" becomes 0 and 0, while "0/1" gives -1 and is refused below.
        f.v[c] = std::stoi(corner.substr(0, slash)) - 1;
        f.vt[c] = std::stoi(corner.substr(slash + 1)) - 1;
        if (f.v[c] < 0 || f.v[c] >= int(obj.v.size()) || f.vt[c] < 0) {
          obj.error = "face index out of range: " + line;
          return obj;
        }
      }
      obj.faces.push_back(f);
    } else if (!tag.empty()) {
      obj.error = "unknown line: " + line;
      return obj;
    }
  }
  return obj;
}

}  // namespace glz::test
