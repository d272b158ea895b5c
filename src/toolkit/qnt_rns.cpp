/*
 * Turns the positions of the child objects into a chain of cubic segments and answers position
 * queries on it. Init collects nodes and chord lengths, BuildSpline derives a tangent per node,
 * and CalcMatrixNode then folds each pair of neighbours into one coefficient matrix. GetPosition
 * works from these stored results. Generate runs Init itself, samples GetPosition at even steps
 * and lays a quad between neighbouring samples.
 */
#include "toolkit/qnt_rns.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(QNT_RNS, Component) {
  t.field("_SmoothIterations", &QNT_RNS::_SmoothIterations);
  t.field("_DrawPath", &QNT_RNS::_DrawPath);
  t.field("_DrawNodes", &QNT_RNS::_DrawNodes);
  t.field("m_drawColor", &QNT_RNS::m_drawColor);
  t.field("_GenerateMeshOnStart", &QNT_RNS::_GenerateMeshOnStart);
  t.field("_MeshWidth", &QNT_RNS::_MeshWidth);
  t.field("_MeshStep", &QNT_RNS::_MeshStep);
  t.field("_TextureMapping", &QNT_RNS::_TextureMapping);
  t.field("_Section1UV", &QNT_RNS::_Section1UV);
  t.field("_Section2UV", &QNT_RNS::_Section2UV);
  t.field("_Section2Interval", &QNT_RNS::_Section2Interval);
  t.method("Init", &QNT_RNS::Init);
  t.method("GenerateMesh", &QNT_RNS::GenerateMesh);
}

namespace {
// A chord of zero length gives 0 instead of infinity, so the chord term drops out of the tangents
// and GetPosition stays at that segment's start.
float inverseOrZero(float d) { return d > 1e-12f ? 1.0f / d : 0.0f; }
}  // namespace

Vector3 QNT_RNS::safeNormalize(const Vector3& v) {
  const float len2 = glm::dot(v, v);
  return len2 > 1e-24f ? v / std::sqrt(len2) : Vector3(0);
}

void QNT_RNS::awake() {
  Init();
  if (_GenerateMeshOnStart) GenerateMesh();
}

void QNT_RNS::Init() {
  // glm matrices are column-major: hermite[c][r] is row r, column c.
  hermite = Matrix4(2, -3, 0, 1,   // column 0
                    -2, 3, 0, 0,   // column 1
                    1, -2, 1, 0,   // column 2
                    1, -1, 0, 0);  // column 3
  const Transform& self = transform();
  m_Nodes.clear();
  m_Nodes.reserve(self.childCount());
  nodeCount = 0;
  maxDistance = 0;
  for (const Transform* child : self.children()) AddNode(child->position());
  // The steps below read a node's neighbour, so they need two nodes; a single node is what
  // GetPosition returns for every time.
  if (nodeCount < 2) return;
  BuildSpline();
  // The matrices take the final tangents, so this must follow BuildSpline. The last node starts no
  // segment and keeps a zero matrix.
  for (int i = 0; i + 1 < nodeCount; ++i) CalcMatrixNode(m_Nodes[size_t(i)], m_Nodes[size_t(i) + 1]);
}

void QNT_RNS::AddNode(const Vector3& position) {
  if (nodeCount > 0) {
    QNT_RNSData& prev = m_Nodes[size_t(nodeCount) - 1];
    prev.distance = glm::length(prev.position - position);
    maxDistance += prev.distance;
  } else {
    maxDistance = 0;
  }
  QNT_RNSData node;
  node.position = position;
  m_Nodes.resize(size_t(nodeCount));
  m_Nodes.push_back(node);
  ++nodeCount;
}

void QNT_RNS::BuildSpline() {
  for (int i = 1; i + 1 < nodeCount; ++i) {
    const Vector3 a = safeNormalize(m_Nodes[size_t(i) + 1].position - m_Nodes[size_t(i)].position);
    const Vector3 b = safeNormalize(m_Nodes[size_t(i) - 1].position - m_Nodes[size_t(i)].position);
    // Both directions have length 1, so the chord lengths do not bias the tangent. For nodes at
    // (0,0,0), (1,0,0) and (1,0,5), a is (0,0,1), b is (-1,0,0) and the result is about
    // (0.71,0,0.71).
    m_Nodes[size_t(i)].velocity = safeNormalize(a - b);
  }
  const int last = nodeCount - 1;
  // The end tangents read their neighbours' tangents, so the inner ones are set first. With two
  // distinct nodes the start gets 1.5 times the unit direction, and the end, which reads that,
  // 0.75 times.
  m_Nodes[0].velocity = GetStartVelocity(0);
  m_Nodes[size_t(last)].velocity = GetEndVelocity(last);
  for (int s = 0; s < _SmoothIterations; ++s) Smooth();
}

