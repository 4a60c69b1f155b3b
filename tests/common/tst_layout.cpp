/*
 * Checks that controls made from a description get the name, place, look and caption it gives. The
 * first three tests call makeControl() for single controls, with a full look, an empty one and a
 * button's; the last builds whole tables of rows through makeControls(). Positions are given in
 * twips and compared through twipsRect(), the conversion the layout is expected to use. Each test
 * owns a window on its stack that is the parent of the controls, so they are destroyed with it.
 */
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void dressesAControlWhole()
    {
        QWidget window;
        const QColor background(0xFF, 0xC0, 0xFF);
        const QColor text(0x80, 0x00, 0x00);
        // The rectangle is in twips, 1440 to the inch, not in pixels. The look names its fields,
        // and those left out are left alone.
        auto* label =
            makeControl<QLabel>(&window, QStringLiteral("lblExp"), QRect(5280, 600, 2775, 255),
                                {.size = TextSize,
                                 .bold = true,
                                 .italic = true,
                                 .background = background,
                                 .text = text,
                                 .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                 .border = true},
                                QStringLiteral("Expires"));
        QCOMPARE(label->parentWidget(), &window);
        QCOMPARE(label->objectName(), QStringLiteral("lblExp"));
        QCOMPARE(label->text(), QStringLiteral("Expires"));
        QCOMPARE(label->geometry(), twipsRect(5280, 600, 2775, 255));
        // QFontInfo tells the family really in use, which can differ from the one asked for, so it
        // is compared with the substitute for the family and not with SansSerif itself.
        QCOMPARE(QFontInfo(label->font()).family(), substituteFamily(SansSerif));
        QCOMPARE(label->font().pointSizeF(), TextSize);
        QVERIFY(label->font().bold() && label->font().italic());
        QCOMPARE(label->palette().color(QPalette::Window), background);
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
        // Without this flag a child label does not paint the Window colour of its palette, and the
        // background would be set but not seen.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->lineWidth(), 1);
    }

    // A look leaves alone what it does not name: the font, the colours, the alignment, the frame.
    void leavesWhatItDoesNotName()
    {
        QWidget window;
        // An untouched label with the same parent inherits the same font and palette, so it shows
        // what the defaults are on whatever machine the test runs.
        auto* plain = new QLabel(&window);
        auto* label =
            makeControl<QLabel>(&window, QStringLiteral("lblHold"), QRect(0, 0, 1440, 255), {});
        QCOMPARE(label->font(), plain->font());
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->alignment(), plain->alignment());
        QCOMPARE(label->frameShape(), QFrame::NoFrame);

        auto* box = makeControl<QLineEdit>(&window, QStringLiteral("txtSize"),
                                           QRect(0, 300, 1440, 285), {.text = Qt::blue});
        // A text box draws its text in the Text role, where a label uses WindowText, so the colour
        // must go to a different role for each class.
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::blue));
        QCOMPARE(box->palette().color(QPalette::Base), window.palette().color(QPalette::Base));
    }

    // A push button's colour tints its face; the button itself is not filled like a label.
    void buttonKeepsItsShape()
    {
        QWidget window;
        const QColor face(0x80, 0x80, 0xFF);
        auto* button = makeControl<QPushButton>(&window, QStringLiteral("cmdResetList"),
                                                QRect(6120, 4440, 2295, 495), {.background = face},
                                                QStringLiteral("Reset"));
        QCOMPARE(button->palette().color(QPalette::Button), face);
        QVERIFY(!button->autoFillBackground());
    }

    // A table row's caption is a label's text, a frame's title, and a text box's accessible name
    // (never its text); the control is made as the class asked for and kept in its member.
    void tableRowsTakeTheirCaptions()
    {
        QWidget window;
        QLabel* label = nullptr;
        QLineEdit* box = nullptr;
        QGroupBox* frame = nullptr;
        // A row holds the member's address, the object name, the caption, the rectangle in twips
        // and the look. A null address is allowed: the control is still made, and can be found by
        // its name.
        const LayoutRow<QLabel> labels[] = {
            {&label, "Label18", "Price", QRect(3240, 2160, 1575, 255), {}},
            {nullptr, "Label19", "Category", QRect(3240, 240, 1575, 255), {}},
        };
        const LayoutRow<QLineEdit> boxes[] = {
            {&box, "txtPrice", "Price", QRect(4920, 2160, 800, 285), {}}};
        const LayoutRow<QGroupBox> frames[] = {
            {&frame, "Frame1", "Print Controls", QRect(6240, 2520, 3015, 4095), {}}};
        makeControls(&window, labels);
        makeControls(&window, boxes);
        // The rows point to a QGroupBox, but the class made is the derived one named here. The
        // qobject_cast at the end proves it.
        makeControls<FrameBox>(&window, frames);

        QVERIFY(label && box && frame);
        QCOMPARE(label->text(), QStringLiteral("Price"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label19"))->text(),
                 QStringLiteral("Category"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->accessibleName(), QStringLiteral("Price"));
        QCOMPARE(box->geometry(), twipsRect(4920, 2160, 800, 285));
        QCOMPARE(frame->title(), QStringLiteral("Print Controls"));
        QVERIFY(qobject_cast<FrameBox*>(frame));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
