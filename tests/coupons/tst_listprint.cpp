// "Print List" through a recorder: the pages, their headers and the page rule, and what the user
// is told when the printer fails.
#include "couponlists.h"
#include "frmlist.h"
#include "support_windows.h"

#include "core/dates.h"
#include "testsupport.h"
#include "ui/dialogs.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The tests freeze the clock on this day. The page headers expected in pageRule() show that it
// starts at 10:00.
const QDate Today(2025, 3, 12);

// A recorder the test keeps after the window has dropped its printer.
class TestPrinter : public RecordingPrinter {
public:
    // Runs before each text is recorded, so a test can look at the window while printing is still
    // going on.
    std::function<void()> onPrint;
    // Runs before the page break is recorded and before failNewPage is looked at. A clock moved
    // here is therefore already changed when the header of the new page is composed.
    std::function<void()> onNewPage;
    // Makes the first page break fail. The first page is begun without newPage(), so a list that
    // fits on one page never meets this failure.
    bool failNewPage = false;

    Status printAt(int column, const QString& text) override
    {
        // An empty std::function throws when called, so a hook that was not set has to be passed
        // over.
        if (onPrint)
            onPrint();
        return RecordingPrinter::printAt(column, text);
    }
    Status newPage() override
    {
        if (onNewPage)
            onNewPage();
        // Returns before the base class records the break, so the recorder keeps the lines of the
        // page before and no form feed.
        if (failNewPage)
            return Status::failure(QStringLiteral("The printer ran out of paper."));
        return RecordingPrinter::newPage();
    }
};

// The factory has to give the window a unique_ptr, which dies with the window's use of it. This
// wrapper owns nothing but a share in the recorder: each call goes on to the target and its Status
// comes back unchanged, so a failure set up in TestPrinter reaches the window.
class SharedPrinter : public LinePrinter {
public:
    explicit SharedPrinter(std::shared_ptr<TestPrinter> target) : m_target(std::move(target)) {}
    void setFont(const QString& family, qreal pointSize, bool bold) override
    {
        m_target->setFont(family, pointSize, bold);
    }
    Status printAt(int column, const QString& text) override
    {
        return m_target->printAt(column, text);
    }
    Status endLine() override { return m_target->endLine(); }
    Status emptyLine() override { return m_target->emptyLine(); }
    Status newPage() override { return m_target->newPage(); }
    Status endDoc() override { return m_target->endDoc(); }

private:
    std::shared_ptr<TestPrinter> m_target;
};

// Every press of "Print List" gets a recorder of its own.
QList<std::shared_ptr<TestPrinter>> documents;
// Sets up each recorder at the moment the factory makes it, because no recorder exists before the
// button is pressed. Hooks set through it may refer to locals of the running test, so
// recordPrints() drops it before the next one.
std::function<void(TestPrinter&)> prepare;

void recordPrints()
{
    documents.clear();
    prepare = nullptr;
    // The lambda captures nothing and reads prepare at each press, so a test may assign prepare
    // after the factory is installed, as long as it does so before pressing the button.
    FrmList::setPrinterFactory([]() -> std::unique_ptr<LinePrinter> {
        auto printer = std::make_shared<TestPrinter>();
        if (prepare)
            prepare(*printer);
        documents.append(printer);
        return std::make_unique<SharedPrinter>(printer);
    });
}

// A printed line as the recorder keeps it: each text from its column.
QString line(const QList<QPair<int, QString>>& pieces)
{
    // Expected lines go through the same kind of recorder as the printed ones, so a comparison
    // checks texts and columns and doesn't depend on how the recorder pads a line.
    RecordingPrinter printer;
    for (const auto& [column, text] : pieces)
        (void)printer.printAt(column, text);
    (void)printer.endLine();
    return printer.lines().constFirst();
}

QString header(const QDateTime& moment, int page)
{
    return line({{2, headerMoment(moment)}, {110, QStringLiteral("Page %1").arg(page)}});
}

// Splits the recorded lines at each form feed and drops the form feed itself: "a", "\f", "b" gives
// two pages of one line. It starts with one empty page, so last() is valid even for a recorder
// without lines.
QList<QStringList> pagesOf(const TestPrinter& printer)
{
    QList<QStringList> pages{{}};
    for (const QString& printed : printer.lines()) {
        if (printed == QStringLiteral("\f"))
            pages.append(QStringList());
        else
            pages.last().append(printed);
    }
    return pages;
}

} // namespace

