/*
 * Drives the coupon program's main window the way a user would and checks what it shows and what
 * it stores. Most tests build their own ProgramFixture, start it with a list of coupons, click
 * pictures, buttons or menu commands, then compare captions and enabled states with the rows read
 * back from the tables. Message boxes are answered from a queue, so a test queues its answers
 * before the click that raises the box and inspects Dialogs::shown() afterwards. The last few
 * tests turn to how the program starts, fails to open its file, and ends.
 */
#include "couponeditor.h"
#include "couponschema.h"
#include "couponstore.h"
#include "frmlist.h"
#include "frmtlyhelp.h"
#include "frmtlyintro.h"
#include "support_windows.h"

#include "core/dates.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// The fixture dates are offsets from this day, and the expected banners, history year and stored
// dates depend on it. Midweek matters: Today plus 2 is Friday the 14th and still "Expires this
// WEEK", which a later weekday could push into the next week.
const QDate Today(2025, 3, 12); // a Wednesday
const QString Beverages = QStringLiteral("Beverages");
const QString Snacks = QStringLiteral("Snacks");

// Returns four coupons, three in Beverages and one in Snacks. Tests index stored rows by this
// order, with Orange Juice at 0 and Cola at 2, while the window browses Beverages as Cola, Orange
// Juice, Tea. Reordering or adding entries breaks both kinds of check.
QList<FixtureCoupon> threeBeverages()
{
    FixtureCoupon tea =
        coupon(Beverages, QStringLiteral("Tea"), Today.addDays(40), QStringLiteral("12.25"));
    // Tea keeps a real date 40 days ahead as well as this flag, so browsing can check that the
    // flag wins: the caption must read "No EXPIRATION Date" and not 21 April.
    tea.noExpire = true;
    tea.print = QVariant(); // never put on or taken off the list
    return {
        coupon(Beverages, QStringLiteral("Orange Juice"), Today, QStringLiteral("0.5"), true), tea,
        coupon(Beverages, QStringLiteral("Cola"), Today.addDays(-1), QStringLiteral("5")),
        coupon(Snacks, QStringLiteral("Pretzels"), Today.addDays(3), QStringLiteral("1"), true)};
}

} // namespace

// Qt Test runs each private slot as a separate test. Since each builds its own fixture, no test
// relies on rows or windows left by an earlier one.
class TestFrmMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    // Called before each test function and again for each data row, so the day is handed over
    // afresh even after browsing() has moved the clock forward.
    void init() { startWindowTest(Today); }
    void cleanup() { endWindowTest(); }

    void opensBlank();
    void layoutAndMenus();
    void browsing();
    void sameDateEachOwnBanner();
    void rowWithoutValues();
    void unreadableMarkStays();
    void emptyCategoryOpensNewCoupon();
    void changeKeepsGroceryMark();
    void removeSecondOfThree();
    void removeLastOfCategory();
    void resetAcrossCategories();
    void cancelLeavesEverything();
    void listAndHelpCommands();
    void databaseFailures();
    void openFailures_data();
    void openFailures();
    void closeEndsProgram();
    void introEndsOnlyByItsTimer();
};

// Before a category is picked there is no current coupon, so everything that acts on one must be
// disabled while leaving, resetting the list and Picture16 stay available.
void TestFrmMain::opensBlank()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.main()->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(f.main()->windowTitle(), QStringLiteral("Tallyvane"));
    for (const char* label :
         {"lblCat", "lblExp", "lblItem", "lblMaker", "lblSize", "lblQty", "lblValue"})
        QCOMPARE(f.caption(label), QString());
    // The control's name is passed as the failure message because a bare QVERIFY in a loop would
    // not tell which control was wrong.
    for (const QString& name : ProgramFixture::couponControls())
        QVERIFY2(!f.enabled(name), qPrintable(name));
    QVERIFY(f.enabled("cmdCancel") && f.enabled("cmdResetList") && f.enabled("Picture16"));
    QCOMPARE(f.main()->focusWidget(), f.control("Picture1"));
    QCOMPARE(f.vars().SelectedCategory, QString());
    QVERIFY(!f.vars().CouponShown);
    QCOMPARE(f.vars().ListMode, ListMode::AllCoupons);
    QVERIFY(!f.control("lblReset")->isVisible());
    QVERIFY(!f.control("lblHoldExp")->isVisible() && !f.control("lblHoldValue")->isVisible());
    QCOMPARE(f.main()->pos(), QPoint(0, 0));
    // frameGeometry() includes the title bar and borders, so the design height is that of the
    // whole window and not of its client area.
    QCOMPARE(f.main()->frameGeometry().height(), twipsToPixelsY(6895));
}

