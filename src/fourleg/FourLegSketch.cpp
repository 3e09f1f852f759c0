#include "fourleg/FourLegSketch.h"

#include <array>

#include <QPainter>

#include "worksheet/SketchDrawing.h"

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

const std::array<Leg, 4> kApproaches{{
    {{kWest, kCentreY + kHalfRoad / 2.0}, 0, 1},    // 1 eastbound, from the west
    {{kEast, kCentreY - kHalfRoad / 2.0}, 180, 4},  // 2 westbound, from the east
    {{kCentreX + kHalfRoad / 2.0, kSouth}, -90, 7}, // 3 northbound, from the south
    {{kCentreX - kHalfRoad / 2.0, kNorth}, 90, 10}, // 4 southbound, from the north
}};

// Captions and values: approach 1 in the south-west corner, 2 north-east, 3 south-east, 4 north-west.
const std::array<QPoint, 4> kCaptionCorners{{{8, 268}, {300, 70}, {300, 290}, {8, 48}}};
constexpr int kCaptionWidth = 72;

void drawRoads(QPainter& p)
{
    p.fillRect(QRect(QPoint(0, 0), kSize), kGround);
    p.fillRect(QRect(0, kNorth, kSize.width(), 2 * kHalfRoad), kRoad);
    p.fillRect(QRect(kWest, 0, 2 * kHalfRoad, kSize.height()), kRoad);

    // Kerb lines and the centre lines outside the crossing.
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(0, kNorth, kWest, kNorth);
    p.drawLine(kEast, kNorth, kSize.width(), kNorth);
    p.drawLine(0, kSouth, kWest, kSouth);
    p.drawLine(kEast, kSouth, kSize.width(), kSouth);
    p.drawLine(kWest, 0, kWest, kNorth);
    p.drawLine(kEast, 0, kEast, kNorth);
    p.drawLine(kWest, kSouth, kWest, kSize.height());
    p.drawLine(kEast, kSouth, kEast, kSize.height());
    p.setPen(QPen(kCentreLine, 2));
    p.drawLine(0, kCentreY, kWest - 2, kCentreY);
    p.drawLine(kEast + 2, kCentreY, kSize.width(), kCentreY);
    p.drawLine(kCentreX, 0, kCentreX, kNorth - 4);
    p.drawLine(kCentreX, kSouth + 4, kCentreX, kSize.height());
    // Stop lines of the two minor approaches.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(kCentreX + 2, kSouth + 3, kEast - 1, kSouth + 3);
    p.drawLine(kWest + 1, kNorth - 3, kCentreX - 2, kNorth - 3);
    drawNorthArrow(p, {412, 10});
}

void drawCaptions(QPainter& p)
{
    p.setPen(kCaption);
    p.setFont(captionFont(13, true));
    p.drawText(majorRoadCaption(), Qt::AlignCenter, QStringLiteral("幹道"));
    p.drawText(minorRoadCaption(), Qt::AlignCenter, QStringLiteral("支道"));
    p.setFont(captionFont(12));
    for (int a = 1; a <= 4; ++a)
        drawApproachCaptions(p, a, lanesCaption(a), gradeCaption(a), lanesValue(a), gradeValue(a));
}

} // namespace

namespace {

CaptionPlaces places(int approach)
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
    // Beside the north leg, east of it.
    return {kEast + 6, 8, 90, 20};
}

QPixmap picture()
{
    QPixmap pixmap(kSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawRoads(p);
    for (std::size_t i = 0; i < kApproaches.size(); ++i)
        drawMovements(p, kApproaches[i], i < 2 ? kMajorArrow : kMinorArrow);
    drawStopSign(p, {kEast + 20, kSouth + 18});
    drawStopSign(p, {kWest - 20, kNorth - 34});
    drawCaptions(p);
    return pixmap;
}

} // namespace kvq::sketch
