#include "testsupport.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QFontInfo>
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
        QCOMPARE(QFontInfo(label->font()).family(), substituteFamily(SansSerif));
        QCOMPARE(label->font().pointSizeF(), TextSize);
        QVERIFY(label->font().bold() && label->font().italic());
        QCOMPARE(label->palette().color(QPalette::Window), background);
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->lineWidth(), 1);
    }

    // A look leaves alone what it does not name: the font, the colours, the alignment, the frame.
    void leavesWhatItDoesNotName()
    {
        QWidget window;
        auto* plain = new QLabel(&window);
        auto* label =
            makeControl<QLabel>(&window, QStringLiteral("lblHold"), QRect(0, 0, 1440, 255), {});
        QCOMPARE(label->font(), plain->font());
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->alignment(), plain->alignment());
        QCOMPARE(label->frameShape(), QFrame::NoFrame);

        auto* box = makeControl<QLineEdit>(&window, QStringLiteral("txtSize"),
                                           QRect(0, 300, 1440, 285), {.text = Qt::blue});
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
};

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
