// The drawn sprites of the game. Every picture the game names is painted here from a few shapes so that
// the game is playable without art files; a PNG of the same name under assets/Sprites/ (or, for names
// with a folder such as "Background/...", at that path under assets/) replaces the drawing.
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

using P = Canvas::Paint;

// Channels run from 0 to 1 and alpha defaults to 1, so a three-number call gives an opaque colour.
// Being constexpr, it lets the palette constants below be initialised from constant values.
constexpr Color Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
// Replaces the alpha rather than scaling it, so a colour that was already see-through ends up with
// exactly the value passed in.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The blend is not clamped, so t has to stay within 0 to 1 to land between the two colours; the
// calls in this file keep to that range.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

// Three tones of one colour, used together to make a flat shape look round: light goes to the lit
// spot, base to the middle of a gradient, dark to the rim and outlines. Painters get it by value
// in their captures, so a stored picture does not depend on the variable it was made from.
struct Hue {
  Color base, light, dark;
};
const Hue kGreen{Rgb(0.27f, 0.76f, 0.22f), Rgb(0.72f, 0.98f, 0.52f), Rgb(0.07f, 0.33f, 0.05f)};
const Hue kPurple{Rgb(0.50f, 0.36f, 0.92f), Rgb(0.80f, 0.72f, 1.00f), Rgb(0.20f, 0.10f, 0.48f)};
const Hue kRed{Rgb(0.92f, 0.20f, 0.18f), Rgb(1.00f, 0.62f, 0.56f), Rgb(0.44f, 0.04f, 0.04f)};
const Hue kYellow{Rgb(1.00f, 0.80f, 0.10f), Rgb(1.00f, 0.97f, 0.62f), Rgb(0.62f, 0.38f, 0.00f)};
const Hue kBlue{Rgb(0.20f, 0.55f, 0.95f), Rgb(0.65f, 0.85f, 1.00f), Rgb(0.05f, 0.20f, 0.50f)};
const Hue kOrange{Rgb(1.00f, 0.50f, 0.10f), Rgb(1.00f, 0.85f, 0.45f), Rgb(0.55f, 0.15f, 0.00f)};
const Hue kGrey{Rgb(0.62f, 0.64f, 0.68f), Rgb(0.92f, 0.93f, 0.95f), Rgb(0.25f, 0.26f, 0.30f)};
const Hue kBrown{Rgb(0.62f, 0.40f, 0.20f), Rgb(0.88f, 0.68f, 0.42f), Rgb(0.30f, 0.16f, 0.06f)};
const Hue kHoney{Rgb(0.98f, 0.66f, 0.12f), Rgb(1.00f, 0.90f, 0.55f), Rgb(0.60f, 0.30f, 0.02f)};
const Color kWhite = Rgb(1, 1, 1);
// Close to black but not zero, with a little more blue than red or green, so colours mixed toward
// it darken without going fully black.
const Color kBlack = Rgb(0.05f, 0.05f, 0.07f);

// Colour named at the end of a sprite name: "_G", "_P", "_R", "_Y", "Green", "Purple", "Red", "Yellow".
std::optional<Hue> HueOfName(std::string_view n) {
  // The length test has to come first: with a shorter name the unsigned subtraction would wrap and
  // substr would throw. The comparison is case-sensitive and looks at the end alone, so
  // "Eff_Glow_R" is red while "Eff_Red_Glow" has no hue.
  auto ends = [&](std::string_view s) { return n.size() >= s.size() && n.substr(n.size() - s.size()) == s; };
  if (ends("_G") || ends("Green")) return kGreen;
  if (ends("_P") || ends("Purple")) return kPurple;
  if (ends("_R") || ends("Red")) return kRed;
  if (ends("_Y") || ends("Yellow")) return kYellow;
  if (ends("_B") || ends("Blue")) return kBlue;
  // No known ending. The callers supply their own fallback through value_or: a hashed hue for aims
  // and effects, green for buttons.
  return std::nullopt;
}

// The 32-bit FNV-1a hash: xor in a byte, then multiply, with unsigned wrap-around. It is written
// out here instead of using std::hash because its result is fixed, so a name keeps the same colour
// on each platform and run.
uint32_t HashName(std::string_view n) {
  uint32_t h = 2166136261u;
  // The cast keeps a character above 127 from being sign-extended on platforms where char is
  // signed, which would change the hash.
  for (char c : n) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// Picks a stable but arbitrary hue for a name that does not state one. Grey and brown are not in
// the list.
Hue HueFromHash(std::string_view n) {
  static const Hue all[] = {kGreen, kPurple, kRed, kYellow, kBlue, kOrange, kHoney};
  // The divisor has to equal the number of entries in the array above; a larger one would read
  // past its end, a smaller one would leave the last hues unused.
  return all[HashName(n) % 7];
}

// Bundles a picture's size, scale, pivot and painter without painting anything: draw is kept and
// called later with a canvas. A painter must therefore capture what it needs by value. World size
// is pixels divided by ppu, so 112 pixels at 200 make 0.56 units. The pivot is a fraction from the
// bottom-left, while painters work with y pointing down.
SpriteArt Art(int w, int h, float ppu, std::function<void(Canvas&)> draw, Vec2 pivot = {0.5f, 0.5f}) {
  SpriteArt a;
  a.width = w, a.height = h, a.pixelsPerUnit = ppu, a.pivot = pivot, a.draw = std::move(draw);
  return a;
}

// ---------------------------------------------------------------------------------------------------
// Shared painters

void Highlight(Canvas& cv, Vec2 c, float r, float strength = 0.75f) {
  // Offsets and radii are shares of r, so the shine keeps its place at any ball size. It sits up
  // and to the left, matching the gradient centres used by Ball, and fades downwards from the
  // given strength to 0.05.
  cv.FillEllipse({c.x - 0.32f * r, c.y - 0.42f * r}, {0.36f * r, 0.20f * r}, -28.0f,
                 Canvas::Linear({c.x, c.y - 0.65f * r}, {c.x, c.y - 0.2f * r}, WithAlpha(kWhite, strength),
                                WithAlpha(kWhite, 0.05f)));
  // A weak second glint on the opposite side, lower right, suggests reflected light.
  cv.FillCircle({c.x + 0.38f * r, c.y + 0.40f * r}, 0.08f * r, Canvas::Solid(WithAlpha(kWhite, 0.35f)));
}

// Base of most round pictures. The gradient is centred 0.35 r up and left of the ball and reaches
// 1.55 r, because the far rim lies about 1.49 r from that point (0.35 times the square root of 2,
// plus 1); a shorter reach would run out before the lower right edge.
void Ball(Canvas& cv, Vec2 c, float r, const Hue& h, bool outline = true) {
  cv.FillCircle(c, r, Canvas::Radial({c.x - 0.35f * r, c.y - 0.35f * r}, 1.55f * r, h.light, h.base, h.dark));
  // A 3-pixel stroke centred 1.5 pixels inside r has its outer edge exactly on the ball's edge, so
  // the outline does not enlarge the picture.
  if (outline) cv.StrokeCircle(c, r - 1.5f, 3.0f, Canvas::Solid(WithAlpha(h.dark, 0.85f)));
}

void Bubble(Canvas& cv, const Hue& h) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  Ball(cv, c, r, h);
  Highlight(cv, c, r);
}

void Glass(Canvas& cv, float alpha = 0.35f) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  cv.FillCircle(c, r, Canvas::Radial(c, r, Rgb(0.85f, 0.95f, 1.0f, alpha * 0.4f), Rgb(0.8f, 0.92f, 1.0f, alpha * 0.6f),
                                     Rgb(0.7f, 0.85f, 1.0f, alpha * 1.6f)));
  cv.StrokeCircle(c, r - 1.5f, 2.5f, Canvas::Solid(Rgb(0.9f, 0.97f, 1.0f, 0.8f)));
  Highlight(cv, c, r, 0.8f);
}

// A soft disc that fades to alpha 0 at its own radius, so no edge shows. radiusFrac is a share of
// the canvas width: 0.5 touches the sides, and a larger value would cut the fade off at the
// border.
void Glow(Canvas& cv, Color col, float radiusFrac = 0.5f) {
  Vec2 c = cv.centre();
  float r = cv.width() * radiusFrac;
  // The outer stop keeps the colour and drops just the alpha; fading to a different colour would
  // tint the edge.
  cv.FillCircle(c, r, Canvas::Radial(c, r, WithAlpha(Mix(col, kWhite, 0.5f), 0.95f), WithAlpha(col, 0.45f), WithAlpha(col, 0.0f)));
}

// Layers a glow, a long four-pointed star and a shorter one. The order matters, since the white
// core has to lie over the coloured glow.
void Sparkle(Canvas& cv, Color col) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.5f;
  Glow(cv, col, 0.42f);
  cv.FillStar(c, 4, r * 0.95f, r * 0.16f, 0, Canvas::Radial(c, r, kWhite, WithAlpha(Mix(col, kWhite, 0.4f), 0.9f), WithAlpha(col, 0.2f)));
  // Turned by 45 degrees, half the 90-degree spacing of four points, so the short rays fall
  // between the long ones.
  cv.FillStar(c, 4, r * 0.5f, r * 0.12f, 45, Canvas::Solid(WithAlpha(kWhite, 0.8f)));
}

void Burst(Canvas& cv, const Hue& h) {
  // A pop: droplets in a ring around a faint flash.
  Vec2 c = cv.centre();
  float r = cv.width() * 0.5f;
  // The glow goes down first and stays at 0.32 of the width, inside the ring of droplets.
  Glow(cv, h.base, 0.32f);
  for (int i = 0; i < 8; ++i) {
    // Eight droplets, 45 degrees apart. The extra 10 degrees keeps the ring from lining up with
    // the axes.
    float a = (i * 45.0f + 10.0f) * kDeg2Rad;
    Vec2 p{c.x + std::cos(a) * r * 0.68f, c.y + std::sin(a) * r * 0.68f};
    // Odd droplets are smaller than even ones. The largest reach 0.68 + 0.18 = 0.86 of the half
    // width, so the ring stays clear of the canvas edge.
    float s = r * (i % 2 ? 0.13f : 0.18f);
    cv.FillCircle(p, s, Canvas::Radial({p.x - s * 0.3f, p.y - s * 0.3f}, s * 1.4f, h.light, h.base, h.dark));
  }
}

// Two stars on the same centre: a full-size one in the edge colour, then a smaller one on top, so
// the uncovered border reads as an outline. Change both centres together, or the outline becomes
// uneven.
void Star5(Canvas& cv, Color fill, Color edge) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.48f;
  cv.FillStar({c.x, c.y + r * 0.05f}, 5, r, r * 0.45f, 0, Canvas::Solid(edge));
  cv.FillStar({c.x, c.y + r * 0.05f}, 5, r * 0.86f, r * 0.38f, 0,
              Canvas::Radial({c.x - r * 0.2f, c.y - r * 0.3f}, r * 1.2f, Mix(fill, kWhite, 0.6f), fill, Mix(fill, edge, 0.5f)));
}

// Paints six concentric bands from red outside to violet inside. widthFrac is the share of the
// canvas width taken by all six together, not by one band.
void RainbowRing(Canvas& cv, float widthFrac, float alpha) {
  static const Color bands[] = {Rgb(0.95f, 0.2f, 0.2f), Rgb(1.0f, 0.6f, 0.1f), Rgb(1.0f, 0.9f, 0.2f),
                                Rgb(0.3f, 0.85f, 0.3f), Rgb(0.25f, 0.55f, 1.0f), Rgb(0.6f, 0.35f, 0.9f)};
  Vec2 c = cv.centre();
  // On a 128-pixel canvas with widthFrac 0.35, r is 58.9 and one band is about 7.5 pixels, so the
  // innermost band is centred at roughly 21.5 and the middle stays open.
  float r = cv.width() * 0.46f, bw = cv.width() * widthFrac / 6.0f;
  // Strokes are 10 percent wider than their spacing, so neighbouring bands overlap and no gap
  // shows between them. With an alpha below 1 the overlap is slightly denser.
  for (int i = 0; i < 6; ++i) cv.StrokeCircle(c, r - i * bw, bw * 1.1f, Canvas::Solid(WithAlpha(bands[i], alpha)));
}

// Three spiral arms, each a polyline of 41 points, give the tornado pictures.
void Swirl(Canvas& cv, Color col) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.46f;
  for (int k = 0; k < 3; ++k) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 40; ++i) {
      float t = i / 40.0f;
      // The arms start 120 degrees apart and each turns 300 degrees while t goes from 0 to 1. The
      // radius grows with t from 15 percent to the full r, which is what opens the circle into a
      // spiral.
      float a = (k * 120.0f + t * 300.0f) * kDeg2Rad;
      float rr = r * (0.15f + 0.85f * t);
      // Squeezing y to 0.8 flattens the spiral, as if it were seen at a slant.
      pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr * 0.8f});
    }
    // The middle arm is mixed halfway to white so that the three can be told apart where they
    // cross.
    cv.StrokePolyline(pts, cv.width() * 0.07f, Canvas::Solid(WithAlpha(k == 1 ? Mix(col, kWhite, 0.5f) : col, 0.85f)));
  }
}

// Scatters seven triangular splinters in a ring. The seed fixes their angles and sizes, so the
// same seed gives the same picture and different materials can have different patterns.
void Shards(Canvas& cv, const Hue& h, uint32_t seed) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.5f;
  for (int i = 0; i < 7; ++i) {
    // One linear congruential step per splinter; unsigned overflow wraps and is part of the
    // generator.
    seed = seed * 1664525u + 1013904223u;
    // 51.4 degrees is about a seventh of a turn, and the seed adds 0 to 19 degrees. As the jitter
    // is less than the spacing, splinters keep their order round the ring.
    float a = (i * 51.4f + (seed % 20)) * kDeg2Rad;
    Vec2 p{c.x + std::cos(a) * r * 0.6f, c.y + std::sin(a) * r * 0.6f};
    // The remainder runs from 0 to 6, so the size lies between 0.12 and 0.24 of r.
    float s = r * (0.12f + (seed % 7) * 0.02f);
    cv.FillPolygon({{p.x, p.y - s}, {p.x + s * 0.8f, p.y + s * 0.4f}, {p.x - s * 0.7f, p.y + s * 0.6f}},
                   Canvas::Linear({p.x, p.y - s}, {p.x, p.y + s}, h.light, h.dark));
  }
}

// A cloud made of six overlapping shaded circles. With alpha below 1 the overlaps come out denser
// than the fringe, which gives the cloud some depth.
void Puff(Canvas& cv, Color col, float alpha) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.5f;
  // offs and sizes are read with the same index and must stay equally long. The last circle is the
  // largest and nearly central, and being painted last it covers the inner edges of the others.
  const Vec2 offs[] = {{-0.35f, 0.1f}, {0.32f, 0.12f}, {0.0f, -0.25f}, {-0.1f, 0.32f}, {0.22f, -0.18f}, {0, 0.05f}};
  const float sizes[] = {0.36f, 0.36f, 0.4f, 0.33f, 0.3f, 0.45f};
  for (int i = 0; i < 6; ++i) {
    Vec2 p{c.x + offs[i].x * r, c.y + offs[i].y * r};
    float s = sizes[i] * r;
    cv.FillCircle(p, s, Canvas::Radial({p.x - s * 0.3f, p.y - s * 0.4f}, s * 1.3f, WithAlpha(Mix(col, kWhite, 0.5f), alpha),
                                       WithAlpha(col, alpha), WithAlpha(Mix(col, kBlack, 0.3f), alpha)));
  }
}