class TestListPrint : public QObject {
    Q_OBJECT

private:
    // Finds the menu action by its object name, not its caption. Callers check the returned window
    // for null before they use it.
    static FrmList* openList(ProgramFixture& f, const char* item)
    {
        f.main()->findChild<QAction*>(item)->trigger();
        return f.program().listWindow();
    }
    // The click is handled before mouseClick() returns, so the callers can read documents and the
    // dialogs shown right after it.
    static void pressPrint(FrmList* list)
    {
        QTest::mouseClick(list->findChild<QPushButton*>("cmdPrintList"), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        // The printer failures are met with no print server at all, whatever the machine has.
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    }
    void init()
    {
        startWindowTest(Today);
        recordPrints();
    }
    void cleanup()
    {
        // Qt Test runs cleanup() after a failed check too, so neither the recorder factory nor the
        // one printerFailures() installs stays for the next test.
        FrmList::setPrinterFactory(nullptr);
        endWindowTest();
    }

    void grandTotalOnly();
    void pageRule_data();
    void pageRule();
    void pressedTwice();
    void historyLines();
    void printerFailures_data();
    void printerFailures();
    void controlCharactersInItem_data();
    void controlCharactersInItem();
};

// With no coupons the list has one row, the grand total in grid row 2, which is why MyCounter is
// 2. The page still gets its five heading lines: moment and page number, empty line, title, column
// heads, empty line.
void TestListPrint::grandTotalOnly()
{
    ProgramFixture f;
    QVERIFY(f.start({}));
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list && list->MyCounter == 2);
    auto* close = list->findChild<QPushButton*>("cmdClose");
    // Starts true and is combined with every text printed, so a single text printed while Close is
    // enabled turns it false for good.
    bool closeWasDisabled = true;
    prepare = [&](TestPrinter& printer) {
        printer.onPrint = [&] { closeWasDisabled = closeWasDisabled && !close->isEnabled(); };
    };
    pressPrint(list);

    QCOMPARE(documents.size(), 1);
    const TestPrinter& printed = *documents.first();
    QCOMPARE(printed.font(), QStringLiteral("ARIAL 8 bold"));
    QVERIFY(printed.ended());
    const QStringList expected{
        header(Clock::now(), 1),
        QString(),
        line({{2, "All Coupons"}}),
        line({{2, "Category"},
              {30, "Qty"},
              {35, "Size"},
              {65, "Item"},
              {95, "Maker"},
              {110, "Value $"},
              {120, "Expires"}}),
        QString(),
        line({{2, "Grand Total"}, {110, "0.00"}}),
    };
    QCOMPARE(printed.lines(), expected);
    QVERIFY(closeWasDisabled);
    QVERIFY(close->isEnabled() && list->isVisible());
    QCOMPARE(f.vars().PrintCells.at(0), QStringLiteral("Grand Total"));
    QVERIFY(Dialogs::shown().isEmpty());
}

// A page takes up to 61 list rows, and a sub-total that falls on its 50th row ends it early. The
// rows on either side of each limit are tried, and the counts in "pages" add up to "rows".
void TestListPrint::pageRule_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("subTotals"); // list rows (from 1) that are sub-total rows
    QTest::addColumn<QList<int>>("pages");     // list rows on each page

    QTest::newRow("61 rows on one page") << 61 << QList<int>{} << QList<int>{61};
    QTest::newRow("62 rows on two") << 62 << QList<int>{} << QList<int>{61, 1};
    QTest::newRow("a sub-total as the 50th row ends the page")
        << 60 << QList<int>{50} << QList<int>{50, 10};
    QTest::newRow("a sub-total as the 49th row does not") << 60 << QList<int>{49} << QList<int>{60};
    // Row 20 comes too early to end page one, which fills up to 61. Row 111 is the 50th of page
    // two (111 - 61) and ends it, leaving 130 - 111 = 19 for page three.
    QTest::newRow("the 50th of the second page too")
        << 130 << QList<int>{20, 111} << QList<int>{61, 50, 19};
}

