/*
 * Checks line printers in two ways: a recording printer is compared line by line with expected
 * strings, and a PDF printer writes real files that are read back through pdftotext. Each test
 * places pieces of text at columns, ends lines or pages, and closes with endDoc(), after which the
 * output is examined. The layout tests turn pdftotext's word boxes into positions in points, so
 * they can tell whether a text moved, overlapped another or left the printable width. The
 * remaining tests cover documents that fail, are given up or have no server to go to. Tests whose
 * outside tool or device is absent skip themselves.
 */
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Left, right and top are distances from the page's left and upper edges, so a smaller top means a
// higher line. The members stand in the order in which wordBoxes() fills them.
struct WordBox {
    QString word;
    qreal left;
    qreal right;
    qreal top;
};

// The words pdftotext finds on the first page, with their edges in points.
QList<WordBox> wordBoxes(const QString& pdf)
{
    // If the program can't start or prints nothing, the result is an empty list and no error.
    // Tests therefore look for pdftotext first and then check the words or the number of lines
    // they got.
    QProcess process;
    // The final "-" sends the result to standard output, so no second file is needed. The -bbox
    // form gives one element with coordinates for each word.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    // Captures 1 to 4 are the left edge, the top, the right edge and the text; the yMax attribute
    // is passed over by [^>]*. The text is taken as it stands in the markup, which suits the words
    // printed here because none needs escaping.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "[^>]*>([^<]*)</word>"));
    QList<WordBox> boxes;
    auto matches = word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The captures are reordered to word, left, right, top to match the aggregate; three of
        // these are plain numbers, so a swap would compile unnoticed.
        boxes.append({match.captured(4), match.captured(1).toDouble(), match.captured(3).toDouble(),
                      match.captured(2).toDouble()});
    }
    return boxes;
}