// A filled dark hexagon with a shaded one at 84 percent on top; the rest of the dark one is the
// rim. Both need the same 30-degree rotation, or the rim would not be even.
void Hexagon(Canvas& cv, Vec2 c, float r, const Hue& h) {
  cv.FillPolygon(Canvas::RegularPolygon(c, 6, r, 30), Canvas::Solid(h.dark));
  cv.FillPolygon(Canvas::RegularPolygon(c, 6, r * 0.84f, 30),
                 Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, h.light, h.base, h.dark));
}

// ---------------------------------------------------------------------------------------------------
// Insects

struct InsectLook {
  // The defaults describe a plain six-legged, wingless insect. LookOf changes what differs for a
  // kind, and Insect turns the numbers into pixels by multiplying with its radius.
  Color body, head, wing;
  float length = 0.8f, width = 0.5f;  // body size relative to the drawing radius
  int wings = 0;                      // 0 none, 1 round, 2 long pair (dragonfly), 3 large (butterfly, moth)
  int legs = 6;
  // Independent extras, each painted by its own step in Insect, so they can be combined freely.
  // segmented replaces the single oval body with three smaller ones.
  bool stripes = false, spots = false, horn = false, pincers = false, glow = false, segmented = false;
};

// Maps a kind name to its look by exact, case-sensitive comparison. Several kinds are accepted in
// two spellings because names come both from the table and from the tail of a requested sprite
// name. An unknown kind is not an error: it keeps the grey default set here.
InsectLook LookOf(std::string_view kind) {
  InsectLook l;
  l.body = Rgb(0.3f, 0.3f, 0.32f), l.head = Rgb(0.15f, 0.15f, 0.17f), l.wing = Rgb(0.85f, 0.93f, 1.0f, 0.6f);
  // The assignments of a branch are joined by commas into one statement; splitting them with
  // semicolons without adding braces would break the else chain.
  if (kind == "Fly") l.wings = 1, l.head = Rgb(0.7f, 0.12f, 0.1f), l.length = 0.6f;
  else if (kind == "RhinoBeetle" || kind == "Beetle") l.body = Rgb(0.38f, 0.22f, 0.1f), l.head = Rgb(0.22f, 0.12f, 0.05f), l.horn = true, l.width = 0.62f;
  else if (kind == "Ant") l.body = Rgb(0.45f, 0.16f, 0.08f), l.head = Rgb(0.35f, 0.12f, 0.06f), l.segmented = true, l.width = 0.36f;
  else if (kind == "Scolpion" || kind == "Scorpion") l.body = Rgb(0.85f, 0.45f, 0.12f), l.head = Rgb(0.6f, 0.28f, 0.06f), l.pincers = true, l.segmented = true;
  else if (kind == "Ceterpillar" || kind == "Caterpillar") l.body = Rgb(0.45f, 0.82f, 0.2f), l.head = Rgb(0.25f, 0.55f, 0.1f), l.segmented = true, l.legs = 0, l.spots = true;
  else if (kind == "FlyBug" || kind == "Flybug") l.body = Rgb(0.15f, 0.62f, 0.55f), l.head = Rgb(0.08f, 0.35f, 0.32f), l.wings = 1;
  else if (kind == "Spider") l.body = Rgb(0.18f, 0.16f, 0.2f), l.head = Rgb(0.3f, 0.26f, 0.32f), l.legs = 8, l.width = 0.7f, l.length = 0.7f;
  else if (kind == "LadyBug" || kind == "Ladybug") l.body = Rgb(0.92f, 0.12f, 0.1f), l.spots = true, l.width = 0.72f, l.length = 0.72f;
  else if (kind == "Cicada") l.body = Rgb(0.35f, 0.45f, 0.2f), l.head = Rgb(0.22f, 0.3f, 0.12f), l.wings = 2, l.wing = Rgb(0.8f, 1.0f, 0.85f, 0.55f);
  else if (kind == "ButterFly" || kind == "Butterfly") l.body = Rgb(0.2f, 0.15f, 0.15f), l.wings = 3, l.wing = Rgb(1.0f, 0.55f, 0.2f, 0.95f), l.width = 0.22f, l.legs = 0;
  else if (kind == "Mosquito") l.body = Rgb(0.4f, 0.38f, 0.42f), l.wings = 1, l.width = 0.25f, l.length = 0.85f;
  else if (kind == "FireFly") l.body = Rgb(0.2f, 0.2f, 0.25f), l.head = Rgb(0.85f, 0.25f, 0.15f), l.glow = true, l.wings = 1;
  else if (kind == "StinkBug") l.body = Rgb(0.45f, 0.55f, 0.18f), l.head = Rgb(0.3f, 0.36f, 0.1f), l.width = 0.75f, l.length = 0.75f, l.stripes = true;
  else if (kind == "Moth") l.body = Rgb(0.45f, 0.38f, 0.3f), l.wings = 3, l.wing = Rgb(0.72f, 0.65f, 0.55f, 0.95f), l.width = 0.26f, l.legs = 0;
  else if (kind == "DungBeetle") l.body = Rgb(0.12f, 0.14f, 0.3f), l.head = Rgb(0.08f, 0.08f, 0.18f), l.width = 0.7f;
  else if (kind == "Mite") l.body = Rgb(0.85f, 0.15f, 0.2f), l.head = Rgb(0.6f, 0.08f, 0.1f), l.legs = 8, l.width = 0.6f, l.length = 0.55f;
  else if (kind == "Stickbug" || kind == "InsectBug") l.body = Rgb(0.5f, 0.38f, 0.2f), l.head = Rgb(0.4f, 0.3f, 0.15f), l.width = 0.16f, l.length = 1.0f;
  else if (kind == "Dragonfly" || kind == "DragonFly") l.body = Rgb(0.15f, 0.5f, 0.95f), l.head = Rgb(0.1f, 0.3f, 0.7f), l.wings = 2, l.width = 0.2f, l.length = 0.95f, l.legs = 0;
  else if (kind == "Bee" || kind == "Honeybee" || kind == "Workbee" || kind == "Generalbee")
    l.body = Rgb(1.0f, 0.78f, 0.1f), l.head = Rgb(0.15f, 0.12f, 0.1f), l.stripes = true, l.wings = 1, l.width = 0.55f, l.length = 0.65f, l.legs = 0;
  return l;
}

// Draws an insect seen from above, head up, within a circle of radius r around c.
void Insect(Canvas& cv, Vec2 c, float r, const InsectLook& l) {
  // Body length and width in pixels, from which most other parts are placed. For a field insect r
  // is about 58.9, so the default look gives a body length of 47.1 and a width of 29.4. The parts
  // are painted back to front: legs, wings, body, markings, head.
  float bl = r * l.length, bw = r * l.width;
  P dark = Canvas::Solid(Mix(l.head, kBlack, 0.4f));
  // Legs.
  if (l.legs > 0) {
    // Integer division: 6 legs give 3 pairs and 8 give 4. An odd count would lose its last leg.
    int pairs = l.legs / 2;
    for (int i = 0; i < pairs; ++i) {
      // Spreads the pairs from -0.5 (front) to 0.5 (back); three pairs get -0.5, 0 and 0.5. A
      // single pair is handled apart because the division would otherwise be by zero.
      float t = pairs == 1 ? 0 : (i / float(pairs - 1) - 0.5f);
      float y = c.y + t * bl * 0.9f;
      // s is the side, -1 left and 1 right. The same mirrored loop is used for wings, pincers,
      // feelers and eyes, so changes stay symmetrical.
      for (int s = -1; s <= 1; s += 2) {
        Vec2 knee{c.x + s * (bw * 0.55f + r * 0.25f), y - r * 0.1f + t * r * 0.3f};
        Vec2 foot{c.x + s * (bw * 0.5f + r * 0.55f), y + t * r * 0.5f + r * 0.05f};
        // The stroke never gets thinner than 1.5 pixels. On the six-bee collectable r is about
        // 14.6, where 6 percent would be 0.9 pixels and the legs would almost vanish. The inner
        // end lies under the body, which is painted afterwards.
        cv.StrokePolyline({{c.x + s * bw * 0.3f, y}, knee, foot}, std::max(1.5f, r * 0.06f), dark);
      }
    }
  }
  // Wings under the body for the small ones, spread for the big ones.
  if (l.wings == 1) {
    for (int s = -1; s <= 1; s += 2)
      cv.FillEllipse({c.x + s * bw * 0.75f, c.y - bl * 0.05f}, {r * 0.32f, r * 0.2f}, s * -30.0f, Canvas::Solid(l.wing));
  } else if (l.wings == 2) {
    for (int s = -1; s <= 1; s += 2) {
      cv.FillEllipse({c.x + s * r * 0.5f, c.y - bl * 0.2f}, {r * 0.5f, r * 0.12f}, s * -8.0f, Canvas::Solid(l.wing));
      cv.FillEllipse({c.x + s * r * 0.45f, c.y + bl * 0.05f}, {r * 0.45f, r * 0.11f}, s * 10.0f, Canvas::Solid(l.wing));
    }
  } else if (l.wings == 3) {
    // Each side gets a large upper wing, a smaller and paler lower one, then a dark eye spot on
    // the upper wing. The spot has to follow the wing to stay visible.
    for (int s = -1; s <= 1; s += 2) {
      Color w = l.wing;
      cv.FillEllipse({c.x + s * r * 0.45f, c.y - r * 0.25f}, {r * 0.48f, r * 0.38f}, s * 25.0f, Canvas::Solid(w));
      cv.FillEllipse({c.x + s * r * 0.38f, c.y + r * 0.35f}, {r * 0.34f, r * 0.28f}, s * -20.0f, Canvas::Solid(Mix(w, kWhite, 0.2f)));
      cv.FillCircle({c.x + s * r * 0.5f, c.y - r * 0.28f}, r * 0.12f, Canvas::Solid(WithAlpha(Mix(w, kBlack, 0.5f), 0.9f)));
    }
  }
  // Body.
  P body = Canvas::Radial({c.x - bw * 0.3f, c.y - bl * 0.3f}, std::max(bl, bw) * 1.4f, Mix(l.body, kWhite, 0.45f), l.body,
                          Mix(l.body, kBlack, 0.5f));
  // Three ovals at -0.33, 0.22 and 0.77 of the body length. They are 0.55 apart but 0.6 tall, so
  // they just overlap and the body has no gaps.
  if (l.segmented) {
    for (int i = 0; i < 3; ++i) cv.FillEllipse({c.x, c.y + (i - 0.6f) * bl * 0.55f}, {bw * 0.55f, bl * 0.3f}, 0, body);
  } else {
    cv.FillEllipse({c.x, c.y + bl * 0.08f}, {bw * 0.55f, bl * 0.55f}, 0, body);
  }
  if (l.stripes)
    for (int i = 0; i < 3; ++i)
      cv.FillRoundRect(c.x - bw * 0.5f, c.y + (i * 0.28f - 0.1f) * bl, bw, bl * 0.1f, bl * 0.05f,
                       Canvas::Solid(WithAlpha(kBlack, 0.8f)));
  if (l.spots) {
    // Positions are shares of the body, stretched sideways by 1.6: 0.22 becomes about 0.35 of the
    // body width on either side of the middle.
    const Vec2 sp[] = {{-0.22f, -0.05f}, {0.22f, -0.05f}, {-0.18f, 0.3f}, {0.18f, 0.3f}, {0, 0.12f}};
    for (auto s : sp) cv.FillCircle({c.x + s.x * bw * 1.6f, c.y + s.y * bl}, r * 0.08f, Canvas::Solid(kBlack));
  }
  // The light sits at the rear end, and is painted after the body so that it shines over it.
  if (l.glow) cv.FillCircle({c.x, c.y + bl * 0.4f}, bw * 0.5f, Canvas::Radial({c.x, c.y + bl * 0.4f}, bw * 0.7f, kWhite, Rgb(1, 0.95f, 0.3f), Rgb(0.8f, 0.9f, 0.1f, 0.5f)));
  // Head, eyes, feelers.
  Vec2 head{c.x, c.y - bl * 0.55f};
  // The head follows the body width but is at least 0.16 r. A Stickbug's width of 0.16 r would
  // give 0.056 r, so the minimum applies; a Spider's 0.7 r gives 0.245 r.
  float hr = std::max(r * 0.16f, bw * 0.35f);
  // Pincers and horn are drawn before the head so that its circle covers where they join.
  if (l.pincers)
    for (int s = -1; s <= 1; s += 2)
      cv.StrokePolyline({{head.x + s * hr * 0.5f, head.y}, {head.x + s * r * 0.35f, head.y - r * 0.2f}, {head.x + s * r * 0.2f, head.y - r * 0.38f}},
                        r * 0.09f, Canvas::Solid(Mix(l.body, kBlack, 0.2f)));
  if (l.horn) cv.FillPolygon({{head.x - hr * 0.35f, head.y - hr * 0.5f}, {head.x + hr * 0.35f, head.y - hr * 0.5f}, {head.x, head.y - hr * 2.0f}}, dark);
  cv.FillCircle(head, hr, Canvas::Solid(l.head));
  for (int s = -1; s <= 1; s += 2) {
    cv.StrokePolyline({{head.x + s * hr * 0.3f, head.y - hr * 0.7f}, {head.x + s * hr * 0.9f, head.y - hr * 1.8f}}, std::max(1.2f, r * 0.04f), dark);
    cv.FillCircle({head.x + s * hr * 0.42f, head.y - hr * 0.15f}, hr * 0.3f, Canvas::Solid(kWhite));
    // The pupil is placed a little outward and below the centre of the white; it must come after
    // it.
    cv.FillCircle({head.x + s * hr * 0.45f, head.y - hr * 0.1f}, hr * 0.15f, Canvas::Solid(kBlack));
  }
}

// The kind is passed on to LookOf, so a kind it does not know still gives a badge, with the grey
// default insect.
void Marker(Canvas& cv, std::string_view kind) {
  // A small round badge with the insect inside, shown on bubbles that release that insect.
  Vec2 c = cv.centre();
  float r = cv.width() * 0.46f;
  cv.FillCircle(c, r, Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, kWhite, Rgb(0.96f, 0.93f, 0.82f), Rgb(0.8f, 0.72f, 0.55f)));
  cv.StrokeCircle(c, r - 1.5f, 3.0f, Canvas::Solid(Rgb(0.45f, 0.3f, 0.12f)));
  // At 0.72 of the badge radius the insect is kept smaller than the disc, so the brown ring stays
  // readable around it.
  Insect(cv, c, r * 0.72f, LookOf(kind));
}

// ---------------------------------------------------------------------------------------------------
// Blocks and special balls

void WoodBall(Canvas& cv) {
  // Wood is a brown ball with three grain arcs at 0.22, 0.44 and 0.66 of r around a point slightly
  // off centre. Each arc runs 10 degrees further than the one inside it, so the ends do not line
  // up. The highlight is weaker than on a bubble, for a duller surface.
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  Ball(cv, c, r, kBrown);
  for (int i = 1; i <= 3; ++i)
    cv.StrokeArc({c.x + r * 0.1f, c.y + r * 0.05f}, r * 0.22f * i, 200, 340 + i * 10, 2.2f, Canvas::Solid(WithAlpha(kBrown.dark, 0.7f)));
  Highlight(cv, c, r, 0.45f);
}

