/*
 * Paints the answer pictures, one function each, and lists them by asset name in the table that
 * AnswerPictures returns. A drawing function keeps nothing between calls: it composes shapes in
 * 0..1 coordinates, with y pointing up, and paints them one after another onto the canvas it is
 * given. Paint order is the layering, so the apple's stem, the cat's ears and the fish's tail come
 * before the body that hides their inner ends. A new drawing function reaches callers only through
 * an entry in the table.
 */
#include "answer_pictures.h"

#include <cmath>

namespace krimble::pictures {
namespace {

const Color kInk = Hex(0x2B2B2B);
const Color kPink = Hex(0xF59AB5);

// Reflects a point in the line x = 0.5, so x 0.27 becomes 0.73. Mirroring a list of corners
// reverses its winding, which Polygon accepts.
Vector2 Mirror(Vector2 p) { return {1.f - p.x, p.y}; }

// A shape with a darker rim, the way every picture draws its main parts.
void Rimmed(PictureCanvas& c, const Shape& s, Color fill, Color rim) {
    // The fill goes first because the outline is centred on the edge: half of its 0.014 lies
    // inside the shape, where a later fill would cover it.
    c.Fill(s, fill);
    c.Outline(s, 0.014f, rim);
}

// The distance apart is measured from the middle line, so the two eye centres lie twice that far
// from each other.
void Eyes(PictureCanvas& c, float y, float apart, float r) {
    c.Fill(Circle({0.5f - apart, y}, r), kInk);
    c.Fill(Circle({0.5f + apart, y}, r), kInk);
    // Both glints move up and to the right rather than being mirrored, as if lit from one side.
    // Each centre is about 0.495 r from its eye's centre, so with radius 0.3 r it reaches 0.795 r
    // and stays inside the eye.
    c.Fill(Circle({0.5f - apart + r * 0.35f, y + r * 0.35f}, r * 0.3f), Color::White());
    c.Fill(Circle({0.5f + apart + r * 0.35f, y + r * 0.35f}, r * 0.3f), Color::White());
}

// Takes the left-hand root and derives the right side from it. With the cat's root at x 0.42 and
// length 0.2, the tips land at x 0.22 and 0.78.
void Whiskers(PictureCanvas& c, Vector2 root, float length) {
    for (float tilt : {0.06f, -0.02f}) {
        c.Fill(Segment(root, {root.x - length, root.y + tilt}, 0.008f), kInk);
        c.Fill(Segment(Mirror(root), {1.f - root.x + length, root.y + tilt}, 0.008f), kInk);
    }
}

// Fruit ------------------------------------------------------------------------------------

void Apple(PictureCanvas& c) {
    // The two lobes cross at about y 0.651 and the cut circle reaches down to 0.65, so it only
    // rounds the notch between them.
    const Shape body = Minus(Union({Circle({0.41f, 0.45f}, 0.22f), Circle({0.59f, 0.45f}, 0.22f)}),
                             Circle({0.5f, 0.72f}, 0.07f));
    c.Fill(Segment({0.5f, 0.6f}, {0.53f, 0.8f}, 0.035f), Hex(0x6B4423));
    Rimmed(c, body, Hex(0xD93A3A), Hex(0x8E1F1F));
    c.Fill(Rotated(Ellipse({0.62f, 0.76f}, {0.09f, 0.035f}), {0.62f, 0.76f}, 30.f), Hex(0x4CAF50));
    c.Fill(Ellipse({0.38f, 0.5f}, {0.04f, 0.08f}), Color(1, 1, 1, 0.45f));
}

void Banana(PictureCanvas& c) {
    // A smile-shaped crescent: the two circles meet at the tips, about (0.2, 0.74) and (0.8, 0.74).
    const Shape body = Minus(Circle({0.5f, 0.62f}, 0.32f), Circle({0.5f, 0.78f}, 0.3f));
    c.Fill(Segment({0.77f, 0.72f}, {0.84f, 0.81f}, 0.04f), Hex(0x7A5A2A));
    Rimmed(c, body, Hex(0xF5D742), Hex(0xB8962E));
    c.Fill(Circle({0.215f, 0.735f}, 0.02f), Hex(0x5C4120));
    c.Fill(Segment({0.35f, 0.42f}, {0.62f, 0.4f}, 0.012f), Hex(0xE0BE30));
}

void Grapes(PictureCanvas& c) {
    c.Fill(Segment({0.5f, 0.68f}, {0.53f, 0.84f}, 0.03f), Hex(0x6B4423));
    c.Fill(Rotated(Ellipse({0.62f, 0.78f}, {0.1f, 0.04f}), {0.62f, 0.78f}, 20.f), Hex(0x4CAF50));
    const Vector2 berries[] = {{0.36f, 0.63f}, {0.5f, 0.64f}, {0.64f, 0.63f}, {0.43f, 0.51f},
                               {0.57f, 0.51f}, {0.5f, 0.39f}, {0.36f, 0.4f}, {0.64f, 0.4f}, {0.5f, 0.26f}};
    // Centres in a row are about 0.14 apart but a berry is 0.15 wide, so neighbours overlap and
    // the order of the array decides whose rim lies on top.
    for (const Vector2& b : berries) {
        Rimmed(c, Circle(b, 0.075f), Hex(0x7B3FA0), Hex(0x4A1F66));
        c.Fill(Circle(b + Vector2(-0.025f, 0.025f), 0.018f), Color(1, 1, 1, 0.5f));
    }
}

void Lemon(PictureCanvas& c) {
    // The ellipse ends at x 0.21 and 0.79 while the small circles reach 0.175 and 0.825, which
    // forms the nubs. Being one union, they get a single rim with no line at the joins.
    const Shape body = Union({Ellipse({0.5f, 0.48f}, {0.29f, 0.2f}), Circle({0.22f, 0.48f}, 0.045f),
                              Circle({0.78f, 0.48f}, 0.045f)});
    Rimmed(c, body, Hex(0xF7E35A), Hex(0xC9B53A));
    c.Fill(Ellipse({0.42f, 0.55f}, {0.08f, 0.035f}), Color(1, 1, 1, 0.45f));
}

// Symbols ----------------------------------------------------------------------------------

void Star(PictureCanvas& c) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, start straight up and alternate between the outer and
        // inner radius: corner 0 is (0.5, 0.81), corner 1 about (0.418, 0.583).
        const float angle = (90.f + 36.f * static_cast<float>(i)) * mathf::kDeg2Rad;
        const float r = i % 2 == 0 ? 0.34f : 0.14f;
        points.push_back({0.5f + r * std::cos(angle), 0.47f + r * std::sin(angle)});
    }
    Rimmed(c, Polygon(points), Hex(0xF2C230), Hex(0xA67C00));
}