// Layout does not depend on data, so the program is started with no coupons at all.
void TestFrmMain::layoutAndMenus()
{
    ProgramFixture f;
    QVERIFY(f.start({}));
    // Positions are given in twips, 1/1440 inch. At 96 dots per inch 15 twips make a pixel, which
    // would put this button at 344, 184 with a size of 81 by 33.
    QCOMPARE(f.control("cmdNext")->geometry(), twipsRect(5160, 2760, 1215, 495));
    QCOMPARE(f.control("Picture12")->geometry(), twipsRect(3120, 4220, 615, 380));
    QCOMPARE(f.control("Label23")->geometry(), twipsRect(3720, 4280, 2175, 255));
    QCOMPARE(f.control("lblExpires")->geometry(), twipsRect(6000, 2040, 2775, 495));
    // The picture itself carries no text, so its accessible name must match the label beside it
    // for the category to be announced.
    QCOMPARE(f.control("Picture12")->accessibleName(), QStringLiteral("Pet Supplies"));
    QCOMPARE(f.caption("Label23"), QStringLiteral("Pet Supplies"));
    QCOMPARE(f.caption("lblReset"), QStringLiteral("        Resetting Grocery List"));

    // The Tab key's order.
    QStringList order;
    // The focus chain is a ring, so the walk needs a fixed starting widget and a fixed number of
    // steps; it would never reach an end by itself.
    QWidget* widget = f.control("Picture1");
    // The 22 steps cover the 14 category pictures and the eight controls from cmdPrevious to
    // cmdResetList.
    for (int i = 0; i < 22; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        // The chain also holds labels and unnamed inner widgets, which Tab does not stop at, so
        // they are skipped. Disabled controls keep their focus policy and are still listed, which
        // matters here because no coupon is shown.
        while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty())
            widget = widget->nextInFocusChain();
    }
    QStringList expected;
    for (int i = 1; i <= 14; ++i)
        expected << QStringLiteral("Picture%1").arg(i);
    expected << "cmdPrevious"
             << "cmdNext"
             << "cmdCancel"
             << "cmdDelete"
             << "cmdNew"
             << "cmdChangeCoupon"
             << "chkPrintList"
             << "cmdResetList"
             << "Picture15"
             << "Picture16";
    QCOMPARE(order, expected.mid(0, 22));

    auto* lists = f.control<QMenu>("mnuLists");
    QVERIFY(lists && f.main()->findChild<QAction*>("mnuHlp"));
    QStringList items;
    // Separators are written as "-" so that their positions are compared along with the captions.
    for (QAction* action : lists->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, QStringList({"All Coupons", "-", "Coupons that ...", "-", "Grocery List", "-",
                                 "Coupon History"}));
    QStringList sub;
    // The submenu is compared by object name; these are the names listAndHelpCommands() uses to
    // find and trigger the same actions.
    for (QAction* action : f.control<QMenu>("mnuCouponsThat")->actions())
        sub << action->objectName();
    QCOMPARE(sub, QStringList({"mnuExpired", "mnuExpiresThisMonth", "mnuExpiresThisWeek"}));
}