// Builds an irregular ten-cornered rock. The shape is the same for plain and cracked stones;
// cracked just adds dark lines on top.
void Stone(Canvas& cv, const Hue& h, bool cracked) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  // One radius factor per corner, so this needs as many entries as the loop below has steps. Fixed
  // numbers keep the outline the same each time it is painted.
  const float jit[] = {1.0f, 0.9f, 0.97f, 0.86f, 1.0f, 0.92f, 0.95f, 0.88f, 0.99f, 0.9f};
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = (i * 36.0f + 8.0f) * kDeg2Rad;
    pts.push_back({c.x + std::cos(a) * r * jit[i], c.y + std::sin(a) * r * jit[i]});
  }
  cv.FillPolygon(pts, Canvas::Solid(h.dark));
  // Shrinks the outline by 10 percent toward the centre. The dark polygon is already painted at
  // full size, so its border remains as a rim that follows the uneven shape.
  for (auto& p : pts) p = c + (p - c) * 0.9f;
  cv.FillPolygon(pts, Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.6f, h.light, h.base, h.dark));
  const Vec2 specks[] = {{-0.3f, 0.25f}, {0.28f, -0.2f}, {0.15f, 0.4f}, {-0.1f, -0.35f}};
  for (auto s : specks) cv.FillCircle({c.x + s.x * r, c.y + s.y * r}, r * 0.06f, Canvas::Solid(WithAlpha(h.dark, 0.6f)));
  if (cracked) {
    P crack = Canvas::Solid(Rgb(0.08f, 0.08f, 0.1f, 0.9f));
    cv.StrokePolyline({{c.x - r * 0.1f, c.y - r * 0.8f}, {c.x + r * 0.05f, c.y - r * 0.3f}, {c.x - r * 0.15f, c.y + r * 0.1f}, {c.x + r * 0.1f, c.y + r * 0.7f}}, 2.5f, crack);
    cv.StrokePolyline({{c.x + r * 0.05f, c.y - r * 0.3f}, {c.x + r * 0.55f, c.y - r * 0.1f}}, 2.0f, crack);
    cv.StrokePolyline({{c.x - r * 0.15f, c.y + r * 0.1f}, {c.x - r * 0.6f, c.y + r * 0.3f}}, 2.0f, crack);
  }
}

void SteelBlock(Canvas& cv) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  // Turning the octagon by 22.5 degrees, half of its 45-degree corner spacing, puts flat sides at
  // the top, bottom, left and right.
  cv.FillPolygon(Canvas::RegularPolygon(c, 8, r, 22.5f), Canvas::Solid(kGrey.dark));
  cv.FillPolygon(Canvas::RegularPolygon(c, 8, r * 0.88f, 22.5f),
                 Canvas::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, kGrey.light, kGrey.dark));
  // The plate is a square of side r around the centre, so it reaches 0.5 r each way, and the
  // rivets at 0.35 r lie on it.
  cv.FillRoundRect(c.x - r * 0.5f, c.y - r * 0.5f, r, r, r * 0.15f, Canvas::Solid(WithAlpha(kGrey.base, 0.9f)));
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      cv.FillCircle({c.x + sx * r * 0.35f, c.y + sy * r * 0.35f}, r * 0.07f, Canvas::Solid(kGrey.dark));
}

void Bomb(Canvas& cv, bool active) {
  // The body is smaller than a bubble and sits below the middle to make room for the fuse. On 112
  // pixels r is 42.6, the centre is at y 60.5, and the fuse rises 1.2 r to about y 9.4.
  Vec2 c{cv.width() * 0.5f, cv.height() * 0.54f};
  float r = cv.width() * 0.38f;
  // The red halo marks the active state. It goes under the body, so just the part beyond r is
  // seen; the spark below also turns brighter.
  if (active) cv.FillCircle(c, r * 1.25f, Canvas::Radial(c, r * 1.25f, Rgb(1, 0.3f, 0.1f, 0.9f), Rgb(1, 0.2f, 0.1f, 0.5f), Rgb(1, 0.1f, 0, 0)));
  cv.FillCircle(c, r, Canvas::Radial({c.x - r * 0.35f, c.y - r * 0.35f}, r * 1.5f, Rgb(0.5f, 0.5f, 0.55f), Rgb(0.15f, 0.15f, 0.18f), kBlack));
  cv.FillRoundRect(c.x + r * 0.3f, c.y - r * 1.05f, r * 0.4f, r * 0.35f, 2, Canvas::Solid(Rgb(0.35f, 0.35f, 0.38f)));
  cv.StrokePolyline({{c.x + r * 0.5f, c.y - r * 1.0f}, {c.x + r * 0.75f, c.y - r * 1.2f}, {c.x + r * 0.95f, c.y - r * 1.15f}}, 3.5f,
                    Canvas::Solid(Rgb(0.6f, 0.45f, 0.25f)));
  cv.FillStar({c.x + r * 0.98f, c.y - r * 1.15f}, 6, r * 0.3f, r * 0.12f, 10, Canvas::Solid(active ? Rgb(1, 0.95f, 0.4f) : Rgb(1, 0.7f, 0.2f)));
  Highlight(cv, c, r, 0.4f);
}

void FireBall(Canvas& cv) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  Ball(cv, c, r, kOrange);
  // The flame is one eight-cornered polygon over the orange ball, with two uneven tips at 0.7 r
  // and 0.8 r. Its gradient spans the same height as the polygon, from pale yellow at the tips to
  // red at the base.
  cv.FillPolygon({{c.x - r * 0.45f, c.y + r * 0.4f}, {c.x - r * 0.5f, c.y - r * 0.1f}, {c.x - r * 0.2f, c.y - r * 0.7f},
                  {c.x - r * 0.05f, c.y - r * 0.25f}, {c.x + r * 0.2f, c.y - r * 0.8f}, {c.x + r * 0.5f, c.y - r * 0.2f},
                  {c.x + r * 0.45f, c.y + r * 0.4f}, {c.x, c.y + r * 0.6f}},
                 Canvas::Linear({c.x, c.y - r * 0.8f}, {c.x, c.y + r * 0.6f}, Rgb(1, 0.95f, 0.5f), Rgb(1, 0.3f, 0.05f)));
  Highlight(cv, c, r, 0.5f);
}

void RainbowBall(Canvas& cv) {
  static const Color bands[] = {Rgb(0.95f, 0.2f, 0.2f), Rgb(1.0f, 0.6f, 0.1f), Rgb(1.0f, 0.9f, 0.2f),
                                Rgb(0.3f, 0.85f, 0.3f), Rgb(0.25f, 0.55f, 1.0f), Rgb(0.6f, 0.35f, 0.9f)};
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  // Six wedges of 60 degrees, each a polygon of the centre and nine rim points 7.5 degrees apart.
  // Wedge 0 ends at 60 degrees, where wedge 1 begins, so together they close the circle.
  for (int i = 0; i < 6; ++i) {
    std::vector<Vec2> wedge{c};
    for (int k = 0; k <= 8; ++k) {
      float a = (i * 60.0f + k * 7.5f) * kDeg2Rad;
      // Rim points lie at 1.02 r because the edges between them are straight: halfway between two
      // points the edge is still at about 1.018 r, so the wedges fill the ball out to r.
      wedge.push_back({c.x + std::cos(a) * r * 1.02f, c.y + std::sin(a) * r * 1.02f});
    }
    cv.FillPolygon(wedge, Canvas::Solid(bands[i]));
  }
  // A clear middle stop leaves the colours untouched there, while white on the lit side and black
  // toward the far rim turn the flat disc into a ball.
  cv.FillCircle(c, r, Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, Rgb(1, 1, 1, 0.35f), Rgb(1, 1, 1, 0.0f), Rgb(0, 0, 0, 0.35f)));
  cv.StrokeCircle(c, r - 1.5f, 3.0f, Canvas::Solid(Rgb(0.3f, 0.2f, 0.4f, 0.8f)));
  Highlight(cv, c, r);
}

// Takes centre and radius instead of using the whole canvas, so it can be laid over a bubble.
void Feather(Canvas& cv, Vec2 c, float r) {
  cv.FillEllipse(c, {r * 0.28f, r * 0.7f}, 30, Canvas::Linear({c.x, c.y - r * 0.7f}, {c.x, c.y + r * 0.7f}, kWhite, Rgb(0.7f, 0.8f, 0.95f)));
  float a = 30 * kDeg2Rad;
  // The shaft follows the 30-degree tilt of the ellipse above; both angles have to change
  // together. At 0.85 r against the vane's 0.7 r, it sticks out at both ends.
  Vec2 d{std::sin(a) * r * 0.85f, -std::cos(a) * r * 0.85f};
  cv.StrokeLine(c - d, c + d, std::max(1.5f, r * 0.05f), Canvas::Solid(Rgb(0.5f, 0.55f, 0.7f)));
}

// The body comes first, then the dark rim and the lighter rim inside it, then two soft white
// patches. Sizes are shares of the width and height separately, as the pot's canvas is not square.
void Pot(Canvas& cv, const Hue& h) {
  float w = cv.width(), hh = cv.height();
  cv.FillRoundRect(w * 0.12f, hh * 0.22f, w * 0.76f, hh * 0.72f, w * 0.28f,
                   Canvas::Linear({w * 0.1f, 0}, {w * 0.9f, 0}, h.light, h.dark));
  cv.FillRoundRect(w * 0.06f, hh * 0.12f, w * 0.88f, hh * 0.16f, hh * 0.08f, Canvas::Solid(h.dark));
  cv.FillRoundRect(w * 0.09f, hh * 0.14f, w * 0.82f, hh * 0.11f, hh * 0.06f, Canvas::Solid(h.base));
  cv.FillEllipse({w * 0.5f, hh * 0.6f}, {w * 0.2f, hh * 0.14f}, 0, Canvas::Solid(WithAlpha(kWhite, 0.25f)));
  cv.FillEllipse({w * 0.3f, hh * 0.45f}, {w * 0.06f, hh * 0.15f}, 10, Canvas::Solid(WithAlpha(kWhite, 0.35f)));
}

void Cannon(Canvas& cv) {
  float w = cv.width(), h = cv.height();
  cv.FillRoundRect(w * 0.22f, h * 0.02f, w * 0.56f, h * 0.8f, w * 0.18f, Canvas::Linear({w * 0.2f, 0}, {w * 0.8f, 0}, kHoney.light, kHoney.dark));
  cv.FillRoundRect(w * 0.16f, h * 0.0f, w * 0.68f, h * 0.12f, h * 0.05f, Canvas::Solid(kBrown.dark));
  // The wheel is centred at 0.78 of the height from the top, which is 0.22 from the bottom. The
  // table gives this picture the pivot {0.5, 0.22}, so the cannon's pivot lies at the wheel's
  // centre; moving one means moving the other.
  cv.FillCircle({w * 0.5f, h * 0.78f}, w * 0.44f, Canvas::Radial({w * 0.4f, h * 0.7f}, w * 0.6f, kBrown.light, kBrown.base, kBrown.dark));
  cv.FillCircle({w * 0.5f, h * 0.78f}, w * 0.18f, Canvas::Solid(kBrown.dark));
}

// The edge colour fills the whole canvas and the lighter face covers all but 3 percent on each
// side. The border follows each dimension, so a 540 x 300 panel has 16.2 pixels at the sides and 9
// at the top. The corner radius comes from the shorter side.
void Panel(Canvas& cv, Color fill, Color edge) {
  float w = cv.width(), h = cv.height(), r = std::min(w, h) * 0.12f;
  cv.FillRoundRect(0, 0, w, h, r, Canvas::Solid(edge));
  cv.FillRoundRect(w * 0.03f, h * 0.03f, w * 0.94f, h * 0.94f, r * 0.85f, Canvas::Linear({0, 0}, {0, h}, Mix(fill, kWhite, 0.3f), fill));
}

void Button(Canvas& cv, const Hue& h) {
  float w = cv.width(), hh = cv.height(), r = hh * 0.35f;
  cv.FillRoundRect(0, hh * 0.06f, w, hh * 0.94f, r, Canvas::Solid(h.dark));
  // The face stops at 0.86 of the height while the dark base goes to the bottom, so the last 14
  // percent show as a thick lower lip.
  cv.FillRoundRect(w * 0.02f, 0, w * 0.96f, hh * 0.86f, r, Canvas::Linear({0, 0}, {0, hh}, h.light, h.base));
  cv.FillRoundRect(w * 0.08f, hh * 0.08f, w * 0.84f, hh * 0.28f, r * 0.6f, Canvas::Solid(WithAlpha(kWhite, 0.35f)));
}

// Common ground for the round icon buttons; their symbols are painted over it afterwards.
void RoundButton(Canvas& cv, const Hue& h) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.47f;
  // The dark disc is moved down and the lighter one up, which shows more dark below than above.
  // The lowest point is 1.05 x 0.47 = 0.4935 of the width from the centre, still on a square
  // canvas.
  cv.FillCircle({c.x, c.y + r * 0.05f}, r, Canvas::Solid(h.dark));
  cv.FillCircle({c.x, c.y - r * 0.03f}, r * 0.93f, Canvas::Linear({c.x, c.y - r}, {c.x, c.y + r}, h.light, h.base));
}

void Gear(Canvas& cv, Vec2 c, float r, Color col) {
  // The star supplies eight teeth and the disc below fills the body. Both use the same
  // opaque-looking colour so they merge into one shape; a see-through colour would show the
  // overlap.
  cv.FillStar(c, 8, r, r * 0.78f, 0, Canvas::Solid(col));
  cv.FillCircle(c, r * 0.72f, Canvas::Solid(col));
  cv.FillCircle(c, r * 0.3f, Canvas::Solid(WithAlpha(kWhite, 0.9f)));
}

void Heart(Canvas& cv, Color col) {
  Vec2 c = cv.centre();
  float r = cv.width() * 0.25f;
  // Two lobes and a triangle share this one paint. Its gradient is placed in canvas coordinates,
  // so the shading runs on across the three shapes and their seams do not show.
  P p = Canvas::Radial({c.x - r, c.y - r}, r * 4, Mix(col, kWhite, 0.5f), col, Mix(col, kBlack, 0.4f));
  cv.FillCircle({c.x - r * 0.9f, c.y - r * 0.4f}, r, p);
  cv.FillCircle({c.x + r * 0.9f, c.y - r * 0.4f}, r, p);
  cv.FillPolygon({{c.x - r * 1.85f, c.y - r * 0.2f}, {c.x + r * 1.85f, c.y - r * 0.2f}, {c.x, c.y + r * 1.8f}}, p);
}

void HoneyDrop(Canvas& cv) {
  // Round bottom and pointed top are a circle and a triangle with a shared paint. The centre is
  // low because the tip rises 1.65 r: on 96 pixels from y 57.6 by 53.9 to about y 3.7.
  Vec2 c{cv.width() * 0.5f, cv.height() * 0.6f};
  float r = cv.width() * 0.34f;
  P p = Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.6f, kHoney.light, kHoney.base, kHoney.dark);
  cv.FillCircle(c, r, p);
  cv.FillPolygon({{c.x - r * 0.85f, c.y - r * 0.45f}, {c.x + r * 0.85f, c.y - r * 0.45f}, {c.x, c.y - r * 1.65f}}, p);
  Highlight(cv, c, r, 0.6f);
}