// Solves the segment's cubic for a zero second derivative at node i: v0 = (3 (p1 - p0) / L - v1) /
// 2. Node i + 1 must exist.
Vector3 QNT_RNS::GetStartVelocity(int i) const {
  const QNT_RNSData& n = m_Nodes[size_t(i)];
  const QNT_RNSData& next = m_Nodes[size_t(i) + 1];
  return (3.0f * (next.position - n.position) * inverseOrZero(n.distance) - next.velocity) * 0.5f;
}

Vector3 QNT_RNS::GetEndVelocity(int i) const {
  const QNT_RNSData& n = m_Nodes[size_t(i)];
  const QNT_RNSData& prev = m_Nodes[size_t(i) - 1];
  return (3.0f * (n.position - prev.position) * inverseOrZero(prev.distance) - prev.velocity) * 0.5f;
}

void QNT_RNS::Smooth() {
  // Each node's new tangent is stored one step late, so every computation
  // of the pass still reads the previous pass's tangents of the nodes ahead.
  Vector3 old = GetStartVelocity(0);
  for (int i = 1; i + 1 < nodeCount; ++i) {
    const float d0 = m_Nodes[size_t(i) - 1].distance, d1 = m_Nodes[size_t(i)].distance;
    // The shorter chord gets the larger weight: with d0 = 1 and d1 = 3 the tangent from the
    // previous segment counts 3/4, the other 1/4.
    const Vector3 next = (GetEndVelocity(i) * d1 + GetStartVelocity(i) * d0) * inverseOrZero(d0 + d1);
    m_Nodes[size_t(i) - 1].velocity = old;
    old = next;
  }
  const int last = nodeCount - 1;
  // This must come before the line below, while the neighbour still holds the previous pass's
  // tangent.
  m_Nodes[size_t(last)].velocity = GetEndVelocity(last);
  m_Nodes[size_t(last) - 1].velocity = old;
}

void QNT_RNS::CalcMatrixNode(QNT_RNSData& cur, const QNT_RNSData& next) const {
  // Geometry rows G = (p0, p1, v0 L, v1 L); the stored product hermite × G
  // has one row per power of t, kept here as the matrix's columns.
  const float L = cur.distance;
  // Tangents are per unit of chord length, but t runs from 0 to 1 over the whole chord, hence the
  // factor L.
  const Vector3 g[4] = {cur.position, next.position, cur.velocity * L, next.velocity * L};
  for (int r = 0; r < 4; ++r) {
    Vector3 row(0);
    for (int k = 0; k < 4; ++k) row += hermite[k][r] * g[k];
    cur.matrix[r] = Vector4(row, 0);
  }
}

Vector3 QNT_RNS::GetPositionOnCubic(const QNT_RNSData& node, float t) const {
  const Matrix4& m = node.matrix;
  return ((Vector3(m[0]) * t + Vector3(m[1])) * t + Vector3(m[2])) * t + Vector3(m[3]);
}

Vector3 QNT_RNS::GetPositionOnCubic(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1,
                                    float t) const {
  const float t2 = t * t, t3 = t2 * t;
  const float w[4] = {t3, t2, t, 1};
  const Vector3 g[4] = {p0, p1, v0, v1};
  Vector3 out(0);
  for (int k = 0; k < 4; ++k) {
    float c = 0;
    for (int r = 0; r < 4; ++r) c += w[r] * hermite[k][r];
    out += c * g[k];
  }
  return out;
}

Vector3 QNT_RNS::GetPosition(float time) const {
  if (nodeCount == 0) return transform().position();
  if (time <= 0 || nodeCount < 2) return m_Nodes[0].position;
  if (time >= 1) return m_Nodes[size_t(nodeCount) - 1].position;
  // With chords 2 and 6 and time 0.5, D is 4; the walk stops at segment 1 with S = 2, and t is (4
  // - 2) / 6, about 0.33.
  const float D = maxDistance * time;
  float S = 0;
  int i = 0;
  while (i < nodeCount - 1 && S + m_Nodes[size_t(i)].distance < D) S += m_Nodes[size_t(i++)].distance;
  if (i >= nodeCount - 1) {
    // Only rounding brings the walk past the end: stay on the last segment.
    i = nodeCount - 2;
    // The walk has already added this chord; taking it back makes S the distance at the segment's
    // start.
    S -= m_Nodes[size_t(i)].distance;
  }
  const QNT_RNSData& seg = m_Nodes[size_t(i)];
  return GetPositionOnCubic(seg, Clamp01((D - S) * inverseOrZero(seg.distance)));
}