void Heart(PictureCanvas& c) {
    // The triangle's upper corners lie about 0.148 from the circle centres, just inside the radius
    // of 0.15, so they don't poke out of the lobes.
    const Shape heart = Union({Circle({0.39f, 0.58f}, 0.15f), Circle({0.61f, 0.58f}, 0.15f),
                               Polygon({{0.255f, 0.52f}, {0.745f, 0.52f}, {0.5f, 0.2f}})});
    Rimmed(c, heart, Hex(0xE0455A), Hex(0x9C1F33));
    c.Fill(Ellipse({0.36f, 0.63f}, {0.05f, 0.03f}), Color(1, 1, 1, 0.5f));
}

void Moon(PictureCanvas& c) {
    // The cut is shifted by (0.14, 0.1), so the crescent is thickest at the lower left, about
    // 0.21.
    Rimmed(c, Minus(Circle({0.48f, 0.5f}, 0.3f), Circle({0.62f, 0.6f}, 0.26f)), Hex(0xC9D6F0), Hex(0x6F80A8));
}

void Sun(PictureCanvas& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = 45.f * static_cast<float>(i) * mathf::kDeg2Rad;
        const Vector2 d(std::cos(a), std::sin(a));
        // Round ends add 0.025, so a ray begins at 0.215 from the centre and clears the disc's
        // rim, which ends at 0.187.
        c.Fill(Segment(Vector2(0.5f) + d * 0.24f, Vector2(0.5f) + d * 0.36f, 0.05f), Hex(0xFF8F00));
    }
    Rimmed(c, Circle({0.5f, 0.5f}, 0.18f), Hex(0xFFC107), Hex(0xE07000));
}