void Critter(Canvas& cv) {
  // The shooter character: a round, friendly face.
  Vec2 c = cv.centre();
  // At 0.4 of the width the face is smaller than the 0.47 of RoundButton, which lets Btn_Friends
  // paint it over a button and keep a green ring. The ears come first so the head covers their
  // inner halves.
  float r = cv.width() * 0.4f;
  for (int s = -1; s <= 1; s += 2) cv.FillCircle({c.x + s * r * 0.75f, c.y - r * 0.75f}, r * 0.32f, Canvas::Solid(kBrown.dark));
  cv.FillCircle(c, r, Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, kBrown.light, kBrown.base, kBrown.dark));
  cv.FillEllipse({c.x, c.y + r * 0.3f}, {r * 0.5f, r * 0.35f}, 0, Canvas::Solid(Rgb(0.95f, 0.85f, 0.7f)));
  for (int s = -1; s <= 1; s += 2) {
    cv.FillCircle({c.x + s * r * 0.38f, c.y - r * 0.15f}, r * 0.14f, Canvas::Solid(kBlack));
    cv.FillCircle({c.x + s * r * 0.34f, c.y - r * 0.2f}, r * 0.05f, Canvas::Solid(kWhite));
  }
  cv.FillEllipse({c.x, c.y + r * 0.18f}, {r * 0.12f, r * 0.08f}, 0, Canvas::Solid(kBlack));
  cv.StrokeArc({c.x, c.y + r * 0.25f}, r * 0.2f, 200, 340, 2.5f, Canvas::Solid(kBlack));
}

void Queen(Canvas& cv) {
  Vec2 c{cv.width() * 0.5f, cv.height() * 0.56f};
  float r = cv.width() * 0.42f;
  // Starts from the Bee look and changes the local copy, so ordinary bees keep theirs. The colour,
  // width and length below make the queen darker and stouter.
  InsectLook l = LookOf("Bee");
  l.body = Rgb(0.95f, 0.6f, 0.1f);
  l.width = 0.7f, l.length = 0.8f;
  Insect(cv, c, r, l);
  // The crown's base lies at 0.77 r above the centre, just over the head, whose top is at about
  // 0.685 r. The body is set at 0.56 of the height to leave room for the crown's points at 1.12 r.
  Vec2 crown{c.x, c.y - r * 0.82f};
  cv.FillPolygon({{crown.x - r * 0.3f, crown.y + r * 0.05f}, {crown.x - r * 0.32f, crown.y - r * 0.25f}, {crown.x - r * 0.15f, crown.y - r * 0.1f},
                  {crown.x, crown.y - r * 0.3f}, {crown.x + r * 0.15f, crown.y - r * 0.1f}, {crown.x + r * 0.32f, crown.y - r * 0.25f},
                  {crown.x + r * 0.3f, crown.y + r * 0.05f}},
                 Canvas::Linear({0, crown.y - r * 0.3f}, {0, crown.y}, Rgb(1, 0.95f, 0.5f), Rgb(0.85f, 0.6f, 0.05f)));
}

// Paints back to front: sky, sun, two hills, meadow, flowers. All variation comes from the seed,
// so a seed always gives the same scene.
void Background(Canvas& cv, uint32_t seed) {
  // Sky, far hills, near meadow and a few flowers; the hue shifts with the seed.
  float w = cv.width(), h = cv.height();
  // t takes twelve values from 0 to 11/12, so seeds that differ by 12 share the same tint. Seed 25
  // gives 1/12.
  float t = (seed % 12) / 12.0f;
  Color sky0 = Mix(Rgb(0.55f, 0.8f, 1.0f), Rgb(1.0f, 0.78f, 0.6f), t * 0.6f);
  Color sky1 = Mix(Rgb(0.85f, 0.95f, 1.0f), Rgb(1.0f, 0.92f, 0.8f), t * 0.6f);
  cv.Fill(Canvas::Linear({0, 0}, {0, h * 0.7f}, sky0, sky1));
  // The sun moves in seven steps between 0.2 and about 0.71 of the width. The shift by 4 means
  // that it changes after 16 consecutive seeds; seed 25 gives step 1 and x = 0.286 w.
  cv.FillCircle({w * (0.2f + 0.6f * ((seed >> 4) % 7) / 7.0f), h * 0.16f}, w * 0.08f, Canvas::Solid(Rgb(1, 0.97f, 0.8f, 0.9f)));
  Color hill = Mix(Rgb(0.45f, 0.75f, 0.4f), Rgb(0.55f, 0.65f, 0.35f), t);
  cv.FillEllipse({w * 0.25f, h * 0.72f}, {w * 0.55f, h * 0.25f}, 0, Canvas::Solid(Mix(hill, sky1, 0.35f)));
  cv.FillEllipse({w * 0.8f, h * 0.75f}, {w * 0.5f, h * 0.22f}, 0, Canvas::Solid(Mix(hill, sky1, 0.2f)));
  // The meadow starts left of the canvas and ends right of and below it, which keeps its rounded
  // lower corners and most of the upper ones out of sight.
  cv.FillRoundRect(-w * 0.1f, h * 0.78f, w * 1.2f, h * 0.4f, h * 0.1f, Canvas::Linear({0, h * 0.78f}, {0, h}, hill, Mix(hill, kBlack, 0.3f)));
  uint32_t s = seed;
  for (int i = 0; i < 9; ++i) {
    s = s * 1664525u + 1013904223u;
    // Positions use the higher bits of s, because the low bits of such a generator repeat after
    // short periods. Flowers land between 0.84 and about 0.964 of the height, on the meadow.
    Vec2 p{w * ((s >> 8) % 1000) / 1000.0f, h * (0.84f + ((s >> 18) % 100) / 800.0f)};
    Hue fh = HueFromHash(std::to_string(s));
    // A five-pointed star looks the same after 72 degrees, so a remainder of 0 to 71 covers each
    // distinct rotation.
    cv.FillStar(p, 5, w * 0.018f, w * 0.009f, float(s % 72), Canvas::Solid(fh.light));
    cv.FillCircle(p, w * 0.006f, Canvas::Solid(kYellow.base));
  }
}

void Dimmer(Canvas& cv, bool gradient) {
  float h = cv.height();
  // The gradient goes from clear at the top to 0.75 black at the bottom; the flat version is 0.62
  // black all over.
  cv.Fill(gradient ? Canvas::Linear({0, 0}, {0, h}, Rgb(0, 0, 0, 0.0f), Rgb(0, 0, 0, 0.75f)) : Canvas::Solid(Rgb(0, 0, 0, 0.62f)));
}

void Placeholder(Canvas& cv) {
  for (int y = 0; y < cv.height(); y += 8)
    for (int x = 0; x < cv.width(); x += 8)
      cv.FillRoundRect(float(x), float(y), 8, 8, 0, Canvas::Solid(((x + y) / 8) % 2 ? Rgb(1, 0, 1) : Rgb(0.1f, 0, 0.1f)));
}

// ---------------------------------------------------------------------------------------------------
// The table

using Table = std::map<std::string, SpriteArt, std::less<>>;

// Adds the pictures that exist once per shooting colour. Some keys end in the full colour name and
// others in its letter, so a new colour needs an entry in both lists.
void AddColourSets(Table& t) {
  const std::pair<const char*, Hue> colours[] = {{"Green", kGreen}, {"Purple", kPurple}, {"Red", kRed}, {"Yellow", kYellow}};
  const char* letters[] = {"G", "P", "R", "Y"};
  int i = 0;
  for (auto& [name, hue] : colours) {
    // A plain copy for the painters to capture. They run long after this loop has ended, so a
    // reference into the local list would dangle.
    Hue h = hue;
    // The letters are taken in step with the colours; the two lists have to keep the same order.
    std::string n = name, l = letters[i++];
    // Board bubbles are 0.56 units across: a little wider than the 0.53 cell so neighbours touch.
    t["Bubble_" + n] = Art(112, 112, 200, [h](Canvas& cv) { Bubble(cv, h); });
    t["Plug_" + n] = Art(112, 112, 200, [h](Canvas& cv) {
      Bubble(cv, h);
      Vec2 c = cv.centre();
      // The same hexagon is stroked twice, 5 pixels dark and then 2.5 light, which leaves a thin
      // dark edge on both sides of the light line. The final argument closes the outline.
      cv.StrokePolyline(Canvas::RegularPolygon(c, 6, cv.width() * 0.3f, 30), 5, Canvas::Solid(kHoney.dark), true);
      cv.StrokePolyline(Canvas::RegularPolygon(c, 6, cv.width() * 0.3f, 30), 2.5f, Canvas::Solid(kHoney.light), true);
    });
    t["Attack_Bubble_" + n] = Art(112, 112, 200, [h](Canvas& cv) {
      Vec2 c = cv.centre();
      float r = cv.width() * 0.4f;
      cv.FillCircle(c, r * 1.2f, Canvas::Radial(c, r * 1.2f, WithAlpha(kRed.light, 0.0f), WithAlpha(kRed.base, 0.2f), WithAlpha(kRed.base, 0.0f)));
      // Ten red spikes reach 1.18 r. Their inner corners at 0.9 r are hidden by the ball painted
      // next, so just the tips stick out. With r at 0.4 of the width the spikes end at 0.472,
      // inside the canvas.
      cv.FillStar(c, 10, r * 1.18f, r * 0.9f, 0, Canvas::Solid(kRed.dark));
      Ball(cv, c, r, h);
      Highlight(cv, c, r);
    });
    t["Obstacle_Crystal_" + l] = Art(128, 128, 210, [h](Canvas& cv) {
      Vec2 c = cv.centre();
      float r = cv.width() * 0.47f;
      auto outer = Canvas::RegularPolygon(c, 6, r, 0);
      cv.FillPolygon(outer, Canvas::Solid(WithAlpha(h.dark, 0.95f)));
      auto inner = Canvas::RegularPolygon(c, 6, r * 0.86f, 0);
      cv.FillPolygon(inner, Canvas::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, WithAlpha(h.light, 0.95f), WithAlpha(h.base, 0.9f)));
      // Lines from the centre to the six corners of the inner hexagon look like cut facets. The
      // small pale hexagon is painted afterwards and softens the point where they meet.
      for (auto& p : inner) cv.StrokeLine(c, p, 2.0f, Canvas::Solid(WithAlpha(kWhite, 0.45f)));
      cv.FillPolygon(Canvas::RegularPolygon(c, 6, r * 0.4f, 0), Canvas::Solid(WithAlpha(kWhite, 0.35f)));
    });
    // Keys are case-sensitive: "Honeychip_Green" is this honey cell with a ball in it, while
    // "HoneyChip_Green" below is a spray of splinters.
    t["Honeychip_" + n] = Art(120, 120, 200, [h](Canvas& cv) {
      Vec2 c = cv.centre();
      Hexagon(cv, c, cv.width() * 0.48f, kHoney);
      Ball(cv, c, cv.width() * 0.22f, h);
    });
    // The seed is the hash of a fixed word, so the four colours share the same splinter pattern.
    t["HoneyChip_" + n] = Art(96, 96, 160, [h](Canvas& cv) { Shards(cv, h, HashName("chip")); });
    t["Eff_Bubble_" + l] = Art(96, 96, 100, [h](Canvas& cv) { Burst(cv, h); });
    t["Eff_Lguideline_" + l] = Art(96, 96, 100, [h](Canvas& cv) { Glow(cv, h.base, 0.5f); });
    t["Eff_itemuse_" + l] = Art(128, 128, 100, [h](Canvas& cv) {
      Glow(cv, h.base, 0.5f);
      cv.StrokeCircle(cv.centre(), cv.width() * 0.4f, 4, Canvas::Solid(WithAlpha(h.light, 0.8f)));
    });
    t["Aim_" + l] = Art(32, 32, 200, [h](Canvas& cv) {
      Glow(cv, h.base, 0.5f);
      cv.FillCircle(cv.centre(), cv.width() * 0.28f, Canvas::Solid(h.light));
    });
  }
  // The bubble templates' own picture, seen on a cell that keeps the template's look (a crystal block):
  // pale and faceted, so it never reads as a fifth shooting colour.
  t["Bubble_Blue"] = Art(112, 112, 200, [](Canvas& cv) {
    // Local tones instead of kBlue, which the plus bubbles use in its stronger form.
    const Hue pale{Rgb(0.62f, 0.80f, 0.92f), Rgb(0.92f, 0.97f, 1.00f), Rgb(0.25f, 0.42f, 0.58f)};
    Vec2 c = cv.centre();
    float r = cv.width() * 0.47f;
    Ball(cv, c, r, pale);
    auto facets = Canvas::RegularPolygon(c, 6, r * 0.62f, 30);
    cv.StrokePolyline(facets, 2.5f, Canvas::Solid(WithAlpha(kWhite, 0.7f)), true);
    for (auto& p : facets) cv.StrokeLine(c, p, 1.5f, Canvas::Solid(WithAlpha(kWhite, 0.45f)));
    Highlight(cv, c, r);
  });
}

// Adds the numbered badges and then the insects of the field. A badge's number is its place in the
// list below, starting at 01, so inserting a kind in the middle would rename all that follow.
void AddInsects(Table& t) {
  const char* markers[] = {"Fly",      "RhinoBeetle", "Ant",      "Scolpion", "Ceterpillar", "FlyBug",
                           "Spider",   "LadyBug",     "Cicada",   "ButterFly", "Mosquito",   "FireFly",
                           "StinkBug", "Moth",        "DungBeetle", "Mite",   "Stickbug",    "Dragonfly"};
  // The bound is written out and has to match the list: 18 kinds, "Bubble_character_01_Fly" to
  // "Bubble_character_18_Dragonfly".
  for (int i = 0; i < 18; ++i) {
    char num[8];
    // Two digits and the terminating zero take 3 of the 8 bytes for these numbers.
    std::snprintf(num, sizeof num, "%02d", i + 1);
    std::string kind = markers[i];
    t[std::string("Bubble_character_") + num + "_" + kind] = Art(64, 64, 200, [kind](Canvas& cv) { Marker(cv, kind); });
  }
  // Field insects and riders, about a bubble and a half across.
  const std::pair<const char*, const char*> field[] = {
      {"Obstacle_Fly", "Fly"},           {"Obstacle_DragonFly", "Dragonfly"}, {"Obstacle_Ant", "Ant"},
      {"Obstacle_Beetle", "RhinoBeetle"}, {"Obstacle_Scorpion", "Scolpion"},  {"Obstacle_Cicada", "Cicada"},
      {"Obstacle_Flybug", "FlyBug"},     {"Obstacle_DungBeetle", "DungBeetle"}, {"Obstacle_StinkBug", "StinkBug"},
      {"Obstacle_Butterfly", "ButterFly"}, {"Obstacle_Moth", "Moth"},         {"Obstacle_Ladybug", "LadyBug"},
      {"Obstacle_Mosquito", "Mosquito"}, {"Obstacle_Mite", "Mite"},           {"Obstacle_FireFly", "FireFly"},
      {"Obstacle_InsectBug", "Stickbug"}, {"Obstacle_Spider", "Spider"},      {"Bee", "Bee"},
      {"Obstacle_Honeybee", "Honeybee"}, {"Obstacle_Workbee", "Workbee"},     {"Obstacle_Generalbee", "Generalbee"},
      {"Obstacle_Honeybee_re", "Honeybee"}, {"Obstacle_Workbee_re", "Workbee"}, {"Obstacle_Generalbee_re", "Generalbee"}};
  for (auto& [name, kind] : field) {
    // A string copy, so that the painter owns its text and the comparisons below work on
    // characters rather than on pointers.
    std::string k = kind;
    bool rider = std::string_view(name) == "Obstacle_Ladybug" || std::string_view(name) == "Obstacle_Mosquito" ||
                 std::string_view(name) == "Obstacle_Mite" || std::string_view(name) == "Obstacle_FireFly";
    // The search is for a lower-case "bee", which finds "Honeybee" and "Workbee" but not the
    // "Beetle" in "RhinoBeetle" or "DungBeetle". Plain "Bee" therefore needs its own test.
    bool bee = k == "Bee" || k.find("bee") != std::string::npos;
    // The canvas is 128 pixels for all of them and the scale decides the world size: riders are
    // 0.53 units across, bees about 0.56, the others about 0.85. A larger number makes a smaller
    // insect.
    float ppu = rider ? 240.0f : bee ? 230.0f : 150.0f;
    t[name] = Art(128, 128, ppu, [k](Canvas& cv) { Insect(cv, cv.centre(), cv.width() * 0.46f, LookOf(k)); });
  }
  t["Obstacle_Honeybee_bubble"] = Art(112, 112, 200, [](Canvas& cv) { Glass(cv); });
  t["Obstacle_Workbee_bubble"] = Art(112, 112, 200, [](Canvas& cv) { Glass(cv); });
  t["Obstacle_General_bubble"] = Art(112, 112, 200, [](Canvas& cv) { Glass(cv); });
  t["Queen"] = Art(256, 256, 100, [](Canvas& cv) { Queen(cv); });
  t["Queen_Effect_Set"] = Art(128, 128, 100, [](Canvas& cv) { Sparkle(cv, kPurple.base); });
}

