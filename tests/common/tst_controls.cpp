/*
 * Drives the program's own controls with simulated mouse and key events and with calls from code,
 * and counts the signals that result. The common rule is that a change made by code signals like
 * one made by the user, but setting the value already held does not. Key handlers can see and
 * swallow a typed character. Two tests go beyond a single control: Esc is routed to a window's
 * cancel button, and a click on a disabled control is passed to its container.
 */
#include "testsupport.h"
#include "ui/controls.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A container that counts the mouse presses that reach it.
template <typename Base> class PressCounter : public Base {
public:
    using Base::Base;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press ends its way up the parents, so a press counted by an inner
        // container is not counted again by the window around it.
        ++presses;
        event->accept();
    }
};

} // namespace

class TstControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void labelChangesOnlyOnADifferentCaption()
    {
        EventLabel label;
        QSignalSpy changed(&label, &EventLabel::changed);
        // A new label has an empty caption, so setting an empty one is no change.
        label.setCaption(QString());
        QCOMPARE(changed.count(), 0);
        label.setCaption(QStringLiteral("Dairy"));
        label.setCaption(QStringLiteral("Dairy"));
        QCOMPARE(changed.count(), 1);
        label.setCaption(QStringLiteral("Meats"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(label.caption(), QStringLiteral("Meats"));

        QSignalSpy clicked(&label, &EventLabel::clicked);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void optionClickOnlyForANewSelection()
    {
        QWidget window;
        OptionArray options;
        for (int i = 0; i < 3; ++i)
            options.add(i, QStringLiteral("Option %1").arg(i), &window)->move(0, 30 * i);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(&options, &OptionArray::clicked);

        // Selecting from code signals just as a click does, and selecting the same option again
        // stays silent, which also holds for the double click with the mouse below.
        options.select(1);
        options.select(1);
        QCOMPARE(clicked.count(), 1);
        // Taking the signal out of the spy checks its index and also sets the count back to 0 for
        // the next step.
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 1);

        QTest::mouseClick(options.option(2), Qt::LeftButton);
        QTest::mouseClick(options.option(2), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
        QCOMPARE(options.selected(), 2);
        QVERIFY(!options.option(1)->isChecked());

        // -1 clears the selection. It unchecks the option but sends no click.
        options.select(-1);
        QCOMPARE(options.selected(), -1);
        QVERIFY(!options.option(2)->isChecked());
        QCOMPARE(clicked.count(), 0);
        options.select(2); // cleared, so selecting it again is a new selection
        QCOMPARE(clicked.count(), 1);
    }

    void checkBoxEventsOnStateChange()
    {
        EventCheckBox box(QStringLiteral("Add to Grocery List"));
        box.show();
        QSignalSpy clicked(&box, &EventCheckBox::clickEvent);
        box.setValue(1);
        box.setValue(1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(box.value(), 1);
        // The box is checked, so the user's click turns it to 0 and signals once more. Setting 0
        // afterwards changes nothing.
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(box.value(), 0);
        box.setValue(0);
        QCOMPARE(clicked.count(), 2);
    }

    void textBoxKeyPress_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");     // what the handler gets; 0: not called
        QTest::addColumn<QString>("text"); // the box's text after "ab" and the key
        // The handler gets the character's code, such as 99 for c. Enter arrives as 13 and
        // Backspace as 8, so a handler can act on them too. An arrow key carries no text, so the
        // handler is not called at all.
        QTest::newRow("letter passes") << int(Qt::Key_C) << "c" << int('c') << "abc";
        QTest::newRow("letter swallowed") << int(Qt::Key_X) << "x" << int('x') << "ab";
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << 13 << "ab";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << 13 << "ab";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 8 << "a";
        QTest::newRow("arrow has no character") << int(Qt::Key_Left) << "" << 0 << "ab";
    }
    void textBoxKeyPress()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, text);
        EventTextBox box;
        box.setText(QStringLiteral("ab"));
        box.setCursorPosition(2);
        QList<int> seen;
        // The code is passed by reference: setting it to 0 swallows the key, so an x leaves the
        // text at ab. A code left alone lets the key take its normal effect.
        box.setKeyPressHandler([&seen](int& keyAscii) {
            seen.append(keyAscii);
            if (keyAscii == 'x')
                keyAscii = 0;
        });
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key(key), typed, Qt::NoModifier);
        QCOMPARE(seen, code ? QList<int>{code} : QList<int>{});
        QCOMPARE(box.text(), text);
    }

    void textBoxLimits()
    {
        EventTextBox line;
        // 0 stands for no limit, not for a box that takes nothing.
        line.setMaxLength(0);
        QTest::keyClicks(&line, QStringLiteral("anything"));
        QCOMPARE(line.text(), QStringLiteral("anything"));
        line.setMaxLength(3);
        line.clear();
        QTest::keyClicks(&line, QStringLiteral("abcdef"));
        QCOMPARE(line.text(), QStringLiteral("abc"));

        MultiLineTextBox box;
        box.setMaxLength(4);
        // The limit applies to typing: the fifth and sixth characters are dropped.
        QTest::keyClicks(&box, QStringLiteral("abcdef"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcd"));
        box.setPlainText(QStringLiteral("longer than four")); // code is not cut
        QCOMPARE(box.toPlainText(), QStringLiteral("longer than four"));
    }

    void pictureBoxClicks()
    {
        PictureBox picture;
        picture.setPicture(QPixmap(20, 20));
        picture.show();
        QCOMPARE(picture.focusPolicy(), Qt::StrongFocus);
        QSignalSpy clicked(&picture, &PictureBox::clicked);
        QTest::mouseClick(&picture, Qt::LeftButton);
        QTest::keyClick(&picture, Qt::Key_Space);
        QTest::keyClick(&picture, Qt::Key_Return);
        // A letter is no click. The three counted are the mouse, Space and Return.
        QTest::keyClick(&picture, Qt::Key_A);
        QCOMPARE(clicked.count(), 3);
    }

    void disabledPictureKeepsItsColours()
    {
        // The 10 by 10 pixmap has to fill the 40 by 40 box. A red pixel near the corner shows the
        // scaling, as an unscaled picture would not reach both checked points, whether centred or
        // set in the corner.
        QPixmap red(10, 10);
        red.fill(Qt::red);
        PictureBox picture;
        picture.resize(40, 40);
        picture.setPicture(red);
        picture.setEnabled(false);
        const QImage shown = picture.grab().toImage();
        QCOMPARE(shown.pixelColor(20, 20), QColor(Qt::red)); // scaled to its size, not greyed
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::red));
    }

    void escapePressesTheCancelButton()
    {
        QWidget window;
        auto* box = new EventTextBox(&window);
        auto* other = new QPushButton(QStringLiteral("OK"), &window);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        other->move(0, 40);
        cancel->move(0, 80);
        // Esc belongs to the window from here on, whichever of its widgets gets the key. The text
        // box's handler must not see it, or one key would act twice.
        setCancelButton(&window, cancel);
        int escapesSeen = 0;
        box->setKeyPressHandler(
            [&escapesSeen](int& keyAscii) { escapesSeen += keyAscii == KeyAscii::Escape; });
        window.show();
        QSignalSpy pressed(cancel, &QPushButton::clicked);

        // The key is sent to a text box, to another button and to the window itself, so three
        // clicks on Cancel are expected.
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(other, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(pressed.count(), 3);
        QCOMPARE(escapesSeen, 0);

        // A disabled cancel button is not pressed by Esc, so the count stays at 3.
        cancel->setEnabled(false);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(pressed.count(), 3);

        // Another window's Esc is its own.
        QWidget elsewhere;
        auto* field = new EventTextBox(&elsewhere);
        field->setKeyPressHandler(
            [&escapesSeen](int& keyAscii) { escapesSeen += keyAscii == KeyAscii::Escape; });
        elsewhere.show();
        cancel->setEnabled(true);
        // Cancel is enabled again, so the count staying at 3 is due to the window. Here the key
        // reaches the field's own handler, as no cancel button was set for it.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(pressed.count(), 3);
        QCOMPARE(escapesSeen, 1);
    }

    void clickOnADisabledControlReachesItsContainer()
    {
        // Has to be in effect before the clicks below, which would otherwise end at the disabled
        // controls.
        forwardDisabledClicks();
        PressCounter<QWidget> window;
        window.resize(300, 200);
        auto* button = new QPushButton(QStringLiteral("Next"), &window);
        button->setEnabled(false);
        auto* frame = new PressCounter<QFrame>(&window);
        // The positions keep the targets apart: the button lies above the frame, the label to its
        // right, and the check box below the text box inside the frame. A click on a target's
        // centre thus hits that target alone.
        frame->setGeometry(0, 60, 200, 100);
        auto* inFrame = new EventTextBox(frame);
        inFrame->setEnabled(false);
        auto* check = new EventCheckBox(QStringLiteral("Taxable"), frame);
        check->move(0, 40);
        check->setEnabled(false);
        auto* label = new EventLabel(&window);
        label->setCaption(QStringLiteral("Label"));
        label->setGeometry(220, 0, 60, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy buttonClicked(button, &QPushButton::clicked);
        QSignalSpy checkClicked(check, &EventCheckBox::clickEvent);
        QSignalSpy labelClicked(label, &EventLabel::clicked);
        // Through the window system, as a real click comes.
        const auto click = [&window](QWidget* target) {
            // Sent to the native window, which exists once the window is shown, so the toolkit
            // finds the widget under the point itself. The target's centre is therefore given in
            // window coordinates.
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              target->mapTo(&window, target->rect().center()));
        };

        click(button);
        QCOMPARE(window.presses, 1);
        QCOMPARE(buttonClicked.count(), 0);

        click(inFrame);
        click(check);
        // The nearest container gets the press: both clicks inside the frame count there, and the
        // window's count stays at 1 from the button.
        QCOMPARE(frame->presses, 2);
        QCOMPARE(window.presses, 1);
        QCOMPARE(checkClicked.count(), 0);

        // Labels take their own clicks; an enabled button keeps its own too.
        click(label);
        QCOMPARE(labelClicked.count(), 1);
        // The same button now takes its click itself, so forwarding depends on its state at the
        // time of the click.
        button->setEnabled(true);
        click(button);
        QCOMPARE(buttonClicked.count(), 1);
        QCOMPARE(window.presses, 1);
    }
};

QTEST_MAIN(TstControls)
#include "tst_controls.moc"
