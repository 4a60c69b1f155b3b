/*
 * Draws the category pictures, the splash emblem and the two intro scenes as vector shapes that
 * scale to the requested size. For a non-empty size, a pixmap is filled with a ground colour, a
 * painter is opened on it, fitFrame() sets the transform from design units to pixels, and a
 * drawing function works through an Ink in its own units. Ink shares that painter and resets its
 * pen and brush as it draws. Later shapes cover earlier ones, so the order of calls is part of
 * each picture. Category motifs have their fills adapted to the ground, while the scenes keep
 * their natural colours.
 */
#include "artwork.h"

#include "core/categories.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Relative luminance and contrast ratio as used for legibility of text on a ground.
qreal channel(qreal c)
{
    // Undoes the sRGB gamma: very dark values lie on a straight segment, the rest on a power
    // curve. A channel of 0.5 comes out at about 0.214.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor& c)
{
    // The weights add up to 1, so the result runs from 0 for black to 1 for white, which is the
    // range fit() compares with 0.3.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

qreal contrast(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // The order of the arguments makes no difference. The 0.05 keeps the divisor above zero for
    // black: white against black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Moves each channel in a straight line from a (t = 0) to b (t = 1). t is not clamped, so callers
// keep it within that range. The result is opaque whatever the alpha of a and b.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// fromRgb() ignores the alpha bits, so a plain 0xRRGGBB literal gives an opaque colour rather than
// a transparent one.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

const QColor kOutline = rgb(0x2a2420);

// Closing the path gives the first corner a proper line join when shape() strokes it, instead of
// two loose line ends.
QPainterPath poly(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// Stays open, unlike poly(). The first point has to be a moveTo, because a lineTo on an empty path
// would start from (0, 0).
QPainterPath line(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& p : points) {
        if (path.elementCount() == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// One outline around overlapping pieces, with no holes where they overlap.
QPainterPath united(std::initializer_list<QPainterPath> pieces)
{
    QPainterPath path;
    // simplified() merges the pieces by the path's fill rule. Under the default odd-even rule an
    // area covered twice would count as outside and become a hole.
    path.setFillRule(Qt::WindingFill);
    for (const QPainterPath& piece : pieces)
        path.addPath(piece);
    return path.simplified();
}

// The transform calls take effect on a point in reverse order: shift the centre to the origin,
// rotate, shift back. With y pointing down, positive degrees turn clockwise: (50, 10) turned by 60
// around (50, 50) lands near (84.6, 30).
QPainterPath turned(const QPainterPath& path, qreal degrees, QPointF around)
{
    QTransform t;
    t.translate(around.x(), around.y());
    t.rotate(degrees);
    t.translate(-around.x(), -around.y());
    return t.map(path);
}

// Paints in a motif's own design units. Fills give way to the ground where they would vanish
// into it: lighter over dark grounds, darker over light ones, always inside a dark outline.
class Ink {
public:
    // A scene that paints its own ground keeps its natural colours: adapt = false.
    Ink(QPainter& painter, const QColor& ground, qreal pixelsPerUnit, bool adapt = true)
        : m_painter(painter), m_ground(ground), m_line(std::max(1.1 / pixelsPerUnit, 3.0)),
          m_adapt(adapt)
    {
    }

    // For drawings that need a local coordinate system. They must pair save() with restore(), or
    // everything drawn afterwards is shifted and turned too.
    QPainter& painter() { return m_painter; }
    qreal lineWidth() const { return m_line; }

    // Blends the natural colour towards white or black in steps of a tenth until its contrast with
    // the ground reaches 1.5. Each step starts again from the natural colour, so the shares do not
    // compound. It stops at 80 percent even if the contrast is still lower, which keeps some of
    // the hue. White on a white ground: 10 percent black gives about 1.25, 20 percent about 1.61,
    // so a light grey is used.
    QColor fit(const QColor& natural) const
    {
        constexpr qreal wanted = 1.5;
        if (!m_adapt)
            return natural;
        const QColor toward = luminance(m_ground) < 0.3 ? QColor(Qt::white) : QColor(Qt::black);
        QColor c = natural;
        for (int step = 1; step <= 8 && contrast(c, m_ground) < wanted; ++step)
            c = mix(natural, toward, step / 10.0);
        return c;
    }

    // The one of two natural colours that stands out better from the ground.
    QColor pick(const QColor& a, const QColor& b) const
    {
        // On a tie the first colour wins. This works whether or not the Ink adapts, and the result
        // is still passed through fit() when it is given to shape() or rope().
        return contrast(a, m_ground) >= contrast(b, m_ground) ? a : b;
    }

    // The pen is centred on the path, so half of the outline lies outside the given shape. Only
    // the fill is adapted to the ground; the outline keeps its dark colour.
    void shape(const QPainterPath& path, const QColor& fill)
    {
        m_painter.setPen(QPen(kOutline, m_line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(fit(fill));
        m_painter.drawPath(path);
    }

    // A thick line with an outline of its own, for ropes, arms and stems.
    void rope(const QPainterPath& path, qreal width, const QColor& colour)
    {
        // Two passes: a wide dark stroke, then a narrower coloured one on top, leaving one outline
        // width visible on each side. A width of 7 with a 3 unit outline is stroked at 13, then at
        // 7. Parts that cross within one path share both passes, so no outline cuts through the
        // crossing. Without NoBrush the area enclosed by an open path would be filled.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(
            QPen(kOutline, width + 2 * m_line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPath(path);
        m_painter.setPen(QPen(fit(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPath(path);
    }

    // A detail drawn on a filled shape, so it needs no outline and no fitting to the ground.
    void mark(const QPainterPath& path, const QColor& colour, qreal width)
    {
        // The brush left by an earlier shape() would otherwise fill the area between the ends of
        // the line.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPath(path);
    }

    void spot(const QPainterPath& path, const QColor& colour)
    {
        // Without a pen the spot keeps its exact size and has no outline, so it can also paint
        // over the outline of the shape beneath it.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawPath(path);
    }

private:
    // Held by reference: the painter must outlive the Ink, and its transform must be set before
    // anything is drawn.
    QPainter& m_painter;
    QColor m_ground;
    // In design units: at least 3, and more where that would be thinner than 1.1 pixels. At 0.2
    // pixels per unit it becomes 1.1 / 0.2 = 5.5 units, so small pictures keep a visible outline.
    qreal m_line;
    bool m_adapt;
};

// ---- the sixteen category motifs; 1 to 10 drawn in 100 x 100 units, 11 to 16 in 160 x 100 ----

void beverages(Ink& ink)
{
    QPainterPath bottle;
    bottle.moveTo(22, 20);
    bottle.lineTo(36, 20);
    bottle.lineTo(36, 32);
    bottle.cubicTo(36, 38, 46, 38, 46, 48);
    bottle.lineTo(46, 88);
    bottle.quadTo(46, 93, 41, 93);
    bottle.lineTo(17, 93);
    bottle.quadTo(12, 93, 12, 88);
    bottle.lineTo(12, 48);
    bottle.cubicTo(12, 38, 22, 38, 22, 32);
    bottle.closeSubpath();
    ink.shape(bottle, rgb(0x3daa4a));
    ink.shape(rounded(12, 58, 34, 18, 0), rgb(0xf6f0d8));
    ink.shape(rounded(20, 9, 18, 12, 2), rgb(0xd8342c));

    const QPainterPath glass = poly({{54, 40}, {92, 40}, {87, 93}, {59, 93}});
    ink.shape(glass, rgb(0xe4f2ff));
    QPainterPath level;
    // The rectangle reaches past the sides and the bottom of the glass, so the intersection takes
    // its slanted edges from the glass itself and only the surface at y = 56 from the rectangle.
    level.addRect(50, 56, 46, 40);
    ink.shape(glass.intersected(level), rgb(0xf29a1e));
    ink.rope(line({{78, 70}, {83, 30}, {94, 24}}), 4, rgb(0xd8342c));
}

void breadPastries(Ink& ink)
{
    QPainterPath loaf;
    loaf.moveTo(13, 84);
    loaf.lineTo(87, 84);
    loaf.quadTo(93, 84, 93, 78);
    loaf.lineTo(93, 52);
    loaf.cubicTo(93, 26, 72, 20, 50, 20);
    loaf.cubicTo(28, 20, 7, 26, 7, 52);
    loaf.lineTo(7, 78);
    loaf.quadTo(7, 84, 13, 84);
    ink.shape(loaf, rgb(0xdc9a48));
    const QColor score = rgb(0xf7dca8);
    // Marks keep their colour as given, even on a ground where fit() has shifted the colour of the
    // loaf.
    ink.mark(line({{26, 36}, {34, 52}}), score, 6);
    ink.mark(line({{45, 31}, {53, 49}}), score, 6);
    ink.mark(line({{64, 33}, {72, 50}}), score, 6);
    ink.mark(line({{12, 66}, {88, 66}}), rgb(0xb06e2a), 3);
}

void cannedGoods(Ink& ink)
{
    QPainterPath body;
    body.moveTo(22, 20);
    body.lineTo(22, 82);
    // Starts at 180 degrees, which is the current point (22, 82), and sweeps counter-clockwise
    // through the bottom to (78, 82). An ellipse that did not begin at the current point would add
    // a connecting line.
    body.arcTo(QRectF(22, 74, 56, 16), 180, 180);
    body.lineTo(78, 20);
    body.closeSubpath();
    ink.shape(body, rgb(0xc4cad0));

    QPainterPath label;
    label.moveTo(22, 34);
    label.lineTo(22, 70);
    label.arcTo(QRectF(22, 62, 56, 16), 180, 180);
    label.lineTo(78, 34);
    // The negative sweep runs back from (78, 34) through the bottom of the ellipse, so the upper
    // edge sags just like the lower one and the label stays 36 units high: 34 to 70 at the sides,
    // 42 to 78 in the middle.
    label.arcTo(QRectF(22, 26, 56, 16), 0, -180);
    label.closeSubpath();
    ink.shape(label, rgb(0xd8342c));
    ink.shape(ellipse(50, 54, 15, 10), rgb(0xfff4d6));
    ink.spot(ellipse(50, 54, 6, 5), rgb(0xf29a1e));

    // Drawn after the body to cover its flat top edge at y = 20.
    ink.shape(ellipse(50, 20, 28, 8), rgb(0xe6eaee));
    ink.mark(ellipse(50, 20, 20, 5), rgb(0x9aa2aa), 2.5);
}

void cleaningSupplies(Ink& ink)
{
    QPainterPath body;
    body.moveTo(46, 36);
    body.lineTo(64, 36);
    body.lineTo(64, 44);
    body.cubicTo(78, 48, 82, 54, 82, 64);
    body.lineTo(82, 88);
    body.quadTo(82, 93, 77, 93);
    body.lineTo(41, 93);
    body.quadTo(36, 93, 36, 88);
    body.lineTo(36, 64);
    body.cubicTo(36, 54, 38, 48, 46, 44);
    body.closeSubpath();
    ink.shape(body, rgb(0x6cc0ee));
    ink.shape(rounded(44, 62, 30, 22, 3), rgb(0xffffff));
    ink.mark(line({{50, 70}, {68, 70}}), rgb(0x6cc0ee), 3);
    ink.mark(line({{50, 77}, {62, 77}}), rgb(0x6cc0ee), 3);

    QPainterPath trigger;
    trigger.moveTo(46, 30);
    trigger.cubicTo(36, 34, 30, 44, 30, 58);
    trigger.lineTo(37, 58);
    trigger.cubicTo(38, 47, 42, 41, 50, 38);
    trigger.closeSubpath();
    ink.shape(trigger, rgb(0xf5c518));

    QPainterPath head;
    head.moveTo(17, 16);
    head.lineTo(66, 11);
    head.quadTo(72, 11, 72, 17);
    head.lineTo(70, 39);
    head.lineTo(42, 39);
    head.lineTo(42, 27);
    head.lineTo(17, 27);
    head.closeSubpath();
    ink.shape(head, rgb(0xf5c518));

    // The drops lie on the bare ground, so a light and a dark colour are on offer and the one with
    // more contrast is used.
    const QColor mist = ink.pick(rgb(0xffffff), rgb(0x1e5fa8));
    ink.shape(ellipse(8, 14, 3.5, 3.5), mist);
    ink.shape(ellipse(6, 23, 3.5, 3.5), mist);
    ink.shape(ellipse(9, 32, 3.5, 3.5), mist);
}

// The shoulder curves scale with the width, while the bottom corners are fixed: they reach 7 units
// in from each side, so the width must be well above 14. For left 12, top 36 and width 44 the
// shoulder is 12.32, the top edge runs from 24.32 to 43.68 and the sides begin at y = 53.25. The
// last curve ends at the starting point, so the outline is closed.
QPainterPath squeezeBottle(qreal left, qreal top, qreal width, qreal bottom)
{
    const qreal right = left + width;
    const qreal shoulder = width * 0.28;
    QPainterPath path;
    path.moveTo(left + shoulder, top);
    path.lineTo(right - shoulder, top);
    path.quadTo(right, top, right, top + shoulder * 1.4);
    path.lineTo(right - 2, bottom - 5);
    path.quadTo(right - 2, bottom, right - 7, bottom);
    path.lineTo(left + 7, bottom);
    path.quadTo(left + 2, bottom, left + 2, bottom - 5);
    path.lineTo(left, top + shoulder * 1.4);
    path.quadTo(left, top, left + shoulder, top);
    return path;
}

// Here top is the top of the bottle. The collar reaches 1 unit below it, which hides the seam, and
// the tip ends 24 units above it: for top 36 the collar spans 25 to 37 and the tip is at 12.
void squeezeCap(Ink& ink, qreal centre, qreal top, qreal width, const QColor& colour)
{
    ink.shape(rounded(centre - width / 2, top - 11, width, 12, 2), colour);
    ink.shape(poly({{centre - 5, top - 11}, {centre, top - 24}, {centre + 5, top - 11}}), colour);
}

void condiments(Ink& ink)
{
    ink.shape(squeezeBottle(58, 44, 30, 93), rgb(0xf2c416));
    // The centre is the bottle's left edge plus half its width, 58 + 15 = 73, and for the other
    // bottle 12 + 22 = 34. Moving or widening a bottle means recomputing it.
    squeezeCap(ink, 73, 44, 14, rgb(0xf2c416));
    ink.shape(squeezeBottle(12, 36, 44, 93), rgb(0xd62e24));
    squeezeCap(ink, 34, 36, 20, rgb(0xfafafa));
    ink.shape(rounded(18, 56, 32, 22, 4), rgb(0xfff4d6));
    ink.spot(ellipse(34, 68, 7, 6), rgb(0xd62e24));
    ink.spot(ellipse(36, 61, 4, 2), rgb(0x3daa4a));
}

void dairyProducts(Ink& ink)
{
    const QColor white = rgb(0xfafafa);
    // The faces share corners such as (58, 44) and (70, 16), so a corner has to be moved in each
    // face that uses it. The darker tones of the side faces give the depth.
    ink.shape(poly({{58, 44}, {82, 34}, {82, 84}, {58, 94}}), rgb(0xd6e2ee));
    ink.shape(poly({{58, 44}, {82, 34}, {70, 16}}), rgb(0xe8eef4));
    ink.shape(poly({{20, 44}, {58, 44}, {70, 16}, {32, 16}}), white);
    ink.shape(poly({{32, 16}, {70, 16}, {70, 8}, {32, 8}}), white);
    ink.shape(rounded(20, 44, 38, 50, 0), white);
    ink.shape(rounded(20, 58, 38, 20, 0), rgb(0x2f6fd0));
    ink.spot(ellipse(39, 68, 5, 5), white);
}

void frozenFoods(Ink& ink)
{
    QPainterPath flake;
    // Six copies of one arm, 60 degrees apart, are collected in a single path. rope() then
    // outlines the whole flake before colouring it; roped one by one, each arm would draw its dark
    // edge across the others at the centre.
    for (int arm = 0; arm < 6; ++arm) {
        QPainterPath one = line({{50, 50}, {50, 10}});
        one.addPath(line({{38, 16}, {50, 28}, {62, 16}}));
        flake.addPath(turned(one, arm * 60.0, {50, 50}));
    }
    ink.rope(flake, 7, ink.pick(rgb(0xdff3ff), rgb(0x1e5fa8)));
}

void meatProducts(Ink& ink)
{
    const QColor bone = rgb(0xf6eedc);
    ink.shape(united({ellipse(80, 72, 8, 8), ellipse(72, 82, 8, 8)}), bone);
    // The inner end at (54, 56) lies under the meat, which is drawn afterwards and covers it.
    ink.rope(line({{54, 56}, {74, 76}}), 10, bone);

    QPainterPath meat;
    meat.moveTo(62, 62);
    meat.cubicTo(52, 74, 22, 72, 14, 52);
    meat.cubicTo(6, 30, 24, 10, 44, 12);
    meat.cubicTo(66, 14, 76, 42, 62, 62);
    ink.shape(meat, rgb(0xb8622c));
    ink.mark(line({{26, 28}, {34, 20}, {44, 19}}), rgb(0xe0935a), 5);
}

void miscellaneous(Ink& ink)
{
    ink.shape(poly({{66, 44}, {86, 32}, {86, 78}, {66, 92}}), rgb(0xb47a44));
    ink.shape(poly({{14, 44}, {34, 32}, {86, 32}, {66, 44}}), rgb(0xe8bc84));
    ink.shape(rounded(14, 44, 52, 48, 0), rgb(0xd9a066));
    QPainterPath question;
    question.moveTo(31, 58);
    question.cubicTo(31, 47, 51, 47, 51, 57);
    question.cubicTo(51, 65, 40, 64, 40, 74);
    ink.mark(question, rgb(0x3a2510), 6.5);
    ink.spot(ellipse(40, 83, 4, 4), rgb(0x3a2510));
}

void paperProducts(Ink& ink)
{
    const QColor paper = rgb(0xffffff);
    QPainterPath sheet;
    sheet.moveTo(28, 46);
    sheet.lineTo(76, 46);
    sheet.lineTo(76, 90);
    sheet.lineTo(66, 86);
    sheet.lineTo(56, 91);
    sheet.lineTo(46, 86);
    sheet.lineTo(36, 91);
    sheet.lineTo(28, 87);
    sheet.closeSubpath();
    // Drawn before the roll, whose lower edge at y = 50 covers the top of the sheet at 46, so the
    // paper seems to come from behind it.
    ink.shape(sheet, paper);
    ink.mark(line({{31, 70}, {73, 70}}), rgb(0xa0a0a0), 2);

    QPainterPath roll;
    roll.moveTo(20, 12);
    roll.lineTo(80, 12);
    // Runs clockwise from (80, 12) through (88, 31) to (80, 50), which bulges the right end
    // outwards. The left end stays straight here and is covered by the ellipse drawn next.
    roll.arcTo(QRectF(72, 12, 16, 38), 90, -180);
    roll.lineTo(20, 50);
    roll.closeSubpath();
    ink.shape(roll, paper);
    ink.shape(ellipse(20, 31, 9, 19), rgb(0xf0f0f0));
    ink.shape(ellipse(20, 31, 4, 8), rgb(0xb08850));
}

void preparedFoods(Ink& ink)
{
    ink.shape(ellipse(80, 82, 68, 9), rgb(0xfafafa));
    QPainterPath dome;
    dome.moveTo(30, 80);
    dome.arcTo(QRectF(30, 22, 100, 116), 180, -180);
    dome.closeSubpath();
    ink.shape(dome, rgb(0xd2d8de));
    QPainterPath shine;
    // arcMoveTo() puts the pen at 150 degrees without drawing. Without it arcTo() would first draw
    // a line from (0, 0) to the start of the arc.
    shine.arcMoveTo(QRectF(42, 32, 76, 96), 150);
    shine.arcTo(QRectF(42, 32, 76, 96), 150, -35);
    ink.mark(shine, rgb(0xffffff), 6);
    ink.shape(ellipse(80, 18, 7, 6), rgb(0xd2d8de));
}

void petSupplies(Ink& ink)
{
    // Chosen once for the pad and the four toes, so that they match. The toes are turned around
    // their own centres, so changing an angle does not move them.
    const QColor paw = ink.pick(rgb(0x5a3a22), rgb(0xfff0d8));
    QPainterPath pad;
    pad.moveTo(58, 48);
    pad.cubicTo(74, 48, 86, 70, 82, 80);
    pad.cubicTo(78, 90, 66, 86, 58, 86);
    pad.cubicTo(50, 86, 38, 90, 34, 80);
    pad.cubicTo(30, 70, 42, 48, 58, 48);
    ink.shape(pad, paw);
    ink.shape(turned(ellipse(30, 40, 8, 11), -25, {30, 40}), paw);
    ink.shape(turned(ellipse(48, 22, 8, 11), -8, {48, 22}), paw);
    ink.shape(turned(ellipse(68, 22, 8, 11), 8, {68, 22}), paw);
    ink.shape(turned(ellipse(86, 40, 8, 11), 25, {86, 40}), paw);

    const QPainterPath bone =
        united({rounded(112, 45, 32, 12, 0), ellipse(110, 44, 8, 8), ellipse(110, 58, 8, 8),
                ellipse(146, 44, 8, 8), ellipse(146, 58, 8, 8)});
    // (128, 51) is the middle of the bone, so the turn leaves it in place.
    ink.shape(turned(bone, -20, {128, 51}), rgb(0xf6eedc));
}

void produce(Ink& ink)
{
    QPainterPath carrot;
    carrot.moveTo(118, 34);
    carrot.cubicTo(126, 28, 144, 34, 144, 42);
    carrot.lineTo(102, 94);
    carrot.closeSubpath();
    const QColor leaf = rgb(0x3f9f3a);
    // The leaves come before the carrot, and the stem before the apple, so that the fruit covers
    // the lower ends of the strokes.
    ink.rope(line({{134, 32}, {138, 12}}), 5, leaf);
    ink.rope(line({{134, 32}, {150, 18}}), 5, leaf);
    ink.rope(line({{134, 32}, {122, 14}}), 5, leaf);
    ink.shape(carrot, rgb(0xf08a24));
    ink.mark(line({{118, 52}, {126, 56}}), rgb(0xb85e10), 3);
    ink.mark(line({{112, 66}, {119, 70}}), rgb(0xb85e10), 3);

    QPainterPath apple;
    apple.moveTo(56, 36);
    apple.cubicTo(66, 26, 90, 30, 90, 58);
    apple.cubicTo(90, 80, 72, 94, 62, 90);
    apple.cubicTo(58, 88, 54, 88, 50, 90);
    apple.cubicTo(40, 94, 22, 80, 22, 58);
    apple.cubicTo(22, 30, 46, 26, 56, 36);
    ink.rope(line({{56, 38}, {60, 18}}), 4, rgb(0x6b4022));
    ink.shape(apple, ink.pick(rgb(0xd8342c), rgb(0x8cc84b)));
    ink.shape(turned(ellipse(72, 22, 10, 5), -20, {72, 22}), leaf);
    ink.mark(line({{34, 50}, {38, 42}}), rgb(0xffffff), 4);
}

void snacks(Ink& ink)
{
    QPainterPath pretzel;
    pretzel.moveTo(62, 82);
    pretzel.cubicTo(68, 64, 88, 40, 100, 28);
    pretzel.cubicTo(112, 16, 134, 22, 134, 46);
    pretzel.cubicTo(134, 74, 108, 92, 80, 92);
    pretzel.cubicTo(52, 92, 26, 74, 26, 46);
    pretzel.cubicTo(26, 22, 48, 16, 60, 28);
    pretzel.cubicTo(72, 40, 92, 64, 98, 82);
    // The pretzel is one open path that crosses itself. Drawn in a single rope() call, its strands
    // merge where they cross instead of showing an outline there.
    ink.rope(pretzel, 12, rgb(0xa8642a));
    const QColor salt = rgb(0xffffff);
    for (const QPointF& grain : {QPointF(40, 32), QPointF(120, 34), QPointF(80, 92),
                                 QPointF(30, 58), QPointF(130, 60), QPointF(108, 84)})
        ink.spot(turned(rounded(grain.x() - 2.5, grain.y() - 1.5, 5, 3, 1), 30, grain), salt);
}

// Built upwards from (0, 0), so y is negative, then moved to the foot and turned around it. The
// lean therefore tips the ear without moving its base; a negative lean goes to the left.
void wheat(Ink& ink, QPointF foot, qreal lean)
{
    QPainterPath ear = line({{0, 0}, {0, -78}});
    const QColor gold = rgb(0xe8b84a);
    ink.rope(turned(ear.translated(foot), lean, foot), 3, gold);
    QPainterPath grains;
    for (int i = 0; i < 4; ++i) {
        // The pairs sit at -40, -51, -62 and -73, and the single grain at -84 continues the same
        // spacing of 11.
        const qreal y = -40 - i * 11;
        grains.addPath(turned(ellipse(-6, y, 7, 3.5), 40, {-6, y}));
        grains.addPath(turned(ellipse(6, y, 7, 3.5), -40, {6, y}));
    }
    grains.addPath(ellipse(0, -84, 3.5, 7));
    ink.shape(turned(grains.translated(foot), lean, foot), gold);
}

void staples(Ink& ink)
{
    const QColor cloth = rgb(0xf2e6c8);
    ink.shape(poly({{62, 32},
                    {54, 10},
                    {66, 18},
                    {74, 6},
                    {80, 16},
                    {86, 6},
                    {94, 18},
                    {106, 10},
                    {98, 32}}),
              cloth);
    QPainterPath sack;
    sack.moveTo(64, 30);
    sack.cubicTo(48, 40, 42, 58, 44, 76);
    sack.cubicTo(45, 90, 60, 95, 80, 95);
    sack.cubicTo(100, 95, 115, 90, 116, 76);
    sack.cubicTo(118, 58, 112, 40, 96, 30);
    sack.closeSubpath();
    ink.shape(sack, cloth);
    // The tie covers the seam between the gathered top, which ends at y = 32, and the sack, which
    // begins at 30.
    ink.shape(rounded(60, 27, 40, 7, 3), rgb(0xa86a30));
    const QColor grain = rgb(0xc08a3a);
    ink.mark(line({{80, 86}, {80, 46}}), grain, 3);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 52 + i * 10;
        ink.spot(turned(ellipse(74, y, 6, 3), 35, {74, y}), grain);
        ink.spot(turned(ellipse(86, y, 6, 3), -35, {86, y}), grain);
    }
    ink.spot(ellipse(80, 44, 3, 6), grain);
    wheat(ink, {26, 94}, -8);
    wheat(ink, {134, 94}, 8);
}

void toiletries(Ink& ink)
{
    QPainterPath tube;
    tube.moveTo(32, 48);
    tube.lineTo(108, 56);
    tube.quadTo(118, 58, 118, 62);
    tube.lineTo(118, 76);
    tube.quadTo(118, 80, 108, 82);
    tube.lineTo(32, 90);
    tube.closeSubpath();
    ink.shape(tube, rgb(0xf8f8f8));
    ink.spot(poly({{60, 51}, {84, 53.5}, {84, 84.5}, {60, 87}}), rgb(0x2f6fd0));
    // The blue band has no outline and paints over the edge of the tube, so the tube's outline is
    // stroked again at the width shape() used.
    ink.mark(tube, kOutline, ink.lineWidth());
    ink.shape(rounded(20, 45, 12, 48, 2), rgb(0xe4e4e4));
    ink.shape(rounded(118, 58, 22, 22, 3), rgb(0xd8342c));

    ink.shape(rounded(110, 4, 38, 18, 2), rgb(0xffffff));
    // Five bristle lines, at 117, 124, 131, 138 and 145. The brush drawn below covers the lower
    // edge of the bristle block.
    for (qreal x = 117; x < 146; x += 7)
        ink.mark(line({{x, 7}, {x, 19}}), rgb(0x8ab8d8), 2.5);
    QPainterPath brush;
    brush.moveTo(10, 31);
    brush.quadTo(10, 24, 18, 24);
    brush.lineTo(148, 20);
    brush.quadTo(154, 20, 154, 26);
    brush.lineTo(154, 30);
    brush.quadTo(154, 35, 148, 35);
    brush.lineTo(100, 35);
    brush.lineTo(18, 40);
    brush.quadTo(10, 40, 10, 31);
    ink.shape(brush, rgb(0x24a8a0));
}

struct Motif {
    // The area the motif is laid out in and fitFrame() scales to the picture. Nothing clips to it.
    QRectF frame;
    void (*draw)(Ink&);
};

const QRectF kSquare(0, 0, 100, 100);
const QRectF kWide(0, 0, 160, 100);

// The row is the category number minus 1, so the order must follow the numbering. Each frame must
// match the units its function draws in. If CategoryCount grew without a new row here, the last
// entry would hold a null function that categoryPicture() would call.
const Motif kMotifs[CategoryCount] = {
    {kSquare, beverages},     {kSquare, breadPastries},
    {kSquare, cannedGoods},   {kSquare, cleaningSupplies},
    {kSquare, condiments},    {kSquare, dairyProducts},
    {kSquare, frozenFoods},   {kSquare, meatProducts},
    {kSquare, miscellaneous}, {kSquare, paperProducts},
    {kWide, preparedFoods},   {kWide, petSupplies},
    {kWide, produce},         {kWide, snacks},
    {kWide, staples},         {kWide, toiletries},
};

// Maps the design frame centred into the target with a small margin; returns pixels per unit.
qreal fitFrame(QPainter& painter, QSize target, const QRectF& frame, qreal marginShare)
{
    // Both axes use the smaller scale, so nothing is distorted. A 100 x 50 target with the 160 x
    // 100 frame and a share of 0.06 has a margin of 3, and the scale is the smaller of 94 / 160
    // and 44 / 100, which is 0.44.
    const qreal margin = std::min(target.width(), target.height()) * marginShare;
    const qreal scale = std::min((target.width() - 2 * margin) / frame.width(),
                                 (target.height() - 2 * margin) / frame.height());
    // These act on a point from last to first: the frame's centre goes to the origin, is scaled
    // there, and then moves to the middle of the target.
    painter.translate(target.width() / 2.0, target.height() / 2.0);
    painter.scale(scale, scale);
    painter.translate(-frame.center());
    return scale;
}

// A new QPixmap holds undefined pixels, so it is filled at once, before a painter is opened on it.
QPixmap blank(QSize size, const QColor& ground)
{
    QPixmap pixmap(size);
    pixmap.fill(ground);
    return pixmap;
}

} // namespace

// A number that is no category's gets the bare ground rather than someone else's picture.
QPixmap categoryPicture(int categoryNumber, QSize size, const QColor& background)
{
    // A width or height of zero or less gives a null pixmap, on which no painter could be opened.
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap = blank(size, background);
    if (categoryNumber < 1 || categoryNumber > CategoryCount)
        return pixmap;
    const Motif& motif = kMotifs[categoryNumber - 1];
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // fitFrame() runs while the arguments are evaluated, so the painter is already transformed
    // when the motif draws, and the outline width comes from the same scale.
    Ink ink(painter, background, fitFrame(painter, size, motif.frame, 0.06));
    motif.draw(ink);
    return pixmap;
}

// ---- the splash emblem and the two intro scenes ----

namespace {

QPainterPath percentSign(qreal size)
{
    // Rings and a slash rather than a font glyph, so it looks the same wherever it is drawn.
    const qreal r = size * 0.17;
    // Laid out around (0, 0), so the caller can shift and turn it. It is meant to be stroked: the
    // slash is an open line without any area to fill.
    QPainterPath sign = ellipse(-size * 0.27, -size * 0.27, r, r);
    sign.addPath(ellipse(size * 0.27, size * 0.27, r, r));
    sign.addPath(line({{size * 0.32, -size * 0.42}, {-size * 0.32, size * 0.42}}));
    return sign;
}

// A price tag with a "%" on it; returns the place of its hole, where a string ties on.
QPointF priceTag(Ink& ink, QPointF centre, qreal height, qreal degrees, const QColor& colour,
                 const QColor& signColour)
{
    // The proportions follow from the height. For 66 the half width is 23.76, the point is at -33,
    // the shoulders are at -9.24 and the hole is centred at about -14.
    const qreal w = height * 0.36;
    const qreal top = -height / 2;
    QPainterPath tag = poly({{-w, top + w}, {0, top}, {w, top + w}, {w, -top}, {-w, -top}});
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    ink.shape(t.map(tag), colour);
    ink.shape(t.map(ellipse(0, top + w * 0.8, w * 0.22, w * 0.22)), rgb(0xffffff));
    ink.mark(t.map(percentSign(w * 1.3).translated(0, height * 0.12)), signColour, height * 0.06);
    // Goes through the same transform as the drawn hole, so a string starting here stays tied
    // whatever the tag's position and angle.
    return t.map(QPointF(0, top + w * 0.8));
}

void splashScene(Ink& ink)
{
    ink.spot(ellipse(100, 112, 94, 94), rgb(0xe9f5e1));
    QPainterPath handle;
    handle.moveTo(46, 106);
    handle.cubicTo(46, 28, 154, 28, 154, 106);
    ink.rope(handle, 9, rgb(0x9a6632));

    const QColor crust = rgb(0xdc9a48);
    ink.shape(turned(rounded(24, 74, 96, 22, 11), -58, {72, 85}), crust);
    for (int i = 0; i < 3; ++i) {
        // The cuts at (62, 100), (71, 85) and (80, 70) follow the axis of the loaf, which is
        // turned by -58. Each lies at 70 degrees to that axis, hence -58 + 70.
        const QPointF at(62 + i * 9, 100 - i * 15);
        ink.mark(turned(line({{at.x() - 6, at.y()}, {at.x() + 6, at.y()}}), -58 + 70, at),
                 rgb(0xf7dca8), 4);
    }
    ink.shape(
        united({ellipse(128, 86, 18, 16), ellipse(144, 94, 16, 14), ellipse(116, 98, 14, 12)}),
        rgb(0x5cb848));
    ink.mark(line({{128, 100}, {128, 80}}), rgb(0x3f8f32), 3);
    ink.shape(ellipse(100, 98, 17, 16), rgb(0xd8342c));
    ink.rope(line({{100, 84}, {103, 74}}), 3, rgb(0x6b4022));

    ink.shape(poly({{36, 112}, {164, 112}, {150, 188}, {50, 188}}), rgb(0xd48c40));
    const QColor weave = rgb(0xa86428);
    for (int row = 0; row < 3; ++row) {
        const qreal y = 134.0 + row * 19;
        ink.mark(line({{46 - row * 2.0, y}, {154 + row * 2.0, y}}), weave, 3);
    }
    for (int col = 0; col < 6; ++col) {
        // The strands start 17.6 apart, from 56 to 144, and move 11 percent of the way to the
        // centre line x = 100 by the bottom: the first goes from 56 to 60.84. This follows the
        // narrowing of the basket.
        const qreal top = 56 + col * 17.6;
        ink.mark(line({{top, 116}, {top + (100 - top) * 0.11, 184}}), weave, 3);
    }
    // Drawn late so that it covers the ends of the handle at y = 106 and the upper ends of the
    // strands at 116.
    ink.shape(rounded(26, 102, 148, 16, 7), rgb(0xb8732f));
    ink.rope(line({{146, 112}, {152, 128}}), 2, rgb(0x6b4022));
    priceTag(ink, {156, 150}, 46, -14, rgb(0xf5c518), rgb(0xc0282a));
}

void coupon(Ink& ink, QPointF centre, QSizeF size, qreal degrees, const QColor& paper,
            const QColor& accent)
{
    QPainter& p = ink.painter();
    // The coupon is laid out around its own centre. The restore() at the end gives the caller its
    // coordinates back for the next item.
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    const qreal w = size.width();
    const qreal h = size.height();
    ink.shape(rounded(-w / 2, -h / 2, w, h, 3), paper);
    QPen dashes(accent, 2.2, Qt::DashLine, Qt::FlatCap);
    // Dash lengths are multiples of the pen width: 3 x 2.2 = 6.6 drawn and 5.5 free. The flat cap
    // matters, as round caps would lengthen each dash by 2.2 and eat into the gaps.
    dashes.setDashPattern({3, 2.5});
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-w / 2 + 7, -h / 2 + 7, w - 14, h - 14), 2, 2);
    const qreal left = -w / 2 + 16;
    ink.shape(rounded(left, -h / 2 + 16, h - 32, h - 32, 6), mix(accent, Qt::white, 0.55));
    ink.shape(ellipse(left + (h - 32) / 2, 0, (h - 32) * 0.3, (h - 32) * 0.3), accent);
    const QColor bar = mix(accent, QColor(0x606060), 0.5);
    // The text starts 12 units right of the square, whose side is h - 32. The room left for the
    // bars works out as w - h - 14, so 196 x 98 leaves 84; a coupon must be wider than its height
    // by clearly more than 14.
    const qreal text = left + h - 20;
    const qreal room = w / 2 - 18 - text;
    ink.spot(rounded(text, -h / 2 + 18, room, 9, 4.5), bar);
    ink.spot(rounded(text, -5, room * 0.85, 6, 3), mix(bar, paper, 0.45));
    ink.spot(rounded(text, 7, room * 0.65, 6, 3), mix(bar, paper, 0.45));
    ink.spot(rounded(w / 2 - 18 - room * 0.5, h / 2 - 28, room * 0.5, 11, 5.5), accent);
    p.restore();
}

void scissors(Ink& ink, QPointF pivot, qreal degrees)
{
    QPainter& p = ink.painter();
    p.save();
    p.translate(pivot);
    p.rotate(degrees);
    const QColor red = rgb(0xd8342c);
    // The pivot is at (0, 0), with the handles to the left and the blades to the right. Both
    // halves mirror each other in y, so a change to one needs its twin. The blades cover the inner
    // ends of the handles, and the screw comes last, on top of both.
    ink.rope(line({{0, 0}, {-22, -14}}), 6, red);
    ink.rope(line({{0, 0}, {-22, 14}}), 6, red);
    ink.rope(ellipse(-38, -17, 15, 10), 7, red);
    ink.rope(ellipse(-38, 17, 15, 10), 7, red);
    const QColor steel = rgb(0xd2d8de);
    ink.shape(poly({{-10, 6}, {2, -7}, {88, -22}, {93, -18}, {10, 5}}), steel);
    ink.shape(poly({{-10, -6}, {2, 7}, {88, 22}, {93, 18}, {10, -5}}), steel);
    ink.shape(ellipse(0, 0, 4, 4), rgb(0x8a929a));
    p.restore();
}

void couponScene(Ink& ink, const QRectF& frame)
{
    QLinearGradient ground(frame.topLeft(), frame.bottomRight());
    ground.setColorAt(0, rgb(0xf6f0e0));
    ground.setColorAt(1, rgb(0xdccaa4));
    // Covers the frame and 4 units around it. With a picture of other proportions the strips
    // beyond that show the flat ground from scene(), which is the gradient's starting colour.
    ink.painter().fillRect(frame.adjusted(-4, -4, 4, 4), ground);
    coupon(ink, {292, 80}, {196, 98}, -9, rgb(0xeaf6e0), rgb(0x3daa4a));
    coupon(ink, {188, 168}, {200, 100}, 6, rgb(0xfff6cc), rgb(0xe0a010));
    coupon(ink, {318, 200}, {176, 90}, -4, rgb(0xffe8e6), rgb(0xd8342c));
    scissors(ink, {92, 214}, -24);
    const QPointF hole = priceTag(ink, {50, 150}, 66, -24, rgb(0xf29a1e), rgb(0xffffff));
    QPainterPath string;
    string.moveTo(hole);
    // The first control point is relative to the hole, so the string leaves the tag in the same
    // direction when the tag moves; the far end stays fixed.
    string.cubicTo(hole + QPointF(4, -30), {92, 120}, {104, 104});
    ink.rope(string, 2, rgb(0xf6f0e0));
}

void groceryScene(Ink& ink)
{
    const QColor leaf = rgb(0x3f9f3a);
    ink.shape(turned(rounded(150, 60, 28, 150, 14), 14, {164, 135}), rgb(0xdc9a48));
    for (int i = 0; i < 3; ++i)
        ink.mark(turned(line({{156, 82.0 + i * 24}, {172, 74.0 + i * 24}}), 14, {164, 135}),
                 rgb(0xf7dca8), 5);
    // Three stalks whose tops step down from y = 28 to 36.4 and 44.8. They run to y = 140, where
    // the front of the bag, drawn later, hides their ends.
    for (const qreal x : {84.0, 98.0, 112.0})
        ink.rope(line({{x + 14, 140}, {x, 28 + (x - 84) * 0.6}}), 8, rgb(0x8cc84b));
    ink.shape(united({ellipse(82, 30, 12, 10), ellipse(98, 26, 12, 10), ellipse(112, 36, 12, 10)}),
              leaf);
    ink.rope(line({{204, 100}, {214, 56}}), 5, leaf);
    ink.rope(line({{204, 100}, {232, 64}}), 5, leaf);
    ink.shape(poly({{190, 100}, {222, 108}, {226, 190}}), rgb(0xf08a24));
    ink.shape(
        united({ellipse(84, 110, 30, 24), ellipse(112, 104, 24, 22), ellipse(62, 116, 20, 18)}),
        rgb(0x6cc04a));
    ink.shape(ellipse(128, 112, 18, 16), rgb(0xd8342c));
    ink.rope(line({{128, 97}, {132, 90}}), 3, leaf);

    ink.shape(poly({{222, 124}, {238, 120}, {232, 282}, {214, 286}}), rgb(0xa87a46));
    ink.shape(poly({{48, 124}, {222, 124}, {214, 286}, {56, 286}}), rgb(0xc89a62));
    QPainterPath fold;
    fold.moveTo(48, 124);
    // A zigzag along the rim: even points dip to 136, odd ones return to 124. The 14 steps of 12.4
    // span 173.6 of the bag's 174 units, so a different count needs a different step.
    for (int i = 0; i < 14; ++i)
        fold.lineTo(48 + (i + 0.5) * 12.4, i % 2 ? 124 : 136);
    fold.lineTo(222, 124);
    fold.lineTo(221, 142);
    fold.lineTo(49, 142);
    fold.closeSubpath();
    ink.shape(fold, rgb(0xdcb47c));

    QPainter& p = ink.painter();
    p.save();
    p.translate(290, 150);
    p.rotate(6);
    ink.shape(rounded(-50, -92, 100, 184, 3), rgb(0xffffff));
    ink.shape(rounded(-18, -100, 36, 14, 3), rgb(0x9aa2aa));
    // Rows are 26 apart, from -62 to 68, in the coordinates of the sheet. The first three are
    // ticked, and the text bars alternate between 54 and 44 units.
    for (int row = 0; row < 6; ++row) {
        const qreal y = -62 + row * 26;
        ink.shape(rounded(-38, y - 7, 14, 14, 2), rgb(0xffffff));
        ink.spot(rounded(-16, y - 3.5, row % 2 ? 44 : 54, 7, 3.5), rgb(0xb8c0c8));
        if (row < 3)
            ink.mark(line({{-36, y}, {-31, y + 6}, {-20, y - 10}}), rgb(0x2e9a3a), 4);
    }
    // The sheet's transform is undone before the pencil sets its own; otherwise the pencil would
    // be placed and turned relative to the sheet.
    p.restore();
    p.save();
    p.translate(300, 262);
    p.rotate(-32);
    ink.shape(poly({{-56, -6}, {40, -6}, {40, 6}, {-56, 6}}), rgb(0xf5c518));
    ink.shape(poly({{40, -6}, {58, 0}, {40, 6}}), rgb(0xf2dcb4));
    ink.spot(poly({{52, -2}, {58, 0}, {52, 2}}), rgb(0x2a2420));
    ink.shape(rounded(-68, -6, 12, 12, 3), rgb(0xf08cb0));
    p.restore();
}

// Fills the whole picture with the ground, then draws the scene fitted into it.
template <typename Draw>
QPixmap scene(QSize size, const QColor& ground, const QRectF& frame, Draw draw)
{
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap = blank(size, ground);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // No margin, and adapt is false: the shapes lie on parts of the scene rather than on the
    // ground colour, so fitting their fills to it would only distort them.
    Ink ink(painter, ground, fitFrame(painter, size, frame, 0.0), false);
    draw(ink);
    return pixmap;
}

} // namespace

QPixmap splashPicture(QSize size)
{
    return scene(size, Qt::white, QRectF(0, 0, 200, 210), splashScene);
}

QPixmap couponIntroPicture(QSize size)
{
    const QRectF frame(0, 0, 410, 274);
    // Capturing the frame by reference works because scene() calls the function before it returns.
    // The same frame is used for the scaling and the gradient, so the two always agree.
    return scene(size, rgb(0xf6f0e0), frame, [&frame](Ink& ink) { couponScene(ink, frame); });
}

QPixmap groceryIntroPicture(QSize size)
{
    return scene(size, rgb(0xe0e0e0), QRectF(0, 0, 354, 298), groceryScene);
}
