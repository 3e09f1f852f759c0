/*
 * Paints the four-leg sketch into a fixed-size pixmap: ground and crossing roads, three movement
 * arrows per approach drawn in that approach's own frame, two STOP signs, then captions with empty
 * frames for values. The caption rectangle functions are public, so the worksheet can place its
 * values exactly where the picture left frames for them. picture() paints in a fixed order, each
 * layer over the previous one: roads, arrows, signs, captions.
 */
#include "fourleg/SketchPicture.h"

#include <array>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace kvq::sketch {

namespace {

// The plan: the roads cross at the centre, each 60 pixels wide, one 30-pixel lane band
// a direction; traffic keeps to the right.
constexpr int kCentreX = 214;
constexpr int kCentreY = 173;
constexpr int kHalfRoad = 30;
constexpr int kWest = kCentreX - kHalfRoad;  // 184
constexpr int kEast = kCentreX + kHalfRoad;  // 244
constexpr int kNorth = kCentreY - kHalfRoad; // 143
constexpr int kSouth = kCentreY + kHalfRoad; // 203

const QColor kGround(236, 242, 230);
const QColor kRoad(150, 150, 150);
const QColor kCentreLine(250, 210, 40);
const QColor kMajorArrow(0, 60, 150);
const QColor kMinorArrow(150, 30, 30);
const QColor kCaption(0, 0, 0);

// Each approach as a frame: the origin at its stop line in the middle of its lane band,
// x along the direction of travel, y to the driver's right.
struct Approach {
    QPointF stopLine;
    qreal heading; // degrees, clockwise on screen from east
    // Number of the approach's left turn; its through movement is one higher and its right turn
    // two higher.
    int firstMovement;
};

// Example, approach 1: stop line at (184, 188), the southern half of the west leg, heading 0;
// approach 3 at (229, 203), heading -90, which points up on screen because y grows downwards.
const std::array<Approach, 4> kApproaches{{
    {{kWest, kCentreY + kHalfRoad / 2.0}, 0, 1},    // 1 eastbound, from the west
    {{kEast, kCentreY - kHalfRoad / 2.0}, 180, 4},  // 2 westbound, from the east
    {{kCentreX + kHalfRoad / 2.0, kSouth}, -90, 7}, // 3 northbound, from the south
    {{kCentreX - kHalfRoad / 2.0, kNorth}, 90, 10}, // 4 southbound, from the north
}};

// Captions and values: approach 1 in the south-west corner, 2 north-east, 3 south-east, 4 north-west.
const std::array<QPoint, 4> kCaptionCorners{{{8, 268}, {300, 70}, {300, 290}, {8, 48}}};
constexpr int kCaptionWidth = 72;
// Height of each caption and value row; the grade row sits one row plus 4 pixels below the lanes
// row.
constexpr int kRowHeight = 20;
constexpr int kValueWidth = 34;

// Sized in pixels, not points, so text matches the fixed pixel geometry of the plan.
QFont captionFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The tip and tail are mapped to screen first, so the barbs point along the screen direction from
// `from` to `tip`: two barbs 7 pixels long, 0.45 radians either side of the reversed direction.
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
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    // Reset so that later paths, such as the turn curves, are stroked and not filled.
    p.setBrush(Qt::NoBrush);
}

void drawMovementLabel(QPainter& p, const QTransform& frame, QPointF at, int movement)
{
    QPointF centre = frame.map(at);
    // A 24 by 14 box centred on the mapped point.
    QRectF box(centre.x() - 12, centre.y() - 7, 24, 14);
    // save/restore draws the box without an outline while the label text keeps the caller's pen
    // colour.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(box, 3, 3);
    p.restore();
    p.drawText(box, Qt::AlignCenter, QString("V%1").arg(movement));
}