std::shared_ptr<Mesh> QNT_RNS::Generate(int nDotsAfter, float fWidth, float fLenght, const Vector4& rLineUV,
                                        const Vector4& rDotUV) {
  Init();
  if (nodeCount < 2) return nullptr;
  if (!(fLenght > 0)) {
    Log::warning("QNT_RNS " + gameObject().name() + ": the ribbon's segment length must be above 0");
    return nullptr;
  }
  // Rounding down stretches the steps: a path of 1 with fLenght 0.3 gives 3 steps of 1/3. A path
  // shorter than fLenght gives N = 0 and an empty mesh, not null.
  const int N = int(maxDistance / fLenght);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "RNS Mesh";
  mesh->vertices.resize(size_t(N) * 4);
  mesh->uv.resize(size_t(N) * 4);
  std::vector<uint32_t> tris(size_t(N) * 6);
  const Vector3 origin = transform().position();
  const Vector3 left(-fWidth / 2, 0, 0), right(fWidth / 2, 0, 0);
  const Vector3 forward(0, 0, 1), up(0, 1, 0);
  Vector3 prev = GetPosition(0) - origin;
  float tg = 1.0f / float(N);
  for (int g = 0; g < N; ++g) {
    const float t = std::min(tg, 1.0f);
    tg = t + 1.0f / float(N);
    const Vector3 cur = GetPosition(t) - origin;
    const Vector3 d = cur - prev;
    float alpha = 0;
    const float dl = glm::length(d);
    if (dl > 1e-12f) alpha = glm::degrees(std::acos(std::clamp(glm::dot(d / dl, forward), -1.0f, 1.0f)));
    // acos gives no sign. The cross product's y equals -d.x, so a step towards -X, such as
    // (-1,0,0), turns by -90 degrees instead of 90.
    if (glm::cross(d, forward).y > 0) alpha = -alpha;
    const Quaternion R = glm::angleAxis(glm::radians(alpha), up);
    const size_t v = size_t(g) * 4;
    if (g == 0) {
      mesh->vertices[v] = R * left + prev;
      mesh->vertices[v + 1] = R * right + prev;
    } else {
      // Copying the previous far edge closes the joint, while separate vertices let each segment
      // have its own texture coordinates.
      mesh->vertices[v] = mesh->vertices[v - 2];
      mesh->vertices[v + 1] = mesh->vertices[v - 1];
    }
    mesh->vertices[v + 2] = R * left + cur;
    mesh->vertices[v + 3] = R * right + cur;
    if (_TextureMapping == ERNSMapping::CONTINUOUS) {
      const float v0 = float(g) / float(N), v1 = float(g + 1) / float(N);
      mesh->uv[v] = {0, v0};
      mesh->uv[v + 1] = {1, v0};
      mesh->uv[v + 2] = {0, v1};
      mesh->uv[v + 3] = {1, v1};
    } else {
      const Vector4& r = (nDotsAfter != 0 && g % nDotsAfter == 0) ? rDotUV : rLineUV;
      mesh->uv[v] = {r.x, r.y};
      mesh->uv[v + 1] = {r.x + r.z, r.y};
      mesh->uv[v + 2] = {r.x, r.y + r.w};
      mesh->uv[v + 3] = {r.x + r.z, r.y + r.w};
    }
    const uint32_t b = uint32_t(v);
    const uint32_t idx[6] = {b, b + 3, b + 1, b + 2, b + 3, b};
    std::copy(idx, idx + 6, tris.begin() + std::ptrdiff_t(g) * 6);
    prev = cur;
  }
  mesh->subMeshes.push_back(std::move(tris));
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

void QNT_RNS::GenerateMesh() {
  auto* filter = getComponent<MeshFilter>();
  if (!filter) {
    Log::warning("Add MeshFilter component");
    return;
  }
  // A null result leaves the filter's current mesh in place.
  if (auto mesh = Generate(_Section2Interval, _MeshWidth, _MeshStep, _Section1UV, _Section2UV))
    filter->sharedMesh = std::move(mesh);
}

}  // namespace glz