void TestFrmMain::browsing()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(1);
    QCOMPARE(f.vars().SelectedCategory, Beverages);
    QVERIFY(f.vars().CouponShown);
    for (const QString& name : ProgramFixture::couponControls())
        QVERIFY2(f.enabled(name), qPrintable(name));

    // What the window must show for one coupon: the formatted captions, and whether the grocery
    // box is ticked.
    struct Shown {
        const char* item;
        QString date;
        QString banner;
        const char* value;
        bool ticked;
    };
    // One coupon for each banner case: dated yesterday is expired, dated today still counts as
    // this week, and a coupon without expiration shows a single space, not an empty string. Values
    // gain two decimals, so the fixture's "0.5" is expected as "0.50". Tea's null mark shows as
    // unticked.
    const QList<Shown> walk{
        {"Cola", longDate(Today.addDays(-1)), "Coupon has EXPIRED", "5.00", false},
        {"Orange Juice", longDate(Today), "Expires this WEEK", "0.50", true},
        {"Tea", "No EXPIRATION Date", " ", "12.25", false},
    };
    // A failing QCOMPARE returns from this lambda only, so the test is marked as failed but
    // carries on with the next step. Maker, size and quantity are the same for all three coupons
    // because the fixture leaves them at the defaults of coupon().
    auto expectShown = [&f](const Shown& shown) {
        QCOMPARE(f.caption("lblItem"), QString::fromLatin1(shown.item));
        QCOMPARE(f.caption("lblCat"), Beverages);
        QCOMPARE(f.caption("lblExp"), shown.date);
        QCOMPARE(f.caption("lblExpires"), shown.banner);
        QCOMPARE(f.caption("lblValue"), QString::fromLatin1(shown.value));
        QCOMPARE(f.caption("lblMaker"), QStringLiteral("Maker"));
        QCOMPARE(f.caption("lblSize"), QStringLiteral("1 box"));
        QCOMPARE(f.caption("lblQty"), QStringLiteral("1"));
        QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), shown.ticked ? 1 : 0);
    };
    expectShown(walk[0]);
    f.click("cmdNext");
    expectShown(walk[1]);
    f.click("cmdNext");
    expectShown(walk[2]);
    f.click("cmdNext"); // the last stays, without a message
    expectShown(walk[2]);
    // Three clicks from the third coupon are one more than needed, which checks that the first
    // coupon stays put as the last one does.
    f.click("cmdPrevious");
    f.click("cmdPrevious");
    f.click("cmdPrevious");
    expectShown(walk[0]);
    // Running into either end must not raise a message box.
    QVERIFY(Dialogs::shown().isEmpty());

    // The same picture again returns to the first coupon.
    f.click("cmdNext");
    f.clickPicture(1);
    expectShown(walk[0]);

    // Ticking stores the mark at once and is there when the coupon comes back.
    f.click("chkPrintList");
    // Row 2 is Cola, because rows come back in the order threeBeverages() lists them and not in
    // browsing order.
    QCOMPARE(f.coupons().at(2).value(CouponsTable::Print).toInt(), 1);
    f.click("cmdNext");
    f.click("cmdPrevious");
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 1);

    // Shown again on a later day, the banner follows the new day.
    f.click("cmdNext");
    // Orange Juice is shown and is dated 12 March. Five minutes into 13 March it is past its date,
    // so the banner must go from "Expires this WEEK" to expired. formActivate() is called directly
    // because no window change takes place here.
    Clock::setFixed(QDateTime(Today.addDays(1), QTime(0, 5)));
    f.main()->formActivate();
    QCOMPARE(f.caption("lblExpires"), QStringLiteral("Coupon has EXPIRED"));
    // Activation puts the window back in the corner.
    f.main()->move(200, 150);
    Activation::instance().reset();
    Activation::instance().showAndActivate(f.main());
    QCOMPARE(f.main()->pos(), QPoint(0, 0));
}

// All three coupons share one date and differ only in the no-expiration flag, so a banner worked
// out from the date alone, or left over from the neighbouring coupon, would show up as a mismatch.
void TestFrmMain::sameDateEachOwnBanner()
{
    FixtureCoupon never = coupon(Snacks, QStringLiteral("B never"), Today.addDays(2));
    never.noExpire = true;
    ProgramFixture f;
    QVERIFY(f.start({coupon(Snacks, QStringLiteral("A dated"), Today.addDays(2)), never,
                     coupon(Snacks, QStringLiteral("C dated"), Today.addDays(2))}));
    f.clickPicture(14);
    const QStringList banners{"Expires this WEEK", " ", "Expires this WEEK"};
    // The last pass clicks Next on the last coupon, which stays shown, so the backward loop can
    // begin at index 2 without an extra step.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.caption("lblExpires"), banners[i]);
        f.click("cmdNext");
    }
    for (int i = 2; i >= 0; --i) {
        QCOMPARE(f.caption("lblExpires"), banners[i]);
        f.click("cmdPrevious");
    }
}

