// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Recipes.h"

#include "Kit.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstddef>

namespace templates {

namespace {

using namespace kit;

// Maps fractions of the canvas to pixels. Example: on a 240x180 canvas, at(c, 0.5, 0.42) is (120,
// 75.6).
QPointF at(const Canvas &c, double fx, double fy)
{
    return {c.w * fx, c.h * fy};
}

// The shorter canvas edge; recipes scale their parts by it so that they fit either orientation. On
// a 240x180 canvas it is 180.
double side(const Canvas &c)
{
    return std::min(c.w, c.h);
}

// A person's head: hair behind, head, face, hair in front. Faces sit lower under a bowl cut.
void person(Canvas &c, QPointF centre, double r, Hair hair, const QColor &hairColour, const Face &f,
            const QColor &skinColour = colour::skin, double ry = 0.0)
{
    // A vertical radius of zero or less means "derive it": r = 50 gives h = 54, a slightly tall
    // face.
    const double h = ry > 0.0 ? ry : r * 1.08;
    // Order matters: back hair goes under the head, front hair over it, and the face is drawn last
    // so its features stay on top. The face takes r, the horizontal radius, as its unit.
    hairBack(c, centre, r, h, hair, hairColour);
    humanHead(c, centre, r, h, skinColour);
    hairFront(c, centre, r, h, hair, hairColour);
    drawFace(c, centre, r, f);
}

// Starts from the standard face, then moves the eyes from -0.05 to 0.14 and the mouth from 0.42 to
// 0.55 radii, so the features sit lower under the cap.
Face mushroomFace(Eye eyes, Brow brows, Mouth m)
{
    Face f = face(eyes, brows, m);
    f.eyeY = 0.14;
    f.eyeGap = 0.38;
    f.eyeSize = 0.12;
    f.browLift = 1.5;
    f.mouthY = 0.55;
    return f;
}

// Draws the head and its face around the same centre and radius, so the Face offsets are measured
// against the cap's r.
void mushroom(Canvas &c, QPointF centre, double r, const QColor &hair, const Face &f, Hair style = Hair::Bowl,
              const QColor &skinColour = colour::skin)
{
    mushroomHead(c, centre, r, hair, style, skinColour);
    drawFace(c, centre, r, f);
}

// Panda features: smaller eyes, brows raised 3.1 eye sizes and white strokes, so the lines show
// against the dark eye patches.
Face pandaFace(Eye eyes, Brow brows, Mouth m)
{
    Face f = face(eyes, brows, m);
    f.eyeY = 0.0;
    f.eyeGap = 0.36;
    f.eyeSize = 0.1;
    f.browLift = 3.1;
    f.mouthY = 0.5;
    f.mouthW = 0.2;
    f.line = colour::white;
    return f;
}

// The face is scaled by rx, so every Face offset is a fraction of the head's width.
void panda(Canvas &c, QPointF centre, double rx, double ry, double tilt, const Face &f)
{
    pandaHead(c, centre, rx, ry, tilt);
    drawFace(c, centre, rx, f);
}

// Rotates about pivot rather than the painter origin by translating there, rotating and
// translating back. Callers bracket it with save and restore, so only the parts drawn in between
// are turned.
void turn(Canvas &c, QPointF pivot, double deg)
{
    c.p.translate(pivot);
    c.p.rotate(deg);
    c.p.translate(-pivot);
}

// --- short hair, pandas, the Spartan ---

void shortHair1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xdc, 0xef, 0xff));
    softSpot(c, at(c, 0.5, 0.42), s * 0.42, s * 0.4, QColor(0xc8, 0xe4, 0xfb));
    // Raised brows with a grin; look (0.25, -0.1) moves the pupils a quarter of their range in x
    // and a tenth in y.
    Face f = face(Eye::Round, Brow::Raised, Mouth::Grin);
    f.look = {0.25, -0.1};
    person(c, at(c, 0.5, 0.43), s * 0.27, Hair::Spiky, QColor(0x2f, 0x2a, 0x33), f);
    sparkle(c, at(c, 0.84, 0.2), s * 0.06, colour::gold);
    sparkle(c, at(c, 0.15, 0.3), s * 0.04, colour::white);
}

void shortHair2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf1, 0xc9));
    Face f = face(Eye::HalfLid, Brow::Flat, Mouth::Flat);
    f.look = {-0.7, 0.1};
    f.mouthW = 0.18;
    person(c, at(c, 0.47, 0.44), s * 0.29, Hair::SidePart, QColor(0x6b, 0x42, 0x26), f);
    // Three trailing dots spaced 0.06 of the shorter side apart, placed at the upper right.
    dots(c, at(c, 0.76, 0.16), s * 0.06, s * 0.018, 3);
}

void panda1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe1, 0xf4, 0xd8));
    Face f = pandaFace(Eye::HalfLid, Brow::Raised, Mouth::Smirk);
    f.look = {0.5, 0.2};
    f.mouthW = 0.26;
    // A tilt of 28 degrees droops the outer ends of the patches more than the default 20.
    panda(c, at(c, 0.5, 0.46), s * 0.36, s * 0.32, 28, f);
    sparkle(c, at(c, 0.86, 0.18), s * 0.06, colour::gold);
}

void panda2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xda, 0xea, 0xfb));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double rx = s * 0.35;
    Face f = pandaFace(Eye::Teary, Brow::Worried, Mouth::Frown);
    f.eyeSize = 0.12;
    panda(c, ctr, rx, s * 0.31, 38, f);
    // The streams start under the eyes: pandaFace puts the eyes at ±0.36 rx, which matches these x
    // offsets, and they run down to 90 percent of the canvas height.
    tearStreams(c, ctr + QPointF(-0.36 * rx, 0.12 * rx), ctr + QPointF(0.36 * rx, 0.12 * rx), s * 0.045, c.h * 0.9);
}

void panda3(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf5, 0xc0));
    const QPointF ctr = at(c, 0.5, 0.44);
    // Drawn before the head, so the head paints over any part of the lines it overlaps; they cover
    // a 140-degree arc from 200 degrees instead of a full circle.
    shockLines(c, ctr, s * 0.4, s * 0.48, 14, 200, 140);
    Face f = pandaFace(Eye::Wide, Brow::Raised, Mouth::Scream);
    f.eyeSize = 0.11;
    panda(c, ctr, s * 0.32, s * 0.29, 12, f);
    sweatDrop(c, ctr + QPointF(s * 0.3, -s * 0.16), s * 0.08);
}

void panda4(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xe0, 0xea));
    const QPointF ctr = at(c, 0.5, 0.4);
    // The save here pairs with the restore below, so only the panda is rotated by -9 degrees.
    c.p.save();
    turn(c, ctr, -9);
    Face f = pandaFace(Eye::Happy, Brow::None, Mouth::Laugh);
    f.mouthW = 0.26;
    f.mouthY = 0.46;
    panda(c, ctr, s * 0.36, s * 0.33, 20, f);
    c.p.restore();
    // The tear drops come after restore, so they stay upright and use unrotated coordinates.
    tearDrop(c, ctr + QPointF(-s * 0.44, -s * 0.05), s * 0.07);
    tearDrop(c, ctr + QPointF(s * 0.42, -s * 0.12), s * 0.07);
}

void panda5(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xe0, 0xc8));
    const QPointF ctr = at(c, 0.46, 0.46);
    Face f = pandaFace(Eye::Glare, Brow::Angry, Mouth::Teeth);
    f.mouthW = 0.2;
    panda(c, ctr, s * 0.38, s * 0.34, 5, f);
    angerMark(c, ctr + QPointF(s * 0.42, -s * 0.26), s * 0.13);
}

void panda6(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe8, 0xe3, 0xff));
    const QPointF ctr = at(c, 0.47, 0.45);
    Face f = pandaFace(Eye::Dot, Brow::Worried, Mouth::Wavy);
    f.look = {0.9, -0.4};
    f.mouthW = 0.17;
    panda(c, ctr, s * 0.35, s * 0.32, 24, f);
    sweatDrop(c, ctr + QPointF(s * 0.34, -s * 0.3), s * 0.12);
}

