#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

// The families and sizes the windows were designed with; designFont() resolves the family to the
// installed substitute.
inline const QString SansSerif = QStringLiteral("MS Sans Serif");
inline const QString Arial = QStringLiteral("Arial");
inline const QString ArialBlack = QStringLiteral("Arial Black");
inline const QString LucidaSans = QStringLiteral("Lucida Sans");

inline constexpr qreal TextSize = 7.8;       // the ordinary captions, boxes and buttons
inline constexpr qreal IntroTextSize = 8.25; // the lines under the coupon intro's picture
inline constexpr qreal HelpTextSize = 8.4;   // help boxes, the grocery intro's line
inline constexpr qreal LargeTextSize = 9.6;  // the grocery categories and print controls
inline constexpr qreal HeadingSize = 12;     // notices and the programs' names
inline constexpr qreal SplashSize = 20.4;    // "Presents"
inline constexpr qreal BannerSize = 36;      // the coupon editors' big title

// How a control of a layout table looks. What is left at its default stays as Qt has it: size 0
// keeps the platform font, an invalid colour the palette's, no alignment the control's own. A
// push button's background colours only its face: the button keeps the platform's shape.
struct Look {
    QString family = SansSerif;
    qreal size = 0;
    bool bold = false;
    bool italic = false;
    QColor background = {};
    QColor text = {};
    Qt::Alignment alignment = {};
    bool border = false; // a single-line border (labels and pictures)
};

// Names the control, places it in twips (left, top, width, height) within its parent and gives it
// the look. For controls made elsewhere, such as the options of an OptionArray.
void setUpControl(QWidget* control, const QString& name, QRect twips, const Look& look);

// Creates a control of a layout table: T(args..., parent), named, placed and dressed.
template <typename T, typename... Args>
T* makeControl(QWidget* parent, const QString& name, QRect twips, const Look& look, Args&&... args)
{
    auto* control = new T(std::forward<Args>(args)..., parent);
    setUpControl(control, name, twips, look);
    return control;
}
