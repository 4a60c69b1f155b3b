/*
 * Runs a coupon program inside a test and operates it through its widgets. A test calls
 * startWindowTest, then start() on a ProgramFixture, sends mouse clicks and keys to the main
 * window or the editor, and reads the outcome from captions or from the tables. endWindowTest
 * closes the test. The fixture owns the program and its folder, while the clock, the dialogs and
 * the activation are shared by the whole process.
 */
#include "support_windows.h"

#include "couponeditor.h"
#include "couponschema.h"
#include "couponstore.h"

#include "core/dates.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QtTest>

// The folder must exist before the path is built from it, which holds because m_dir is declared
// ahead of m_path.
ProgramFixture::ProgramFixture()
    : m_dir(std::make_unique<QTemporaryDir>()), m_path(m_dir->filePath(QStringLiteral("Tlydb.mdb")))
{
}

ProgramFixture::~ProgramFixture()
{
    // The program goes while its folder still exists; m_dir removes the folder only after this
    // body.
    m_program.reset();
    // Closed editors are deleted later: let that happen before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Must succeed before the other members are used, since they reach through m_program and m_main.
bool ProgramFixture::start(const QList<FixtureCoupon>& coupons,
                           const QList<FixtureHistory>& history, const QStringList& statements)
{
    if (!makeCouponFile(m_path, coupons, history, statements))
        return false;
    m_program = std::make_unique<CouponProgram>(m_path);
    m_main = m_program->loadMain();
    return m_main != nullptr;
}

CouponEditor* ProgramFixture::editor() const
{
    return qobject_cast<CouponEditor*>(m_program->editor());
}

// A missing label gives a text with its name, so a failed comparison shows which label was sought.
QString ProgramFixture::caption(const QString& name) const
{
    auto* label = control<QLabel>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

void ProgramFixture::clickPicture(int number)
{
    auto* picture = control<PictureBox>(QStringLiteral("Picture%1").arg(number));
    // QVERIFY leaves only this function: the test is marked as failed, but its caller runs on.
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton);
}

void ProgramFixture::click(const QString& name)
{
    auto* button = control<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void ProgramFixture::clickEditor(const QString& name)
{
    auto* button = editorControl<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void ProgramFixture::clickOption(const QString& group, int index)
{
    QWidget* window = m_program->editor();
    QVERIFY(window);
    // The options of a group share one object name and differ only in their "index" property.
    const QList<QRadioButton*> options = window->findChildren<QRadioButton*>(group);
    for (QRadioButton* option : options) {
        if (option->property("index").toInt() == index) {
            QTest::mouseClick(option, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no option %1(%2)").arg(group).arg(index)));
}

void ProgramFixture::type(const QString& box, const QString& text)
{
    auto* edit = editorControl<EventTextBox>(box);
    QVERIFY2(edit, qPrintable(box));
    edit->selectAll();
    // Deleting first matters when text is empty: keyClicks would then send nothing and the old
    // content would stay.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Reads over the program's own open database rather than opening the file a second time.
QList<QVariantMap> ProgramFixture::coupons() const
{
    return tableRows(m_program->store()->database(), CouponsTable::Name);
}

QList<QVariantMap> ProgramFixture::history() const
{
    return tableRows(m_program->store()->database(), HistoryTable::Name);
}

QStringList ProgramFixture::couponControls()
{
    return {QStringLiteral("cmdNext"),         QStringLiteral("cmdDelete"),
            QStringLiteral("cmdPrevious"),     QStringLiteral("cmdNew"),
            QStringLiteral("cmdChangeCoupon"), QStringLiteral("chkPrintList")};
}

void startWindowTest(QDate today)
{
    QCoreApplication::setApplicationName(QStringLiteral("tallyvane"));
    Dialogs::startAnswering();
    Dialogs::clearShown();
    Activation::instance().reset();
    Clock::setFixed(QDateTime(today, QTime(10, 0)));
    FrmMain::setResetPause(0);
}

// The application name and the reset pause stay as startWindowTest set them.
void endWindowTest()
{
    Clock::reset();
    finishAnswering();
}