void spartan1(Canvas &c)
{
    const double s = side(c);
    // A sunburst instead of a flat fill, centred on the same point as the head.
    sunburst(c, at(c, 0.5, 0.56), 20, QColor(0xf8, 0xe9, 0xcc), QColor(0xf2, 0xdc, 0xb2));
    const QPointF ctr = at(c, 0.5, 0.56);
    const double rx = s * 0.27, ry = s * 0.3;
    // Drawn without ears, and the face goes on before the helmet, so the helmet is painted over
    // the head and face.
    humanHead(c, ctr, rx, ry, colour::skinWarm, false);
    Face f = face(Eye::Glare, Brow::None, Mouth::Scream);
    f.eyeY = -0.08;
    f.eyeGap = 0.4;
    f.eyeSize = 0.12;
    f.mouthY = 0.52;
    f.mouthW = 0.3;
    drawFace(c, ctr, rx, f);
    spartanHelmet(c, ctr, rx, ry);
    // Mirrored pairs: the left burst covers 150 to 210 degrees and the right one -30 to 30, which
    // are reflections of each other about the vertical axis.
    for (int k : {-1, 1})
        shockLines(c, ctr + QPointF(k * rx * 0.2, ry * 0.7), rx * 1.25, rx * 1.6, 3, k < 0 ? 150 : -30, 60);
}

// --- dogs, characters, faces ---

void baffledDog(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xef, 0xe6, 0xfb));
    const QPointF ctr = at(c, 0.42, 0.48);
    const double r = s * 0.3;
    c.p.save();
    // Only the dog is turned; the question marks drawn after restore stay upright.
    turn(c, ctr, -14);
    dogHead(c, ctr, r, QColor(0xec, 0xc6, 0x86), QColor(0x9a, 0x68, 0x3c), true);
    Face f = face(Eye::Dot, Brow::Worried, Mouth::Cat);
    f.eyeGap = 0.46;
    f.eyeY = -0.12;
    f.eyeSize = 0.1;
    f.browLift = 2.2;
    f.mouthY = 0.5;
    f.mouthW = 0.16;
    drawFace(c, ctr, r, f);
    c.p.restore();
    questionMark(c, at(c, 0.8, 0.24), s * 0.28, QColor(0xa9, 0x8b, 0xf0), 14);
    questionMark(c, at(c, 0.92, 0.5), s * 0.16, QColor(0xa9, 0x8b, 0xf0), -12);
}

void dukesh(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xcf, 0xef, 0xea));
    // Halftone dots cover the whole canvas, beneath everything drawn later.
    halftone(c, QColor(0xbb, 0xe6, 0xdf), s * 0.09, s * 0.018, QRectF(0, 0, c.w, c.h));
    const QPointF ctr = at(c, 0.5, 0.44);
    const double r = s * 0.33, ry = s * 0.35;
    humanHead(c, ctr, r, ry, colour::skinWarm);
    // A short white stroke across the upper left of the head, drawn before the face.
    strokeLine(c, ctr + QPointF(-r * 0.55, -ry * 0.7), ctr + QPointF(-r * 0.3, -ry * 0.84), 1.6, colour::white);
    // The eyes are left out because the sunglasses drawn next cover that area.
    Face f = face(Eye::None, Brow::Thick, Mouth::Grin);
    f.eyeY = -0.12;
    f.eyeGap = 0.4;
    f.browLift = 2.4;
    f.mouthY = 0.56;
    f.mouthW = 0.26;
    drawFace(c, ctr, r, f);
    sunglasses(c, ctr + QPointF(0, -r * 0.1), r);
    // A nose ellipse in a slightly darker skin tone (darker(108)) just below centre.
    ellipse(c, ctr + QPointF(0, r * 0.2), r * 0.13, r * 0.11, colour::skinWarm.darker(108), 0.9);
    // The moustache is symmetric: from the centre at 0.3 r it curves out to the left tip at -0.58
    // r, comes back to the centre at 0.4 r, repeats the same curve mirrored on the right, and
    // closes where it started.
    QPainterPath tache;
    tache.moveTo(ctr + QPointF(0, r * 0.3));
    tache.cubicTo(ctr + QPointF(-r * 0.2, r * 0.22), ctr + QPointF(-r * 0.5, r * 0.28),
                  ctr + QPointF(-r * 0.58, r * 0.5));
    tache.cubicTo(ctr + QPointF(-r * 0.4, r * 0.42), ctr + QPointF(-r * 0.2, r * 0.46), ctr + QPointF(0, r * 0.4));
    tache.cubicTo(ctr + QPointF(r * 0.2, r * 0.46), ctr + QPointF(r * 0.4, r * 0.42), ctr + QPointF(r * 0.58, r * 0.5));
    tache.cubicTo(ctr + QPointF(r * 0.5, r * 0.28), ctr + QPointF(r * 0.2, r * 0.22), ctr + QPointF(0, r * 0.3));
    tache.closeSubpath();
    shape(c, tache, QColor(0x3b, 0x2a, 0x22));
    sparkle(c, ctr + QPointF(r * 0.72, -r * 0.32), r * 0.14, colour::white);
}

void lorvane(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xee, 0xe6, 0xfa));
    diagonalStripes(c, QColor(0xe4, 0xd9, 0xf6), s * 0.16, s * 0.06);
    const QPointF ctr = at(c, 0.33, 0.58);
    const double r = s * 0.26, ry = s * 0.33;
    // The torso comes first so the head overlaps its neck, which starts at 0.95 ry below the head
    // centre.
    torso(c, ctr + QPointF(0, ry * 0.95), r * 2.7, c.h * 0.3, QColor(0x3c, 0x8c, 0x7a), colour::skin);
    humanHead(c, ctr, r, ry, colour::skin);
    // A small gold dot near the left edge of the head.
    ellipse(c, ctr + QPointF(-r * 0.98, ry * 0.32), r * 0.06, r * 0.06, colour::gold, 0.7);
    // Only front hair is drawn here, with no hairBack layer.
    hairFront(c, ctr, r, ry, Hair::Pompadour, QColor(0x7b, 0x4f, 0xc2));
    Face f = face(Eye::HalfLid, Brow::Flat, Mouth::Smirk);
    // Asymmetric face: the left eye is half-lidded under a flat brow, the right one round under a
    // raised brow.
    f.eyeR = Eye::Round;
    f.browR = Brow::Raised;
    f.look = {0.6, 0.0};
    f.eyeY = -0.06;
    f.mouthY = 0.56;
    f.mouthW = 0.28;
    drawFace(c, ctr, r, f);
    // The lambda builds the beard path in place; it hangs from 0.8 ry to 1.14 ry below the head
    // centre.
    shape(
        c,
        [&] {
            QPainterPath beard;
            beard.moveTo(ctr + QPointF(-r * 0.16, ry * 0.8));
            beard.quadTo(ctr + QPointF(0, ry * 0.76), ctr + QPointF(r * 0.16, ry * 0.8));
            beard.quadTo(ctr + QPointF(r * 0.05, ry * 1.12), ctr + QPointF(0, ry * 1.14));
            beard.quadTo(ctr + QPointF(-r * 0.05, ry * 1.12), ctr + QPointF(-r * 0.16, ry * 0.8));
            beard.closeSubpath();
            return beard;
        }(),
        QColor(0x7b, 0x4f, 0xc2), 0.8);
    hand(c, at(c, 0.64, 0.66), s * 0.2, 65, pointing(), colour::skin);
    // The arcs share the hand's centre and size, so they trace its motion.
    motionArcs(c, at(c, 0.64, 0.66), s * 0.2, -40, 60, 2);
    sparkle(c, at(c, 0.78, 0.24), s * 0.05, colour::white);
    sparkle(c, at(c, 0.9, 0.4), s * 0.035, colour::gold);
}

