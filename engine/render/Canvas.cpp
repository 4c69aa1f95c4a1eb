/*
 * Draws anti-aliased shapes from signed distances. The Fill and Stroke methods give Shade a
 * bounding box and a distance function; Shade turns the distance at each pixel centre into
 * coverage and composites the paint over px_. The picture stays in premultiplied floats until
 * ToTexture clamps and packs it, and later shapes cover earlier ones.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Vec2::Dot(ba, ba);
  // h is the nearest point's position along the segment, 0 at a and 1 at b; clamping it gives
  // lines round ends. A segment of zero length is treated as the point a.
  float h = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Magnitude();
}

// Signed distance to a polygon (negative inside, even-odd rule).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  size_t n = v.size();
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i and starts at the last point, which closes the outline. d keeps squared distances,
  // so one square root at the end is enough.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float len2 = Vec2::Dot(e, e);
    Vec2 b = w - e * (len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, Vec2::Dot(b, b));
    // An edge crossed by the horizontal ray from p flips the sign: all three tests hold for an
    // edge running one way, none for the other way. Using >= at one end and < at the other keeps a
    // shared vertex from counting twice.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace

Canvas::Canvas(int width, int height) : w_(std::max(1, width)), h_(std::max(1, height)), px_(size_t(w_) * h_ * 4, 0.0f) {}

Canvas::Paint Canvas::Solid(Color c) {
  return [c](Vec2) { return c; };
}

Canvas::Paint Canvas::Radial(Vec2 centre, float radius, Color inner, Color mid, Color outer) {
  return [=](Vec2 p) {
    float t = std::clamp((p - centre).Magnitude() / std::max(radius, 1e-3f), 0.0f, 1.0f);
    // Each half of the radius has its own blend from 0 to 1: t = 0.75 is halfway from mid to
    // outer.
    return t < 0.5f ? Color::LerpUnclamped(inner, mid, t * 2) : Color::LerpUnclamped(mid, outer, (t - 0.5f) * 2);
  };
}

Canvas::Paint Canvas::Linear(Vec2 from, Vec2 to, Color a, Color b) {
  Vec2 d = to - from;
  float len2 = std::max(Vec2::Dot(d, d), 1e-6f);
  return [=](Vec2 p) { return Color::LerpUnclamped(a, b, std::clamp(Vec2::Dot(p - from, d) / len2, 0.0f, 1.0f)); };
}

template <class Sdf>
void Canvas::Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint) {
  // The box grows by a pixel because the soft edge reaches half a pixel past the shape. It is then
  // cut to the picture, so shapes may lie partly or wholly outside.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))), iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  int ix1 = std::min(w_, static_cast<int>(std::ceil(x1 + 1))), iy1 = std::min(h_, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      // A distance of -0.5 or less covers the pixel fully, 0.5 or more not at all, and a centre
      // exactly on the outline gets one half.
      float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
      if (cov <= 0) continue;
      Color c = paint(p);
      float a = std::clamp(c.a, 0.0f, 1.0f) * cov;
      float* d = &px_[(size_t(y) * w_ + x) * 4];
      float inv = 1.0f - a;
      // Paint has straight alpha, so its colour is multiplied by a; the stored colour is already
      // premultiplied and only scaled by inv. Half-covered opaque red on an empty pixel gives
      // (0.5, 0, 0, 0.5).
      d[0] = c.r * a + d[0] * inv;
      d[1] = c.g * a + d[1] * inv;
      d[2] = c.b * a + d[2] * inv;
      d[3] = a + d[3] * inv;
    }
  }
}

void Canvas::Fill(const Paint& p) {
  Shade(0, 0, float(w_), float(h_), [](Vec2) { return -10.0f; }, p);
}

void Canvas::FillCircle(Vec2 c, float r, const Paint& p) {
  Shade(c.x - r, c.y - r, c.x + r, c.y + r, [=](Vec2 q) { return (q - c).Magnitude() - r; }, p);
}

void Canvas::FillEllipse(Vec2 c, Vec2 radii, float rotationDeg, const Paint& p) {
  float ca = std::cos(rotationDeg * kDeg2Rad), sa = std::sin(rotationDeg * kDeg2Rad);
  float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
  float m = std::max(rx, ry);
  Shade(c.x - m, c.y - m, c.x + m, c.y + m,
        [=](Vec2 q) {
          Vec2 d = q - c;
          Vec2 l{d.x * ca + d.y * sa, -d.x * sa + d.y * ca};
          // Approximate distance: the implicit value scaled by its gradient length.
          float k0 = std::sqrt((l.x / rx) * (l.x / rx) + (l.y / ry) * (l.y / ry));
          float k1 = std::sqrt((l.x / (rx * rx)) * (l.x / (rx * rx)) + (l.y / (ry * ry)) * (l.y / (ry * ry)));
          // At the exact centre the gradient is zero, so the distance to the nearest edge replaces
          // the division.
          return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
        },
        p);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, const Paint& p) {
  Vec2 c{x + w / 2, y + h / 2}, half{w / 2, h / 2};
  // The distance is taken to a rectangle shrunk by r, which a larger radius would turn inside out:
  // 40 x 20 with radius 15 uses 10.
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  Shade(x, y, x + w, y + h,
        [=](Vec2 q) {
          Vec2 d{std::fabs(q.x - c.x) - half.x + r, std::fabs(q.y - c.y) - half.y + r};
          Vec2 o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
          return o.Magnitude() + std::min(std::max(d.x, d.y), 0.0f) - r;
        },
        p);
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, const Paint& p) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& q : pts) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  Shade(x0, y0, x1, y1, [&pts](Vec2 q) { return PolygonDistance(q, pts); }, p);
}

std::vector<Vec2> Canvas::RegularPolygon(Vec2 c, int sides, float r, float rotationDeg) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    float a = (rotationDeg + 360.0f * i / sides) * kDeg2Rad;
    v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return v;
}

void Canvas::FillStar(Vec2 c, int points, float outer, float inner, float rotationDeg, const Paint& p) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rotationDeg + 180.0f * i / points) * kDeg2Rad;
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  FillPolygon(v, p);
}

void Canvas::StrokeCircle(Vec2 c, float r, float width, const Paint& p) {
  float hw = width / 2;
  Shade(c.x - r - hw, c.y - r - hw, c.x + r + hw, c.y + r + hw, [=](Vec2 q) { return std::fabs((q - c).Magnitude() - r) - hw; },
        p);
}

void Canvas::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& p) {
  float hw = width / 2;
  Shade(std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw, std::max(a.y, b.y) + hw,
        [=](Vec2 q) { return SegmentDistance(q, a, b) - hw; }, p);
}

void Canvas::StrokePolyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed) {
  if (pts.size() < 2) return;
  float hw = width / 2;
  struct Seg {
    Vec2 a, b;
    float x0, y0, x1, y1;  // bounds widened by the half width and a pixel of edge
  };
  std::vector<Seg> segs;
  auto add = [&](Vec2 a, Vec2 b) {
    float m = hw + 1.0f;
    segs.push_back({a, b, std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m, std::max(a.y, b.y) + m});
  };
  for (size_t i = 0; i + 1 < pts.size(); ++i) add(pts[i], pts[i + 1]);
  if (closed) add(pts.back(), pts.front());
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& q : pts) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  Shade(x0 - hw, y0 - hw, x1 + hw, y1 + hw,
        [&segs, hw](Vec2 q) {
          float d = hw + 2.0f;  // far enough to cover nothing
          // Taking the minimum over the segments paints the line as one shape, so a translucent
          // paint does not darken where segments meet. The bounds test skips segments too far away
          // to cover this pixel.
          for (const Seg& s : segs)
            if (q.x >= s.x0 && q.x <= s.x1 && q.y >= s.y0 && q.y <= s.y1) d = std::min(d, SegmentDistance(q, s.a, s.b));
          return d - hw;
        },
        p);
}

void Canvas::StrokeArc(Vec2 c, float r, float a0, float a1, float width, const Paint& p) {
  std::vector<Vec2> pts;
  // One piece per 6 degrees, but at least 4: a 90 degree arc gets 15 pieces and 16 points.
  int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 6.0f));
  for (int i = 0; i <= steps; ++i) {
    float a = (a0 + (a1 - a0) * i / steps) * kDeg2Rad;
    pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
  }
  StrokePolyline(pts, width, p);
}

std::shared_ptr<Texture> Canvas::ToTexture() const {
  auto t = std::make_shared<Texture>(w_, h_);
  for (size_t i = 0; i < t->pixels.size(); ++i) {
    const float* s = &px_[i * 4];
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint32_t a = q(s[3]);
    // A premultiplied channel must not exceed its alpha, which paint colours above 1 could cause,
    // so each is capped at a.
    uint32_t r = std::min(q(s[0]), a), g = std::min(q(s[1]), a), b = std::min(q(s[2]), a);
    t->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return t;
}

}  // namespace engine
