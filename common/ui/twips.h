#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Places and sizes come in twips (1440 to the inch): pixels = twips x logical DPI / 1440.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
QRect twipsRect(int left, int top, int width, int height);
// Sets the widget's geometry (relative to its parent) from twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);
void placeTwips(QWidget* widget, QRect twips); // twips: left, top, width, height
// Moves a top-level window so that its frame's top-left corner lies at the screen place in twips.
void moveWindowTwips(QWidget* window, int left, int top);

// Fonts by the family names the windows ask for ("MS Sans Serif", "Arial", "Arial Narrow",
// "Lucida Sans", "ARIAL"), resolved to the installed metric-compatible substitutes.
QFont designFont(const QString& family, qreal pointSize, bool bold = false, bool italic = false);
// The installed family that stands in for a design family.
QString substituteFamily(const QString& family);