void questionFace(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfd, 0xf1, 0xdc));
    Face f = face(Eye::HalfLid, Brow::Flat, Mouth::Pout);
    f.eyeR = Eye::Round;
    f.browR = Brow::Raised;
    f.look = {-0.2, -0.2};
    f.mouthW = 0.3;
    // The optional skin argument gives this head the brown skin tone.
    person(c, at(c, 0.4, 0.5), s * 0.27, Hair::Crop, QColor(0x1e, 0x1a, 0x1d), f, colour::skinBrown);
    const QColor fill(0xff, 0xd0, 0x3a);
    questionMark(c, at(c, 0.8, 0.26), s * 0.34, fill, 12);
    questionMark(c, at(c, 0.9, 0.6), s * 0.2, fill, -8);
    questionMark(c, at(c, 0.1, 0.18), s * 0.18, fill, -16);
}

void massage(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe3, 0xf6, 0xec));
    const QPointF ctr = at(c, 0.5, 0.4);
    const double r = s * 0.25;
    // The torso is drawn first and is wider than the head, so the head sits on top of it.
    torso(c, ctr + QPointF(0, r * 1.05), s * 0.82, s * 0.34, QColor(0xf3, 0xf3, 0xf0));
    Face f = face(Eye::Closed, Brow::Raised, Mouth::SmallSmile);
    f.blush = true;
    f.mouthW = 0.3;
    person(c, ctr, r, Hair::Crop, QColor(0x8c, 0x8c, 0x94), f);
    // The hands are mirror images: the angles are ±150 degrees and the mirror flag is set only on
    // the left one.
    hand(c, at(c, 0.16, 0.72), s * 0.15, 150, openHand(), colour::skinWarm, true);
    hand(c, at(c, 0.84, 0.72), s * 0.15, -150, openHand(), colour::skinWarm);
    motionArcs(c, at(c, 0.16, 0.72), s * 0.12, 200, 50, 2);
    motionArcs(c, at(c, 0.84, 0.72), s * 0.12, -20, 50, 2);
    for (double x : {0.2, 0.8}) {
        QPainterPath wave;
        wave.moveTo(at(c, x, 0.3));
        wave.cubicTo(at(c, x - 0.04, 0.24), at(c, x + 0.04, 0.18), at(c, x, 0.12));
        // The pen and brush are set inside the loop right before drawing; the empty brush keeps
        // the open curve from being filled.
        c.p.setPen(inkPen(c, 0.8, QColor(0x6a, 0xb8, 0x8e)));
        c.p.setBrush(Qt::NoBrush);
        c.p.drawPath(wave);
    }
}

void brat(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xfa, 0xe2));
    Face f = face(Eye::Round, Brow::Raised, Mouth::Tongue);
    f.eyeR = Eye::Happy;
    f.blush = true;
    f.eyeSize = 0.14;
    person(c, at(c, 0.5, 0.45), s * 0.3, Hair::Cowlick, QColor(0x8a, 0x5a, 0x32), f);
}

void sillyCat1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfd, 0xe6, 0xcc));
    const QPointF ctr = at(c, 0.5, 0.46);
    const double r = s * 0.3;
    catHead(c, ctr, r, QColor(0xf4, 0xa6, 0x4c), QColor(0xbf, 0x6a, 0x20));
    Face f = face(Eye::Round, Brow::None, Mouth::Tongue);
    f.look = {0.8, 0.1};
    // With mirrorLook set, the right eye takes the reflection of look (0.8, 0.1), so the pupils
    // point opposite ways.
    f.mirrorLook = true;
    f.eyeSize = 0.17;
    f.eyeY = -0.12;
    f.mouthY = 0.36;
    f.mouthW = 0.16;
    drawFace(c, ctr, r, f);
}

void sillyCat2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xdd, 0xef, 0xff));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double r = s * 0.27;
    c.p.save();
    turn(c, ctr, 12);
    catHead(c, ctr, r, QColor(0xbc, 0xc0, 0xcc), QColor(0x7b, 0x80, 0x92));
    Face f = face(Eye::Wide, Brow::None, Mouth::Open);
    f.eyeR = Eye::Tiny;
    f.eyeSize = 0.17;
    f.eyeY = -0.12;
    f.mouthY = 0.4;
    f.mouthW = 0.12;
    drawFace(c, ctr, r, f);
    c.p.restore();
    const QColor card(0xd9, 0xa8, 0x6a);
    QPainterPath box;
    // The box runs past the bottom edge (1.02), so its lower outline is off canvas and the box
    // looks cut off by the frame.
    box.addRect(QRectF(at(c, 0.14, 0.6), at(c, 0.86, 1.02)));
    shape(c, box, card);
    // Each flap is a triangle closed by returning to its first point, filled a little darker
    // (darker(112)) than the box front.
    QPainterPath flapL;
    flapL.moveTo(at(c, 0.14, 0.6));
    flapL.lineTo(at(c, 0.02, 0.72));
    flapL.lineTo(at(c, 0.12, 0.76));
    flapL.lineTo(at(c, 0.14, 0.6));
    shape(c, flapL, card.darker(112));
    QPainterPath flapR;
    flapR.moveTo(at(c, 0.86, 0.6));
    flapR.lineTo(at(c, 0.98, 0.72));
    flapR.lineTo(at(c, 0.88, 0.76));
    flapR.lineTo(at(c, 0.86, 0.6));
    shape(c, flapR, card.darker(112));
    // The two paws are drawn last so they rest over the box's top edge at 0.6 of the height.
    for (double x : {0.3, 0.7})
        shape(c, ellipsePath(at(c, x, 0.6), s * 0.07, s * 0.045), QColor(0xbc, 0xc0, 0xcc));
}

// --- mushroom heads, girls ---

void mushroom1(Canvas &c)
{
    const double s = side(c);
    sunburst(c, at(c, 0.42, 0.45), 24, QColor(0xff, 0xf6, 0xcf), QColor(0xff, 0xec, 0xa8));
    Face f = mushroomFace(Eye::Happy, Brow::Raised, Mouth::Grin);
    f.mouthW = 0.34;
    mushroom(c, at(c, 0.4, 0.44), s * 0.3, QColor(0x26, 0x22, 0x28), f);
    // The thumbUp pose is turned 90 degrees so the thumb points up.
    hand(c, at(c, 0.8, 0.56), s * 0.17, 90, thumbUp());
    sparkle(c, at(c, 0.85, 0.22), s * 0.05, colour::white);
}

void mushroom2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xdd, 0xe8, 0xf7));
    const QPointF ctr = at(c, 0.5, 0.43);
    const double r = s * 0.32;
    Face f = mushroomFace(Eye::Squeeze, Brow::Worried, Mouth::Wail);
    f.mouthW = 0.28;
    mushroom(c, ctr, r, QColor(0x3a, 0x2a, 0x20), f);
    for (int k : {-1, 1}) {
        tearDrop(c, ctr + QPointF(k * r * 0.72, r * 0.18), s * 0.06);
        tearDrop(c, ctr + QPointF(k * r * 0.95, r * 0.02), s * 0.045);
        tearDrop(c, ctr + QPointF(k * r * 0.86, r * 0.42), s * 0.035);
    }
}

void mushroom3(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe6, 0xf7, 0xdc));
    Face f = mushroomFace(Eye::HalfLid, Brow::Raised, Mouth::Smirk);
    f.look = {0.7, 0.2};
    f.mouthW = 0.26;
    mushroom(c, at(c, 0.48, 0.44), s * 0.31, QColor(0x5b, 0x3b, 0x28), f);
    sparkle(c, at(c, 0.86, 0.62), s * 0.05, colour::gold);
}

void mushroom4(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xea, 0xed, 0xf5));
    const QPointF ctr = at(c, 0.5, 0.44);
    const double r = s * 0.3;
    shockLines(c, ctr, r * 1.3, r * 1.6, 12, 190, 160);
    Face f = mushroomFace(Eye::Tiny, Brow::None, Mouth::Open);
    f.eyeSize = 0.15;
    f.mouthW = 0.22;
    // Calls mushroomHead and drawFace separately, not mushroom(), so the gloom lines can go
    // between head and face; the face features then sit above the lines.
    mushroomHead(c, ctr, r, QColor(0x22, 0x22, 0x2a), Hair::Bowl, QColor(0xf4, 0xe4, 0xd8));
    // A band from 0.16 r to 0.04 r above the centre, which puts it above the eyes at +0.14 r.
    gloomLines(c, QRectF(ctr.x() - r * 0.6, ctr.y() - r * 0.16, r * 1.2, r * 0.12), 7);
    drawFace(c, ctr, r, f);
}