// Adds the special balls, obstacles, pots and the shooter. Later steps copy "Item_Fire" and
// "spider_ball" from here, so this has to run before AddAimAndEffects.
void AddBoardPieces(Table& t) {
  t["Bubble_O41"] = Art(112, 112, 200, [](Canvas& cv) { SteelBlock(cv); });
  t["Bubble_O42"] = Art(112, 112, 200, [](Canvas& cv) { WoodBall(cv); });
  t["Bubble_O43"] = Art(112, 112, 200, [](Canvas& cv) { Stone(cv, kGrey, false); });
  // Uses its own darker, bluish tones so that it differs from the plain grey stone by colour as
  // well as by cracks. "HardStone" repeats the same tones for its splinters.
  t["Bubble_O44"] = Art(112, 112, 200, [](Canvas& cv) { Stone(cv, Hue{Rgb(0.38f, 0.42f, 0.5f), Rgb(0.65f, 0.7f, 0.8f), Rgb(0.12f, 0.14f, 0.2f)}, true); });
  t["Bubble_bomb"] = Art(112, 112, 200, [](Canvas& cv) { Bomb(cv, false); });
  t["Bubble_bomb_active"] = Art(112, 112, 200, [](Canvas& cv) { Bomb(cv, true); });
  t["Item_Fire"] = Art(112, 112, 200, [](Canvas& cv) { FireBall(cv); });
  t["Item_Rainbow"] = Art(112, 112, 200, [](Canvas& cv) { RainbowBall(cv); });
  t["Bubble_Feather"] = Art(112, 112, 200, [](Canvas& cv) {
    Bubble(cv, Hue{Rgb(0.75f, 0.88f, 1.0f), kWhite, Rgb(0.35f, 0.5f, 0.75f)});
    Feather(cv, cv.centre(), cv.width() * 0.42f);
  });
  t["Bubble_Dung"] = Art(112, 112, 200, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.47f;
    Ball(cv, c, r, Hue{Rgb(0.45f, 0.3f, 0.15f), Rgb(0.65f, 0.5f, 0.3f), Rgb(0.2f, 0.12f, 0.05f)});
    const Vec2 lumps[] = {{-0.35f, -0.2f}, {0.3f, -0.3f}, {0.1f, 0.35f}, {-0.25f, 0.3f}, {0.4f, 0.15f}};
    // The lumps are shares of r from the centre. The farthest is about 0.43 r out with a radius of
    // 0.16 r, so none reaches the outline.
    for (auto l : lumps) cv.FillCircle({c.x + l.x * r, c.y + l.y * r}, r * 0.16f, Canvas::Solid(Rgb(0.3f, 0.2f, 0.08f, 0.8f)));
  });
  t["spider_ball"] = Art(112, 112, 200, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.47f;
    Ball(cv, c, r, Hue{Rgb(0.8f, 0.8f, 0.84f), kWhite, Rgb(0.45f, 0.45f, 0.5f)});
    P web = Canvas::Solid(Rgb(0.3f, 0.3f, 0.35f, 0.8f));
    for (int i = 0; i < 8; ++i) {
      float a = i * 45.0f * kDeg2Rad;
      cv.StrokeLine(c, {c.x + std::cos(a) * r * 0.92f, c.y + std::sin(a) * r * 0.92f}, 1.8f, web);
    }
    // Three octagons at 0.28, 0.56 and 0.84 of r form the rings of the web, inside the eight
    // threads that run to 0.92 r.
    for (int k = 1; k <= 3; ++k) cv.StrokePolyline(Canvas::RegularPolygon(c, 8, r * 0.28f * k, 22.5f), 1.5f, web, true);
  });
  t["Cocoon_A"] = Art(112, 112, 200, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.46f;
    cv.FillEllipse(c, {r * 0.7f, r}, 0, Canvas::Radial({c.x - r * 0.2f, c.y - r * 0.3f}, r * 1.4f, Rgb(0.98f, 0.95f, 0.85f), Rgb(0.88f, 0.8f, 0.6f), Rgb(0.55f, 0.45f, 0.3f)));
    // Five bands, 0.3 r apart, are laid across the cocoon. Each arc's centre is shifted up by a
    // further 0.6 r, so what shows is a shallow curve and not a full ring.
    for (int i = -2; i <= 2; ++i) cv.StrokeArc({c.x, c.y + i * r * 0.3f - r * 0.6f}, r * 0.75f, 235, 305, 2, Canvas::Solid(Rgb(0.55f, 0.45f, 0.3f, 0.7f)));
  });
  const std::pair<const char*, int> collects[] = {{"Collect_1", 1}, {"Collect_3", 3}, {"Collect_6", 6}};
  for (auto& [name, n] : collects) {
    // A copy of the number for the painter, which outlives the loop.
    int count = n;
    t[name] = Art(112, 112, 200, [count](Canvas& cv) {
      Bubble(cv, kHoney);
      Vec2 c = cv.centre();
      for (int i = 0; i < count; ++i) {
        // Bees are spread evenly, starting at 90 degrees: three of them at 90, 210 and 330. The
        // float in the product keeps the division from being done in integers.
        float a = (i * 360.0f / count + 90) * kDeg2Rad;
        // A single bee sits in the middle and is drawn larger; several stand on a ring of 0.2 of
        // the width and shrink to 0.13.
        float d = count == 1 ? 0 : cv.width() * 0.2f;
        InsectLook l = LookOf("Bee");
        Insect(cv, {c.x + std::cos(a) * d, c.y + std::sin(a) * d}, cv.width() * (count == 1 ? 0.3f : 0.13f), l);
      }
    });
  }
  t["HoneyChip"] = Art(120, 120, 200, [](Canvas& cv) { Hexagon(cv, cv.centre(), cv.width() * 0.48f, kHoney); });
  t["Obstacle_Ice"] = Art(128, 128, 300, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.47f;
    cv.FillPolygon(Canvas::RegularPolygon(c, 8, r, 10), Canvas::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, Rgb(0.9f, 0.97f, 1.0f, 0.85f), Rgb(0.55f, 0.8f, 0.95f, 0.75f)));
    P line = Canvas::Solid(Rgb(1, 1, 1, 0.7f));
    cv.StrokeLine({c.x - r * 0.5f, c.y - r * 0.2f}, {c.x + r * 0.1f, c.y + r * 0.5f}, 2.5f, line);
    cv.StrokeLine({c.x + r * 0.2f, c.y - r * 0.6f}, {c.x + r * 0.55f, c.y + r * 0.1f}, 2.0f, line);
    // The bright outline repeats the 10-degree turn of the filled octagon and lies 2 pixels inside
    // it, so the two shapes stay aligned.
    cv.StrokePolyline(Canvas::RegularPolygon(c, 8, r - 2, 10), 3, Canvas::Solid(Rgb(1, 1, 1, 0.9f)), true);
  });
  t["Obstacle_Smoke"] = Art(128, 128, 280, [](Canvas& cv) { Puff(cv, Rgb(0.55f, 0.55f, 0.6f), 0.92f); });
  t["Obstacle_Spike"] = Art(128, 128, 320, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.48f;
    cv.FillStar(c, 12, r, r * 0.62f, 0, Canvas::Linear({c.x, c.y - r}, {c.x, c.y + r}, kGrey.light, kGrey.dark));
    cv.FillCircle(c, r * 0.6f, Canvas::Radial({c.x - r * 0.2f, c.y - r * 0.2f}, r, kGrey.light, kGrey.base, kGrey.dark));
  });
  t["Obstacle_Tornado"] = Art(128, 128, 320, [](Canvas& cv) { Swirl(cv, Rgb(0.55f, 0.6f, 0.75f)); });
  for (const char* n : {"Eff_tornado_creation", "Eff_tornado_stop", "Eff_tornado_absorb"})
    t[n] = Art(128, 128, 320, [](Canvas& cv) { Swirl(cv, Rgb(0.7f, 0.75f, 0.9f)); });
  t["wb2m_ingame_pot"] = Art(128, 112, 100, [](Canvas& cv) { Pot(cv, kHoney); });
  t["wb2m_ingame_pot_purple"] = Art(128, 112, 100, [](Canvas& cv) { Pot(cv, kPurple); });
  t["Pot_Cover"] = Art(128, 40, 100, [](Canvas& cv) { Panel(cv, kBrown.base, kBrown.dark); });
  t["Pot_Arrow"] = Art(48, 48, 100, [](Canvas& cv) {
    float w = cv.width();
    // Seven corners of an arrow pointing down: the tip at 0.95, the shoulders at 0.45 and the
    // shaft up to 0.05. The width serves for both axes, which is right because this canvas is
    // square.
    cv.FillPolygon({{w * 0.5f, w * 0.95f}, {w * 0.05f, w * 0.45f}, {w * 0.3f, w * 0.45f}, {w * 0.3f, w * 0.05f}, {w * 0.7f, w * 0.05f}, {w * 0.7f, w * 0.45f}, {w * 0.95f, w * 0.45f}},
                   Canvas::Solid(kRed.base));
  });
  t["Acorn"] = Art(64, 64, 160, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.4f;
    cv.FillEllipse({c.x, c.y + r * 0.2f}, {r * 0.75f, r * 0.85f}, 0, Canvas::Radial({c.x - r * 0.3f, c.y}, r * 1.5f, kBrown.light, kBrown.base, kBrown.dark));
    cv.FillEllipse({c.x, c.y - r * 0.45f}, {r * 0.9f, r * 0.4f}, 0, Canvas::Solid(Rgb(0.45f, 0.3f, 0.15f)));
    cv.StrokeLine({c.x, c.y - r * 0.8f}, {c.x + r * 0.2f, c.y - r * 1.15f}, 3, Canvas::Solid(Rgb(0.35f, 0.22f, 0.1f)));
  });
  // A scale of 10 makes this small picture 6.4 x 1.6 units. The gradient's end of 16 is the canvas
  // height and has to follow it.
  t["TopBlocker"] = Art(64, 16, 10, [](Canvas& cv) { cv.Fill(Canvas::Linear({0, 0}, {0, 16}, kBrown.base, kBrown.dark)); });
  t["Canon_Top"] = Art(96, 160, 100, [](Canvas& cv) { Cannon(cv); }, {0.5f, 0.22f});
  // Copies the finished entry, painter included. operator[] would quietly add an empty entry if
  // the source were missing, so the original has to be stored before its copy; the same goes for
  // the other copies in these functions.
  t["Canon_Gun"] = t["Canon_Top"];
  t["Darari"] = Art(192, 192, 100, [](Canvas& cv) { Critter(cv); });
  t["Darari_Set"] = t["Darari"];
}