// Animals ----------------------------------------------------------------------------------

void Cat(PictureCanvas& c) {
    const Color fur = Hex(0xF0A040), rim = Hex(0xA0601A);
    Rimmed(c, Polygon({{0.27f, 0.55f}, {0.3f, 0.84f}, {0.48f, 0.66f}}), fur, rim);
    Rimmed(c, Polygon({Mirror({0.27f, 0.55f}), Mirror({0.3f, 0.84f}), Mirror({0.48f, 0.66f})}), fur, rim);
    Rimmed(c, Circle({0.5f, 0.45f}, 0.25f), fur, rim);
    Eyes(c, 0.5f, 0.09f, 0.035f);
    c.Fill(Polygon({{0.465f, 0.42f}, {0.535f, 0.42f}, {0.5f, 0.38f}}), kPink);
    Whiskers(c, {0.42f, 0.37f}, 0.2f);
}

void Mouse(PictureCanvas& c) {
    const Color fur = Hex(0xA4A4AE), rim = Hex(0x5E5E68);
    for (float x : {0.3f, 0.7f}) {
        Rimmed(c, Circle({x, 0.63f}, 0.14f), fur, rim);
        c.Fill(Circle({x, 0.63f}, 0.085f), kPink);
    }
    Rimmed(c, Ellipse({0.5f, 0.42f}, {0.19f, 0.21f}), fur, rim);
    Eyes(c, 0.47f, 0.07f, 0.03f);
    c.Fill(Circle({0.5f, 0.34f}, 0.03f), Hex(0xE86A8E));
    Whiskers(c, {0.44f, 0.33f}, 0.2f);
}

void Fish(PictureCanvas& c) {
    const Color scales = Hex(0x3F8FD8), rim = Hex(0x1F4F8A);
    // The corner at x 0.66 is inside the body, which ends at 0.71, so the body painted later
    // leaves no gap at the tail.
    Rimmed(c, Polygon({{0.66f, 0.5f}, {0.86f, 0.68f}, {0.86f, 0.32f}}), scales, rim);
    Rimmed(c, Polygon({{0.38f, 0.6f}, {0.5f, 0.72f}, {0.56f, 0.6f}}), scales, rim);
    Rimmed(c, Ellipse({0.44f, 0.5f}, {0.27f, 0.15f}), Hex(0x5AA8EC), rim);
    c.Fill(Circle({0.3f, 0.54f}, 0.035f), Color::White());
    c.Fill(Circle({0.295f, 0.54f}, 0.018f), kInk);
    c.Fill(Segment({0.5f, 0.42f}, {0.5f, 0.58f}, 0.012f), rim);
}

void Dog(PictureCanvas& c) {
    const Color fur = Hex(0xB07840), ear = Hex(0x70461F);
    Rimmed(c, Circle({0.5f, 0.46f}, 0.22f), fur, ear);
    // The pivot is 0.12 above the ear's centre, so the ear swings from near its top. Minus 18
    // degrees is clockwise and moves the lower end outwards to the left; the other ear uses the
    // opposite sign.
    c.Fill(Rotated(Ellipse({0.29f, 0.5f}, {0.08f, 0.17f}), {0.29f, 0.62f}, -18.f), ear);
    c.Fill(Rotated(Ellipse({0.71f, 0.5f}, {0.08f, 0.17f}), {0.71f, 0.62f}, 18.f), ear);
    // Painted before the muzzle, whose lower edge is at y 0.28, so the tongue's upper part, up to
    // 0.32, is hidden.
    c.Fill(Ellipse({0.5f, 0.27f}, {0.04f, 0.05f}), Hex(0xE8667A));
    c.Fill(Ellipse({0.5f, 0.36f}, {0.12f, 0.08f}), Hex(0xE6C89A));
    c.Fill(Ellipse({0.5f, 0.4f}, {0.045f, 0.03f}), kInk);
    Eyes(c, 0.52f, 0.08f, 0.03f);
}