// Left turn, through and right turn of one approach, drawn on its leg before the stop line.
void drawMovements(QPainter& p, const Approach& approach, const QColor& colour)
{
    // Translate, then rotate: local points are rotated by the heading about the stop line. For
    // approach 2 (heading 180), local (-110, 0) lands at (354, 158), east of the crossing.
    QTransform frame;
    frame.translate(approach.stopLine.x(), approach.stopLine.y());
    frame.rotate(approach.heading);

    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF branch(-58, 0);
    // The stem runs from 110 to 58 pixels before the stop line, where the three movements branch.
    p.drawLine(frame.map(QPointF(-110, 0)), frame.map(branch));

    QPainterPath left(branch);
    // Ends at y = -20, toward negative y, which is the driver's left in this frame.
    left.cubicTo(QPointF(-30, 0), QPointF(-14, -6), QPointF(-12, -20));
    QPainterPath right(branch);
    right.cubicTo(QPointF(-38, 0), QPointF(-26, 4), QPointF(-22, 11));
    p.drawPath(frame.map(left));
    p.drawPath(frame.map(right));
    p.drawLine(frame.map(branch), frame.map(QPointF(-4, 0)));
    // The tail point lies just behind each curve's end, so each head follows the curve's final
    // direction.
    drawArrowHead(p, frame, {-12, -21}, {-13, -14});
    drawArrowHead(p, frame, {-4, 0}, {-12, 0});
    drawArrowHead(p, frame, {-21, 12}, {-24, 8});

    p.setPen(colour);
    p.setFont(captionFont(10, true));
    drawMovementLabel(p, frame, {-34, -19}, approach.firstMovement);
    drawMovementLabel(p, frame, {-86, -8}, approach.firstMovement + 1);
    drawMovementLabel(p, frame, {-46, 9}, approach.firstMovement + 2);
}

void drawStopSign(QPainter& p, QPointF centre)
{
    // Vertices at 22.5 + 45·i degrees put flat edges at the top and bottom.
    constexpr qreal radius = 14;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        qreal angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    p.save();
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // The post is drawn first, so the octagon covers its upper end.
    p.drawLine(centre + QPointF(0, radius), centre + QPointF(0, radius + 10));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 20, 20));
    p.drawPolygon(octagon);
    p.setPen(Qt::white);
    p.setFont(captionFont(8, true));
    p.drawText(QRectF(centre.x() - radius, centre.y() - 6, 2 * radius, 12), Qt::AlignCenter, QStringLiteral("STOP"));
    p.restore();
}

void drawRoads(QPainter& p)
{
    // The ground fills the whole pixmap, then the two road bands overlap to form the crossing.
    p.fillRect(QRect(QPoint(0, 0), kSize), kGround);
    p.fillRect(QRect(0, kNorth, kSize.width(), 2 * kHalfRoad), kRoad);
    p.fillRect(QRect(kWest, 0, 2 * kHalfRoad, kSize.height()), kRoad);

    // Kerb lines and the centre lines outside the crossing.
    p.setPen(QPen(Qt::white, 1.5));
    // Kerb lines stop at the crossing's edges, so the crossing itself stays open.
    p.drawLine(0, kNorth, kWest, kNorth);
    p.drawLine(kEast, kNorth, kSize.width(), kNorth);
    p.drawLine(0, kSouth, kWest, kSouth);
    p.drawLine(kEast, kSouth, kSize.width(), kSouth);
    p.drawLine(kWest, 0, kWest, kNorth);
    p.drawLine(kEast, 0, kEast, kNorth);
    p.drawLine(kWest, kSouth, kWest, kSize.height());
    p.drawLine(kEast, kSouth, kEast, kSize.height());
    p.setPen(QPen(kCentreLine, 2));
    // Centre lines end 2 pixels short of the crossing on the major road and 4 on the minor road.
    p.drawLine(0, kCentreY, kWest - 2, kCentreY);
    p.drawLine(kEast + 2, kCentreY, kSize.width(), kCentreY);
    p.drawLine(kCentreX, 0, kCentreX, kNorth - 4);
    p.drawLine(kCentreX, kSouth + 4, kCentreX, kSize.height());
    // Stop lines of the two minor approaches.
    p.setPen(QPen(Qt::white, 3));
    // Approach 3's stop line crosses the east half of the south leg at y = 206; approach 4's
    // crosses the west half of the north leg at y = 140.
    p.drawLine(kCentreX + 2, kSouth + 3, kEast - 1, kSouth + 3);
    p.drawLine(kWest + 1, kNorth - 3, kCentreX - 2, kNorth - 3);
    // North arrow.
    p.setPen(QPen(Qt::black, 1.5));
    p.setFont(captionFont(11, true));
    p.drawLine(412, 30, 412, 10);
    p.drawLine(412, 10, 407, 17);
    p.drawLine(412, 10, 417, 17);
    p.drawText(QRect(404, 30, 16, 14), Qt::AlignCenter, QStringLiteral("N"));
}

