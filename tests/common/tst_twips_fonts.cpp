/*
 * Checks the conversion from twips to pixels, its use in placing widgets, and the choice of an
 * installed font family for a design family. The pixel tests count on a 96 dpi primary screen,
 * where 15 twips make one pixel, and skip themselves elsewhere. The font test counts on the
 * families installed on the machine that runs it.
 */
#include "testsupport.h"
#include "ui/twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class TstTwipsFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    // The pixels at the 96 dpi of the offscreen screen: rounded to the nearest, not cut.
    void conversion_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        // 7 / 15 is 0.47 and gives 0, while 8 / 15 is 0.53 and gives 1.
        QTest::newRow("just under half a pixel") << 7 << 0;
        QTest::newRow("just over half a pixel") << 8 << 1;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("an inch") << 1440 << 96;
        QTest::newRow("odd rounding down") << 1607 << 107;
        // 1613 / 15 is 107.53, so rounding gives 108 where cutting would give 107.
        QTest::newRow("odd rounding up") << 1613 << 108;
        QTest::newRow("splash width") << 6696 << 446;
    }
    void conversion()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        if (screen->logicalDotsPerInchX() != 96 || screen->logicalDotsPerInchY() != 96)
            QSKIP("the expected pixels are those of a 96 dpi screen");
        QCOMPARE(twipsToPixelsX(twips), pixels);
        QCOMPARE(twipsToPixelsY(twips), pixels);
    }

    void placesAWindowAndAControl()
    {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96)
            QSKIP("the expected pixels are those of a 96 dpi screen");
        QWidget window;
        auto* child = new QWidget(&window);
        // The rectangle holds left, top, width and height, each converted on its own: 1440, 720,
        // 2880 and 1455 divided by 15 are 96, 48, 192 and 97.
        placeTwips(child, QRect(1440, 720, 2880, 1455));
        QCOMPARE(child->geometry(), QRect(96, 48, 192, 97));
        moveWindowTwips(&window, 1440, 420);
        window.show();
        // The corner compared is that of the frame, so a title bar must not shift the window from
        // 96, 28.
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(96, 28));
    }

    void designFamilies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<QString>("installed");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << 12.0 << "Liberation Sans";
        QTest::newRow("Arial") << "Arial" << 20.4 << "Liberation Sans";
        QTest::newRow("ARIAL") << "ARIAL" << 8.0 << "Liberation Sans";
        QTest::newRow("Arial Narrow") << "Arial Narrow" << 8.4 << "Liberation Sans Narrow";
        // No name is expected here: the empty string skips the comparison, and the row only asks
        // that the substitute is installed.
        QTest::newRow("Lucida Sans") << "Lucida Sans" << 9.6 << QString();
    }
    void designFamilies()
    {
        QFETCH(QString, family);
        QFETCH(qreal, size);
        QFETCH(QString, installed);
        const QString substitute = substituteFamily(family);
        if (!installed.isEmpty())
            QCOMPARE(substitute, installed);
        QVERIFY2(QFontDatabase::families().contains(substitute), qPrintable(substitute));

        const QFont font = designFont(family, size, true, true);
        // QFontInfo reports the family really used after matching, whereas QFont::family() would
        // only repeat the one asked for.
        QCOMPARE(QFontInfo(font).family(), substitute);
        // Sizes such as 20.4 must survive with their fraction, hence pointSizeF.
        QCOMPARE(font.pointSizeF(), size);
        QVERIFY(font.bold());
        QVERIFY(font.italic());

        // A font asked for by the design name elsewhere resolves the same way.
        QCOMPARE(QFontInfo(QFont(family, 10)).family(), substitute);
    }
};

QTEST_MAIN(TstTwipsFonts)
#include "tst_twips_fonts.moc"