void mushroom5(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xe3, 0xdb));
    Face f = mushroomFace(Eye::Glare, Brow::Angry, Mouth::Teeth);
    f.blush = true;
    f.cheek = QColor(0xff, 0x7a, 0x6a);
    f.mouthW = 0.24;
    mushroom(c, at(c, 0.44, 0.43), s * 0.3, QColor(0x24, 0x20, 0x24), f);
    angerMark(c, at(c, 0.78, 0.14), s * 0.08);
    hand(c, at(c, 0.8, 0.62), s * 0.16, -12, fist());
    // The shock lines share the fist's centre and fan over a 100-degree arc.
    shockLines(c, at(c, 0.8, 0.62), s * 0.12, s * 0.17, 4, 200, 100);
}

void mushroom6(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf7, 0xd2));
    const QPointF ctr = at(c, 0.47, 0.45);
    const double r = s * 0.32;
    Face f = mushroomFace(Eye::Dot, Brow::Worried, Mouth::Wavy);
    f.look = {0.8, -0.5};
    f.mouthW = 0.22;
    mushroom(c, ctr, r, QColor(0x4a, 0x3a, 0x30), f);
    sweatDrop(c, ctr + QPointF(r * 1.08, -r * 0.1), s * 0.11);
}

void mushroom7(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfc, 0xe3, 0xf3));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double r = s * 0.29;
    c.p.save();
    turn(c, ctr, -10);
    Face f = mushroomFace(Eye::Squeeze, Brow::Raised, Mouth::Laugh);
    f.mouthW = 0.3;
    f.mouthY = 0.5;
    mushroom(c, ctr, r, QColor(0x2b, 0x26, 0x2c), f);
    c.p.restore();
    // The tears are placed after restore, so they keep the unrotated coordinates of ctr.
    tearDrop(c, ctr + QPointF(-r * 1.05, -r * 0.05), s * 0.05);
    tearDrop(c, ctr + QPointF(r * 1.02, -r * 0.2), s * 0.05);
    hand(c, at(c, 0.16, 0.66), s * 0.14, -30, openHand());
    motionArcs(c, at(c, 0.16, 0.66), s * 0.11, 180, 60, 2);
    // Drawn last, so these lines lie over everything else.
    shockLines(c, ctr, r * 1.3, r * 1.55, 7, 230, 80);
}

void girl1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xe8, 0xef));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double r = s * 0.26;
    Face f = face(Eye::Happy, Brow::None, Mouth::Smile);
    f.blush = true;
    f.mouthW = 0.2;
    f.eyeY = 0.02;
    person(c, ctr, r, Hair::LongBangs, QColor(0x2d, 0x26, 0x30), f);
    // The heart is placed relative to the head centre, so it follows the head if ctr changes.
    heart(c, ctr + QPointF(r * 0.78, -r * 0.72), s * 0.09, QColor(0xff, 0x6f, 0x91));
    sparkle(c, at(c, 0.14, 0.2), s * 0.04, colour::white);
}

void girl2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf3, 0xd9));
    const QPointF ctr = at(c, 0.5, 0.46);
    const double r = s * 0.27;
    Face f = face(Eye::HalfLid, Brow::Angry, Mouth::Pout);
    f.look = {-0.7, 0.2};
    f.blush = true;
    f.mouthW = 0.28;
    f.eyeY = 0.0;
    person(c, ctr, r, Hair::Buns, QColor(0x8a, 0x5a, 0x3c), f);
    angerMark(c, ctr + QPointF(r * 1.15, -r * 0.7), s * 0.07);
}

void taunt(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe4, 0xfb, 0xf0));
    Face f = face(Eye::HalfLid, Brow::Raised, Mouth::Tongue);
    f.browR = Brow::Angry;
    f.look = {0.4, 0.0};
    person(c, at(c, 0.4, 0.44), s * 0.27, Hair::Crop, QColor(0xc8, 0x66, 0x2a), f);
    // The mirror flag flips the pointing hand left for right.
    hand(c, at(c, 0.8, 0.6), s * 0.15, 25, pointing(), colour::skin, true);
    motionArcs(c, at(c, 0.8, 0.46), s * 0.08, -60, 60, 2);
}

void mushroom8(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe2, 0xf0, 0xfb));
    const QPointF ctr = at(c, 0.46, 0.44);
    const double r = s * 0.3;
    Face f = mushroomFace(Eye::Round, Brow::Raised, Mouth::Flat);
    f.browR = Brow::Flat;
    f.look = {-0.5, -0.7};
    f.mouthW = 0.14;
    mushroom(c, ctr, r, QColor(0x3e, 0x2c, 0x22), f);
    hand(c, ctr + QPointF(r * 0.45, r * 1.12), s * 0.15, -10, pointing());
    // The bubbles grow as they go up and right: the centres are (0.8, 0.3), (0.84, 0.21) and
    // (0.88, 0.12), and the radii 0.018, 0.030 and 0.042 of the shorter side.
    for (int i = 0; i < 3; ++i)
        ellipse(c, at(c, 0.8 + 0.04 * i, 0.3 - 0.09 * i), s * (0.018 + 0.012 * i), s * (0.018 + 0.012 * i),
                colour::white, 0.7);
}

void mushroom9(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xd6, 0xf0, 0xff));
    diagonalStripes(c, QColor(0xc8, 0xe9, 0xfc), s * 0.14, s * 0.05);
    const QPointF ctr = at(c, 0.5, 0.44);
    const double r = s * 0.32;
    Face f = mushroomFace(Eye::None, Brow::None, Mouth::Smirk);
    f.mouthW = 0.24;
    mushroom(c, ctr, r, QColor(0x22, 0x20, 0x26), f);
    // The sunglasses stand in for the eyes, which Eye::None leaves out, and sit 0.14 r below the
    // centre to match the lowered mushroom features.
    sunglasses(c, ctr + QPointF(0, r * 0.14), r);
    sparkle(c, ctr + QPointF(r * 0.62, r * 0.0), r * 0.16, colour::white);
}

void mushroom10(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfa, 0xf0, 0xe6));
    const QPointF ctr = at(c, 0.62, 0.36);
    const double r = s * 0.38;
    Face f = mushroomFace(Eye::Round, Brow::Worried, Mouth::SmallSmile);
    f.look = {-0.8, 0.1};
    f.blush = true;
    mushroom(c, ctr, r, QColor(0x4b, 0x33, 0x2a), f);
    QPainterPath wall;
    // The wall overshoots the top, bottom and right edges, so only its left outline is seen; it is
    // drawn after the head and covers whatever part of the head reaches past 0.76 of the width.
    wall.addRect(QRectF(c.w * 0.76, -2, c.w * 0.3, c.h + 4));
    shape(c, wall, QColor(0xb8, 0x8a, 0x62));
    // Each plank line runs from the wall's left edge to 2 pixels past the right edge.
    for (double y : {0.25, 0.55, 0.85})
        strokeLine(c, QPointF(c.w * 0.76, c.h * y), QPointF(c.w + 2, c.h * y), 0.6);
    // The hand is turned -90 degrees and placed at the wall's edge.
    hand(c, QPointF(c.w * 0.78, c.h * 0.62), s * 0.16, -90, openHand());
    sweatDrop(c, ctr + QPointF(-r * 0.9, -r * 0.4), s * 0.1);
}

void mushroom11(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xee, 0xf4));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double r = s * 0.29;
    Face f = mushroomFace(Eye::Happy, Brow::Raised, Mouth::None);
    f.blush = true;
    mushroom(c, ctr, r, QColor(0x2a, 0x26, 0x2a), f);
    hand(c, ctr + QPointF(r * 0.1, r * 0.72), s * 0.13, -15, openHand());
    // The text is fitted into the box at the upper right and tilted 10 degrees.
    glyph(c, QStringLiteral("嘻嘻"), QRectF(at(c, 0.7, 0.08), at(c, 0.95, 0.2)), QColor(0xff, 0x8f, 0xb1), 0.8, 10);
}