// The same words line by line from the top, each line from the left.
QList<QList<WordBox>> wordLines(const QString& pdf)
{
    // The map keeps its keys sorted, which puts the lines in order from the top of the page. Tops
    // are rounded to a tenth of a point so that tiny differences don't split a line: 35.96 and
    // 36.04 both become 36.0.
    QMap<qreal, QList<WordBox>> lines;
    for (const WordBox& box : wordBoxes(pdf))
        lines[std::round(box.top * 10) / 10].append(box);
    QList<QList<WordBox>> ordered = lines.values();
    // Words were appended in the order pdftotext reported them, which need not run from left to
    // right.
    for (QList<WordBox>& line : ordered)
        std::sort(line.begin(), line.end(),
                  [](const WordBox& a, const WordBox& b) { return a.left < b.left; });
    return ordered;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test itself but fills the table of rows for the test of the same name.
class TstLinePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    // Needs no outside program, because the recording printer keeps its finished lines as strings.
    // The calls cover blank filling, a piece that runs over the next column, a blank line, a page
    // change and a last line left open.
    void recordsAPage()
    {
        RecordingPrinter printer;
        printer.setFont(QStringLiteral("ARIAL"), 8, true);
        QCOMPARE(printer.font(), QStringLiteral("ARIAL 8 bold"));
        QVERIFY(printer.printAt(2, QStringLiteral("Monday, January 1, 2024")).ok());
        // Columns count from 1. The date has 23 characters and fills columns 2 to 24, so 85 blanks
        // for columns 25 to 109 come before "Page ".
        QVERIFY(printer.printAt(110, QStringLiteral("Page ")).ok());
        // A number gets a blank in front of it: "Page " ends at column 114, the blank takes 115
        // and the digit 116. That is why two blanks are expected between "Page" and "1".
        QVERIFY(printer.printNumberAt(115, QStringLiteral("1")).ok()); // right after "Page "
        QVERIFY(printer.endLine().ok());
        QVERIFY(printer.emptyLine().ok());
        (void)printer.printAt(1, QStringLiteral("Category"));
        (void)printer.printAt(5, QStringLiteral("Qty")); // runs over: one blank after
        (void)printer.printAt(20, QStringLiteral("Size"));
        (void)printer.emptyLine(); // ends the line being built first
        (void)printer.newPage();
        (void)printer.printAt(3, QStringLiteral("Grand Total"));
        // The "Grand Total" line has not been ended. It must still appear in the recorded lines,
        // so endDoc() has to finish an open line before it closes the document.
        QVERIFY(!printer.ended());
        QVERIFY(printer.endDoc().ok());
        QVERIFY(printer.ended());

        // "Category" fills columns 1 to 8, past column 5 where "Qty" was asked for, so "Qty"
        // follows after one blank in columns 10 to 12. Seven more blanks then bring "Size" to its
        // own column 20. A page change is recorded as an entry of its own holding a form feed.
        const QStringList expected{
            QStringLiteral(" Monday, January 1, 2024") + QString(85, QLatin1Char(' ')) +
                QStringLiteral("Page  1"),
            QString(),
            QStringLiteral("Category Qty") + QString(7, QLatin1Char(' ')) + QStringLiteral("Size"),
            QString(),
            QStringLiteral("\f"),
            QStringLiteral("  Grand Total"),
        };
        QCOMPARE(printer.lines(), expected);
        // One page change makes two pages; the count includes the page being printed when the
        // document ends.
        QCOMPARE(printer.pages(), 2);
    }

    // Covers both ways to reach a new page: an explicit newPage() after the first line, and the
    // overflow of 120 lines that don't fit on one page.
    void pdfPagesInOrder()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        // Declared before the printer, so it is destroyed after it; the directory and the PDF in
        // it stay until the printer is gone.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        auto printer = makePdfPrinter(path);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(2, QStringLiteral("Alpha")).ok());
        QVERIFY(printer->printAt(30, QStringLiteral("Beta")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->newPage().ok());
        // More lines than a page holds flow on to the next page.
        for (int line = 1; line <= 120; ++line) {
            QVERIFY(printer->printAt(4, QStringLiteral("Line%1").arg(line)).ok());
            QVERIFY(printer->endLine().ok());
        }
        QVERIFY(printer->endDoc().ok());

        QProcess process;
        // The -layout option keeps texts of one printed line on one line of output, with blanks
        // for the gap between them.
        process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the
        // last page. Blank pieces at the end are dropped before the pages are counted.
        QStringList pages =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        // One page for "Alpha" and "Beta" and two for the numbered lines. A page must therefore
        // hold fewer than 120 lines, yet enough for two pages to take them all.
        QCOMPARE(pages.size(), 3);

        const QString first = pages.at(0).trimmed();
        // The number of blanks between the words depends on pdftotext's layout, so one or more
        // will do. The anchors make sure nothing else is on the first page.
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("^Alpha +Beta$"))),
                 qPrintable(first));
        const QString rest = pages.at(1) + pages.at(2);
        // The line break after the digit keeps "Line10" or "Line100" from passing for "Line1".
        QVERIFY(pages.at(1).contains(QStringLiteral("Line1\n")));
        QVERIFY(!pages.at(1).contains(QStringLiteral("Line120")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Line120")));
        // Starting at -1 lets a match at position 0 pass, while a missing line, also reported as
        // -1, fails the strict comparison.
        qsizetype at = -1;
        for (int line = 1; line <= 120; ++line) {
            // The word boundaries stop the search for Line1 from matching inside Line12. Searching
            // the joined text of both pages also checks the order across the page break.
            const qsizetype next =
                rest.indexOf(QRegularExpression(QStringLiteral("\\bLine%1\\b").arg(line)));
            QVERIFY2(next > at, qPrintable(QStringLiteral("Line%1").arg(line)));
            at = next;
        }
    }

    // The last pieces of both lists' lines land inside the printable area, on the papers and at
    // the margins printers give by default, and on a page narrow enough to shrink the columns.
    void lastColumnsFitThePage_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<qreal>("margin"); // points, on every side
        QTest::newRow("A4, no driver's margins") << QPageSize::A4 << 10.0;
        QTest::newRow("A4, quarter inch") << QPageSize::A4 << 18.0;
        // The narrowest case: A4 is 595 points wide, so two margins of 45 leave 505 points for the
        // same columns.
        QTest::newRow("A4, wide margins") << QPageSize::A4 << 45.0;
        QTest::newRow("Letter, no driver's margins") << QPageSize::Letter << 10.0;
        QTest::newRow("Letter, quarter inch") << QPageSize::Letter << 18.0;
    }

    void lastColumnsFitThePage()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(qreal, margin);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("columns.pdf"));
        const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait,
                                 QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        // Passing a layout fixes paper and margins, so the limits checked below come from the same
        // values the printer was given.
        auto printer = makePdfPrinter(path, layout);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(110, QStringLiteral("1,234.50")).ok());
        QVERIFY(printer->printAt(125, QStringLiteral("Coupon")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->printAt(110, QStringLiteral("Value $")).ok());
        QVERIFY(printer->printAt(120, QStringLiteral("No Exp Date")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->endDoc().ok());

        // Keyed by word, which works because no word occurs twice on the two lines; a repeated one
        // would replace the earlier box.
        QMap<QString, WordBox> boxes;
        for (const WordBox& box : wordBoxes(path))
            boxes.insert(box.word, box);
        // The keys come back sorted, hence this order. Comparing the whole list also shows that no
        // word was cut, split or lost before any position is checked.
        QCOMPARE(boxes.keys(), QStringList({QStringLiteral("$"), QStringLiteral("1,234.50"),
                                            QStringLiteral("Coupon"), QStringLiteral("Date"),
                                            QStringLiteral("Exp"), QStringLiteral("No"),
                                            QStringLiteral("Value")}));
        // The right limit is measured from the paper's left edge, as the word boxes are: on A4
        // with margins of 10 points it is 595 - 10 = 585.
        const qreal printableRight = layout.fullRect(QPageLayout::Point).width() - margin;
        for (const WordBox& box : std::as_const(boxes)) {
            // The left edge has half a point of tolerance; the right edge has none.
            QVERIFY2(box.left >= margin - 0.5, qPrintable(box.word));
            QVERIFY2(box.right <= printableRight,
                     qPrintable(QStringLiteral("%1 ends at %2 pt, past %3 pt")
                                    .arg(box.word)
                                    .arg(box.right)
                                    .arg(printableRight)));
        }
        // Each piece keeps clear of the one before it.
        QVERIFY(boxes[QStringLiteral("1,234.50")].right < boxes[QStringLiteral("Coupon")].left);
        // Each of these texts has several words, so the last word of the first is compared with
        // the first word of the second.
        QVERIFY(boxes[QStringLiteral("$")].right < boxes[QStringLiteral("No")].left);
    }

    // A long text is fitted to its room and never moves the texts after it: on the lines of both
    // lists, a long size, item or maker leaves every other piece where a short line has it, whole,
    // with no word over another or past the printable width. Typical texts read whole, condensed;
    // wide letters are cut at the room's edge.
    void longTextsKeepTheirRoom_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("shortTexts");
        QTest::addColumn<QStringList>("texts");
        // The lists for columns, short texts, long texts and this one run in parallel: entry n of
        // each describes piece n of the line.
        QTest::addColumn<QList<bool>>("whole"); // which texts read whole

        // The columns of a coupon row and of a shopping-list item line; the size, item and maker
        // are their second, third and fourth pieces.
        struct Layout {
            // The first two lists have one entry for each piece, but typicalWhole has only three,
            // for the size, item and maker. Field n there is piece n + 1.
            const char* name;
            QList<int> columns;
            QStringList texts;
            QList<bool> typicalWhole; // size, item, maker
        };
        // The coupon row's maker has only the 15 columns from 95 to 110, too few for the typical
        // maker even condensed. The shopping item gives it the 35 columns from 65 to 100, where it
        // must read whole.
        const Layout layouts[] = {
            {"coupon row",
             {30, 35, 65, 95, 110, 120},
             {"1", "12 oz", "Coffee", "Roastwell", "1234.50", "No Exp Date"},
             {true, true, false}},
            {"shopping item",
             {4, 10, 30, 65, 100, 110, 125},
             {"9", "12 oz", "Coffee", "Roastwell", "1,234.50", "11,110.50", "Coupon"},
             {true, true, true}},
        };
        const QStringList typical{QStringLiteral("Twelve 16.9 fl oz bottles"),
                                  QStringLiteral("Extra Virgin Olive Oil, First Cold Press"),
                                  QStringLiteral("Mediterranean Heritage Olive Growers Co.")};
        // Same lengths as the typical texts, 25, 40 and 40 characters, so only the width of the
        // letters differs.
        const QStringList wide{QString(25, QLatin1Char('W')), QString(40, QLatin1Char('W')),
                               QString(40, QLatin1Char('W'))};
        // The fields listed in longFields are replaced by long texts; the others keep their short
        // ones.
        struct Case {
            const char* name;
            QList<int> longFields;
            bool wideLetters;
        };
        const Case cases[] = {{"size", {0}, false},
                              {"item", {1}, false},
                              {"maker", {2}, false},
                              {"all three", {0, 1, 2}, false},
                              {"all three in wide letters", {0, 1, 2}, true}};
        const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
            {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};

        // Two papers, two layouts and five cases give 20 rows, each named after its combination.
        for (const auto& [paperName, paper] : papers) {
            for (const Layout& layout : layouts) {
                for (const Case& longCase : cases) {
                    QStringList texts = layout.texts;
                    QList<bool> whole(texts.size(), true);
                    // Starts from the short line and swaps in the chosen fields. For the maker,
                    // field 2, that is texts[3]; in a coupon row whole[3] then becomes false,
                    // while in a shopping item it stays true.
                    for (int field : longCase.longFields) {
                        texts[field + 1] = (longCase.wideLetters ? wide : typical).at(field);
                        whole[field + 1] = !longCase.wideLetters && layout.typicalWhole.at(field);
                    }
                    // A4 at the margins of a printer without a driver, Letter at a quarter inch.
                    QTest::addRow("%s, %s, long %s", paperName, layout.name, longCase.name)
                        << paper << (paper == QPageSize::A4 ? 10.0 : 18.0) << layout.columns
                        << layout.texts << texts << whole;
                }
            }
        }
    }

    // Prints the short line and then the long one at the same columns. The short line's measured
    // positions serve as the reference, so the test needs no knowledge of how columns are turned
    // into points.
    void longTextsKeepTheirRoom()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(qreal, margin);
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, shortTexts);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, whole);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("room.pdf"));
        const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait,
                                 QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        auto printer = makePdfPrinter(path, layout);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        for (const QStringList& line : {shortTexts, texts}) {
            for (int piece = 0; piece < columns.size(); ++piece)
                QVERIFY(printer->printAt(columns.at(piece), line.at(piece)).ok());
            QVERIFY(printer->endLine().ok());
        }
        QVERIFY(printer->endDoc().ok());

        const QList<QList<WordBox>> lines = wordLines(path);
        QCOMPARE(lines.size(), 2);
        // Where each piece of the short line starts.
        QList<qreal> starts;
        // Walks over the words of the short line by counting blanks. In the coupon row "12 oz"
        // starts at word 1 and takes two words, so "Coffee" is word 3.
        qsizetype word = 0;
        for (const QString& text : std::as_const(shortTexts)) {
            starts << lines.at(0).at(word).left;
            word += text.count(QLatin1Char(' ')) + 1;
        }
        // Every word of the short line is accounted for; otherwise the starts would belong to the
        // wrong pieces.
        QCOMPARE(word, lines.at(0).size());

        const qreal printableRight = layout.fullRect(QPageLayout::Point).width() - margin;
        QList<QStringList> shown(columns.size());
        qreal before = 0;
        for (const WordBox& box : lines.at(1)) {
            const QString where =
                QStringLiteral("\"%1\" at %2 to %3 pt").arg(box.word).arg(box.left).arg(box.right);
            // The piece a word belongs to is the last one that starts at or before it. With starts
            // at 100, 150 and 300, a word at 149.97 counts as 150.02, so upper_bound gives index 2
            // and the piece is 1. A word left of the first start gives -1 and fails.
            const auto piece = std::upper_bound(starts.begin(), starts.end(), box.left + 0.05) -
                               starts.begin() - 1;
            QVERIFY2(piece >= 0, qPrintable(where));
            // Only the first word found for a piece must sit at the column; the words after it
            // follow where the text puts them.
            if (shown.at(piece).isEmpty())
                QVERIFY2(qAbs(box.left - starts.at(piece)) < 0.05,
                         qPrintable(where + QStringLiteral(" is not at its column")));
            QVERIFY2(box.left > before, qPrintable(where + QStringLiteral(" runs over a word")));
            // The last piece has no column after it and is limited only by the printable width.
            if (piece + 1 < starts.size())
                QVERIFY2(box.right < starts.at(piece + 1),
                         qPrintable(where + QStringLiteral(" reaches the next column")));
            QVERIFY2(box.right <= printableRight + 0.01,
                     qPrintable(where + QStringLiteral(" passes %1 pt").arg(printableRight)));
            shown[piece] << box.word;
            // Remembering the right edge lets the next word show an overlap, even within one
            // piece.
            before = box.right;
        }
        for (int piece = 0; piece < columns.size(); ++piece) {
            // The texts have single blanks between words, so joining the words restores the text
            // as printed. If a cut fell on a blank, the result is still a start of the text.
            const QString text = shown.at(piece).join(QLatin1Char(' '));
            // A text expected whole must match exactly. One expected to be cut must show
            // something, be shorter than the original and match its beginning.
            if (whole.at(piece)) {
                QCOMPARE(text, texts.at(piece));
            } else {
                // Its start, in whole characters.
                QVERIFY2(!text.isEmpty() && text.size() < texts.at(piece).size() &&
                             texts.at(piece).startsWith(text),
                         qPrintable(text));
            }
        }
    }

    // Control characters print as blanks: a tab moves nothing after it.
    void controlCharactersPrintAsBlanks()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("controls.pdf"));
        auto printer = makePdfPrinter(path);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        // The first line, without control characters, supplies the positions that the second one
        // is compared with.
        QVERIFY(printer->printAt(65, QStringLiteral("Rice")).ok());
        QVERIFY(printer->printAt(95, QStringLiteral("Paddy")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->printAt(65, QStringLiteral("Rice\tin\nbags")).ok());
        QVERIFY(printer->printAt(95, QStringLiteral("Paddy")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->endDoc().ok());

        const QList<QList<WordBox>> lines = wordLines(path);
        // Still two lines: the line break inside "Rice\tin\nbags" must not begin a third.
        QCOMPARE(lines.size(), 2);
        QStringList words;
        for (const WordBox& box : lines.at(1))
            words << box.word;
        QCOMPARE(words, QStringList({"Rice", "in", "bags", "Paddy"}));
        // Both the text holding the control characters and the one after it start where they do on
        // the plain line.
        QCOMPARE(lines.at(1).constFirst().left, lines.at(0).constFirst().left);
        QCOMPARE(lines.at(1).constLast().left, lines.at(0).constLast().left);
    }

    // A page, or the end of a document, that the printer could not take is reported by endDoc(),
    // not taken for success.
    void failedPrinterIsReported_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("error");
        // 3000 lines run over many pages, so the failure shows when a page is turned. Ten lines
        // stay on the first page, where only closing the document can reveal it.
        QTest::newRow("a page turn") << 3000 << QStringLiteral("The printer failed on page");
        QTest::newRow("the last page") << 10 << QStringLiteral("could not be written whole");
    }

    void failedPrinterIsReported()
    {
        QFETCH(int, lines);
        QFETCH(QString, error);
        // On Linux, /dev/full can be opened but every write to it fails for lack of space.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full to stand for a printer that fails");
        auto printer = makePdfPrinter(QStringLiteral("/dev/full"));
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        for (int line = 1; line <= lines; ++line) {
            // These calls must succeed even after the output has failed; the error is kept until
            // endDoc() returns it.
            QVERIFY(printer->printAt(2, QStringLiteral("Line %1 of a long list").arg(line)).ok());
            QVERIFY(printer->endLine().ok());
        }
        const Status ended = printer->endDoc();
        QVERIFY(!ended.ok());
        QVERIFY2(ended.error().contains(error), qPrintable(ended.error()));
    }

    // Nothing of a document given up before endDoc() reaches the printer.
    void abandonedDocumentPrintsNothing()
    {
        // Needs neither pdftotext nor a printer, since only the existence of the file is checked.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("abandoned.pdf"));
        {
            // Lives only in the inner block, so it is destroyed with a finished line but without
            // endDoc(). Not even an empty file may be left behind.
            auto printer = makePdfPrinter(path);
            QVERIFY(printer->printAt(2, QStringLiteral("Half a list")).ok());
            QVERIFY(printer->endLine().ok());
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // With no print server at all (the _noserver run) every call says so, and nothing is printed.
    void noPrintServerFailsClearly()
    {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        // Runs only when CUPS_SERVER is an absolute path where nothing exists. An unset variable
        // gives an empty string and skips the test as well.
        if (!server.startsWith(QLatin1Char('/')) || QFileInfo::exists(server))
            QSKIP("a print server may answer here");
        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        const QString message = QStringLiteral("The print server \"%1\" can't be reached: no "
                                               "print server is running there. Nothing was "
                                               "printed.")
                                    .arg(server);
        // The first failure doesn't use up the error: each later call on the same printer gives
        // the same message.
        QCOMPARE(printer->printAt(2, QStringLiteral("x")).error(), message);
        QCOMPARE(printer->endLine().error(), message);
        QCOMPARE(printer->newPage().error(), message);
        QCOMPARE(printer->endDoc().error(), message);
        // A new printer on which nothing was called before also has to report the missing server
        // from endDoc() alone.
        QCOMPARE(makeDefaultPrinter()->endDoc().error(), message);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included at the
// end, where the class is already known.
QTEST_MAIN(TstLinePrinter)
#include "tst_lineprinter.moc"
