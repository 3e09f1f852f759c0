/*
 * Draws the shared pieces of the intersection sketches with a QPainter: movement arrows for one
 * approach, a stop sign, a north arrow, and an approach's lanes and grade captions with frames for
 * their values. drawMovements builds a QTransform from a Leg, so its shapes are laid out in
 * leg-local coordinates, behind the stop line at negative x, then mapped to the screen. Arrow
 * heads and labels are worked out after mapping, in screen pixels. CaptionPlaces derives all four
 * caption and value rectangles from one corner and a caption width, so moving the corner moves the
 * whole block.
 */
#include "worksheet/SketchDrawing.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace kvq::sketch {

namespace {

// The head is built in screen pixels from the mapped points. Its direction runs from the mapped
// from point to the tip, and its two barbs lie 7 px back at ±0.45 rad off that line. For example,
// tip (0,0) and from (-8,0) give angle 0 and barbs at about (-6.3, 3.05) and (-6.3, -3.05).
void drawArrowHead(QPainter& p, const QTransform& frame, QPointF tip, QPointF from)
{
    QPointF a = frame.map(tip);
    QPointF b = frame.map(from);
    qreal angle = std::atan2(a.y() - b.y(), a.x() - b.x());
    constexpr qreal length = 7;
    constexpr qreal spread = 0.45;
    QPolygonF head;
    head << a << QPointF(a.x() - length * std::cos(angle - spread), a.y() - length * std::sin(angle - spread))
         << QPointF(a.x() - length * std::cos(angle + spread), a.y() - length * std::sin(angle + spread));
    // The head is filled in the pen's colour. The brush is then reset so later shapes drawn with
    // this painter, such as the turn curves of the next leg, are not filled.
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// Draws a 24×14 box centred on the mapped point, filled with nearly opaque white so the arrows
// under it barely show. save/restore keeps the caller's pen, which then draws the V-number text.
void drawMovementLabel(QPainter& p, const QTransform& frame, QPointF at, int movement)
{
    QPointF centre = frame.map(at);
    QRectF box(centre.x() - 12, centre.y() - 7, 24, 14);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(box, 3, 3);
    p.restore();
    p.drawText(box, Qt::AlignCenter, QString("V%1").arg(movement));
}

} // namespace

QFont captionFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Because translate comes before rotate, a point is rotated by the heading about the origin and
// then moved to the stop line. For example, heading 90 maps (-110,0) to 110 px above the stop
// line, so a southbound approach comes from the north. The shaft runs from x -110 to the branch at
// -58, where each requested turn fans out.
void drawMovements(QPainter& p, const Leg& leg, const QColor& colour, int turns)
{
    QTransform frame;
    frame.translate(leg.stopLine.x(), leg.stopLine.y());
    frame.rotate(leg.heading);

    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF branch(-58, 0);
    p.drawLine(frame.map(QPointF(-110, 0)), frame.map(branch));

    // Each bit of turns is tested on its own, so any combination can be drawn. The left curve ends
    // at negative y, which is the driver's left because y points to the driver's right.
    if (turns & Left) {
        QPainterPath left(branch);
        left.cubicTo(QPointF(-30, 0), QPointF(-14, -6), QPointF(-12, -20));
        p.drawPath(frame.map(left));
    }
    if (turns & Right) {
        QPainterPath right(branch);
        right.cubicTo(QPointF(-38, 0), QPointF(-26, 4), QPointF(-22, 11));
        p.drawPath(frame.map(right));
    }
    if (turns & Through)
        p.drawLine(frame.map(branch), frame.map(QPointF(-4, 0)));
    // Heads are drawn after all the lines so that they lie over the shaft ends.
    if (turns & Left)
        drawArrowHead(p, frame, {-12, -21}, {-13, -14});
    if (turns & Through)
        drawArrowHead(p, frame, {-4, 0}, {-12, 0});
    if (turns & Right)
        drawArrowHead(p, frame, {-21, 12}, {-24, 8});

    p.setPen(colour);
    p.setFont(captionFont(10, true));
    // Labels number the turns firstMovement, +1 and +2 for left, through and right. For example,
    // firstMovement 4 gives V4, V5 and V6.
    if (turns & Left)
        drawMovementLabel(p, frame, {-34, -19}, leg.firstMovement);
    if (turns & Through)
        drawMovementLabel(p, frame, {-86, -8}, leg.firstMovement + 1);
    if (turns & Right)
        drawMovementLabel(p, frame, {-46, 9}, leg.firstMovement + 2);
}

// The vertices sit at 22.5° + 45°·i at radius 14, so the octagon has flat edges facing up, down,
// left and right. save/restore leaves the caller's pen, brush and font as they were.
void drawStopSign(QPainter& p, QPointF centre)
{
    constexpr qreal radius = 14;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        qreal angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    p.save();
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(centre + QPointF(0, radius), centre + QPointF(0, radius + 10));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 20, 20));
    p.drawPolygon(octagon);
    p.setPen(Qt::white);
    p.setFont(captionFont(8, true));
    p.drawText(QRectF(centre.x() - radius, centre.y() - 6, 2 * radius, 12), Qt::AlignCenter, QStringLiteral("STOP"));
    p.restore();
}

// Unlike drawStopSign, this leaves its pen and font set on the painter. The shaft runs 20 px down
// from the tip, and the barbs go 5 px to each side and 7 px down.
void drawNorthArrow(QPainter& p, QPoint top)
{
    const int x = top.x();
    const int y = top.y();
    p.setPen(QPen(Qt::black, 1.5));
    p.setFont(captionFont(11, true));
    p.drawLine(x, y + 20, x, y);
    p.drawLine(x, y, x - 5, y + 7);
    p.drawLine(x, y, x + 5, y + 7);
    p.drawText(QRect(x - 8, y + 20, 16, 14), Qt::AlignCenter, QStringLiteral("N"));
}

void drawApproachCaptions(QPainter& p, int approach, QRect lanes, QRect grade, QRect lanesValue, QRect gradeValue)
{
    p.drawText(lanes, Qt::AlignLeft | Qt::AlignVCenter, QString("車道數N%1：").arg(approach));
    p.drawText(grade, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("坡度(%)："));
    p.save();
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    // Shrinking by one pixel on the right and bottom keeps the 1 px outline inside the rectangle's
    // own bounds.
    p.drawRect(lanesValue.adjusted(0, 0, -1, -1));
    p.drawRect(gradeValue.adjusted(0, 0, -1, -1));
    p.restore();
}

namespace {

// Every caption row and value box is 20 px high, and each value box is 34 px wide.
constexpr int kCaptionRowHeight = 20;
constexpr int kValueWidth = 34;

// QRect::right() is left + width - 1. A caption at x 10 and width 100 therefore has right 109, and
// its value box starts at x 111.
QRect valueBeside(QRect caption)
{
    return {caption.right() + 2, caption.top(), kValueWidth, kCaptionRowHeight};
}

} // namespace

QRect CaptionPlaces::lanesCaption() const
{
    return {corner.x(), corner.y(), captionWidth, kCaptionRowHeight};
}

QRect CaptionPlaces::gradeCaption() const
{
    // The grade row sits one row plus a 4 px gap lower. With corner y 50, the lanes caption covers
    // y 50–69 and the grade caption starts at y 74.
    return lanesCaption().translated(0, kCaptionRowHeight + 4);
}

QRect CaptionPlaces::lanesValue() const
{
    return valueBeside(lanesCaption());
}

QRect CaptionPlaces::gradeValue() const
{
    return valueBeside(gradeCaption());
}

} // namespace kvq::sketch
