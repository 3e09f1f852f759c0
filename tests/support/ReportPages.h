#pragma once

#include <QByteArray>
#include <QString>

#include "platform/PrintPipeline.h"

namespace kvq::test {

// A page as the report writer makes them: no doctype, no head, no character set, a picture layer
// (`picture`, a file URL or path) behind a title table 900 pixels wide, through the old alpha filter.
QByteArray reportPage(const QString& picture, const QString& title);

// Saves a picture of 51 x 25 pixels in solid red: a picture layer printed at 35 percent turns pink.
bool saveRedLayer(const QString& path);

// A page `width` CSS pixels wide at the least: one row of cells, the first "leftmost" and the last
// "rightmost", that cannot be narrower, and one of words that takes whatever room there is besides,
// as the report's tables do. Given more room, it is wider still.
QByteArray widePage(int width);

// A page with one box `width` CSS pixels wide with its margin, "leftmost" and "rightmost" in it.
QByteArray boxPage(int width);

// Two pages, the first red and the second blue all over, to tell the printed sheets apart.
QByteArray colouredPages();

// What lays out `count` pages without the engine: each page filled with its own colour, red then
// blue, as colouredPages shows them, laid out for the layout asked for, of the pages the ranges name.
PageLayOut colouredLayOut(int count);

// What lays out `count` pages without the engine, each a picture of coloured noise over its
// printable area, as a report's pictures and shading are, which no file holds in a few bytes:
// drawn at 300 dots an inch, two pages take some megabytes.
PageLayOut picturedLayOut(int count);

}  // namespace kvq::test
