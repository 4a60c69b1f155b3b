#pragma once

#include <QColor>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <type_traits>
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

// The command buttons of every window: bold italic.
inline const Look ButtonLook{.size = TextSize, .bold = true, .italic = true};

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

// One row of a layout table: the member that keeps the control, its object name, its caption
// and its place in twips, and its look.
template <typename Member> struct LayoutRow {
    Member** control; // null: the window keeps no pointer to it
    const char* name;
    // A label's or button's text, a frame's title; a text box has none of its own and takes it as
    // its accessible name, the caption of the label beside it.
    const char* caption;
    QRect twips;
    Look look;
};

// Makes the controls of a table in its order, each a Made (a Member, or a class derived from it),
// and keeps them in their members.
template <typename Made, typename Member, std::size_t N>
void makeControls(QWidget* parent, const LayoutRow<Member> (&rows)[N])
{
    for (const LayoutRow<Member>& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        Made* control = nullptr;
        if constexpr (std::is_base_of_v<QLineEdit, Made>) {
            control = makeControl<Made>(parent, name, row.twips, row.look);
            control->setAccessibleName(caption);
        } else if constexpr (std::is_constructible_v<Made, const QString&, QWidget*>) {
            control = makeControl<Made>(parent, name, row.twips, row.look, caption);
        } else {
            control = makeControl<Made>(parent, name, row.twips, row.look);
            control->setText(caption);
        }
        if (row.control)
            *row.control = control;
    }
}
template <typename Member, std::size_t N>
void makeControls(QWidget* parent, const LayoutRow<Member> (&rows)[N])
{
    makeControls<Member, Member>(parent, rows);
}
