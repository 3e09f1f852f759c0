/*
 * Paints the quick-entry intersection with Qt and passes mouse presses and releases on to
 * callbacks. Each paint rebuilds the picture from the geometry functions and the state: first the
 * navy ground and the kerbed grey corners, then the arrows of the layout the state returns for
 * every approach. Nothing drawn is kept between paints. The same approach-relative offsets also
 * draw the small black lane-type glyphs, and the compass pixmap is a fixed drawing.
 */
#include "quickentry/QuickEntryPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "quickentry/QuickEntryState.h"

namespace kvq {

namespace {

QColor colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPointF point(PicturePoint p)
{
    return QPointF(p.x, p.y);
}

QRectF rect(const PictureRect& r)
{
    // normalized() swaps reversed corners, so the rectangle always has a positive width and
    // height, whatever order the corners come in.
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

// Navy ground, four grey corner blocks inside white kerbs rounded at the inner corners.
void drawIntersection(QPainter& painter)
{
    // The ground covers the whole 380 x 380 square and everything later is drawn over it, so this
    // fill must come first.
    painter.fillRect(QRect(0, 0, kPictureSize, kPictureSize), colour(kNavy));
    for (const KerbCorner& corner : kerbCorners()) {
        QPolygonF block;
        for (PointF p : cornerBlock(corner))
            block << QPointF(p.x, p.y);
        // The block is filled with no pen, so it has no outline of its own; the white kerb lines
        // and arc drawn next lie along its edges.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(kGrey));
        painter.drawPolygon(block);

        painter.setPen(QPen(colour(kWhite), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(point(corner.line1From), point(corner.line1To));
        double start = radialAngle(corner.arcBox, corner.arcStart);
        // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock, the
        // same convention that radialAngle and arcSweep use; a start of 180 and a sweep of 90
        // become 2880 and 1440.
        painter.drawArc(rect(corner.arcBox), qRound(start * 16), qRound(arcSweep(corner) * 16));
        painter.drawLine(point(corner.line2From), point(corner.line2To));
    }
}

void drawArrow(QPainter& painter, const ArrowFigure& figure, const QPen& pen, const QColor& fill)
{
    // The shafts are stroked first; the heads are then filled and outlined with the same pen, so
    // they cover the shaft ends.
    painter.setPen(pen);
    for (const auto& line : figure.lines)
        painter.drawLine(point(line[0]), point(line[1]));
    painter.setBrush(fill);
    for (const auto& head : figure.heads)
        painter.drawPolygon(QPolygonF({point(head[0]), point(head[1]), point(head[2])}));
}

}  // namespace

QuickEntryPicture::QuickEntryPicture(const QuickEntryState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
{
    setObjectName("Image1");
    setFocusPolicy(Qt::NoFocus);
}

void QuickEntryPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIntersection(painter);
    const QPen arrowPen(colour(kWhite), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Layouts are read from the state on every paint, so a repaint after any state change shows
    // its current arrows; a position holding 0 has no lane and draws nothing.
    for (int q = 1; q <= kQuickApproaches; ++q) {
        ArrowLayout layout = state_.drawnLayout(q);
        for (int p = 0; p < kArrowPositions; ++p) {
            int laneType = layout[static_cast<std::size_t>(p)];
            if (laneType != 0)
                drawArrow(painter, laneArrow(laneType, q, arrowPivot(q, p)), arrowPen, colour(kWhite));
        }
    }
}

void QuickEntryPicture::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void QuickEntryPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

QPixmap laneGlyph(int approach, int laneType)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    // Drawn in steps ahead and to the side of arm A from a pivot in the middle, as the picture's arrows.
    auto at = [approach](double forward, double side) {
        // The pivot sits at the glyph's centre (8, 8), so the tail at forward -8 lands on the
        // glyph's edge.
        PointF offset = alongApproach(approach, forward, side);
        return QPointF(8 + offset.x, 8 + offset.y);
    };
    // These flags pick the parts to draw: LR sets armA and armB but not through, which gives a
    // shaft with two side arms and no straight head.
    const bool through = laneType == kLaneLT || laneType == kLaneT || laneType == kLaneLTR || laneType == kLaneTR;
    const bool armA = laneType == kLaneL || laneType == kLaneLT || laneType == kLaneLTR || laneType == kLaneLR;
    const bool armB = laneType == kLaneLTR || laneType == kLaneLR || laneType == kLaneTR || laneType == kLaneR;
    const QPen shaft(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(shaft);
    auto head = [&](QPointF tip, QPointF base1, QPointF base2) {
        // The pen is turned off so the triangle has no stroked border; the shaft pen is restored
        // for the lines that follow.
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({tip, base1, base2}));
        painter.setPen(shaft);
    };
    painter.drawLine(at(-8, 0), at(0, 0));
    if (through) {
        painter.drawLine(at(0, 0), at(4, 0));
        head(at(8, 0), at(3, -3.5), at(3, 3.5));
    }
    // Arm A is side +1 and arm B is side -1; a 0 marks an absent arm and is skipped.
    for (double side : {armA ? 1.0 : 0.0, armB ? -1.0 : 0.0}) {
        if (side == 0)
            continue;
        painter.drawLine(at(0, 0), at(2, 4 * side));
        head(at(2, 8 * side), at(-1, 4 * side), at(5, 4 * side));
    }
    return glyph;
}

QPixmap compassPicture()
{
    QPixmap picture(50, 50);
    // Draws a white north arrow and the four letters on a filled square; nothing here depends on
    // an approach.
    picture.fill(QColor(0, 54, 135));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::white);
    painter.drawLine(QPointF(25, 33), QPointF(25, 19));
    painter.drawPolygon(QPolygonF({QPointF(25, 14), QPointF(21, 21), QPointF(29, 21)}));
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(19, 0, 12, 12), Qt::AlignCenter, "N");
    painter.drawText(QRect(19, 37, 12, 12), Qt::AlignCenter, "S");
    painter.drawText(QRect(2, 19, 12, 12), Qt::AlignCenter, "W");
    painter.drawText(QRect(36, 19, 12, 12), Qt::AlignCenter, "E");
    return picture;
}

}  // namespace kvq
