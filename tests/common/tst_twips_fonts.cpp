#include "testsupport.h"
#include "ui/twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <cmath>

class TstTwipsFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void conversion_data()
    {
        QTest::addColumn<int>("twips");
        QTest::newRow("zero") << 0;
        QTest::newRow("one pixel at 96 dpi") << 15;
        QTest::newRow("half an inch") << 720;
        QTest::newRow("an inch") << 1440;
        QTest::newRow("splash width") << 6696;
        QTest::newRow("odd rounding") << 1607;
    }
    void conversion()
    {
        QFETCH(int, twips);
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(twipsToPixelsX(twips),
                 int(std::lround(twips * screen->logicalDotsPerInchX() / 1440.0)));
        QCOMPARE(twipsToPixelsY(twips),
                 int(std::lround(twips * screen->logicalDotsPerInchY() / 1440.0)));
    }

    void placesAWindowAndAControl()
    {
        QWidget window;
        auto* child = new QWidget(&window);
        placeTwips(child, 1440, 720, 2880, 1440);
        QCOMPARE(child->geometry(), QRect(twipsToPixelsX(1440), twipsToPixelsY(720),
                                          twipsToPixelsX(2880), twipsToPixelsY(1440)));
        QCOMPARE(twipsRect(1440, 720, 2880, 1440), child->geometry());
        moveWindowTwips(&window, 1440, 420);
        window.show();
        QCOMPARE(window.frameGeometry().topLeft(),
                 QPoint(twipsToPixelsX(1440), twipsToPixelsY(420)));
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
        QCOMPARE(QFontInfo(font).family(), substitute);
        QCOMPARE(font.pointSizeF(), size);
        QVERIFY(font.bold());
        QVERIFY(font.italic());

        // A font asked for by the design name elsewhere resolves the same way.
        QCOMPARE(QFontInfo(QFont(family, 10)).family(), substitute);
    }
};

QTEST_MAIN(TstTwipsFonts)
#include "tst_twips_fonts.moc"
