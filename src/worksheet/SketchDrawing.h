#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>

class QPainter;

// The pieces both sketch pictures (four-leg and T-intersection) are drawn with.
namespace kvq::sketch {

// An approach as a frame: the origin at its stop line in the middle of its lane band,
// x along the direction of travel, y to the driver's right.
struct Leg {
    QPointF stopLine;
    qreal heading; // degrees, clockwise on screen from east
    int firstMovement;
};

// The turns of a leg that are drawn.
enum Turn { Left = 1, Through = 2, Right = 4, AllTurns = Left | Through | Right };

QFont captionFont(int pixels, bool bold = false);

// The leg's movements as arrows before its stop line, each marked V and its number.
void drawMovements(QPainter& p, const Leg& leg, const QColor& colour, int turns = AllTurns);

void drawStopSign(QPainter& p, QPointF centre);

// An arrow pointing north with an "N" below it; top is the arrow's tip.
void drawNorthArrow(QPainter& p, QPoint top);

// Where an approach's lanes and grade captions stand, one row above the other, and
// the values beside them.
struct CaptionPlaces {
    QPoint corner;  // top left of the lanes caption
    int captionWidth;

    QRect lanesCaption() const;
    QRect gradeCaption() const;
    QRect lanesValue() const;
    QRect gradeValue() const;
};

// The captions of an approach's lanes and grade, with a frame for each value the
// worksheet lays beside them.
void drawApproachCaptions(QPainter& p, int approach, QRect lanes, QRect grade, QRect lanesValue, QRect gradeValue);

} // namespace kvq::sketch