void TestFrmMain::rowWithoutValues()
{
    // Written by another tool with only a category and an item.
    FixtureCoupon bare;
    bare.category = QStringLiteral("Produce");
    bare.item = QStringLiteral("Apples");
    bare.maker = QString();
    // An empty QVariant stands for a database null. All five columns are cleared, so each caption
    // and the editor must cope with a null and not just with an empty text.
    bare.quantity = bare.value = bare.expDate = bare.noExpire = bare.print = QVariant();
    ProgramFixture f;
    QVERIFY(f.start({bare}));
    f.clickPicture(13);
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Apples"));
    for (const char* label : {"lblExp", "lblMaker", "lblQty", "lblValue"})
        QCOMPARE(f.caption(label), QString());
    // With neither a date nor the no-expiration flag, the date caption is empty and the banner
    // blank. That differs from a flagged coupon, whose date caption reads "No EXPIRATION Date".
    QCOMPARE(f.caption("lblExpires"), QStringLiteral(" "));
    QVERIFY(f.enabled("cmdChangeCoupon"));

    // The Change window opens on today's date with the empty boxes to fill in.
    f.click("cmdChangeCoupon");
    QVERIFY(f.editor());
    QCOMPARE(f.editor()->MyDate, Today);
    QCOMPARE(f.editorControl<QLineEdit>("txtValue")->text(), QString());
    f.clickEditor("cmdCancel");
    // The editor goes away only once the event loop has run, so the check is retried instead of
    // made once straight after the click.
    QTRY_VERIFY(!f.editor());

    // Answers are used in the order queued: Yes to whether the coupon was used, then Ok to the
    // notice that it was not counted.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    f.click("cmdDelete");
    QVERIFY(f.coupons().isEmpty());
    QVERIFY(f.history().isEmpty()); // no date, so no year to tally it under
    // ... and the user is told so, not left to find the year's figures unchanged.
    QCOMPARE(Dialogs::shown().size(), 2);
    const QString told = Dialogs::shown().at(1).message.prompt;
    QVERIFY2(told.contains(QStringLiteral("not counted")) &&
                 told.contains(QStringLiteral("no expiration date")),
             qPrintable(told));
}

// Showing a coupon sets its box from the stored mark; that is no edit, so a mark another tool
// wrote as 2 is not replaced by the box's false.
void TestFrmMain::unreadableMarkStays()
{
    ProgramFixture f;
    // The extra SQL runs after the rows are in place. It is needed because coupon() takes the mark
    // as true or false and so cannot store a 2.
    QVERIFY(
        f.start({coupon(Beverages, QStringLiteral("Apple juice"), Today, QStringLiteral("1"), true),
                 coupon(Beverages, QStringLiteral("Cola"), Today)},
                {}, {QStringLiteral("UPDATE Coupons SET Print = 2 WHERE Item = 'Cola'")}));
    // The ticked coupon has to come first. Moving from it to Cola changes the box from 1 to 0, and
    // that change is what could be mistaken for a user's edit and stored.
    f.clickPicture(1);
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 1);
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    f.click("cmdNext");
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY2(Dialogs::shown().first().message.prompt.contains(QStringLiteral("\"Print\"")),
             qPrintable(Dialogs::shown().first().message.prompt));
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 0);
    // The program is closed before the rows are read, so a write made while leaving would be
    // caught as well.
    f.click("cmdCancel");
    const QList<QVariantMap> rows = f.coupons();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).value(CouponsTable::Print).toInt(), 1);
    QCOMPARE(rows.at(1).value(CouponsTable::Print).toInt(), 2);
}

// Picking a category without coupons opens the New Coupon window for it; once saved, the new
// coupon becomes the one shown in the main window.
void TestFrmMain::emptyCategoryOpensNewCoupon()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(1);
    f.click("cmdNext"); // Orange Juice, ticked
    f.clickPicture(3);  // Canned Goods has none
    QCOMPARE(f.vars().SelectedCategory, QStringLiteral("Canned Goods"));
    QVERIFY(!f.vars().CouponShown);
    QCOMPARE(f.caption("lblItem"), QString());
    QCOMPARE(f.caption("lblExpires"), QStringLiteral(" "));
    for (const QString& name : ProgramFixture::couponControls())
        QVERIFY2(!f.enabled(name), qPrintable(name));
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 1); // keeps its tick, disabled

    CouponEditor* editor = f.editor();
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QStringLiteral("frmNewCoupon"));
    QVERIFY(editor->isVisible());
    // The main window is hidden while an editor is open and must come back when the editor closes,
    // whichever way that happens.
    QVERIFY(!f.main()->isVisible());
    QCOMPARE(f.editorControl<QLabel>("lblCatStuff")->text(), QStringLiteral("Canned Goods"));

    f.type("txtItem", QStringLiteral("Soup"));
    f.type("txtMaker", QStringLiteral("Campfire"));
    f.type("txtSize", QStringLiteral("10 oz"));
    f.type("txtQuantity", QStringLiteral("2"));
    // Typed without a leading zero, the value is stored as "0.5" and shown as "0.50", so storage
    // and display formats are checked separately below.
    f.type("txtValue", QStringLiteral(".5"));
    // A QPointer turns null when its object is deleted, so this shows that the editor was really
    // destroyed and not just hidden. A plain pointer would be left dangling.
    QPointer<CouponEditor> closing = editor;
    f.clickEditor("cmdAddCoupon");
    QTRY_VERIFY(closing.isNull());
    QVERIFY(f.main()->isVisible());
    QVERIFY(f.vars().CouponShown);
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Soup"));
    QCOMPARE(f.caption("lblCat"), QStringLiteral("Canned Goods"));
    QCOMPARE(f.caption("lblValue"), QStringLiteral("0.50"));
    // No date was entered, so the new coupon takes today's, 12 March. That gives this banner here
    // and "2025-03-12" in the stored row.
    QCOMPARE(f.caption("lblExpires"), QStringLiteral("Expires this WEEK"));
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 0);
    for (const QString& name : ProgramFixture::couponControls())
        QVERIFY2(f.enabled(name), qPrintable(name));

    const QVariantMap added = f.coupons().last();
    QCOMPARE(added.value(CouponsTable::Category).toString(), QStringLiteral("Canned Goods"));
    QCOMPARE(added.value(CouponsTable::Item).toString(), QStringLiteral("Soup"));
    QCOMPARE(added.value(CouponsTable::Quantity).toInt(), 2);
    QCOMPARE(added.value(CouponsTable::Value).toString(), QStringLiteral("0.5"));
    QCOMPARE(added.value(CouponsTable::ExpDate).toString(), QStringLiteral("2025-03-12"));
    QCOMPARE(added.value(CouponsTable::NoExpire).toInt(), 0);
    QCOMPARE(added.value(CouponsTable::Print).toInt(), 0);
    f.click("cmdNext"); // the only one of its category stays shown
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Soup"));
}

