#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

// The sketch of the four-leg intersection: a plan with the major road running east-west,
// the twelve movements as arrows V1 to V12, STOP signs on the two minor approaches, and
// the captions of the roads and of each approach's lanes and grade. The same picture
// serves both builds; the worksheet lays the values (and the English captions) over it.
namespace kvq::sketch {

constexpr QSize kSize{429, 347};

QPixmap picture();

// Where the picture writes its captions, and where the values go beside them
// (picture coordinates; approach 1 to 4).
QRect lanesCaption(int approach);
QRect gradeCaption(int approach);
QRect lanesValue(int approach);
QRect gradeValue(int approach);
QRect majorRoadCaption();
QRect minorRoadCaption();

} // namespace kvq::sketch
