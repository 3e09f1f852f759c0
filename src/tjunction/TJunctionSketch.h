#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

// The sketch of the T-intersection: a plan with the major road running east-west along
// the top and the minor road joining it from the south, movements 2, 3, 4, 5, 7 and 9
// as arrows, a STOP sign on the minor approach, and the captions of the roads and of
// each approach's lanes and grade. The same picture serves both builds; the worksheet
// lays the values (and the English captions) over it.
namespace kvq::tsketch {

constexpr QSize kSize{429, 347};

QPixmap picture();

// Where the picture writes its captions, and where the values go beside them
// (picture coordinates; approach 1 to 3).
QRect lanesCaption(int approach);
QRect gradeCaption(int approach);
QRect lanesValue(int approach);
QRect gradeValue(int approach);
QRect majorRoadCaption();
QRect minorRoadCaption();

} // namespace kvq::tsketch