// Editing a coupon must leave its grocery mark and category alone and update the row in place.
void TestFrmMain::changeKeepsGroceryMark()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(1);
    f.click("cmdNext"); // Orange Juice, on the list
    f.click("cmdChangeCoupon");
    CouponEditor* editor = f.editor();
    QVERIFY(editor && editor->objectName() == QStringLiteral("frmChgCoupon"));
    QVERIFY(!f.main()->isVisible());
    QCOMPARE(f.editorControl<QLineEdit>("txtItem")->text(), QStringLiteral("Orange Juice"));
    QCOMPARE(f.editorControl<QLineEdit>("txtValue")->text(), QStringLiteral("0.50"));

    f.type("txtItem", QStringLiteral("Orange Juice, pulp free"));
    // Three decimals are rounded to cents before saving, so 0.756 must appear as 0.76 both on
    // screen and in the table.
    f.type("txtValue", QStringLiteral("0.756"));
    QPointer<CouponEditor> closing = editor;
    f.clickEditor("cmdChgCoupon");
    QTRY_VERIFY(closing.isNull());
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Orange Juice, pulp free"));
    QCOMPARE(f.caption("lblValue"), QStringLiteral("0.76"));
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 1);
    const QVariantMap changed = f.coupons().at(0);
    QCOMPARE(changed.value(CouponsTable::Item).toString(),
             QStringLiteral("Orange Juice, pulp free"));
    QCOMPARE(changed.value(CouponsTable::Value).toString(), QStringLiteral("0.76"));
    QCOMPARE(changed.value(CouponsTable::Print).toInt(), 1);
    QCOMPARE(changed.value(CouponsTable::Category).toString(), Beverages);
    // Still four rows, so the change neither added a second copy nor dropped one.
    QCOMPARE(f.coupons().size(), 4);
}

void TestFrmMain::removeSecondOfThree()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(1);
    f.click("cmdNext"); // Orange Juice, value 0.5, expires this year
    // The answer has to be queued before the click, because the question is raised and answered
    // while the click is being handled.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    f.click("cmdDelete");

    QCOMPARE(Dialogs::shown().size(), 1);
    const Dialogs::Message asked = Dialogs::shown().first().message;
    QCOMPARE(asked.prompt, QStringLiteral("Was This Coupon used ?"));
    QCOMPARE(asked.buttons, Dialogs::Buttons::YesNoCancel);
    QCOMPARE(asked.icon, Dialogs::Icon::Information);
    // Counted from one, the third button of Yes, No, Cancel is Cancel, so pressing Enter by habit
    // removes nothing.
    QCOMPARE(asked.defaultButton, 3);
    QCOMPARE(asked.title, QStringLiteral("Coupon History Considerations"));

    // The category's first coupon is shown, not the one after the removed coupon.
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    QCOMPARE(f.caption("lblExpires"), QStringLiteral("Coupon has EXPIRED"));
    QVERIFY(f.enabled("cmdDelete"));
    QCOMPARE(f.coupons().size(), 3);
    // The history starts empty, so removal has to create the row. It is filed under the year of
    // the coupon's expiration date: Orange Juice of 2025-03-12 gives "2025", one used coupon worth
    // 0.5 and none discarded.
    const QList<QVariantMap> years = f.history();
    QCOMPARE(years.size(), 1);
    QCOMPARE(years.first().value(HistoryTable::Year).toString(), QStringLiteral("2025"));
    QCOMPARE(years.first().value(HistoryTable::Used).toInt(), 1);
    QCOMPARE(years.first().value(HistoryTable::UsedValue).toString(), QStringLiteral("0.5"));
    QCOMPARE(years.first().value(HistoryTable::Discarded).toInt(), 0);
}