void girl3(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfb, 0xe8, 0xff));
    const QPointF ctr = at(c, 0.5, 0.42);
    const double r = s * 0.24;
    Face f = face(Eye::Teary, Brow::Raised, Mouth::Open);
    f.blush = true;
    f.mouthW = 0.16;
    f.eyeSize = 0.15;
    f.eyeY = 0.02;
    person(c, ctr, r, Hair::Bob, QColor(0xb5, 0x64, 0x3a), f);
    // A mirrored pair of small hands at ±0.95 r beside the lower face, angled ±25 degrees.
    hand(c, ctr + QPointF(-r * 0.95, r * 0.72), s * 0.1, 25, openHand(), colour::skin, true);
    hand(c, ctr + QPointF(r * 0.95, r * 0.72), s * 0.1, -25, openHand());
    heart(c, at(c, 0.18, 0.18), s * 0.08, QColor(0xff, 0x6f, 0x91));
    heart(c, at(c, 0.84, 0.14), s * 0.06, QColor(0xff, 0x6f, 0x91));
    heart(c, at(c, 0.88, 0.34), s * 0.045, QColor(0xff, 0xa0, 0xba));
}

void mushroom12(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe5, 0xfb, 0xe7));
    const QPointF ctr = at(c, 0.45, 0.45);
    const double r = s * 0.3;
    Face f = mushroomFace(Eye::Round, Brow::Raised, Mouth::Tongue);
    f.eyeR = Eye::Happy;
    f.mouthW = 0.2;
    // BowlSpots with a red hair colour, passed through mushroom() to mushroomHead.
    mushroom(c, ctr, r, QColor(0xe2, 0x57, 0x4c), f, Hair::BowlSpots);
    hand(c, at(c, 0.82, 0.56), s * 0.15, 10, peace());
}

void mushroom13(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xdb, 0xe1, 0xee));
    const QPointF ctr = at(c, 0.5, 0.52);
    const double r = s * 0.34;
    Face f = mushroomFace(Eye::Line, Brow::Worried, Mouth::Frown);
    f.eyeY = 0.22;
    f.mouthY = 0.6;
    f.mouthW = 0.16;
    mushroomHead(c, ctr, r, QColor(0x30, 0x30, 0x3a), Hair::Bowl, QColor(0xf0, 0xe2, 0xda));
    // As in the other gloomy mushroom, the lines are drawn between head and face so the features
    // stay above them.
    gloomLines(c, QRectF(ctr.x() - r * 0.6, ctr.y() - r * 0.18, r * 1.2, r * 0.16), 8);
    drawFace(c, ctr, r, f);
    QPainterPath cloud;
    // The cloud is four ellipses merged with united() into one outline, so shape() strokes only
    // the outer edge. Each offset is scaled by 0.12 of the shorter side, e.g. the first bump sits
    // 0.06 s left of at(c, 0.8, 0.2).
    for (const QPointF &u : {QPointF{-0.5, 0}, QPointF{-0.15, -0.2}, QPointF{0.25, -0.1}, QPointF{0.5, 0.05}})
        cloud = cloud.united(ellipsePath(at(c, 0.8, 0.2) + u * (s * 0.12), s * 0.09, s * 0.07));
    shape(c, cloud, QColor(0x8e, 0x93, 0xa8));
    // Two short slanted strokes under the cloud, 0.08 of the width apart.
    for (double x : {-0.05, 0.03})
        strokeLine(c, at(c, 0.8 + x, 0.28), at(c, 0.78 + x, 0.36), 0.7, QColor(0x6c, 0xa8, 0xe0));
}

void mushroom14(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf1, 0xc2));
    const QPointF ctr = at(c, 0.44, 0.42);
    const double r = s * 0.29;
    // The centre is moved 0.6 r below the head and the arc covers 120 degrees from -60.
    shockLines(c, ctr + QPointF(0, r * 0.6), r * 1.35, r * 1.75, 9, -60, 120);
    Face f = mushroomFace(Eye::Squeeze, Brow::Angry, Mouth::Scream);
    f.mouthW = 0.34;
    f.mouthY = 0.52;
    mushroom(c, ctr, r, QColor(0x6a, 0x45, 0x2c), f);
    glyph(c, QStringLiteral("啊"), QRectF(at(c, 0.76, 0.12), at(c, 0.96, 0.32)), QColor(0xff, 0x70, 0x50), 0.8, 12);
}

void pandaHead1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xec, 0xf5, 0xe2));
    halftone(c, QColor(0xe1, 0xee, 0xd4), s * 0.07, s * 0.012, QRectF(0, 0, c.w, c.h));
    const QPointF ctr = at(c, 0.5, 0.4);
    const double rx = s * 0.3, ry = s * 0.27;
    // The two dark ellipses at 2.02 ry below the head are drawn first, so the body drawn next
    // covers their upper parts.
    for (int k : {-1, 1})
        ellipse(c, ctr + QPointF(k * rx * 0.42, ry * 2.02), rx * 0.26, ry * 0.16, colour::pandaBlack);
    QPainterPath body;
    body.addRoundedRect(QRectF(ctr.x() - rx * 0.68, ctr.y() + ry * 0.8, rx * 1.36, ry * 1.2), rx * 0.5, rx * 0.5);
    // The body is a shaded white ellipse below the head.
    shadedEllipse(c, ctr + QPointF(0, ry * 1.45), rx * 0.7, ry * 0.62, colour::white);
    // The dark side ellipses go over the body's flanks.
    shape(c, QPainterPath(ellipsePath(ctr + QPointF(-rx * 0.75, ry * 1.3), rx * 0.16, ry * 0.36)), colour::pandaBlack);
    shape(c, QPainterPath(ellipsePath(ctr + QPointF(rx * 0.75, ry * 1.3), rx * 0.16, ry * 0.36)), colour::pandaBlack);
    Face f = pandaFace(Eye::HalfLid, Brow::Raised, Mouth::Grin);
    f.look = {0.3, 0.1};
    f.mouthW = 0.26;
    // The head is drawn last and overlaps the top of the body.
    panda(c, ctr, rx, ry, 24, f);
    sparkle(c, ctr + QPointF(rx * 0.42, ry * 0.45), rx * 0.12, colour::white);
    sparkle(c, at(c, 0.84, 0.16), s * 0.04, colour::gold);
}

void pandaHead2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xd6, 0xe6, 0xf7));
    const QPointF ctr = at(c, 0.5, 0.4);
    const double rx = s * 0.37;
    Face f = pandaFace(Eye::Squeeze, Brow::Worried, Mouth::Wail);
    f.mouthW = 0.32;
    f.mouthY = 0.52;
    panda(c, ctr, rx, s * 0.33, 30, f);
    // The streams run to the very bottom of the canvas; their x offsets match the eye gap of ±0.36
    // rx.
    tearStreams(c, ctr + QPointF(-0.36 * rx, 0.1 * rx), ctr + QPointF(0.36 * rx, 0.1 * rx), s * 0.05, c.h);
    // A mirrored pair of tear drops just outside the head, at ±1.08 rx.
    for (int k : {-1, 1})
        tearDrop(c, ctr + QPointF(k * rx * 1.08, -rx * 0.15), s * 0.06);
}

void pandaHead3(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xf3, 0xee, 0xe2));
    const QPointF ctr = at(c, 0.45, 0.42);
    const double rx = s * 0.3;
    Face f = pandaFace(Eye::HalfLid, Brow::Flat, Mouth::Flat);
    f.look = {0.9, 0.0};
    f.mouthW = 0.12;
    panda(c, ctr, rx, s * 0.27, 18, f);
    teacup(c, at(c, 0.8, 0.64), s * 0.16, QColor(0xfa, 0xfa, 0xf4));
    // Dots spaced 0.045 of the shorter side apart, above the cup at the upper right.
    dots(c, at(c, 0.76, 0.2), s * 0.045, s * 0.013, 3);
}

