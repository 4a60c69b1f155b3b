// The help topics of the master-list window: the Help menu, each topic laid over the locked
// window, the clicks that close a topic and those that don't, and the saved quantity.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "groceryprogram.h"
#include "testsupport.h"
#include "ui/twips.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each case opens topics by triggering their menu entries on a window of its own, then reads the
// state of the controls. The start and end steps run around every row of a table, so a message box
// that nobody expected fails the row in which it appeared.
class TestHelpTopics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWindowTests(); }
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void helpMenu();
    void helpTopics_data();
    void helpTopics();
    void helpTopicClicks_data();
    void helpTopicClicks();
    void savedQuantity();
};

void TestHelpTopics::helpMenu()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    auto* help = w->findChild<QMenu*>(QStringLiteral("mnuHlp"));
    QCOMPARE(help->title(), QStringLiteral("Help"));
    // A separator has no caption, so its object name stands in for it and its place in the menu is
    // checked as well.
    auto captions = [](QMenu* menu) {
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << (action->isSeparator() ? action->objectName() : action->text());
        return shown;
    };
    // The lists are compared whole, so an entry that is added, dropped or moved fails the case.
    // The entries ending in dots are the submenus checked below.
    QCOMPARE(captions(help), (QStringList{"Categories", "mnuSep1", "Command Keys...",
                                          "Entering Data...", "Print Controls...", "mnuSep4",
                                          "Quantity", "mnuSep5", "Sales Tax Rate"}));
    QCOMPARE(captions(w->findChild<QMenu*>(QStringLiteral("mnuHlpCommandKeys"))),
             (QStringList{"Add", "Next", "Previous", "Delete", "Close"}));
    QCOMPARE(captions(w->findChild<QMenu*>(QStringLiteral("mnuEnteringData"))),
             (QStringList{"Item", "Maker", "Size", "Price"}));
    QCOMPARE(captions(w->findChild<QMenu*>(QStringLiteral("mnuHlpPrintControls"))),
             (QStringList{"Add to Print List", "Clear Print List", "Taxable", "Coupon", "View List",
                          "Print List"}));
}

void TestHelpTopics::helpTopics_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    // Position and size in twips, 1440 to the inch; the test converts them to pixels before it
    // compares them with the box.
    QTest::addColumn<QRect>("twips");
    // An invalid color, written QColor(), means that the row makes no demand on the text color.
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("fragment"); // a piece of the text that stands as it is
    QTest::newRow("Categories") << "mnuHlpCategories"
                                << "txtHlpCategory" << QRect(1320, 1200, 6255, 1455)
                                << QColor(0x80, 0, 0) << "CATEGORY";
    QTest::newRow("Next") << "mnuHlpNext"
                          << "txtHlpNext" << QRect(1320, 1080, 6375, 855) << QColor(0x80, 0, 0)
                          << "To access the next record associated with the current CATEGORY";
    // The fragment must match the topic text exactly, its spelling and the two blanks after the
    // first word included.
    QTest::newRow("Delete") << "mnuHlpDelete"
                            << "txtHlpDelete" << QRect(1680, 960, 6375, 1815) << QColor()
                            << "DELETE  can cross CATEGORY boundries.";
    QTest::newRow("View List") << "mnuHlpCreateList"
                               << "txtHlpCreateList" << QRect(720, 1080, 6495, 4215)
                               << QColor(0, 0, 0) << "View List";
    QTest::newRow("Print List") << "mnuHlpPrintList"
                                << "txtHlpPrintList" << QRect(1560, 2040, 6135, 855)
                                << QColor(0, 0, 0) << "Larderwick";
    QTest::newRow("Sales Tax Rate") << "mnuHlpSaleTaxRate"
                                    << "txtHlpSalesTaxRate" << QRect(1680, 3600, 5775, 1095)
                                    << QColor() << "a decimal between .001 and .999";
}