// Adds aim dots, particles, effects and item pictures. Several effect names share one painter, so
// editing it changes all the names in its list.
void AddAimAndEffects(Table& t) {
  t["Aim_None"] = Art(32, 32, 200, [](Canvas& cv) {
    Glow(cv, kWhite, 0.5f);
    cv.FillCircle(cv.centre(), cv.width() * 0.28f, Canvas::Solid(kWhite));
  });
  t["Aim_FireBall"] = Art(32, 32, 200, [](Canvas& cv) {
    Glow(cv, kOrange.base, 0.5f);
    cv.FillCircle(cv.centre(), cv.width() * 0.28f, Canvas::Solid(kOrange.light));
  });
  t["Aim_RainBow"] = Art(32, 32, 200, [](Canvas& cv) {
    RainbowRing(cv, 0.9f, 1.0f);
    cv.FillCircle(cv.centre(), cv.width() * 0.12f, Canvas::Solid(kWhite));
  });
  t["Particle"] = Art(32, 32, 100, [](Canvas& cv) { Glow(cv, kWhite, 0.5f); });
  t["Particle_Star"] = Art(48, 48, 100, [](Canvas& cv) { Sparkle(cv, kWhite); });
  t["Particle_Spark"] = Art(48, 16, 100, [](Canvas& cv) {
    cv.FillEllipse(cv.centre(), {22, 6}, 0, Canvas::Radial(cv.centre(), 22, kWhite, Rgb(1, 1, 1, 0.6f), Rgb(1, 1, 1, 0)));
  });
  t["Eff_Drop"] = Art(96, 96, 100, [](Canvas& cv) { Burst(cv, kHoney); });
  t["Eff_Honeywave"] = Art(256, 64, 50, [](Canvas& cv) {
    float w = cv.width(), h = cv.height();
    std::vector<Vec2> pts{{0, h}};
    // Seventeen points trace the crest. The sine keeps it between 0.2 and 0.5 of the height, and
    // 16 steps of 0.9 radians make a little over two waves. The corner points before and after the
    // loop close the shape along the bottom.
    for (int i = 0; i <= 16; ++i) pts.push_back({w * i / 16.0f, h * (0.35f + 0.15f * std::sin(i * 0.9f))});
    pts.push_back({w, h});
    cv.FillPolygon(pts, Canvas::Linear({0, 0}, {0, h}, kHoney.light, kHoney.base));
  });
  t["Eff_Combo"] = Art(128, 128, 100, [](Canvas& cv) { Sparkle(cv, kYellow.base); });
  t["Eff_Cannon"] = Art(96, 96, 100, [](Canvas& cv) { Sparkle(cv, kHoney.light); });
  t["Eff_Cannon_P"] = t["Eff_Cannon"];
  for (const char* n : {"Eff_scorestar", "Eff_scorestar_get", "Star_Obj", "Img_Star", "Popup_Star_1"})
    t[n] = Art(96, 96, 120, [](Canvas& cv) { Star5(cv, kYellow.base, kBrown.dark); });
  t["Img_Star_Empty"] = Art(96, 96, 120, [](Canvas& cv) { Star5(cv, Rgb(0.5f, 0.45f, 0.4f), Rgb(0.3f, 0.25f, 0.2f)); });
  t["Eff_Congratulations"] = Art(128, 128, 100, [](Canvas& cv) {
    Vec2 c = cv.centre();
    for (int i = 0; i < 10; ++i) {
      float a = i * 36.0f * kDeg2Rad;
      // The hues come from hashing fixed numbers, so the confetti looks random but is the same
      // each time.
      Hue h = HueFromHash(std::to_string(i * 7));
      Vec2 p{c.x + std::cos(a) * cv.width() * 0.36f, c.y + std::sin(a) * cv.width() * 0.36f};
      cv.FillRoundRect(p.x - 5, p.y - 3, 10, 6, 1, Canvas::Solid(h.base));
    }
    cv.FillStar(c, 5, cv.width() * 0.2f, cv.width() * 0.09f, 0, Canvas::Solid(kYellow.base));
  });
  for (const char* n : {"Eff_Rainbow_big", "Eff_Rainbow_one", "Eff_Rainbow_turn", "Eff_Rainbow_gl"})
    t[n] = Art(128, 128, 100, [](Canvas& cv) { RainbowRing(cv, 0.35f, 0.85f); });
  for (const char* n : {"Eff_Fireball_gl", "FireballPop", "Fireball", "Eff_Boss_Gauge"})
    t[n] = Art(128, 128, 100, [](Canvas& cv) { Glow(cv, kOrange.base, 0.5f); });
  t["Eff_Owl_gl"] = Art(128, 128, 100, [](Canvas& cv) { Glow(cv, Rgb(0.85f, 0.92f, 1.0f), 0.5f); });
  t["Eff_turtle_gl"] = Art(128, 128, 100, [](Canvas& cv) { Glow(cv, kGreen.light, 0.5f); });
  // Shards gets a different seed for wood, grey stone and hard stone, so the three do not break in
  // the same pattern.
  t["Eff_Woodenball_bomb"] = Art(96, 96, 100, [](Canvas& cv) { Shards(cv, kBrown, 7); });
  t["Eff_Stone_bomb"] = Art(96, 96, 100, [](Canvas& cv) { Shards(cv, kGrey, 11); });
  t["HardStone"] = Art(96, 96, 100, [](Canvas& cv) { Shards(cv, Hue{Rgb(0.38f, 0.42f, 0.5f), Rgb(0.65f, 0.7f, 0.8f), Rgb(0.12f, 0.14f, 0.2f)}, 13); });
  // This entry was stored by AddBoardPieces. Were the two steps swapped, the name would get an
  // empty picture without any error.
  t["Eff_Spider_ball"] = t["spider_ball"];
  t["Eff_Larva"] = Art(96, 96, 100, [](Canvas& cv) { Puff(cv, Rgb(0.92f, 0.86f, 0.7f), 0.85f); });
  t["Eff_Larva_disappear"] = t["Eff_Larva"];
  t["Eff_acorn_disappear"] = Art(96, 96, 100, [](Canvas& cv) { Puff(cv, kBrown.light, 0.8f); });
  t["Eff_Obstacle_Eliminato"] = Art(256, 256, 60, [](Canvas& cv) { Sparkle(cv, kGreen.light); });
  for (const char* n : {"Eff_Collect_A_1", "Eff_Collect_A_2", "Eff_Collect_A_3", "Eff_Collect_B"})
    t[n] = Art(96, 96, 100, [](Canvas& cv) { Sparkle(cv, kHoney.base); });
  t["Eff_Queen_Attack"] = Art(128, 128, 100, [](Canvas& cv) { Sparkle(cv, kRed.base); });
  for (const char* n : {"Eff_Plus5bubble", "Eff_Plus15bubble", "Plus_bubble5"})
    t[n] = Art(112, 112, 200, [](Canvas& cv) {
      Bubble(cv, kBlue);
      Vec2 c = cv.centre();
      float s = cv.width() * 0.22f;
      // The plus is two bars of length 2 s and thickness s / 2, crossing at the centre; s is about
      // 24.6 pixels on this canvas.
      cv.FillRoundRect(c.x - s, c.y - s * 0.25f, s * 2, s * 0.5f, 3, Canvas::Solid(kWhite));
      cv.FillRoundRect(c.x - s * 0.25f, c.y - s, s * 0.5f, s * 2, 3, Canvas::Solid(kWhite));
    });
  t["Bomb_Boom"] = Art(160, 160, 80, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.5f;
    cv.FillStar(c, 12, r, r * 0.55f, 0, Canvas::Solid(Rgb(1, 0.4f, 0.05f, 0.9f)));
    // Turned by 15 degrees, half the 30-degree spacing of twelve points, so the yellow tips lie
    // between the orange ones.
    cv.FillStar(c, 12, r * 0.7f, r * 0.4f, 15, Canvas::Solid(Rgb(1, 0.85f, 0.2f)));
    cv.FillCircle(c, r * 0.3f, Canvas::Solid(kWhite));
  });
  t["NewHoneyDipper"] = Art(96, 192, 100, [](Canvas& cv) {
    float w = cv.width(), h = cv.height();
    cv.FillRoundRect(w * 0.44f, h * 0.3f, w * 0.12f, h * 0.68f, w * 0.05f, Canvas::Solid(kBrown.base));
    for (int i = 0; i < 4; ++i)
      cv.FillRoundRect(w * 0.18f, h * (0.04f + i * 0.065f), w * 0.64f, h * 0.055f, h * 0.02f,
                       Canvas::Linear({w * 0.18f, 0}, {w * 0.82f, 0}, kHoney.light, kHoney.dark));
  });
  t["Item_Hammer"] = t["NewHoneyDipper"];
  t["Item_LongGuide"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kBlue);
    Vec2 c = cv.centre();
    // Four dots climb in steps of 0.15 of the width, from 0.25 below the centre to 0.20 above it,
    // and lead up to the arrowhead that starts at 0.22.
    for (int i = 0; i < 4; ++i) cv.FillCircle({c.x, c.y + cv.width() * (0.25f - i * 0.15f)}, cv.width() * 0.05f, Canvas::Solid(kWhite));
    cv.FillPolygon({{c.x, c.y - cv.width() * 0.38f}, {c.x - 10, c.y - cv.width() * 0.22f}, {c.x + 10, c.y - cv.width() * 0.22f}}, Canvas::Solid(kWhite));
  });
  t["Item_Swatter"] = Art(96, 96, 100, [](Canvas& cv) {
    float w = cv.width();
    cv.StrokeLine({w * 0.5f, w * 0.55f}, {w * 0.5f, w * 0.97f}, w * 0.08f, Canvas::Solid(kBrown.base));
    cv.FillRoundRect(w * 0.2f, w * 0.05f, w * 0.6f, w * 0.52f, w * 0.12f, Canvas::Solid(kGreen.dark));
    // Four lines each way make the mesh. They run at 0.32 to 0.68 across and 0.15 to 0.45 down,
    // inside the head painted before.
    for (int i = 1; i < 5; ++i) {
      cv.StrokeLine({w * (0.2f + 0.12f * i), w * 0.08f}, {w * (0.2f + 0.12f * i), w * 0.54f}, 1.5f, Canvas::Solid(kGreen.light));
      cv.StrokeLine({w * 0.22f, w * (0.05f + 0.1f * i)}, {w * 0.78f, w * (0.05f + 0.1f * i)}, 1.5f, Canvas::Solid(kGreen.light));
    }
  });
  // Also a copy from AddBoardPieces, which has to have run already.
  t["Item_Fireball"] = t["Item_Fire"];
}

// Adds the shared interface shapes and buttons. Many of these painters use plain pixel numbers
// instead of shares of the canvas, so a changed canvas size means changing the numbers in the
// painter too.
void AddInterface(Table& t) {
  // A flat colour needs no detail, so 16 pixels at a scale of 1 are enough for 16 x 16 units. The
  // gradient version has 64 rows for its fade and a scale of 4, giving 4 x 16 units.
  t["Img_Popup_Blind"] = Art(16, 16, 1, [](Canvas& cv) { Dimmer(cv, false); });
  t["Img_Popup_Blind_Pet"] = t["Img_Popup_Blind"];
  t["Img_Popup_Blind_gradient"] = Art(16, 64, 4, [](Canvas& cv) { Dimmer(cv, true); });
  t["Img_Popup_Blind_gradient_center"] = t["Img_Popup_Blind_gradient"];
  t["UI_Square"] = Art(16, 16, 16, [](Canvas& cv) { cv.Fill(Canvas::Solid(kWhite)); });
  // The radius stops half a pixel short of the canvas edge. At 64 pixels to the unit the picture
  // is one unit across.
  t["UI_Circle"] = Art(64, 64, 64, [](Canvas& cv) { cv.FillCircle(cv.centre(), 31.5f, Canvas::Solid(kWhite)); });
  t["UI_RoundRect"] = Art(128, 64, 64, [](Canvas& cv) { cv.FillRoundRect(0, 0, 128, 64, 16, Canvas::Solid(kWhite)); });
  t["UI_Panel"] = Art(256, 256, 64, [](Canvas& cv) { Panel(cv, Rgb(1.0f, 0.95f, 0.82f), kBrown.dark); });
  t["UI_Button"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kGreen); });
  t["UI_Gauge_Back"] = Art(256, 32, 100, [](Canvas& cv) { cv.FillRoundRect(0, 0, 256, 32, 16, Canvas::Solid(Rgb(0.2f, 0.15f, 0.1f, 0.8f))); });
  // The pivot is in the middle of the left edge, so stretching the picture in x keeps its left end
  // in place and moves the right one. The back above has the default centred pivot, which matters
  // when lining up the two.
  t["UI_Gauge_Fill"] = Art(256, 32, 100, [](Canvas& cv) { cv.FillRoundRect(0, 0, 256, 32, 16, Canvas::Linear({0, 0}, {0, 32}, kHoney.light, kHoney.base)); }, {0.0f, 0.5f});
  t["Btn_Option"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kHoney);
    Gear(cv, cv.centre(), cv.width() * 0.3f, kBrown.dark);
  });
  t["Btn_Option_Notice"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kGreen);
    Vec2 c = cv.centre();
    cv.StrokeLine({c.x, c.y - 22}, {c.x, c.y + 6}, 8, Canvas::Solid(kWhite));
    cv.FillCircle({c.x, c.y + 20}, 5, Canvas::Solid(kWhite));
  });
  // The strip behind the fanned-out option buttons, hanging from the gear (its top edge is the pivot).
  t["img_Option_On_Background"] = Art(64, 256, 100, [](Canvas& cv) {
    cv.FillRoundRect(0, 0, 64, 256, 32, Canvas::Solid(Rgb(0.35f, 0.22f, 0.1f, 0.85f)));
  }, {0.5f, 1.0f});
  t["Btn_Friends"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kGreen);
    Critter(cv);
  });
  t["Btn_Option_Bgm"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kBlue);
    Vec2 c = cv.centre();
    cv.FillCircle({c.x - 10, c.y + 16}, 10, Canvas::Solid(kWhite));
    cv.StrokeLine({c.x - 1, c.y + 16}, {c.x - 1, c.y - 22}, 5, Canvas::Solid(kWhite));
    cv.StrokeLine({c.x - 1, c.y - 22}, {c.x + 16, c.y - 14}, 5, Canvas::Solid(kWhite));
  });
  t["Btn_Option_Sound"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kBlue);
    Vec2 c = cv.centre();
    cv.FillPolygon({{c.x - 22, c.y - 8}, {c.x - 10, c.y - 8}, {c.x + 6, c.y - 22}, {c.x + 6, c.y + 22}, {c.x - 10, c.y + 8}, {c.x - 22, c.y + 8}}, Canvas::Solid(kWhite));
    // The arc is centred on the front edge of the speaker and spans 50 degrees to either side of
    // straight ahead, as a sound wave.
    cv.StrokeArc({c.x + 6, c.y}, 14, -50, 50, 4, Canvas::Solid(kWhite));
  });
  t["Btn_Option_Power"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kRed);
    Vec2 c = cv.centre();
    // The arc covers 300 degrees, from 120 to 420, and leaves a gap of 60 degrees centred on 90.
    // The upright stroke below comes in through that gap.
    cv.StrokeArc(c, 22, 120, 420, 6, Canvas::Solid(kWhite));
    cv.StrokeLine({c.x, c.y - 28}, {c.x, c.y - 4}, 6, Canvas::Solid(kWhite));
  });
  t["Btn_Close"] = Art(80, 80, 100, [](Canvas& cv) {
    RoundButton(cv, kRed);
    Vec2 c = cv.centre();
    float s = cv.width() * 0.2f;
    cv.StrokeLine({c.x - s, c.y - s}, {c.x + s, c.y + s}, 7, Canvas::Solid(kWhite));
    cv.StrokeLine({c.x - s, c.y + s}, {c.x + s, c.y - s}, 7, Canvas::Solid(kWhite));
  });
  t["Btn_Play"] = Art(192, 72, 80, [](Canvas& cv) {
    Button(cv, kGreen);
    Vec2 c = cv.centre();
    // The triangle's corners average to 2 pixels left and 2 above the centre. It sits slightly
    // high because the button's face is higher than its canvas, with the lip below.
    cv.FillPolygon({{c.x - 12, c.y - 18}, {c.x + 18, c.y - 2}, {c.x - 12, c.y + 14}}, Canvas::Solid(kWhite));
  });
  // Just a ring and a slash, with no button ground, unlike the "Btn_" pictures around it.
  for (const char* n : {"img_Bgm_off", "img_Sound_off"})
    t[n] = Art(96, 96, 100, [](Canvas& cv) {
      Vec2 c = cv.centre();
      float r = cv.width() * 0.42f;
      cv.StrokeCircle(c, r, 8, Canvas::Solid(kRed.base));
      cv.StrokeLine({c.x - r * 0.7f, c.y - r * 0.7f}, {c.x + r * 0.7f, c.y + r * 0.7f}, 8, Canvas::Solid(kRed.base));
    });
  t["SaleTag"] = Art(96, 64, 100, [](Canvas& cv) {
    float w = cv.width(), h = cv.height();
    cv.FillPolygon({{0, h * 0.5f}, {w * 0.25f, 0}, {w, 0}, {w, h}, {w * 0.25f, h}}, Canvas::Solid(kRed.base));
    cv.FillCircle({w * 0.22f, h * 0.5f}, h * 0.1f, Canvas::Solid(kWhite));
  });
  t["Heart"] = Art(96, 96, 100, [](Canvas& cv) { Heart(cv, kRed.base); });
  // The three life names are copies of the heart stored one line earlier.
  for (const char* n : {"Img_Life_01", "Img_Life_02", "Img_Life_03"}) t[n] = t["Heart"];
  t["Honey"] = Art(96, 96, 100, [](Canvas& cv) { HoneyDrop(cv); });
  t["Level_token"] = Art(96, 96, 100, [](Canvas& cv) {
    Vec2 c = cv.centre();
    Ball(cv, c, cv.width() * 0.45f, kYellow);
    cv.FillStar(c, 5, cv.width() * 0.25f, cv.width() * 0.11f, 0, Canvas::Solid(kYellow.dark));
  });
  // A stored picture like the others. FindSpriteArt does not return it for unknown names; a caller
  // has to ask for "Placeholder" itself.
  t["Placeholder"] = Art(64, 64, 100, [](Canvas& cv) { Placeholder(cv); });
}

// A green round badge with a white "+": arm length a share of the width, strokes in pixels.
void PlusBadge(Canvas& cv, float arm, float stroke) {
  RoundButton(cv, kGreen);
  Vec2 c = cv.centre();
  // The arm is half the length of the plus. On the 40-pixel badge 0.26 gives 10.4 pixels, on the
  // 64-pixel one 0.24 gives 15.4; the stroke does not scale and is chosen per picture.
  float s = cv.width() * arm;
  cv.StrokeLine({c.x - s, c.y}, {c.x + s, c.y}, stroke, Canvas::Solid(kWhite));
  cv.StrokeLine({c.x, c.y - s}, {c.x, c.y + s}, stroke, Canvas::Solid(kWhite));
}