void selfAssured(Canvas &c)
{
    const double s = side(c);
    sunburst(c, at(c, 0.5, 0.36), 18, QColor(0xff, 0xef, 0xd8), QColor(0xff, 0xe2, 0xbd));
    const QPointF ctr = at(c, 0.5, 0.34);
    const double r = s * 0.22;
    torso(c, ctr + QPointF(0, r * 1.12), s * 0.72, s * 0.4, QColor(0xd9, 0x4a, 0x44));
    for (int k : {-1, 1}) {
        // The arms cross: the left arm runs from (-1.5 r, 1.62 r) to (0.95 r, 2.2 r) and the right
        // one from (1.5 r, 1.72 r) to (-0.95 r, 2.0 r), so the two strokes cross at different
        // heights.
        const QPointF a = ctr + QPointF(k * r * 1.5, r * (k < 0 ? 1.62 : 1.72));
        const QPointF b = ctr + QPointF(-k * r * 0.95, r * (k < 0 ? 2.2 : 2.0));
        QPainterPath arm;
        arm.moveTo(a);
        arm.lineTo(b);
        c.p.setBrush(Qt::NoBrush);
        // Each sleeve is one line stroked twice: first in ink, 2 lw wider, then in the shirt
        // colour, which leaves an ink edge of lw on each side. Example: with r = 39.6 and lw =
        // 2.5, the strokes are 24.8 and 19.8 wide.
        c.p.setPen(QPen(colour::ink, r * 0.5 + c.lw * 2, Qt::SolidLine, Qt::RoundCap));
        c.p.drawPath(arm);
        c.p.setPen(QPen(QColor(0xd9, 0x4a, 0x44).darker(108), r * 0.5, Qt::SolidLine, Qt::RoundCap));
        c.p.drawPath(arm);
        // The hand is a skin ellipse at the sleeve's far end, drawn after that sleeve.
        ellipse(c, b, r * 0.22, r * 0.2, colour::skin);
    }
    c.p.save();
    // The head is tilted and drawn after both arms, so it sits on top.
    turn(c, ctr, -8);
    Face f = face(Eye::Closed, Brow::Raised, Mouth::Smile);
    f.eyeY = -0.02;
    f.mouthW = 0.3;
    person(c, ctr, r, Hair::SidePart, QColor(0x2e, 0x28, 0x2e), f);
    c.p.restore();
}

void slap1(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xfb, 0xf2));
    const QPointF ctr = at(c, 0.58, 0.46);
    const double r = s * 0.3;
    // The impact star is drawn first, to the left of the head, so the head overlaps it.
    impactStar(c, ctr + QPointF(-r * 1.0, 0), r * 0.7, 10, QColor(0xff, 0xe0, 0x6a));
    c.p.save();
    turn(c, ctr, 14);
    Face f = face(Eye::Squeeze, Brow::Worried, Mouth::Wavy);
    f.look = {0.5, 0};
    f.eyeGap = 0.32;
    person(c, ctr + QPointF(r * 0.08, 0), r, Hair::Crop, QColor(0x34, 0x2c, 0x2c), f);
    // The reddened hand is drawn inside the rotation, so it tilts with the head as a mark on the
    // cheek.
    hand(c, ctr + QPointF(-r * 0.55, r * 0.3), r * 0.36, -70, openHand(), QColor(0xff, 0x90, 0x8c));
    c.p.restore();
    // The slapping hand comes after restore and stays upright at the left edge.
    hand(c, at(c, 0.13, 0.45), s * 0.2, 80, openHand(), colour::skinWarm, true);
    // Horizontal speed lines in the left eighth of the canvas, behind the slapping hand.
    speedLines(c, QRectF(0, c.h * 0.28, c.w * 0.12, c.h * 0.36), 5, true, colour::ink);
}

void blankStare(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xee, 0xf0, 0xf3));
    Face f = face(Eye::Tiny, Brow::None, Mouth::Flat);
    f.eyeGap = 0.42;
    f.eyeSize = 0.15;
    f.mouthW = 0.1;
    f.mouthY = 0.46;
    person(c, at(c, 0.5, 0.45), s * 0.28, Hair::Crop, QColor(0x55, 0x55, 0x5e), f, QColor(0xf6, 0xe8, 0xdc));
    dots(c, at(c, 0.44, 0.08), s * 0.06, s * 0.015, 3);
}

void pain(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfd, 0xe5, 0xe5));
    const QPointF ctr = at(c, 0.5, 0.46);
    const double r = s * 0.3;
    Face f = face(Eye::Squeeze, Brow::Worried, Mouth::Teeth);
    f.mouthW = 0.28;
    f.browLift = 1.5;
    person(c, ctr, r, Hair::Crop, QColor(0x22, 0x1e, 0x22), f);
    // The gloom band sits across the forehead, 0.5 r above the centre and 0.7 r wide.
    gloomLines(c, QRectF(ctr.x() - r * 0.35, ctr.y() - r * 0.5, r * 0.7, r * 0.14), 5);
    // The hand is large (0.42 r) and turned 120 degrees over the upper left of the head.
    hand(c, ctr + QPointF(-r * 0.55, -r * 0.75), r * 0.42, 120, openHand());
    sweatDrop(c, ctr + QPointF(r * 1.1, -r * 0.5), s * 0.09);
    sweatDrop(c, ctr + QPointF(r * 1.25, -r * 0.05), s * 0.06);
}

void stunnedDog(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xff, 0xf3, 0xd8));
    const QPointF ctr = at(c, 0.5, 0.56);
    const double r = s * 0.31;
    dogHead(c, ctr, r, QColor(0xf2, 0xf0, 0xea), QColor(0x5d, 0x4a, 0x3e), false);
    Face f = face(Eye::Wide, Brow::None, Mouth::Open);
    f.eyeY = -0.16;
    f.eyeGap = 0.38;
    f.eyeSize = 0.17;
    f.mouthY = 0.62;
    f.mouthW = 0.22;
    drawFace(c, ctr, r, f);
    // The lines are centred 0.2 r above the head and fan over 90 degrees from 225.
    shockLines(c, ctr + QPointF(0, -r * 0.2), r * 1.25, r * 1.5, 5, 225, 90);
}

void exclaimHuo(Canvas &c)
{
    fillBackground(c, QColor(0xff, 0xef, 0xc6));
    // The sizes here scale with the glyph boxes and not with side(); the outline is thinner, at
    // 0.45 of the line width.
    glyph(c, QStringLiteral("嚯"), QRectF(at(c, 0.08, 0.08), at(c, 0.62, 0.92)), QColor(0xff, 0x6b, 0x3d), 0.45);
    glyph(c, QStringLiteral("!"), QRectF(at(c, 0.68, 0.14), at(c, 0.8, 0.86)), QColor(0xff, 0x6b, 0x3d), 0.45, 10);
    // The radii scale with the canvas height.
    shockLines(c, at(c, 0.82, 0.5), c.h * 0.22, c.h * 0.34, 3, -50, 100);
}

void exclaimHa(Canvas &c)
{
    fillBackground(c, QColor(0xe4, 0xf3, 0xff));
    glyph(c, QStringLiteral("哈"), QRectF(at(c, 0.04, 0.06), at(c, 0.56, 0.94)), QColor(0xff, 0xd2, 0x3f), 0.5, -6);
    glyph(c, QStringLiteral("哈"), QRectF(at(c, 0.6, 0.3), at(c, 0.88, 0.9)), QColor(0xff, 0xd2, 0x3f), 0.45, 10);
    glyph(c, QStringLiteral("哈"), QRectF(at(c, 0.84, 0.06), at(c, 0.98, 0.38)), QColor(0xff, 0xd2, 0x3f), 0.35, 16);
}

