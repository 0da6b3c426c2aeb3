#include "engine/render/screen_pieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxCuts = 128;

glm::vec4 Unpack(uint32_t c) {
  return {static_cast<float>(c >> 24), static_cast<float>((c >> 16) & 255),
          static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)};
}

uint32_t Pack(glm::vec4 c) {
  auto byte = [](float x) { return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0f, 255.0f))); };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

int Cuts(float length, float maxSide) {
  if (!(length > maxSide)) return 1;  // NaN too: nothing to gain
  return std::min(static_cast<int>(std::ceil(length / maxSide)), kMaxCuts);
}

// A weighted sum of corners with whole-number weights over `n`: a corner's own weight n gives it exactly.
ScreenVertex Mix(const ScreenVertex* v[], const glm::vec4 colors[], const int weights[], int count, int n) {
  glm::vec2 position(0), uv(0);
  glm::vec4 color(0);
  for (int i = 0; i < count; ++i) {
    if (weights[i] == 0) continue;
    const float w = static_cast<float>(weights[i]) / static_cast<float>(n);
    position += w * v[i]->position;
    uv += w * v[i]->uv;
    color += w * colors[i];
  }
  return {position, uv, Pack(color)};
}

bool EvenOver(const ScreenVertex (&c)[4]) {
  const glm::vec2 dp = c[0].position + c[2].position - c[1].position - c[3].position;
  const float span = glm::length(c[2].position - c[0].position) + glm::length(c[3].position - c[1].position);
  if (!(glm::length(dp) <= 1e-5f * std::max(span, 1.0f))) return false;
  const glm::vec2 du = c[0].uv + c[2].uv - c[1].uv - c[3].uv;
  if (!(std::abs(du.x) <= 1e-6f && std::abs(du.y) <= 1e-6f)) return false;
  const glm::vec4 dc = Unpack(c[0].color) + Unpack(c[2].color) - Unpack(c[1].color) - Unpack(c[3].color);
  return dc == glm::vec4(0);
}

// The grid of a parallelogram: nu pieces from corner 0 toward 1, nv from 0 toward 3.
void AppendGrid(const ScreenVertex (&c)[4], int nu, int nv, std::vector<ScreenVertex>& vertices,
                std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  const ScreenVertex* v[4] = {&c[0], &c[1], &c[2], &c[3]};
  const glm::vec4 colors[4] = {Unpack(c[0].color), Unpack(c[1].color), Unpack(c[2].color),
                               Unpack(c[3].color)};
  for (int j = 0; j <= nv; ++j) {
    for (int i = 0; i <= nu; ++i) {
      // Bilinear over the corners, which on a parallelogram is the plane through them.
      const int weights[4] = {(nu - i) * (nv - j), i * (nv - j), i * j, (nu - i) * j};
      vertices.push_back(Mix(v, colors, weights, 4, nu * nv));
    }
  }
  const int row = nu + 1;
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      const int a = base + j * row + i, b = a + 1, d = a + row, e = d + 1;
      for (int k : {a, b, e, a, e, d}) indices.push_back(k);
    }
  }
}

// One triangle cut into n * n alike triangles.
void AppendTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& d, int n,
                    std::vector<ScreenVertex>& vertices, std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  const ScreenVertex* v[3] = {&a, &b, &d};
  const glm::vec4 colors[3] = {Unpack(a.color), Unpack(b.color), Unpack(d.color)};
  // Vertex (i, j), i toward b and j toward d, i + j <= n; rows of fixed j.
  std::vector<int> rowStart(n + 2);
  for (int j = 0; j <= n; ++j) {
    rowStart[j] = static_cast<int>(vertices.size()) - base;
    for (int i = 0; i + j <= n; ++i) {
      const int weights[3] = {n - i - j, i, j};
      vertices.push_back(Mix(v, colors, weights, 3, n));
    }
  }
  auto at = [&](int i, int j) { return base + rowStart[j] + i; };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i + j < n; ++i) {
      for (int k : {at(i, j), at(i + 1, j), at(i, j + 1)}) indices.push_back(k);
      if (i + j + 1 < n) {
        for (int k : {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) indices.push_back(k);
      }
    }
  }
}

}  // namespace

void AppendScreenPieces(const ScreenVertex (&c)[4], bool triangle, float maxSide,
                        std::vector<ScreenVertex>& vertices, std::vector<int>& indices) {
  auto length = [&](int i, int j) { return glm::length(c[j].position - c[i].position); };
  if (triangle) {
    const int n = Cuts(std::max({length(0, 1), length(1, 2), length(2, 0)}), maxSide);
    AppendTriangle(c[0], c[1], c[2], n, vertices, indices);
    return;
  }
  const int nu = Cuts(std::max(length(0, 1), length(3, 2)), maxSide);
  const int nv = Cuts(std::max(length(0, 3), length(1, 2)), maxSide);
  if (nu == 1 && nv == 1) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), c, c + 4);
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    return;
  }
  if (EvenOver(c)) {
    AppendGrid(c, nu, nv, vertices, indices);
    return;
  }
  // Both triangles cut alike: the points on the diagonal 0 2 come out the same on either side.
  const int n =
      Cuts(std::max({length(0, 1), length(1, 2), length(2, 3), length(3, 0), length(0, 2)}), maxSide);
  // A fan's last triangle comes as a quad whose last two corners coincide: nothing to draw on that side.
  auto empty = [&](int a, int b, int d) {
    return Cross(c[b].position - c[a].position, c[d].position - c[a].position) == 0;
  };
  if (!empty(0, 1, 2)) AppendTriangle(c[0], c[1], c[2], n, vertices, indices);
  if (!empty(0, 2, 3)) AppendTriangle(c[0], c[2], c[3], n, vertices, indices);
}

}  // namespace engine