// Hats -------------------------------------------------------------------------------------

void TopHat(PictureCanvas& c) {
    c.Fill(Box({0.5f, 0.29f}, {0.3f, 0.035f}, 0.03f), Hex(0x222222));
    // Its bottom at y 0.31 overlaps the brim, which reaches 0.325, so no gap shows. The band below
    // has the same half width of 0.18 and must change with it.
    c.Fill(Box({0.5f, 0.52f}, {0.18f, 0.21f}, 0.02f), Hex(0x2E2E2E));
    c.Fill(Box({0.5f, 0.37f}, {0.18f, 0.04f}), Hex(0xC0392B));
}

void Crown(PictureCanvas& c) {
    // Shared by the outline and the balls, so moving a tip moves both.
    const Vector2 tips[] = {{0.22f, 0.64f}, {0.5f, 0.72f}, {0.78f, 0.64f}};
    Rimmed(c,
           Polygon({{0.22f, 0.28f}, tips[0], {0.35f, 0.46f}, tips[1], {0.65f, 0.46f}, tips[2], {0.78f, 0.28f}}),
           Hex(0xF2C230), Hex(0xA67C00));
    for (const Vector2& t : tips) Rimmed(c, Circle(t, 0.03f), Hex(0xF2C230), Hex(0xA67C00));
    c.Fill(Circle({0.5f, 0.37f}, 0.045f), Hex(0xD32F2F));
    c.Fill(Circle({0.33f, 0.36f}, 0.032f), Hex(0x1E88E5));
    c.Fill(Circle({0.67f, 0.36f}, 0.032f), Hex(0x1E88E5));
}

void PartyHat(PictureCanvas& c) {
    const Shape cone = Polygon({{0.3f, 0.24f}, {0.7f, 0.24f}, {0.5f, 0.76f}});
    Rimmed(c, cone, Hex(0xFF6FA8), Hex(0xB8336A));
    const Vector2 dots[] = {{0.43f, 0.32f}, {0.6f, 0.34f}, {0.52f, 0.45f}, {0.44f, 0.52f}, {0.53f, 0.62f}};
    // Clipping to the cone keeps dots near the slope from spilling over: the one at (0.44, 0.52)
    // is only about 0.03 from the edge, less than its radius of 0.035.
    for (const Vector2& d : dots) c.Fill(Intersect(Circle(d, 0.035f), cone), Hex(0x7FD6F5));
    Rimmed(c, Circle({0.5f, 0.79f}, 0.055f), Hex(0xFFE14D), Hex(0xC9A800));
}

void Cap(PictureCanvas& c) {
    const Color cloth = Hex(0x2E6FD0), rim = Hex(0x173E80);
    Rimmed(c, Ellipse({0.68f, 0.4f}, {0.2f, 0.045f}), Hex(0x1F4F9A), rim);
    // The box starts at y 0.4, the circle's centre height, and is wider than the circle, so it
    // keeps just the upper half as a flat-bottomed dome.
    Rimmed(c, Intersect(Circle({0.47f, 0.4f}, 0.23f), Box({0.47f, 0.52f}, {0.25f, 0.12f})), cloth, rim);
    c.Fill(Circle({0.47f, 0.64f}, 0.025f), rim);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order in which main draws and prints.
const std::vector<Picture>& AnswerPictures() {
    static const std::vector<Picture> all = {
        {"answers/apple", Apple},     {"answers/banana", Banana}, {"answers/grapes", Grapes},
        {"answers/lemon", Lemon},     {"answers/star", Star},     {"answers/heart", Heart},
        {"answers/moon", Moon},       {"answers/sun", Sun},       {"answers/cat", Cat},
        {"answers/mouse", Mouse},     {"answers/fish", Fish},     {"answers/dog", Dog},
        {"answers/top_hat", TopHat},  {"answers/crown", Crown},   {"answers/party_hat", PartyHat},
        {"answers/cap", Cap},
    };
    return all;
}

}  // namespace krimble::pictures
