#include "tjunction/TJunctionSketch.h"

#include <array>

#include <QPainter>

#include "worksheet/SketchDrawing.h"

namespace kvq::tsketch {

namespace {

using sketch::Leg;

// The plan: the major road 60 pixels wide near the top, the minor road as wide from
// the south; one 30-pixel lane band a direction, traffic keeping to the right.
constexpr int kCentreX = 214;
constexpr int kCentreY = 105;
constexpr int kHalfRoad = 30;
constexpr int kWest = kCentreX - kHalfRoad;  // 184
constexpr int kEast = kCentreX + kHalfRoad;  // 244
constexpr int kNorth = kCentreY - kHalfRoad; // 75
constexpr int kSouth = kCentreY + kHalfRoad; // 135

const QColor kGround(236, 242, 230);
const QColor kRoad(150, 150, 150);
const QColor kCentreLine(250, 210, 40);
const QColor kMajorArrow(0, 60, 150);
const QColor kMinorArrow(150, 30, 30);
const QColor kCaption(0, 0, 0);

struct DrawnLeg {
    Leg leg;
    int turns;
    QColor colour;
};

// Approach 1 goes through and turns right (V2, V3), approach 2 turns left and goes
// through (V4, V5), approach 3 turns left and right (V7, V9).
const std::array<DrawnLeg, 3> kLegs{{
    {{{kWest, kCentreY + kHalfRoad / 2.0}, 0, 1}, sketch::Through | sketch::Right, kMajorArrow},
    {{{kEast, kCentreY - kHalfRoad / 2.0}, 180, 4}, sketch::Left | sketch::Through, kMajorArrow},
    {{{kCentreX + kHalfRoad / 2.0, kSouth}, -90, 7}, sketch::Left | sketch::Right, kMinorArrow},
}};

// Captions and values: approach 1 south-west, below its lanes; 2 north-east, above its
// lanes; 3 south-east, beside its leg. Wide enough for the English captions laid over them.
const std::array<QPoint, 3> kCaptionCorners{{{8, 160}, {252, 18}, {282, 276}}};
constexpr int kCaptionWidth = 108;

void drawRoads(QPainter& p)
{
    p.fillRect(QRect(QPoint(0, 0), kSize), kGround);
    p.fillRect(QRect(0, kNorth, kSize.width(), 2 * kHalfRoad), kRoad);
    p.fillRect(QRect(kWest, kNorth, 2 * kHalfRoad, kSize.height() - kNorth), kRoad);

    // Kerb lines, and the centre lines outside the junction.
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(0, kNorth, kSize.width(), kNorth);
    p.drawLine(0, kSouth, kWest, kSouth);
    p.drawLine(kEast, kSouth, kSize.width(), kSouth);
    p.drawLine(kWest, kSouth, kWest, kSize.height());
    p.drawLine(kEast, kSouth, kEast, kSize.height());
    p.setPen(QPen(kCentreLine, 2));
    p.drawLine(0, kCentreY, kWest - 2, kCentreY);
    p.drawLine(kEast + 2, kCentreY, kSize.width(), kCentreY);
    p.drawLine(kCentreX, kSouth + 4, kCentreX, kSize.height());
    // Stop line of the minor approach.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(kCentreX + 2, kSouth + 3, kEast - 1, kSouth + 3);
    sketch::drawNorthArrow(p, {412, 10});
}

void drawCaptions(QPainter& p)
{
    p.setPen(kCaption);
    p.setFont(sketch::captionFont(13, true));
    p.drawText(majorRoadCaption(), Qt::AlignCenter, QStringLiteral("幹道"));
    p.drawText(minorRoadCaption(), Qt::AlignCenter, QStringLiteral("支道"));
    p.setFont(sketch::captionFont(12));
    for (int a = 1; a <= 3; ++a)
        sketch::drawApproachCaptions(p, a, lanesCaption(a), gradeCaption(a), lanesValue(a), gradeValue(a));
}

} // namespace

namespace {

sketch::CaptionPlaces places(int approach)
{
    return {kCaptionCorners[static_cast<std::size_t>(approach - 1)], kCaptionWidth};
}

} // namespace

QRect lanesCaption(int approach)
{
    return places(approach).lanesCaption();
}

QRect gradeCaption(int approach)
{
    return places(approach).gradeCaption();
}

QRect lanesValue(int approach)
{
    return places(approach).lanesValue();
}

QRect gradeValue(int approach)
{
    return places(approach).gradeValue();
}

QRect majorRoadCaption()
{
    // In the westbound exit lane at the west end.
    return {10, kNorth + 4, 90, kHalfRoad - 8};
}

QRect minorRoadCaption()
{
    // West of the minor road, near its south end.
    return {kWest - 100, 300, 90, 20};
}

QPixmap picture()
{
    QPixmap pixmap(kSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawRoads(p);
    for (const DrawnLeg& drawn : kLegs)
        sketch::drawMovements(p, drawn.leg, drawn.colour, drawn.turns);
    sketch::drawStopSign(p, {kEast + 20, kSouth + 18});
    drawCaptions(p);
    return pixmap;
}

} // namespace kvq::tsketch