void hugeSadFace(Canvas &c)
{
    fillBackground(c, QColor(0xd8, 0xe6, 0xf5));
    const QPointF ctr = at(c, 0.5, 0.66);
    // The face is centred low with a radius of 0.6 of the width, so it is wider than the canvas
    // and runs off the bottom. The features are placed high to compensate: on a 240-wide canvas r
    // = 144, and the mouth sits 11.5 pixels above centre (mouthY -0.08).
    const double r = c.w * 0.6;
    shadedEllipse(c, ctr, r, r * 0.92, colour::skin);
    // Three short curled strands rising from 0.9 r above centre, at the visible top of the face.
    for (double x : {-0.08, 0.0, 0.09}) {
        QPainterPath strand;
        strand.moveTo(ctr + QPointF(x * r, -r * 0.9));
        strand.quadTo(ctr + QPointF((x + 0.06) * r, -r * 1.02), ctr + QPointF((x + 0.02) * r, -r * 1.1));
        strokePath(c, strand, 1.0, colour::ink);
    }
    Face f = face(Eye::Teary, Brow::Worried, Mouth::Frown);
    f.eyeY = -0.42;
    f.eyeGap = 0.3;
    f.eyeSize = 0.12;
    f.browLift = 1.6;
    f.mouthY = -0.08;
    f.mouthW = 0.16;
    drawFace(c, ctr, r, f);
    tearDrop(c, ctr + QPointF(-r * 0.34, -r * 0.26), r * 0.08);
    tearDrop(c, ctr + QPointF(r * 0.38, -r * 0.22), r * 0.06);
}

void shutUp(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xee, 0xf5, 0xff));
    const QPointF ctr = at(c, 0.4, 0.4);
    Face f = face(Eye::Glare, Brow::Angry, Mouth::Flat);
    f.mouthW = 0.18;
    person(c, ctr, s * 0.26, Hair::Spiky, QColor(0x3a, 0x30, 0x46), f);
    // A large mirrored hand, 0.28 of the shorter side, in front of the face.
    hand(c, at(c, 0.7, 0.66), s * 0.28, -8, openHand(), colour::skin, true);
    speedLines(c, QRectF(c.w * 0.86, c.h * 0.5, c.w * 0.12, c.h * 0.3), 4, true, colour::ink);
}

void politeSmile(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xf2, 0xf7, 0xee));
    const QPointF ctr = at(c, 0.5, 0.36);
    const double r = s * 0.34;
    torso(c, ctr + QPointF(0, r * 1.12), c.w * 0.96, c.h * 0.35, QColor(0xfb, 0xfb, 0xfb));
    QPainterPath tie;
    // The tie starts 1.26 r below the head centre and is drawn after the shirt but before the
    // head.
    const QPointF knot = ctr + QPointF(0, r * 1.26);
    tie.moveTo(knot + QPointF(-r * 0.12, 0));
    tie.lineTo(knot + QPointF(r * 0.12, 0));
    tie.lineTo(knot + QPointF(r * 0.18, r * 0.9));
    tie.lineTo(knot + QPointF(0, r * 1.1));
    tie.lineTo(knot + QPointF(-r * 0.18, r * 0.9));
    tie.closeSubpath();
    shape(c, tie, QColor(0x3d, 0x6f, 0xc9), 0.8);
    Face f = face(Eye::Happy, Brow::Flat, Mouth::SmallSmile);
    f.mouthW = 0.34;
    f.eyeSize = 0.12;
    person(c, ctr, r, Hair::SidePart, QColor(0x24, 0x22, 0x26), f);
}

void slap2(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xf7, 0xf0, 0xff));
    const QPointF ctr = at(c, 0.42, 0.44);
    const double r = s * 0.27;
    impactStar(c, ctr + QPointF(r * 1.05, r * 0.1), r * 0.75, 12, QColor(0xff, 0xf0, 0x8a));
    c.p.save();
    turn(c, ctr, -20);
    Face f = face(Eye::Spiral, Brow::None, Mouth::Open);
    f.mouthW = 0.18;
    person(c, ctr, r, Hair::Spiky, QColor(0xe0, 0x8a, 0x2e), f);
    // The red ellipse is drawn inside the rotation, so it stays on the turned cheek.
    ellipse(c, ctr + QPointF(r * 0.72, r * 0.32), r * 0.3, r * 0.24, QColor(0xff, 0x8c, 0x8c), 0.8);
    c.p.restore();
    hand(c, at(c, 0.86, 0.42), s * 0.17, -80, openHand());
    glyph(c, QStringLiteral("啪"), QRectF(at(c, 0.68, 0.06), at(c, 0.94, 0.26)), QColor(0xff, 0x5a, 0x5a), 0.8, 10);
    // Two small gold sparkles at fixed fractions of the canvas.
    for (const QPointF &u : {QPointF{0.2, 0.12}, QPointF{0.1, 0.3}})
        sparkle(c, at(c, u.x(), u.y()), s * 0.04, colour::gold);
}

void whisper(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xfb, 0xf4, 0xe8));
    const double r = s * 0.26;
    // Two heads on one line: only the left one is rotated, because its save and restore close
    // before the right head is drawn.
    const QPointF left = at(c, 0.3, 0.5), right = at(c, 0.72, 0.5);
    c.p.save();
    turn(c, left, 12);
    Face f = face(Eye::HalfLid, Brow::Raised, Mouth::SmallSmile);
    f.look = {0.8, 0.1};
    f.mouthW = 0.28;
    person(c, left, r, Hair::Crop, QColor(0x3a, 0x2c, 0x4a), f);
    c.p.restore();
    Face g = face(Eye::Wide, Brow::Raised, Mouth::Pout);
    g.look = {-0.6, 0};
    g.blush = true;
    g.mouthW = 0.3;
    person(c, right, r, Hair::Buns, QColor(0xa0, 0x5c, 0x34), g);
    // The hand is drawn after both heads and in unrotated coordinates, beside the left head.
    hand(c, left + QPointF(r * 1.05, r * 0.3), r * 0.4, 80, openHand(), colour::skinWarm);
    dots(c, at(c, 0.44, 0.16), s * 0.06, s * 0.014, 3);
}

void pimAndTavo(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xf4, 0xf0, 0xdf));
    softSpot(c, at(c, 0.3, 0.86), s * 0.2, s * 0.04, QColor(0xe2, 0xdc, 0xc4));
    softSpot(c, at(c, 0.7, 0.86), s * 0.22, s * 0.04, QColor(0xe2, 0xdc, 0xc4));
    // Tavo: a tall box of a fellow with an aerial.
    const QRectF tavo(at(c, 0.52, 0.22), at(c, 0.88, 0.86));
    // The line runs 0.08 s up from the box's top centre, and the gold ball sits just above its
    // tip.
    strokeLine(c, QPointF(tavo.center().x(), tavo.top()), QPointF(tavo.center().x(), tavo.top() - s * 0.08), 1.0);
    ellipse(c, QPointF(tavo.center().x(), tavo.top() - s * 0.09), s * 0.025, s * 0.025, colour::gold);
    QPainterPath body;
    body.addRoundedRect(tavo, s * 0.07, s * 0.07);
    shape(c, body, QColor(0x6a, 0xa8, 0xe8));
    for (int k : {-1, 1}) {
        QPainterPath eyeBox;
        // The eye boxes sit at ±0.22 of the body width, a quarter of the way down.
        const QPointF e(tavo.center().x() + k * tavo.width() * 0.22, tavo.top() + tavo.height() * 0.26);
        eyeBox.addRoundedRect(QRectF(e.x() - s * 0.045, e.y() - s * 0.05, s * 0.09, s * 0.1), s * 0.02, s * 0.02);
        shape(c, eyeBox, colour::white, 0.9);
        // The pupil is offset by -k, which moves each pupil towards the middle; a line scale of 0
        // is passed for this filled dot.
        ellipse(c, e + QPointF(-k * s * 0.012, s * 0.01), s * 0.022, s * 0.026, colour::ink, 0.0);
    }
    // The mouth is drawn with kit::mouth directly, since this character has no Face.
    mouth(c, QPointF(tavo.center().x(), tavo.top() + tavo.height() * 0.48), s * 0.1, Mouth::Grin, colour::ink);
    hand(c, QPointF(tavo.right() + s * 0.04, tavo.top() + tavo.height() * 0.45), s * 0.08, 20, openHand(),
         QColor(0x6a, 0xa8, 0xe8));
    // Pim: a small round pink one with a sprout.
    const QPointF pim = at(c, 0.28, 0.66);
    const double pr = s * 0.19;
    // The stem is drawn before the body, so the ellipse drawn later covers its base.
    QPainterPath sprout;
    sprout.moveTo(pim + QPointF(0, -pr));
    sprout.quadTo(pim + QPointF(pr * 0.1, -pr * 1.4), pim + QPointF(pr * 0.05, -pr * 1.6));
    c.p.setPen(inkPen(c, 1.0));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(sprout);
    shape(c, QPainterPath(ellipsePath(pim + QPointF(pr * 0.22, -pr * 1.6), pr * 0.22, pr * 0.12)),
          QColor(0x7c, 0xc8, 0x6a), 0.8);
    // The body is a slightly flattened circle (0.92 pr tall), drawn after the sprout and before
    // the face.
    ellipse(c, pim, pr, pr * 0.92, QColor(0xff, 0xa8, 0xc4));
    Face f = face(Eye::Happy, Brow::None, Mouth::Smile);
    f.blush = true;
    f.cheek = QColor(0xff, 0x6f, 0x91);
    f.eyeGap = 0.4;
    f.eyeSize = 0.16;
    f.mouthY = 0.3;
    f.mouthW = 0.2;
    drawFace(c, pim, pr, f);
    // Two small ellipses at the bottom edge of the body, drawn after the face.
    ellipse(c, pim + QPointF(-pr * 0.5, pr * 0.92), pr * 0.22, pr * 0.12, QColor(0xff, 0xa8, 0xc4), 0.9);
    ellipse(c, pim + QPointF(pr * 0.5, pr * 0.92), pr * 0.22, pr * 0.12, QColor(0xff, 0xa8, 0xc4), 0.9);
}