void drawCaptions(QPainter& p)
{
    p.setPen(kCaption);
    p.setFont(captionFont(13, true));
    p.drawText(majorRoadCaption(), Qt::AlignCenter, QStringLiteral("幹道"));
    p.drawText(minorRoadCaption(), Qt::AlignCenter, QStringLiteral("支道"));
    p.setFont(captionFont(12));
    for (int a = 1; a <= 4; ++a) {
        // The lanes caption carries the approach number; the grade caption text is the same for
        // each approach.
        p.drawText(lanesCaption(a), Qt::AlignLeft | Qt::AlignVCenter, QString("車道數N%1：").arg(a));
        p.drawText(gradeCaption(a), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("坡度(%)："));
        // A frame for each value the worksheet lays over the picture.
        p.save();
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::white);
        // Shrunk by one pixel so the 1-pixel outline stays within the rectangle.
        p.drawRect(lanesValue(a).adjusted(0, 0, -1, -1));
        p.drawRect(gradeValue(a).adjusted(0, 0, -1, -1));
        p.restore();
    }
}

} // namespace

QRect lanesCaption(int approach)
{
    // approach must be 1 to 4. Example: approach 3 gives (300, 290, 72, 20).
    QPoint corner = kCaptionCorners[static_cast<std::size_t>(approach - 1)];
    return {corner.x(), corner.y(), kCaptionWidth, kRowHeight};
}

QRect gradeCaption(int approach)
{
    // Example: approach 3's grade caption is at (300, 314).
    return lanesCaption(approach).translated(0, kRowHeight + 4);
}

QRect lanesValue(int approach)
{
    QRect caption = lanesCaption(approach);
    // QRect::right() is left + width - 1, so for approach 3 the value starts at 300 + 71 + 2 = 373
    // and ends at 406.
    return {caption.right() + 2, caption.top(), kValueWidth, kRowHeight};
}

QRect gradeValue(int approach)
{
    QRect caption = gradeCaption(approach);
    return {caption.right() + 2, caption.top(), kValueWidth, kRowHeight};
}

QRect majorRoadCaption()
{
    // In the westbound exit lane at the west end.
    return {10, kNorth + 4, 90, kHalfRoad - 8};
}

QRect minorRoadCaption()
{
    // Beside the north leg, east of it.
    return {kEast + 6, 8, 90, 20};
}

QPixmap picture()
{
    // The pixmap starts with undefined contents; drawRoads fills all of it before anything else is
    // drawn.
    QPixmap pixmap(kSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawRoads(p);
    for (std::size_t i = 0; i < kApproaches.size(); ++i)
        drawMovements(p, kApproaches[i], i < 2 ? kMajorArrow : kMinorArrow);
    // Signs at (264, 221), south-east of approach 3's stop line, and (164, 109), north-west of
    // approach 4's.
    drawStopSign(p, {kEast + 20, kSouth + 18});
    drawStopSign(p, {kWest - 20, kNorth - 34});
    drawCaptions(p);
    return pixmap;
}

} // namespace kvq::sketch