// The booster buttons, their badges and the hammer's dark layer.
void AddBoosters(Table& t) {
  // The socket behind each booster icon, 0.75 units across.
  t["Img_Item_Slot"] = Art(96, 96, 128, [](Canvas& cv) {
    RoundButton(cv, kHoney);
    Vec2 c = cv.centre();
    // The pale disc at 0.36 of the width leaves a honey-coloured ring of the button around it.
    cv.FillCircle(c, cv.width() * 0.36f, Canvas::Solid(Rgb(1.0f, 0.96f, 0.84f)));
  });
  // The "+" badge shown instead of a count of 0.
  t["Img_Item_Add"] = Art(40, 40, 128, [](Canvas& cv) {
    PlusBadge(cv, 0.26f, 5);
  });
  // The padlock over a locked booster.
  t["Img_Item_Lock"] = Art(64, 64, 128, [](Canvas& cv) {
    float w = cv.width();
    cv.FillCircle(cv.centre(), w * 0.49f, Canvas::Solid(WithAlpha(kBlack, 0.45f)));
    // The shackle's centre lies on the top edge of the lock's body, at 0.42 of the width, so its
    // half circle ends where the body begins. Painting the body afterwards covers the ends.
    cv.StrokeArc({w * 0.5f, w * 0.42f}, w * 0.17f, 0, 180, 6, Canvas::Solid(kGrey.light));
    cv.FillRoundRect(w * 0.25f, w * 0.42f, w * 0.5f, w * 0.36f, 5, Canvas::Linear({0, w * 0.42f}, {0, w * 0.78f}, kHoney.light, kHoney.dark));
    cv.FillCircle({w * 0.5f, w * 0.58f}, w * 0.05f, Canvas::Solid(kBrown.dark));
  });
}

// ---------------------------------------------------------------------------------------------------

// The in-game purchase pages.
void AddPurchasePages(Table& t) {
  // The ribbon under a page's title, the light box of one offer and the dark strip of the top bar.
  t["Panel_Ingame_item_Title"] = Art(256, 64, 64, [](Canvas& cv) {
    float w = cv.width(), h = cv.height();
    cv.FillRoundRect(0, 0, w, h, h * 0.4f, Canvas::Solid(kHoney.dark));
    // The light face begins 8 percent down and ends at 86 percent, so the dark ground shows more
    // at the bottom, as on the buttons. At 64 pixels to the unit the ribbon is 4 x 1 units.
    cv.FillRoundRect(w * 0.02f, h * 0.08f, w * 0.96f, h * 0.78f, h * 0.35f, Canvas::Linear({0, 0}, {0, h}, kHoney.light, kHoney.base));
  });
  t["Panel_Ingame_item_Slot"] = Art(256, 80, 64, [](Canvas& cv) {
    float w = cv.width(), h = cv.height();
    cv.FillRoundRect(0, 0, w, h, h * 0.25f, Canvas::Solid(WithAlpha(kBrown.base, 0.55f)));
    cv.FillRoundRect(w * 0.01f, h * 0.04f, w * 0.98f, h * 0.88f, h * 0.22f, Canvas::Solid(Rgb(1.0f, 0.98f, 0.92f)));
  });
  t["Panel_Ingame_item_TopBar"] = Art(256, 32, 40, [](Canvas& cv) {
    cv.FillRoundRect(0, 0, cv.width(), cv.height(), cv.height() * 0.5f, Canvas::Solid(Rgb(0.3f, 0.18f, 0.07f)));
  });
  t["Btn_ADSpin"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kBlue); });
  t["Btn_HoneySpin"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kHoney); });
  t["Btn_Honey_Add"] = Art(64, 64, 100, [](Canvas& cv) {
    PlusBadge(cv, 0.24f, 7);
  });
}

// ---------------------------------------------------------------------------------------------------

// The tutorial panels, hands and dimmer.
void AddTutorials(Table& t) {
  // A white-gloved hand pointing down; its fingertip is the pivot, so the hand stands above what it
  // points at.
  t["Tutorial_Hand"] = Art(96, 128, 120, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    const Color edge = Rgb(0.25f, 0.18f, 0.12f);
    const Color glove = Rgb(1.0f, 0.98f, 0.94f);
    const Color shade = Rgb(0.86f, 0.84f, 0.8f);
    // Paints one rounded part with an outline 3 pixels wide around it. Capturing by reference is
    // fine here because the helper is used just inside this painter call. A later part covers the
    // outline of an earlier one, so the order of the calls decides what is in front.
    auto shape = [&](float x, float y, float sw, float sh, float r) {
      cv.FillRoundRect(x - 3, y - 3, sw + 6, sh + 6, r + 3, Canvas::Solid(edge));
      cv.FillRoundRect(x, y, sw, sh, r, Canvas::Linear({x, y}, {x + sw, y}, glove, shade));
    };
    // The cuff, the palm with three folded fingers, the thumb, the pointing finger.
    cv.FillRoundRect(w * 0.24f, 0, w * 0.58f, h * 0.16f, 6, Canvas::Solid(kBlue.base));
    shape(w * 0.2f, h * 0.13f, w * 0.64f, h * 0.4f, w * 0.14f);
    for (int i = 0; i < 3; ++i) shape(w * (0.42f + 0.14f * i), h * 0.44f, w * 0.13f, h * 0.16f, w * 0.06f);
    shape(w * 0.08f, h * 0.28f, w * 0.2f, h * 0.22f, w * 0.09f);
    // The pointing finger is last and so in front. It ends at 0.97 of the height, with its middle
    // at 0.335 of the width; the pivot {0.33, 0.02}, counted from the bottom, is at that tip.
    // Moving the finger means moving the pivot.
    shape(w * 0.25f, h * 0.4f, w * 0.17f, h * 0.57f, w * 0.085f);
  }, {0.33f, 0.02f});
  // The tutorial panel: a honey-edged card, and the lower strip shown while the player acts.
  t["Tutorial_Panel"] = Art(540, 300, 100, [](Canvas& cv) { Panel(cv, Rgb(1.0f, 0.96f, 0.84f), kHoney.dark); });
  t["Tutorial_Banner"] = Art(560, 110, 100, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.FillRoundRect(0, 0, w, h, h * 0.4f, Canvas::Solid(kHoney.dark));
    // The inner strip is 4 pixels smaller on each side, an even border regardless of the canvas
    // proportions, unlike the percentage border of Panel.
    cv.FillRoundRect(4, 4, w - 8, h - 8, h * 0.36f, Canvas::Linear({0, 0}, {0, h}, Rgb(1.0f, 0.97f, 0.86f), Rgb(1.0f, 0.9f, 0.66f)));
  });
}

// ---------------------------------------------------------------------------------------------------

// The play screen's frame: background pieces, bottom bar, test buttons.
void AddPlayScreen(Table& t) { (void)t; }

// ---------------------------------------------------------------------------------------------------

// The start-up screens: splash, loading screen, loading circle.
void AddStartUp(Table& t) {
  // A warm sky with a few bubbles drifting up, the game's name goes in front of it.
  t["Splash_Background"] = Art(160, 240, 25, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Linear({0, 0}, {0, h}, Rgb(1.0f, 0.93f, 0.66f), kHoney.base));
    const Hue hues[] = {kGreen, kPurple, kRed, kYellow, kBlue};
    for (int i = 0; i < 9; ++i) {
      const float r = w * (0.05f + 0.012f * float(i % 4));
      // Multiplying by 5 and taking the remainder by 9 visits each of the nine heights once, in
      // the order 0, 5, 1, 6, 2, 7, 3, 8, 4. The bubbles move evenly to the right but jump between
      // 0.75 and 0.31 of the height, so they do not form a line.
      Vec2 c{w * (0.1f + 0.1f * float(i)), h * (0.75f - 0.055f * float((i * 5) % 9))};
      const Hue& hu = hues[i % 5];
      cv.FillCircle(c, r, Canvas::Radial({c.x - 0.35f * r, c.y - 0.35f * r}, 1.55f * r, hu.light, hu.base, hu.dark));
    }
  });
  // Eight dots fading round a ring.
  t["Loading_Circle"] = Art(96, 96, 107, [](Canvas& cv) {
    const Vec2 c = cv.centre();
    const float r = cv.width() * 0.36f;
    for (int i = 0; i < 8; ++i) {
      // The step is an eighth of a turn in radians, so eight dots close the ring.
      const float a = float(i) * 0.785398f;
      // Both size and opacity grow with i, from 0.05 to 0.092 of the width and from alpha 0.3 to
      // 0.93. The jump from the last dot back to the first gives the ring a direction.
      cv.FillCircle({c.x + r * std::cos(a), c.y + r * std::sin(a)}, cv.width() * (0.05f + 0.006f * float(i)),
                    Canvas::Solid(WithAlpha(kWhite, 0.3f + 0.09f * float(i))));
    }
  });
}

// ---------------------------------------------------------------------------------------------------

// The world map: its backdrop, the level buttons and their marks.
void AddWorldMap(Table& t) {
  // The level button's base: a pale honeycomb cell (a locked level shows only this, greyed).
  t["Btn_Level"] = Art(128, 128, 100, [](Canvas& cv) {
    // The three colours in braces form a Hue in the order base, light, dark.
    Hexagon(cv, cv.centre(), cv.width() * 0.49f, {Rgb(0.93f, 0.88f, 0.76f), Rgb(1.0f, 0.98f, 0.92f), Rgb(0.55f, 0.45f, 0.32f)});
  });
  // The backgrounds of an open level: honey for a normal stage, a purple cell with a crown for a boss.
  t["Img_Level_Normal"] = Art(128, 128, 100, [](Canvas& cv) {
    Hexagon(cv, cv.centre(), cv.width() * 0.49f, kHoney);
    Highlight(cv, cv.centre(), cv.width() * 0.36f, 0.45f);
  });
  t["Img_Level_Boss"] = Art(128, 128, 100, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float w = cv.width();
    Hexagon(cv, c, w * 0.49f, kPurple);
    // The crown has seven corners: two at the base and five along the top, where the middle point
    // is the highest at 0.4 of the width above the centre.
    cv.FillPolygon({{c.x - w * 0.2f, c.y - w * 0.2f}, {c.x - w * 0.2f, c.y - w * 0.36f}, {c.x - w * 0.1f, c.y - w * 0.27f},
                    {c.x, c.y - w * 0.4f}, {c.x + w * 0.1f, c.y - w * 0.27f}, {c.x + w * 0.2f, c.y - w * 0.36f},
                    {c.x + w * 0.2f, c.y - w * 0.2f}},
                   Canvas::Solid(kYellow.base));
  });
  // The stars earned: one, two or three small stars side by side, the middle one raised.
  for (int n = 1; n <= 3; ++n)
    t["Img_Level_Star_" + std::to_string(n)] = Art(120, 50, 120, [n](Canvas& cv) {
      const float w = cv.width(), h = cv.height(), r = h * 0.42f;
      for (int i = 0; i < 3; ++i) {
        // Star centres lie at 0.2, 0.5 and 0.8 of the width; the middle one is 0.1 of the height
        // higher, since y grows downwards.
        Vec2 c{w * (0.2f + 0.3f * i), h * (i == 1 ? 0.45f : 0.55f)};
        // All three stars are painted in each version, and those from n on get a dull grey-brown.
        // For n = 2, stars 0 and 1 are yellow and star 2 is dull.
        const bool earned = i < n;
        cv.FillStar(c, 5, r, r * 0.45f, 0, Canvas::Solid(kBrown.dark));
        cv.FillStar(c, 5, r * 0.82f, r * 0.37f, 0, Canvas::Solid(earned ? kYellow.base : Rgb(0.55f, 0.5f, 0.45f)));
      }
    });
  // The bars in front of the grid: a wooden strip along the top and a thinner one along the bottom.
  t["Img_WorldMap_TopBar"] = Art(320, 50, 50, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Linear({0, 0}, {0, h}, kBrown.light, kBrown.base));
    // The dark strip along the lower 14 percent is the bar's edge toward the map; the bottom bar
    // has its light strip at the top instead.
    cv.FillRoundRect(0, h * 0.86f, w, h * 0.14f, 0, Canvas::Solid(kBrown.dark));
  });
  t["Img_WorldMap_BottomBar"] = Art(320, 35, 50, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Linear({0, 0}, {0, h}, kBrown.base, kBrown.dark));
    cv.FillRoundRect(0, 0, w, h * 0.14f, 0, Canvas::Solid(kBrown.light));
  });
}

// ---------------------------------------------------------------------------------------------------

// The stage-result popups: clear, failed, low score, stuck.
void AddResultPopups(Table& t) {
  // A star's burst as it is earned, and its warm glow behind it while it shows.
  t["Eff_GetStar"] = Art(128, 128, 100, [](Canvas& cv) {
    Vec2 c = cv.centre();
    float r = cv.width() * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // The rays start at 22.5 degrees and go in steps of 45, so they fall between the points of
      // the two stars that Sparkle paints over them at multiples of 45.
      float a = (i * 45.0f + 22.5f) * kDeg2Rad;
      cv.StrokeLine({c.x + std::cos(a) * r * 0.45f, c.y + std::sin(a) * r * 0.45f},
                    {c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.9f}, 5, Canvas::Solid(WithAlpha(kYellow.light, 0.9f)));
    }
    Sparkle(cv, kYellow.base);
  });
  t["Eff_GetStar_Light"] = Art(128, 128, 100, [](Canvas& cv) { Glow(cv, kHoney.light, 0.5f); });
}

// ---------------------------------------------------------------------------------------------------

// The quit, rate-me and update popups and the title screen.
void AddShellPopups(Table& t) {
  // The quit popup's broken heart: a heart split by a jagged crack, its halves a little apart.
  t["Img_Crackheart"] = Art(128, 128, 100, [](Canvas& cv) {
    Heart(cv, kRed.base);
    const float w = cv.width(), h = cv.height();
    const std::vector<Vec2> crack{{w * 0.5f, h * 0.3f},  {w * 0.44f, h * 0.42f}, {w * 0.55f, h * 0.52f},
                                  {w * 0.45f, h * 0.63f}, {w * 0.53f, h * 0.72f}, {w * 0.5f, h * 0.82f}};
    // The crack is one line of points painted twice: a wide pale stroke opens the gap between the
    // halves, and a narrow dark one on top draws the break.
    cv.StrokePolyline(crack, w * 0.07f, Canvas::Solid(Rgb(1.0f, 0.95f, 0.82f)));
    cv.StrokePolyline(crack, w * 0.025f, Canvas::Solid(kRed.dark));
  });
  // The crying bear: a round brown face, eyes shut, tears running and a frown.
  t["Img_CryBear"] = Art(128, 128, 100, [](Canvas& cv) {
    const Vec2 c = cv.centre();
    const float r = cv.width() * 0.38f;
    for (int s = -1; s <= 1; s += 2) {
      cv.FillCircle({c.x + s * r * 0.78f, c.y - r * 0.78f}, r * 0.34f, Canvas::Solid(kBrown.dark));
      cv.FillCircle({c.x + s * r * 0.78f, c.y - r * 0.78f}, r * 0.17f, Canvas::Solid(kBrown.light));
    }
    cv.FillCircle(c, r, Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, kBrown.light, kBrown.base, kBrown.dark));
    cv.FillEllipse({c.x, c.y + r * 0.35f}, {r * 0.48f, r * 0.34f}, 0, Canvas::Solid(Rgb(0.95f, 0.85f, 0.7f)));
    for (int s = -1; s <= 1; s += 2) {
      // Eye and tear share this point, so the tear, centred 0.42 r below it, follows when the eye
      // is moved.
      const Vec2 eye{c.x + s * r * 0.4f, c.y - r * 0.12f};
      cv.StrokeArc(eye, r * 0.16f, 20, 160, 3.5f, Canvas::Solid(kBlack));
      cv.FillEllipse({eye.x, eye.y + r * 0.42f}, {r * 0.08f, r * 0.2f}, 0, Canvas::Solid(WithAlpha(kBlue.light, 0.95f)));
    }
    cv.FillEllipse({c.x, c.y + r * 0.22f}, {r * 0.12f, r * 0.08f}, 0, Canvas::Solid(kBlack));
    cv.StrokeArc({c.x, c.y + r * 0.66f}, r * 0.2f, 20, 160, 3.0f, Canvas::Solid(kBlack));
  });
  // The quit popup's main button in red, the rate-me popup's refusal in grey, the title's start in honey.
  t["Btn_Exit"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kRed); });
  t["Btn_NotNow"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kGrey); });
  t["Btn_Start"] = Art(192, 72, 80, [](Canvas& cv) { Button(cv, kHoney); });
}