void driving(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe2, 0xf4, 0xff));
    QPainterPath road;
    // The road overshoots both sides and the bottom, so only its top outline shows.
    road.addRect(QRectF(-2, c.h * 0.84, c.w + 4, c.h * 0.2));
    shape(c, road, QColor(0xc4, 0xc8, 0xd0));
    for (double x : {0.1, 0.4, 0.7})
        strokeLine(c, at(c, x, 0.93), at(c, x + 0.12, 0.93), 0.9, colour::white);
    speedLines(c, QRectF(0, c.h * 0.3, c.w * 0.16, c.h * 0.45), 5, true, colour::ink);
    const QRectF carBox(at(c, 0.14, 0.26), at(c, 0.98, 0.88));
    car(c, carBox, QColor(0xf0, 0x5a, 0x4a));
    const QPainterPath window = carFrontWindow(carBox);
    c.p.save();
    // Clipping to the front window keeps the driver and wheel inside it; restore then lifts the
    // clip before anything else is drawn.
    c.p.setClipPath(window);
    // The head is placed just off the centre of the window's bounding box.
    const QPointF head = window.boundingRect().center() + QPointF(-s * 0.01, s * 0.03);
    Face f = face(Eye::Round, Brow::Raised, Mouth::Grin);
    f.look = {1.0, 0};
    person(c, head, s * 0.1, Hair::Spiky, QColor(0x2a, 0x26, 0x2b), f);
    steeringWheel(c, head + QPointF(s * 0.09, s * 0.1), s * 0.06);
    c.p.restore();
    // The window outline is stroked after restore with no brush, so it lies over the clipped
    // driver without hiding it.
    shape(c, window, Qt::NoBrush, 0.8);
    glyph(c, QStringLiteral("嘀嘀"), QRectF(at(c, 0.04, 0.04), at(c, 0.34, 0.2)), QColor(0xff, 0xc8, 0x3a), 0.6, -8);
}

void despair(Canvas &c)
{
    const double s = side(c);
    fillBackground(c, QColor(0xe0, 0xe2, 0xea));
    QPainterPath desk;
    desk.addRect(QRectF(-2, c.h * 0.74, c.w + 4, c.h * 0.3));
    shape(c, desk, QColor(0xc8, 0xa0, 0x78));
    const QPointF ctr = at(c, 0.42, 0.56);
    const double r = s * 0.26;
    for (int k : {-1, 1}) {
        QPainterPath arm;
        // A mirrored pair of rounded arms: the left spans from -1.6 r to -0.3 r and the right from
        // 0.3 r to 1.6 r, both 0.62 r below the centre, drawn before the tilted head.
        arm.addRoundedRect(QRectF(ctr.x() + (k < 0 ? -r * 1.6 : r * 0.3), ctr.y() + r * 0.62, r * 1.3, r * 0.4),
                           r * 0.2, r * 0.2);
        shape(c, arm, QColor(0x8a, 0x94, 0xa8));
    }
    c.p.save();
    turn(c, ctr, 12);
    Face f = face(Eye::Dead, Brow::Worried, Mouth::Wavy);
    f.mouthW = 0.16;
    person(c, ctr, r, Hair::Crop, QColor(0x3a, 0x38, 0x40), f, QColor(0xf0, 0xe2, 0xd8));
    // The gloom lines are drawn inside the rotation, so they tilt with the forehead.
    gloomLines(c, QRectF(ctr.x() - r * 0.55, ctr.y() - r * 0.48, r * 1.1, r * 0.2), 7);
    c.p.restore();
    // The ghost is drawn last and unrotated, at the upper right.
    ghost(c, at(c, 0.76, 0.3), s * 0.24);
}

} // namespace

using Recipe = void (*)(kit::Canvas &);

// Pairs a row index of the template table with the function that draws that template.
struct RecipeRow {
    int index;
    Recipe draw;
};

// One row for each row of the template table, in the same order.
// clang-format off
constexpr auto kRecipes = std::to_array<RecipeRow>({
    {0, shortHair1},
    {1, shortHair2},
    {2, panda1},
    {3, panda2},
    {4, panda3},
    {5, panda4},
    {6, panda5},
    {7, panda6},
    {8, spartan1},
    {9, baffledDog},
    {10, dukesh},
    {11, lorvane},
    {12, questionFace},
    {13, massage},
    {14, brat},
    {15, sillyCat1},
    {16, sillyCat2},
    {17, mushroom1},
    {18, mushroom2},
    {19, mushroom3},
    {20, mushroom4},
    {21, mushroom5},
    {22, girl1},
    {23, girl2},
    {24, taunt},
    {25, mushroom6},
    {26, mushroom7},
    {27, pandaHead1},
    {28, pandaHead2},
    {29, girl3},
    {30, mushroom8},
    {31, mushroom9},
    {32, selfAssured},
    {33, mushroom10},
    {34, slap1},
    {35, mushroom11},
    {36, pandaHead3},
    {37, blankStare},
    {38, pain},
    {39, stunnedDog},
    {40, exclaimHuo},
    {41, exclaimHa},
    {42, hugeSadFace},
    {43, shutUp},
    {44, politeSmile},
    {45, slap2},
    {46, whisper},
    {47, mushroom12},
    {48, mushroom13},
    {49, pimAndTavo},
    {50, driving},
    {51, mushroom14},
    {52, despair},
});
// clang-format on

static_assert(kRecipes.size() == ui::kTemplates.size());
// Runs at compile time: any row whose index differs from the one at the same position in
// ui::kTemplates stops the build.
static_assert([] {
    for (std::size_t i = 0; i < kRecipes.size(); ++i) {
        if (kRecipes[i].index != ui::kTemplates[i].index)
            return false;
    }
    return true;
}());

// Renders at the size of the entry's image onto white, with the outline width set to the shorter
// side divided by 72 and clamped to 2..4. Example: 240x180 gives 2.5, a 100-pixel side gives 2 and
// a 400-pixel side gives 4.
QImage renderTemplate(const ui::TemplateRecord &entry)
{
    const int width = entry.image.width();
    const int height = entry.image.height();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width, height);
    kit::Canvas canvas{painter, static_cast<double>(width), static_cast<double>(height),
                       std::clamp(s / 72.0, 2.0, 4.0)};
    // entry.index is used directly as the position in kRecipes.
    kRecipes[static_cast<std::size_t>(entry.index)].draw(canvas);
    // end() finishes painting before the image is returned.
    painter.end();
    return image;
}

} // namespace templates