void TestFrmMain::removeLastOfCategory()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(14); // Snacks: Pretzels alone, on the list
    // No means the coupon went unused: it is still removed, but counted under Discarded instead of
    // Used.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    f.click("cmdDelete");
    QVERIFY(!f.vars().CouponShown);
    for (const char* label :
         {"lblCat", "lblExp", "lblItem", "lblMaker", "lblSize", "lblQty", "lblValue"})
        QCOMPARE(f.caption(label), QString());
    QCOMPARE(f.caption("lblExpires"), QStringLiteral(" "));
    for (const QString& name : ProgramFixture::couponControls())
        QVERIFY2(!f.enabled(name), qPrintable(name));
    // With no coupon left to show, the box keeps the tick of the removed Pretzels, as it does when
    // an empty category is picked.
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 1);
    QVERIFY(!f.editor());
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.history().first().value(HistoryTable::Discarded).toInt(), 1);

    // Reset now has no coupon to store into, yet clears the other marks.
    f.click("cmdResetList");
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 0);
    // Tea's mark was null from the start and toInt() gives 0 for that too, so this check accepts
    // both a cleared mark and one never set.
    for (const QVariantMap& row : f.coupons())
        QCOMPARE(row.value(CouponsTable::Print).toInt(), 0);

    f.clickPicture(14); // now empty: the New Coupon window opens
    QVERIFY(f.editor());
    QCOMPARE(f.editorControl<QLabel>("lblCatStuff")->text(), Snacks);
}

void TestFrmMain::resetAcrossCategories()
{
    ProgramFixture f;
    // A history row is put in beforehand so that comparing the history before and after the reset
    // has real content to compare.
    QVERIFY(f.start(threeBeverages(), {FixtureHistory{QStringLiteral("2024"), 2}}));
    f.clickPicture(1);
    f.click("cmdNext"); // Orange Juice, ticked
    const QList<QVariantMap> historyBefore = f.history();
    f.click("cmdResetList");
    for (const QVariantMap& row : f.coupons())
        QCOMPARE(row.value(CouponsTable::Print).toInt(), 0);
    QCOMPARE(f.history(), historyBefore);
    // The reset clears marks in other categories too, yet the coupon on screen must stay the same,
    // with its box now unticked.
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Orange Juice"));
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 0);
    QVERIFY(!f.control("lblReset")->isVisible());
    // The recordset is back on the shown coupon.
    f.click("cmdNext");
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Tea"));
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestFrmMain::cancelLeavesEverything()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    f.clickPicture(1);
    const QList<QVariantMap> before = f.coupons();

    // Cancel is the answer that stops the removal altogether: neither the coupon nor the history
    // may change, unlike No, which removes and tallies.
    Dialogs::queueAnswer(Dialogs::Answer::Cancel);
    f.click("cmdDelete");
    QCOMPARE(f.coupons(), before);
    QVERIFY(f.history().isEmpty());
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));

    // The Change window's Cancel, its Esc key, and a close by the window system.
    for (const int way : {0, 1, 2}) {
        f.click("cmdChangeCoupon");
        QPointer<CouponEditor> editor = f.editor();
        QVERIFY(editor);
        f.type("txtItem", QStringLiteral("Something else"));
        if (way == 0)
            f.clickEditor("cmdCancel");
        else if (way == 1)
            QTest::keyClick(f.editorControl<QLineEdit>("txtMaker"), Qt::Key_Escape);
        else
            editor->close();
        QTRY_VERIFY(editor.isNull());
        QVERIFY(f.main()->isVisible());
        QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    }
    // The New window's Cancel.
    f.click("cmdNew");
    QPointer<CouponEditor> editor = f.editor();
    QVERIFY(editor);
    QCOMPARE(f.editorControl<QLabel>("lblCatStuff")->text(), Beverages);
    f.type("txtItem", QStringLiteral("Unsaved"));
    f.clickEditor("cmdCancel");
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(f.coupons(), before);
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    // The one message is the removal question from the start; leaving an editor with unsaved text
    // asks nothing.
    QVERIFY(Dialogs::shown().size() == 1);
}

