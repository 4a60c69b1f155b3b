/*
 * Draws pictures at several sizes and judges the pixels, without comparing against stored
 * reference images. Each picture is turned into an RGB32 image, then measured by the share of
 * pixels that differ from a ground colour. Category pictures get their ground from the test row,
 * while the scenes take it from their own top-left pixel. The remaining checks cover picture
 * numbers outside 1 to 16, an empty size, and the calm corner of the coupon intro.
 */
#include "testsupport.h"
#include "ui/artwork.h"

#include <QImage>
#include <QtTest>

// How many pixels of the picture differ from its ground, as a share of all pixels.
static double inkedShare(const QImage& image, const QColor& ground)
{
    // The comparison adds 1 for a differing pixel and 0 for an equal one, so any difference counts
    // in full, even a faint antialiased edge. The image must have at least one pixel, because the
    // area is the divisor.
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y).rgb() != ground.rgb();
    return double(inked) / double(image.width() * image.height());
}

class TstArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void categoryPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("square over light") << QSize(41, 41) << QColor(0xff, 0xff, 0xc0);
        QTest::newRow("square over dark") << QSize(41, 41) << QColor(0x00, 0x40, 0x40);
        QTest::newRow("wide over red") << QSize(41, 25) << QColor(0xff, 0x00, 0x00);
        QTest::newRow("wide over blue") << QSize(41, 26) << QColor(0x00, 0x00, 0xff);
        QTest::newRow("large") << QSize(164, 100) << QColor(0xe0, 0xe0, 0xe0);
    }

    // Every category has a motif of its own that fills a good part of its box.
    void categoryPictures()
    {
        QFETCH(QSize, size);
        QFETCH(QColor, ground);
        QList<QImage> seen;
        // Numbers start at 1 but the list of images starts at 0, hence the other + 1 in the
        // message below.
        for (int number = 1; number <= 16; ++number) {
            const QPixmap picture = categoryPicture(number, size, ground);
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(number)));
            QCOMPARE(picture.size(), size);
            // One common format without alpha keeps both the pixel checks and the whole-image
            // comparison about colour alone.
            const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(image.pixelColor(0, 0).rgb(), ground.rgb());
            const double share = inkedShare(image, ground);
            QVERIFY2(share > 0.15,
                     qPrintable(QStringLiteral("category %1 inks only %2").arg(number).arg(share)));
            for (qsizetype other = 0; other < seen.size(); ++other)
                QVERIFY2(image != seen.at(other),
                         qPrintable(QStringLiteral("%1 looks like %2").arg(number).arg(other + 1)));
            seen.append(image);
        }
    }

    void outOfRangeAndEmpty()
    {
        const QColor ground(0x80, 0x40, 0x00);
        // 17 is the first number past the last category: it still gives a picture of the full
        // size, but with nothing drawn on the ground. An empty size gives a null pixmap instead.
        const QImage bare = categoryPicture(17, QSize(41, 41), ground).toImage();
        QCOMPARE(bare.size(), QSize(41, 41));
        QCOMPARE(inkedShare(bare.convertToFormat(QImage::Format_RGB32), ground), 0.0);
        QVERIFY(categoryPicture(0, QSize(41, 41), ground).size() == QSize(41, 41));
        QVERIFY(categoryPicture(1, QSize(0, 41), ground).isNull());
    }

    void scenes_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash") << 0 << QSize(201, 209);
        QTest::newRow("coupon intro") << 1 << QSize(409, 273);
        QTest::newRow("grocery intro") << 2 << QSize(353, 297);
        QTest::newRow("grocery intro large") << 2 << QSize(706, 594);
    }

    void scenes()
    {
        QFETCH(int, which);
        QFETCH(QSize, size);
        const QPixmap picture = which == 0   ? splashPicture(size)
                                : which == 1 ? couponIntroPicture(size)
                                             : groceryIntroPicture(size);
        QCOMPARE(picture.size(), size);
        const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
        // A scene is passed no ground colour, so its corner pixel serves as one. The share is
        // therefore measured against whatever colour the scene has there.
        QVERIFY(inkedShare(image, image.pixelColor(0, 0)) > 0.2);
    }

    // The name box of the coupon intro sits over the top-left corner: nothing busy there.
    void couponIntroKeepsItsCornerCalm()
    {
        const QImage image =
            couponIntroPicture(QSize(409, 273)).toImage().convertToFormat(QImage::Format_RGB32);
        // Starts at the lightest grey, so the first darker pixel replaces it. One dark pixel
        // anywhere in the 125 by 85 corner is enough to fail.
        int darkest = 255;
        for (int y = 0; y < 85; ++y)
            for (int x = 0; x < 125; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        QVERIFY2(darkest > 180, qPrintable(QString::number(darkest)));
    }
};

QTEST_MAIN(TstArtwork)
#include "tst_artwork.moc"
