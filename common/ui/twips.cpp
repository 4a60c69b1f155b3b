#include "twips.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

qreal dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

int toPixels(int twips, qreal dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

// The families the windows were designed with, and what this machine has that keeps their metrics.
const QHash<QString, QString>& substitutes()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("lucida sans"), QStringLiteral("DejaVu Sans")},
    };
    return table;
}

void registerSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A QFont built elsewhere with a design name (a style sheet, a test) resolves the same way.
    for (const QString& design :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("ARIAL"),
          QStringLiteral("Arial Narrow"), QStringLiteral("Lucida Sans")})
        QFont::insertSubstitution(design, substituteFamily(design));
}

} // namespace

int twipsToPixelsX(int twips)
{
    return toPixels(twips, dpiX());
}

int twipsToPixelsY(int twips)
{
    return toPixels(twips, dpiY());
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

void placeTwips(QWidget* widget, QRect twips)
{
    placeTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

void moveWindowTwips(QWidget* window, int left, int top)
{
    // QWidget::move() on a top-level window places its frame, as the design's Left and Top mean.
    window->move(twipsToPixelsX(left), twipsToPixelsY(top));
}

QString substituteFamily(const QString& family)
{
    return substitutes().value(family.trimmed().toLower(), family);
}

QFont designFont(const QString& family, qreal pointSize, bool bold, bool italic)
{
    registerSubstitutes();
    QFont font(substituteFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