void TestFrmMain::listAndHelpCommands()
{
    ProgramFixture f;
    QVERIFY(f.start(threeBeverages()));
    // Each menu command with the mode it must leave in the shared variables; the list window is
    // the same kind of window for all six.
    const QList<QPair<const char*, ListMode>> lists{
        {"mnuAllCoupons", ListMode::AllCoupons},
        {"mnuExpired", ListMode::Expired},
        {"mnuExpiresThisMonth", ListMode::ExpiresThisMonth},
        {"mnuExpiresThisWeek", ListMode::ExpiresThisWeek},
        {"mnuGroceryList", ListMode::GroceryList},
        {"mnuHistory", ListMode::History}};
    for (const auto& [name, mode] : lists) {
        // The action is triggered directly, which avoids opening a popup menu that would wait for
        // input.
        f.main()->findChild<QAction*>(name)->trigger();
        QCOMPARE(f.vars().ListMode, mode);
        QWidget* list = f.program().listWindow();
        QVERIFY(list && list->isVisible() && !f.main()->isVisible());
        // Closing the list must bring the main window back, which also readies it for the next
        // command in the loop.
        QTest::mouseClick(list->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(f.main()->isVisible());
    }
    f.main()->findChild<QAction*>("mnuHlp")->trigger();
    // The help window is opened with a note of who called it, here the main window.
    QCOMPARE(f.vars().HelpCaller, HelpCaller::Main);
    QVERIFY(f.program().helpWindow() && !f.main()->isVisible());
}

void TestFrmMain::databaseFailures()
{
    // RAISE(ABORT) makes SQLite refuse the statement that fired the trigger. With one trigger each
    // for update, delete and insert, every write to Coupons fails while reading still works.
    const QString refuse = QStringLiteral("BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    ProgramFixture f;
    // The triggers are created after the fixture's rows have been inserted; the other way round,
    // the insert trigger would refuse those rows.
    QVERIFY(f.start(threeBeverages(), {},
                    {"CREATE TRIGGER a BEFORE UPDATE ON Coupons " + refuse,
                     "CREATE TRIGGER b BEFORE DELETE ON Coupons " + refuse,
                     "CREATE TRIGGER c BEFORE INSERT ON Coupons " + refuse}));
    const QList<QVariantMap> before = f.coupons();
    f.clickPicture(1); // Cola, not on the list

    // Expects exactly one critical message that names the database file, then clears the record so
    // that the next step counts from zero again.
    auto expectFailureShown = [] {
        QCOMPARE(Dialogs::shown().size(), 1);
        const Dialogs::Message told = Dialogs::shown().first().message;
        QCOMPARE(told.icon, Dialogs::Icon::Critical);
        QVERIFY2(told.prompt.contains(QStringLiteral("Tlydb.mdb")), qPrintable(told.prompt));
        Dialogs::clearShown();
    };

    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    f.click("chkPrintList");
    expectFailureShown();
    QCOMPARE(f.control<EventCheckBox>("chkPrintList")->value(), 0); // back to what is stored

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    // History has no trigger, so a tally could be written even though the delete is refused.
    // Finding it empty below shows that the two changes succeed or fail together.
    f.click("cmdDelete");
    QCOMPARE(Dialogs::shown().size(), 2); // the question, then what went wrong
    QCOMPARE(Dialogs::shown().at(1).message.icon, Dialogs::Icon::Critical);
    Dialogs::clearShown();
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    QVERIFY(f.history().isEmpty()); // the tally went back with the delete

    f.click("cmdNew");
    f.type("txtItem", QStringLiteral("Water"));
    f.type("txtMaker", QStringLiteral("Spring"));
    f.type("txtSize", QStringLiteral("1 l"));
    f.type("txtQuantity", QStringLiteral("1"));
    f.type("txtValue", QStringLiteral("1"));
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    f.clickEditor("cmdAddCoupon");
    expectFailureShown();
    QVERIFY(f.editor() && f.editor()->isVisible()); // the entry stays for Cancel or another try
    f.clickEditor("cmdCancel");
    QTRY_VERIFY(!f.editor());

    // A reset that fails half-way takes back what it cleared.
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    f.click("cmdResetList");
    expectFailureShown();
    // Comparing whole rows also shows that the refused tick, removal and new coupon left no trace.
    QCOMPARE(f.coupons(), before);
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    QVERIFY(!f.control("lblReset")->isVisible());
}

// Each row names a state of the database file that must stop the program at startup.
// openFailures() branches on the text in the column, so the two must match.
void TestFrmMain::openFailures_data()
{
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << "missing";
    QTest::newRow("foreign") << "foreign";
    QTest::newRow("no History table") << "no table";
    QTest::newRow("Coupons without row ids") << "without rowid";
    QTest::newRow("held by another copy") << "locked";
}

// Sets up the broken file, tries to start the program, and checks that it reports the problem,
// ends with code 1 and leaves the folder as it was. "missing" has no branch of its own because
// simply not creating the file is the setup.
void TestFrmMain::openFailures()
{
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tlydb.mdb"));
    // Keeps the first connection open until the test returns. Held in a narrower scope it would
    // close before the program tries the file, and the "locked" case would open normally.
    std::shared_ptr<Database> holder;
    if (problem == QLatin1String("foreign")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("These are the minutes of the last meeting.\n");
    } else if (problem == QLatin1String("no table")) {
        QVERIFY(makeCouponFile(path, {}, {}, {QStringLiteral("DROP TABLE History")}));
    } else if (problem == QLatin1String("without rowid")) {
        // A WITHOUT ROWID table has no hidden integer key, so its rows cannot be addressed by row
        // id. The table is otherwise given the usual column names, and the message must mention
        // the row ids.
        QVERIFY(makeCouponFile(
            path, {}, {},
            {QStringLiteral("DROP TABLE Coupons"),
             QStringLiteral("CREATE TABLE Coupons (Category TEXT, Item TEXT, Maker TEXT, Measure "
                            "TEXT, Quantity INTEGER, Value TEXT, ExpDate TEXT, NoExpire INTEGER, "
                            "Print INTEGER, PRIMARY KEY (Category, Item, Maker)) WITHOUT ROWID")}));
    } else if (problem == QLatin1String("locked")) {
        QVERIFY(makeCouponFile(path, {}));
        Result<std::shared_ptr<Database>> first = Database::open(path, couponDatabaseSpec());
        QVERIFY(first.ok());
        holder = *first;
    }
    // Taken after the setup, so files the holder has open are already included. Hidden files are
    // listed too, so a leftover side file would be noticed, as would a new database created where
    // none existed.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytesBefore = fileBytes(path);

    CouponProgram program(path);
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    QVERIFY(!program.loadMain());
    QVERIFY(program.hasEnded());
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(Dialogs::shown().size(), 1);
    const Dialogs::Message told = Dialogs::shown().first().message;
    QCOMPARE(told.icon, Dialogs::Icon::Critical);
    QVERIFY2(told.prompt.contains(QDir::toNativeSeparators(path)), qPrintable(told.prompt));
    if (problem == QLatin1String("without rowid"))
        QVERIFY2(told.prompt.contains(QStringLiteral("row ids")), qPrintable(told.prompt));
    // A file that cannot be used may still hold the user's data, so a failed start must not alter
    // a single byte of it.
    QCOMPARE(fileBytes(path), bytesBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// The Cancel button and the window's close box must end the program in the same way. Each pass has
// its own fixture because an ended program cannot be closed a second time.
void TestFrmMain::closeEndsProgram()
{
    for (const bool closeBox : {false, true}) {
        ProgramFixture f;
        QVERIFY(f.start(threeBeverages()));
        // The spy has to be connected before the window closes, or the signal would be gone by the
        // time it is counted.
        QSignalSpy ended(&f.program(), &CouponProgram::ended);
        if (closeBox)
            f.main()->close();
        else
            f.click("cmdCancel");
        // Exactly one signal is expected, with exit code 0, in contrast to the 1 of a failed
        // start.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), 0);
        QVERIFY(!f.main()->isVisible());
    }
}

void TestFrmMain::introEndsOnlyByItsTimer()
{
    // Closed early, nothing would ever open the main window.
    CouponProgram program(QStringLiteral("unused.mdb"));
    QPointer<FrmTlyIntro> intro = new FrmTlyIntro(program);
    intro->load();
    intro->close();
    // Pending events are handled first, so a close that only takes effect later would still be
    // caught by the checks that follow.
    QCoreApplication::processEvents();
    QVERIFY(intro && intro->isVisible());
    // The running timer is what will end the intro, so staying visible is not enough.
    QVERIFY(intro->timer()->isActive());
    // The intro is deleted here, while the program it was built with still exists; program is
    // destroyed when the function returns.
    delete intro.data();
}

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
