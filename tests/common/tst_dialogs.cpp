/*
 * Checks the message and input boxes along two paths. In the first, answers are queued ahead, the
 * box calls take them in turn, and the tests read back the log of what was shown and the list of
 * what did not match. In the second, real modal widgets open, and a timer started beforehand finds
 * the open box and works its buttons and keys, because the call that shows a box does not return
 * until the box closes. Answering is switched on inside a test and off again in cleanup(), so the
 * real-box tests never meet a leftover queue.
 */
#include "testsupport.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Dialogs;

// The data tables carry these enums as columns, and a test column travels in a QVariant, which
// needs the type known to the meta-type system.
Q_DECLARE_METATYPE(Dialogs::Buttons)
Q_DECLARE_METATYPE(Dialogs::Answer)

namespace {

// Answers the next modal box with the given action once it is up.
void whenModal(std::function<void(QWidget*)> act)
{
    // Call this before the box is opened: the ticks are delivered by the event loop the modal box
    // runs. A tick that finds no modal widget returns, and the next one looks again 10 ms later.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopping comes before acting, because an action may process events itself and a running
        // timer could then start it a second time. The timer is deleted later, not here, since
        // this lambda is running from its signal.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

} // namespace

class TstDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        // A box given no title is expected to show the application name, so the title checks below
        // rest on this value.
        QCoreApplication::setApplicationName(QStringLiteral("tallyvane"));
    }
    // Runs after each test function and each data row, also when one fails halfway, so queued
    // answers cannot leak into the next.
    void cleanup() { stopAnswering(); }

    void queuedAnswersAndTheLog()
    {
        startAnswering();
        queueAnswer(Answer::No);
        queueInput(QStringLiteral("0.0625"));
        // The fields are prompt, buttons, icon, default button and title. The title is left empty
        // here, and the log must show the application name in its place.
        QCOMPARE(
            messageBox({QStringLiteral("Remove it?"), Buttons::YesNoCancel, Icon::Question, 3, {}}),
            Answer::No);
        QCOMPARE(inputBox(QStringLiteral("Sales tax rate"), QStringLiteral("Tax"),
                          QStringLiteral("0.06")),
                 QStringLiteral("0.0625"));
        // The expected warning has to be announced before the call that gives it. If it never
        // comes, the test fails, so this also proves that the warning is given.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("no answer queued.*Done")));
        // With the queue empty the answer is Cancel, even though this box has just an OK button.
        QCOMPARE(messageBox(QStringLiteral("Done")), Answer::Cancel); // nothing queued
        const QList<Shown> log = shown();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].kind, QStringLiteral("message"));
        QCOMPARE(log[0].message.prompt, QStringLiteral("Remove it?"));
        QCOMPARE(log[0].message.buttons, Buttons::YesNoCancel);
        QCOMPARE(log[0].message.icon, Icon::Question);
        QCOMPARE(log[0].message.defaultButton, 3);
        QCOMPARE(log[0].message.title, QStringLiteral("tallyvane"));
        QCOMPARE(log[1].kind, QStringLiteral("input"));
        QCOMPARE(log[1].message.title, QStringLiteral("Tax"));
        QCOMPARE(log[1].defaultText, QStringLiteral("0.06"));
        // Given a prompt alone, a box gets an OK button and no icon.
        QCOMPARE(log[2].message.buttons, Buttons::Ok);
        QCOMPARE(log[2].message.icon, Icon::None);
        clearShown();
        QVERIFY(shown().isEmpty());
    }

    // What a test fails on: a box nobody answered, an answer that is none of the box's buttons,
    // an answer no box took.
    void unexpectedBoxesAndAnswers_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<bool>("message");  // an OK box "Saved" is shown
        QTest::addColumn<bool>("input");    // an input box "Rate" is shown
        QTest::addColumn<QString>("found"); // in unexpected(); empty: nothing unexpected
        QTest::newRow("all answered")
            << QList<Answer>{Answer::Ok} << QStringList{"1"} << true << true << "";
        QTest::newRow("message box unanswered") << QList<Answer>{} << QStringList{} << true << false
                                                << "no answer queued for the message box \"Saved\"";
        QTest::newRow("input box unanswered") << QList<Answer>{} << QStringList{} << false << true
                                              << "no answer queued for the input box \"Rate\"";
        // Yes is queued for a box that has just OK. The test expects exactly one entry, so a wrong
        // answer must not be counted a second time as left over.
        QTest::newRow("answer none of the buttons") << QList<Answer>{Answer::Yes} << QStringList{}
                                                    << true << false << "none of the buttons";
        QTest::newRow("answer left over") << QList<Answer>{Answer::Ok, Answer::Ok} << QStringList{}
                                          << true << false << "1 message box answer";
        QTest::newRow("input left over")
            << QList<Answer>{} << QStringList{"1"} << false << false << "1 input box answer";
    }
    void unexpectedBoxesAndAnswers()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, inputs);
        QFETCH(bool, message);
        QFETCH(bool, input);
        QFETCH(QString, found);
        startAnswering();
        for (Answer answer : answers)
            queueAnswer(answer);
        for (const QString& text : inputs)
            queueInput(text);
        // Announced just for the rows that expect it, because an announced warning that never
        // arrives fails the row.
        if (found.startsWith(QStringLiteral("no answer queued")))
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("no answer queued")));
        if (message)
            messageBox(QStringLiteral("Saved"));
        if (input)
            inputBox(QStringLiteral("Rate"));
        const QStringList unexpectedNow = unexpected();
        if (found.isEmpty()) {
            QCOMPARE(unexpectedNow, QStringList());
        } else {
            QCOMPARE(unexpectedNow.size(), 1);
            QVERIFY2(unexpectedNow.at(0).contains(found), qPrintable(unexpectedNow.at(0)));
        }
        // Stopping also empties the list of unexpected things, so a mismatch provoked on purpose
        // in this row does not count against a later one.
        stopAnswering();
        QCOMPARE(unexpected(), QStringList());
    }

    void realMessageBox_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<Answer>("expected");
        QTest::addColumn<QString>("defaultText");
        // Default buttons count from 1, from the left of the set's name: 3 in YesNoCancel is
        // Cancel.
        QTest::newRow("ok alone") << Buttons::Ok << 1 << false << Answer::Ok << "OK";
        QTest::newRow("third of yes no cancel")
            << Buttons::YesNoCancel << 3 << false << Answer::Cancel << "Cancel";
        QTest::newRow("second of abort retry ignore")
            << Buttons::AbortRetryIgnore << 2 << false << Answer::Retry << "Retry";
        QTest::newRow("escape is cancel")
            << Buttons::OkCancel << 1 << true << Answer::Cancel << "OK";
        QTest::newRow("escape does nothing without cancel")
            << Buttons::YesNo << 2 << true << Answer::No << "No";
    }
    void realMessageBox()
    {
        QFETCH(Buttons, buttons);
        QFETCH(int, defaultButton);
        QFETCH(bool, escape);
        QFETCH(Answer, expected);
        QFETCH(QString, defaultText);
        QString title;
        QString seenDefault;
        bool openAfterEscape = false;
        // Capturing by reference is sound because the locals outlive the action: messageBox()
        // below blocks until the box has closed.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("msgBox"));
            title = box->windowTitle();
            // The button text may carry an ampersand marking its shortcut key, which is removed
            // before comparing.
            seenDefault = box->defaultButton()->text().remove(QLatin1Char('&'));
            if (escape) {
                QTest::keyClick(box, Qt::Key_Escape);
                // Lets the effects of the key press finish, so that isVisible() tells whether
                // Escape closed the box. If it did, the answer is already given and no button is
                // clicked.
                QCoreApplication::processEvents();
                openAfterEscape = box->isVisible();
                if (!openAfterEscape)
                    return;
            }
            box->defaultButton()->click();
        });
        QCOMPARE(
            messageBox({QStringLiteral("Sure?"), buttons, Icon::Exclamation, defaultButton, {}}),
            expected);
        QCOMPARE(title, QStringLiteral("tallyvane"));
        QCOMPARE(seenDefault, defaultText);
        // True just for the row with Escape and no Cancel button: YesNo stays open and then gets
        // its default, No. OkCancel closes on Escape, and the other rows never press it.
        QCOMPARE(openAfterEscape, escape && expected != Answer::Cancel);
    }

    void realInputBox_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ok gives the text") << true << "7.25";
        QTest::newRow("cancel gives empty") << false << "";
    }
    void realInputBox()
    {
        QFETCH(bool, accept);
        QFETCH(QString, expected);
        QString prefilled;
        QString selected;
        whenModal([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("inputBox"));
            auto* edit = modal->findChild<QLineEdit*>();
            prefilled = edit->text();
            // The prefilled text must be selected when the box opens, so that typing replaces it:
            // 7.25 typed over 6.5 gives 7.25, not the two run together.
            selected = edit->selectedText();
            QTest::keyClicks(edit, QStringLiteral("7.25"));
            auto* buttons = modal->findChild<QDialogButtonBox*>();
            buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        // In the cancel row 7.25 has been typed as well, yet the result must be empty: neither the
        // typed text nor the default may come back.
        QCOMPARE(inputBox(QStringLiteral("Rate"), {}, QStringLiteral("6.5")), expected);
        QCOMPARE(prefilled, QStringLiteral("6.5"));
        QCOMPARE(selected, QStringLiteral("6.5"));
    }
};

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
