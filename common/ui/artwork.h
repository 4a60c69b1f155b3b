#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The programs' own artwork, drawn in code so the repository holds no picture files.

// The picture of category number 1 to 16 (the programs' category order), drawn to fill the size
// over the given background colour. Each category has one recognisable motif.
QPixmap categoryPicture(int categoryNumber, QSize size, const QColor& background);
// The shared splash window's picture.
QPixmap splashPicture(QSize size);
// The intro pictures of the coupon and the grocery program.
QPixmap couponIntroPicture(QSize size);
QPixmap groceryIntroPicture(QSize size);