void TestHelpTopics::helpTopics()
{
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QRect, twips);
    QFETCH(QColor, text);
    QFETCH(QString, fragment);
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // Triggering an entry directly doesn't open the menu, so Qt wouldn't send this signal; it is
    // sent by hand to let the window prepare the menu as it does for a user.
    Q_EMIT w->findChild<QMenu*>(QStringLiteral("mnuHlp"))->aboutToShow();
    menuEntry(w, item)->trigger();

    // Looked up as a plain widget and then cast, so that a control of another type fails the check
    // below before the pointer is used.
    auto* shown = qobject_cast<QPlainTextEdit*>(control<QWidget>(w, box));
    QVERIFY(shown);
    // The open box is disabled although it is in view, so it can be read but not edited.
    QVERIFY(shown->isVisible() && !shown->isEnabled());
    QCOMPARE(shown->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QVERIFY(shown->toPlainText().contains(fragment));
    QVERIFY(shown->font().italic() && !shown->font().bold());
    // The color is read from the disabled group of the palette, since that is the one a disabled
    // box is painted with.
    if (text.isValid())
        QCOMPARE(shown->palette().color(QPalette::Disabled, QPalette::Text), text);
    const QList<QPlainTextEdit*> boxes = w->findChildren<QPlainTextEdit*>();
    int visible = 0;
    // Each visible help box adds 1 to the sum. Other text boxes of the same type are left out by
    // the name prefix, so a sum of 1 means that no second topic is open.
    for (QPlainTextEdit* other : boxes)
        visible += other->objectName().startsWith(QStringLiteral("txtHlp")) && other->isVisible();
    QCOMPARE(visible, 1);
    QVERIFY(allLockedPicturesInView(w));

    // A click on the shown box closes it and unlocks the window.
    QTest::mouseClick(shown->viewport(), Qt::LeftButton);
    // Closing hides the box and doesn't delete it, so the pointer can still be asked.
    QVERIFY(!shown->isVisible());
    QVERIFY(allUnlocked(w));
    QCOMPARE(shownPrompts(), QStringList());
}

// A click on a control that the topic has disabled still closes the topic, while the option, the
// caption label and the frame leave it open.
void TestHelpTopics::helpTopicClicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a disabled button") << "cmdAdd" << true;
    QTest::newRow("a disabled text box") << "txtMaker" << true;
    QTest::newRow("a category picture") << "Picture3" << true;
    QTest::newRow("a disabled check box") << "chkTaxable" << true;
    QTest::newRow("a quantity option") << "optQty" << false;
    QTest::newRow("the Category caption label") << "Label19" << false;
    QTest::newRow("the Print Controls frame") << "Frame1" << false;
}

void TestHelpTopics::helpTopicClicks()
{
    QFETCH(QString, target);
    QFETCH(bool, closes);
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    Q_EMIT w->findChild<QMenu*>(QStringLiteral("mnuHlp"))->aboutToShow();
    menuEntry(w, QStringLiteral("mnuHlpPrice"))->trigger();
    QWidget* shown = control<QWidget>(w, QStringLiteral("txtHlpPrice"));
    // The quantity options are told apart by an index, so the one to click is fetched by number
    // and not by object name.
    QWidget* clicked =
        target == QStringLiteral("optQty") ? quantityOption(w, 9) : control<QWidget>(w, target);
    // Off the help box, which lies over part of the window.
    QPoint at = clicked->rect().center();
    // The frame is clicked 3 pixels in from its lower right corner instead of at its center. In a
    // frame of 200 by 100 pixels that is (197, 97), still inside it.
    if (target == QStringLiteral("Frame1"))
        at = QPoint(clicked->width() - 3, clicked->height() - 3);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, at);
    // The topic and the lock go together: either the click closes the box and unlocks the window,
    // or the box stays and so does the lock.
    QCOMPARE(!shown->isVisible(), closes);
    QCOMPARE(allUnlocked(w), closes);
    QCOMPARE(shownPrompts(), QStringList());
}

void TestHelpTopics::savedQuantity()
{
    QList<ItemRow> items = sampleItems();
    MasterListRun run(items);
    FrmForm1* w = run.window();
    control<QPushButton>(w, QStringLiteral("cmdNext"))->click(); // "Orange juice", 3 of them
    // A reference to the program's own variable, so each check below sees its present value
    // without fetching it again.
    int& saved = run.program().variables().SavedQuantity;
    // Set to 0 first, so that the 3 found afterwards can only have been put there by opening the
    // topic.
    saved = 0;
    menuEntry(w, QStringLiteral("mnuHlpQuantity"))->trigger();
    QCOMPARE(saved, 3);
    // The topic closes after the commit has shown the stored quantity again.
    QTest::mouseClick(control<QWidget>(w, QStringLiteral("txtHlpQuantity")), Qt::LeftButton);
    QCOMPARE(saved, 3);

    // A quantity label that holds no number keeps the saved quantity.
    control<QLabel>(w, QStringLiteral("lblQty"))->setText(QString());
    menuEntry(w, QStringLiteral("mnuHlpQuantity"))->trigger();
    // The empty label isn't taken as a quantity of 0; the 3 from the first opening stays.
    QCOMPARE(saved, 3);
    QCOMPARE(shownPrompts(), QStringList());
}

// These cases click real widgets and so need the application object with a user interface that
// this macro sets up.
QTEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