// ---------------------------------------------------------------------------------------------------

// The desktop ad SDK's own pictures: its full-screen ad, the ad's close control and the banner strip.
void AddAdStandIns(Table& t) {
  // A full-screen ad: a pale page with a soft frame.
  t["AdStandIn_FullScreen"] = Art(128, 192, 20, [](Canvas& cv) {
    // A canvas of 128 x 192 at a scale of 20 makes 6.4 x 9.6 units; the debugger page uses the
    // same measures.
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Linear({0, 0}, {0, h}, Rgb(0.93f, 0.95f, 0.98f), Rgb(0.78f, 0.82f, 0.9f)));
    cv.FillRoundRect(w * 0.08f, h * 0.3f, w * 0.84f, h * 0.4f, w * 0.06f, Canvas::Solid(Rgb(1, 1, 1, 0.85f)));
  });
  // The close control: a dark round button with a white cross.
  t["Btn_AdClose"] = Art(64, 64, 100, [](Canvas& cv) {
    const Vec2 c = cv.centre();
    const float r = cv.width() * 0.46f;
    cv.FillCircle(c, r, Canvas::Solid(Rgb(0.15f, 0.15f, 0.18f, 0.9f)));
    // Half the extent of the cross in each direction. The two strokes swap the sign of y, so they
    // mirror each other.
    const float a = r * 0.45f;
    cv.StrokeLine({c.x - a, c.y - a}, {c.x + a, c.y + a}, r * 0.22f, Canvas::Solid(Rgb(1, 1, 1)));
    cv.StrokeLine({c.x - a, c.y + a}, {c.x + a, c.y - a}, r * 0.22f, Canvas::Solid(Rgb(1, 1, 1)));
  });
  // The banner strip: a light bar with a thin border.
  t["AdStandIn_Banner"] = Art(160, 25, 50, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Solid(Rgb(0.55f, 0.6f, 0.7f)));
    // The 1-pixel inset leaves the grey ground visible as the border.
    cv.FillRoundRect(1, 1, w - 2, h - 2, 2, Canvas::Solid(Rgb(0.96f, 0.97f, 1.0f)));
  });
}

// ---------------------------------------------------------------------------------------------------

// The world map's free-honey button, the marker shown while ads are on, and the OS toast's strip.
void AddFreeHoneyArt(Table& t) {
  // A round green button with a honey drop and a small play mark: honey for watching a video.
  t["Btn_FreeHoney"] = Art(96, 96, 100, [](Canvas& cv) {
    RoundButton(cv, kGreen);
    const float w = cv.width();
    // The drop is the shape of HoneyDrop at a smaller size, moved left of the middle to leave the
    // lower right free for the play mark.
    Vec2 c{w * 0.46f, w * 0.5f};
    const float r = w * 0.2f;
    P p = Canvas::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.6f, kHoney.light, kHoney.base, kHoney.dark);
    cv.FillCircle({c.x, c.y + r * 0.2f}, r, p);
    cv.FillPolygon({{c.x - r * 0.85f, c.y - r * 0.25f}, {c.x + r * 0.85f, c.y - r * 0.25f}, {c.x, c.y - r * 1.45f}}, p);
    const Vec2 m{w * 0.7f, w * 0.7f};
    cv.FillCircle(m, w * 0.13f, Canvas::Solid(kWhite));
    // The tip reaches 0.065 of the width to the right but the flat side just 0.04 to the left,
    // which puts the triangle's centre of mass close to the middle of the white disc.
    cv.FillPolygon({{m.x - w * 0.04f, m.y - w * 0.06f}, {m.x - w * 0.04f, m.y + w * 0.06f}, {m.x + w * 0.065f, m.y}},
                   Canvas::Solid(kRed.base));
  });
  // The ads-on marker: a small orange tag with a white play mark.
  t["Img_Ads_On"] = Art(64, 40, 100, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.FillRoundRect(0, 0, w, h, h * 0.3f, Canvas::Solid(kOrange.dark));
    cv.FillRoundRect(2, 2, w - 4, h - 4, h * 0.25f, Canvas::Linear({0, 0}, {0, h}, kOrange.light, kOrange.base));
    const Vec2 c = cv.centre();
    cv.FillPolygon({{c.x - h * 0.18f, c.y - h * 0.24f}, {c.x - h * 0.18f, c.y + h * 0.24f}, {c.x + h * 0.26f, c.y}},
                   Canvas::Solid(kWhite));
  });
  // The toast: a dark, slightly see-through rounded strip.
  t["Img_Toast"] = Art(230, 28, 50, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    // A corner radius of half the height makes the ends full half circles.
    cv.FillRoundRect(0, 0, w, h, h * 0.5f, Canvas::Solid(Rgb(0.12f, 0.12f, 0.14f, 0.85f)));
  });
}

// ---------------------------------------------------------------------------------------------------

// The daily bonus panel's marker for a double without an ad.
void AddDailyBonusArt(Table& t) {
  // A small grey tag with a white tick.
  t["Img_Ads_Off"] = Art(64, 40, 100, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.FillRoundRect(0, 0, w, h, h * 0.3f, Canvas::Solid(Rgb(0.35f, 0.35f, 0.38f)));
    // The 2-pixel inset matches the ads-on marker, so both tags have the same border and size.
    cv.FillRoundRect(2, 2, w - 4, h - 4, h * 0.25f, Canvas::Solid(Rgb(0.62f, 0.62f, 0.66f)));
    const Vec2 c = cv.centre();
    cv.StrokeLine({c.x - h * 0.25f, c.y}, {c.x - h * 0.05f, c.y - h * 0.2f}, h * 0.1f, Canvas::Solid(kWhite));
    cv.StrokeLine({c.x - h * 0.05f, c.y - h * 0.2f}, {c.x + h * 0.3f, c.y + h * 0.22f}, h * 0.1f, Canvas::Solid(kWhite));
  });
}

// ---------------------------------------------------------------------------------------------------

// The retry wheel: eight alternating slots of 45 degrees (slot 0 at the top) and its pointer.
void AddRetrySpinArt(Table& t) {
  t["RetrySpin_Wheel"] = Art(160, 160, 100, [](Canvas& cv) {
    const Vec2 c = cv.centre();
    const float r = cv.width() * 0.48f;
    cv.FillCircle(c, r, Canvas::Solid(kBrown.dark));
    // Four hues for eight slots: slot k and slot k + 4, which lie opposite each other, share a
    // colour, and neighbours always differ.
    const Hue slots[] = {kHoney, kGreen, kBlue, kPurple};
    constexpr float kPi = 3.14159265f;
    for (int k = 0; k < 8; ++k) {
      // Slot k is centred 45 * k degrees round from the top.
      const float mid = -kPi / 2 + k * kPi / 4;
      std::vector<Vec2> pts{c};
      for (int i = 0; i <= 8; ++i) {
        // Nine points run from an eighth of pi before the middle to an eighth of pi after it, 45
        // degrees in all. The last point of one slot is the first of the next, so no gap is left
        // between them.
        const float a = mid - kPi / 8 + i * kPi / 32;
        // Stopping 4 pixels short of r leaves the dark disc showing as the wheel's rim.
        pts.push_back({c.x + std::cos(a) * (r - 4), c.y + std::sin(a) * (r - 4)});
      }
      cv.FillPolygon(pts, Canvas::Solid(slots[k % 4].base));
    }
    cv.FillCircle(c, r * 0.18f, Canvas::Radial(c, r * 0.2f, kWhite, kHoney.light, kHoney.dark));
  });
  t["RetrySpin_Pin"] = Art(48, 64, 100, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.FillPolygon({{w * 0.1f, h * 0.05f}, {w * 0.9f, h * 0.05f}, {w * 0.5f, h * 0.95f}}, Canvas::Solid(kRed.dark));
    // The smaller red triangle leaves a dark border on the pointer, whose tip is at the bottom.
    cv.FillPolygon({{w * 0.2f, h * 0.1f}, {w * 0.8f, h * 0.1f}, {w * 0.5f, h * 0.82f}}, Canvas::Solid(kRed.base));
  });
}

// ---------------------------------------------------------------------------------------------------

// The debug console's line and the ad mediation stand-in's debugger page.
void AddDebugConsoleArt(Table& t) {
  // The console line: a dark, nearly opaque strip with a lighter top edge.
  t["Panel_DebugConsole"] = Art(160, 24, 25, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Solid(Rgb(0.05f, 0.06f, 0.08f, 0.92f)));
    // A bar 1 pixel high across the full width, painted over the fill to form the bright top edge.
    cv.FillRoundRect(0, 0, w, 1, 0, Canvas::Solid(Rgb(0.4f, 0.8f, 0.45f)));
    (void)h;
  });
  // The mediation debugger: a plain dark page with a frame.
  t["Panel_MediationDebugger"] = Art(128, 192, 20, [](Canvas& cv) {
    const float w = cv.width(), h = cv.height();
    cv.Fill(Canvas::Solid(Rgb(0.3f, 0.35f, 0.45f)));
    cv.FillRoundRect(2, 2, w - 4, h - 4, 4, Canvas::Solid(Rgb(0.1f, 0.12f, 0.16f, 0.97f)));
  });
}

// Builds the table on the first call and hands out the same one afterwards. C++ makes the first
// call of such a static safe between threads, and the table is constant from then on, so
// references into it stay valid.
const Table& TheTable() {
  static const Table table = [] {
    Table t;
    // The order counts in two ways: AddAimAndEffects copies entries made by AddBoardPieces, and if
    // two steps store the same name, the later one wins.
    AddColourSets(t);
    AddInsects(t);
    AddBoardPieces(t);
    AddAimAndEffects(t);
    AddInterface(t);
    AddBoosters(t);
    AddPurchasePages(t);
    AddTutorials(t);
    AddPlayScreen(t);
    AddStartUp(t);
    AddWorldMap(t);
    AddResultPopups(t);
    AddShellPopups(t);
    AddAdStandIns(t);
    AddFreeHoneyArt(t);
    AddDailyBonusArt(t);
    AddRetrySpinArt(t);
    AddDebugConsoleArt(t);
    return t;
  }();
  return table;
}

// The length test guards the case of a name shorter than the prefix. Matching is case-sensitive.
bool StartsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

}  // namespace

// Looks for an exact name first and then tries families of names by their beginning. The exact
// search has to come first: "Obstacle_Ice" would otherwise be painted as an insect. The result is
// a copy whose painter has not run yet, and an empty optional means that no picture is known.
std::optional<SpriteArt> FindSpriteArt(std::string_view name) {
  const Table& t = TheTable();
  // The table's std::less<> lets it be searched with a string_view directly, without building a
  // std::string for the lookup.
  if (auto it = t.find(name); it != t.end()) return it->second;
  std::string n(name);
  if (StartsWith(name, "Background/")) {
    // Used as it is when the name does not end in a number, so unnumbered backgrounds also get a
    // fixed look of their own.
    uint32_t seed = HashName(name);
    // Chapter pictures keep their number in the seed so neighbouring chapters differ.
    size_t digits = name.find_last_not_of("0123456789");
    // digits is the position of the last character that is not a digit. In "Background/Map12" that
    // is 13, the "p", so the text after it is "12" and becomes the seed. A name without a final
    // number fails the second test.
    if (digits != std::string_view::npos && digits + 1 < name.size()) {
      std::string num = n.substr(digits + 1);
      // Keeps the last nine digits at most. 999999999 fits into 32 bits, so neither stoul nor the
      // cast can overflow; longer numbers with the same ending share a picture.
      if (num.size() > 9) num = num.substr(num.size() - 9);
      seed = static_cast<uint32_t>(std::stoul(num));
    }
    // Soft shapes only, so half the picture file's 512 pixels is enough (drawn at the same world size).
    return Art(256, 256, 50, [seed](Canvas& cv) { Background(cv, seed); });
  }
  if (StartsWith(name, "Bubble_character_")) {
    // "Bubble_character_NN_Kind": a marker for any insect kind.
    size_t us = name.find('_', std::string_view("Bubble_character_").size());
    // For "Bubble_character_19_Spider" the search starts behind the prefix and finds the
    // underscore after 19, which leaves "Spider". Without a second underscore there is no kind to
    // read and the fly is used.
    std::string kind = us == std::string_view::npos ? "Fly" : n.substr(us + 1);
    return Art(64, 64, 200, [kind](Canvas& cv) { Marker(cv, kind); });
  }
  // Other dimmer names get the flat version. at() throws when the key is absent, so AddInterface
  // has to keep this entry.
  if (StartsWith(name, "Img_Popup_Blind")) return t.at("Img_Popup_Blind");
  if (StartsWith(name, "Aim_")) {
    // A colour at the end of the name wins; otherwise the hash of the whole name chooses, so the
    // same name always gets the same colour.
    Hue h = HueOfName(name).value_or(HueFromHash(name));
    return Art(32, 32, 200, [h](Canvas& cv) {
      Glow(cv, h.base, 0.5f);
      cv.FillCircle(cv.centre(), cv.width() * 0.28f, Canvas::Solid(h.light));
    });
  }
  if (StartsWith(name, "Eff_") || StartsWith(name, "Effect_")) {
    // Effects without an entry of their own become a sparkle, coloured by the same rule as the aim
    // dots.
    Hue h = HueOfName(name).value_or(HueFromHash(name));
    return Art(96, 96, 100, [h](Canvas& cv) { Sparkle(cv, h.base); });
  }
  if (StartsWith(name, "Obstacle_")) {
    // What follows the prefix is used as the kind. "Obstacle_Caterpillar" has no table entry but
    // LookOf knows "Caterpillar"; a kind it does not know gives the grey default insect.
    std::string kind = n.substr(std::string_view("Obstacle_").size());
    return Art(128, 128, 150, [kind](Canvas& cv) { Insect(cv, cv.centre(), cv.width() * 0.46f, LookOf(kind)); });
  }
  if (StartsWith(name, "Btn_")) {
    // Buttons fall back to green instead of a hashed hue, so those without a stated colour look
    // alike.
    Hue h = HueOfName(name).value_or(kGreen);
    return Art(192, 72, 80, [h](Canvas& cv) { Button(cv, h); });
  }
  if (StartsWith(name, "Popup_") || StartsWith(name, "Panel_")) {
    return Art(256, 256, 64, [](Canvas& cv) { Panel(cv, Rgb(1.0f, 0.95f, 0.82f), kBrown.dark); });
  }
  // No family matched. The caller has to decide what to show for such a name.
  return std::nullopt;
}

// Lists the stored names in the map's sorted order. Names that FindSpriteArt would answer through
// a prefix are not included, so absence from this list does not mean that there is no picture.
std::vector<std::string> SpriteArtNames() {
  std::vector<std::string> out;
  for (auto& [name, art] : TheTable()) out.push_back(name);
  return out;
}

}  // namespace engine