void TestListPrint::pageRule()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, subTotals);
    QFETCH(QList<int>, pages);
    ProgramFixture f;
    QVERIFY(f.start({}));
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    // The list rows the test wants, in place of the built ones.
    for (int r = 1; r <= rows; ++r) {
        const QString cell0 =
            subTotals.contains(r) ? QStringLiteral("Sub Total") : QStringLiteral("row %1").arg(r);
        // Grid row 1 stays as it is, so list row r goes to grid row 1 + r. The five tabs put 1.00
        // in the cell with index 5, the value, which prints at column 110.
        list->grid()->addItem(cell0 + QStringLiteral("\t\t\t\t\t1.00"), 1 + r);
    }
    // MyCounter is the last grid row that prints: 60 list rows end at grid row 61, and whatever
    // the grid holds below that stays off the paper.
    list->MyCounter = 1 + rows;
    // Each page carries the moment at which it was begun.
    QDateTime moment = Clock::now();
    prepare = [&](TestPrinter& printer) {
        printer.onNewPage = [&] {
            moment = moment.addSecs(60);
            Clock::setFixed(moment);
        };
    };
    pressPrint(list);

    QCOMPARE(documents.size(), 1);
    const QList<QStringList> printed = pagesOf(*documents.first());
    QCOMPARE(printed.size(), pages.size());
    // Counts list rows across the pages. Together with the check after the loop it proves that no
    // row is lost, repeated or moved at a page break.
    int next = 1;
    for (int page = 0; page < printed.size(); ++page) {
        const QStringList& lines = printed.at(page);
        // The clock moves one minute at each break, so the third page (index 2) must show 10:02
        // and "Page 3".
        QCOMPARE(lines.at(0), header(QDateTime(Today, QTime(10, page)), page + 1));
        QCOMPARE(lines.at(1), QString());
        QCOMPARE(lines.at(2), line({{2, "All Coupons"}}));
        QCOMPARE(lines.at(4), QString());
        QCOMPARE(lines.size() - 5, pages.at(page));
        for (int i = 5; i < lines.size(); ++i, ++next) {
            const QString cell0 = subTotals.contains(next) ? QStringLiteral("Sub Total")
                                                           : QStringLiteral("row %1").arg(next);
            QCOMPARE(lines.at(i), line({{2, cell0}, {110, "1.00"}}));
        }
    }
    QCOMPARE(next, rows + 1);
}

// Each press must make a complete document of its own: the page number starts at 1 again and no
// line of the first printing carries over.
void TestListPrint::pressedTwice()
{
    ProgramFixture f;
    QVERIFY(f.start({coupon("Snacks", "Chips", Today, "1")}));
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    pressPrint(list);
    pressPrint(list);
    QCOMPARE(documents.size(), 2);
    for (const auto& printed : std::as_const(documents)) {
        QVERIFY(printed->ended());
        QCOMPARE(printed->pages(), 1);
        QCOMPARE(printed->lines().at(0), header(Clock::now(), 1));
        // Five heading lines, then the six list rows that one coupon gives.
        QCOMPARE(printed->lines().size(), 5 + 6);
    }
    QCOMPARE(documents.at(0)->lines(), documents.at(1)->lines());
}

void TestListPrint::historyLines()
{
    // Even 25 years make only 1 + 2 * 25 = 51 list rows, below the page limit. takeFirst() empties
    // documents in each round, so the size check holds for the next.
    for (int years : {0, 2, 25}) {
        QList<FixtureHistory> history;
        for (int k = 0; k < years; ++k)
            history << FixtureHistory{QString::number(2000 + k), k, "1.5", 2, "0"};
        ProgramFixture f;
        QVERIFY(f.start({}, history));
        FrmList* list = openList(f, "mnuHistory");
        QVERIFY(list);
        pressPrint(list);
        QCOMPARE(documents.size(), 1);
        QStringList printed;
        for (const QStringList& page : pagesOf(*documents.takeFirst()))
            printed += page.mid(5);
        // The empty grid rows print as empty lines: two before the first year, one between two.
        QStringList expected{QString()};
        // For k = 1 the line reads 2001, then 2 and 0.00 for the discarded coupons, then 1 and
        // 1.50 for the used ones. The amounts print with two decimals, though the fixture gives
        // "0" and "1.5".
        for (int k = 0; k < years; ++k)
            expected << QString()
                     << line({{2, QString::number(2000 + k)},
                              {30, "  "},
                              {35, "2"},
                              {65, "0.00"},
                              {95, QString::number(k)},
                              {110, "1.50"}});
        QCOMPARE(printed, expected);
    }
}

void TestListPrint::printerFailures_data()
{
    QTest::addColumn<bool>("noPrinter");
    QTest::addColumn<QString>("told");
    // The text quotes the socket path that initTestCase() puts into CUPS_SERVER, so the two have
    // to change together.
    QTest::newRow("no print server")
        << true
        << "The list was not printed.\n\nThe print server \"/nonexistent/cups.sock\" can't be "
           "reached: no print server is running there. Nothing was printed.";
    QTest::newRow("fails on the way") << false
                                      << "The list was not printed.\n\nThe printer ran out of "
                                         "paper.";
}

void TestListPrint::printerFailures()
{
    QFETCH(bool, noPrinter);
    QFETCH(QString, told);
    QList<FixtureCoupon> many;
    // 70 coupons give more than the 61 rows of one page, so printing is sure to reach newPage(),
    // where the failure is set.
    for (int i = 0; i < 70; ++i)
        many << coupon("Snacks", QStringLiteral("Chips %1").arg(i, 2, 10, QLatin1Char('0')), Today);
    ProgramFixture f;
    QVERIFY(f.start(many));
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    // Kept to show that a failed printing leaves the list's last row as it was.
    const QString lastRow = list->grid()->rowText(list->MyCounter);
    if (noPrinter)
        FrmList::setPrinterFactory([] { return makeDefaultPrinter(); });
    else
        prepare = [](TestPrinter& printer) { printer.failNewPage = true; };

    // The dialog opens inside the click, so its answer has to be waiting before the button is
    // pressed.
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    pressPrint(list);
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::shown().first().message.prompt, told);
    if (!noPrinter) {
        QCOMPARE(documents.size(), 1);
        QVERIFY(!documents.first()->ended()); // the document was given up before its end
    }
    QVERIFY(list->isVisible());
    // Close is disabled during printing and must come back after a failure as well, or the user
    // could not leave the list with it.
    QVERIFY(list->findChild<QPushButton*>("cmdClose")->isEnabled());
    QCOMPARE(list->grid()->rowText(list->MyCounter), lastRow);
}

void TestListPrint::controlCharactersInItem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tab") << QStringLiteral("Chips\tsea salt") << QStringLiteral("Chips sea salt");
    QTest::newRow("line break") << QStringLiteral("Chips\nsea salt")
                                << QStringLiteral("Chips sea salt");
    // The length is given because fromUtf16() would otherwise stop at the NUL: 5 characters, the
    // NUL and 8 more make 14.
    QTest::newRow("NUL") << QString::fromUtf16(u"Chips\0sea salt", 14)
                         << QStringLiteral("Chips sea salt");
}

void TestListPrint::controlCharactersInItem()
{
    // Another tool wrote the item: the grid and the paper show the same text, every later cell
    // in its column, and the stored text stays as it was written.
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ProgramFixture f;
    QVERIFY(f.start({coupon("Snacks", stored, Today)}));
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    // The row text separates cells by tabs, so a tab left in the item would make eight cells of
    // these seven and push maker, value and date one column on.
    const QStringList cells{"", "1", "1 box", shown, "Maker", "1.00", shortDate(Today)};
    QCOMPARE(list->grid()->rowText(3), cells.join(QLatin1Char('\t')));
    pressPrint(list);

    QCOMPARE(documents.size(), 1);
    const QString printed = line({{30, cells.at(1)},
                                  {35, cells.at(2)},
                                  {65, shown},
                                  {95, cells.at(4)},
                                  {110, cells.at(5)},
                                  {120, cells.at(6)}});
    // Five heading lines come first and grid row 2 prints at index 5, so the coupon in grid row 3
    // is at index 6. Its first cell is empty and prints nothing at column 2.
    QCOMPARE(documents.first()->lines().at(6), printed);
    QCOMPARE(f.coupons().constFirst().value(QStringLiteral("Item")).toString(), stored);
    QVERIFY(Dialogs::shown().isEmpty());
}

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
