/*
 * Shows modal message and input boxes, or answers them from queues when a test has switched
 * answering on. Both box functions look at one shared state first: in answering mode they log the
 * request, take the next queued reply and return without creating a window. Otherwise they build a
 * Qt dialog, run it and translate the result. A test starts answering, queues replies, runs the
 * code, reads what was shown or unexpected, and stops answering last, because stopping wipes those
 * records.
 */
#include "dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace Dialogs {

namespace {

// Message answers and input texts wait in separate first-in, first-out queues, so the order
// between the two kinds isn't checked. The surprises list holds mismatches found while boxes were
// asked; leftovers are worked out in unexpected().
struct Seam {
    bool answering = false;
    QList<Answer> answers;
    QStringList inputs;
    QList<Shown> log;
    QStringList surprises;
};

Seam& seam()
{
    // Created on first use and shared by the whole process, so what one test leaves behind is seen
    // by the next until stopAnswering().
    static Seam state;
    return state;
}

QString titleOf(const QString& title)
{
    // The name is read when the box is asked for, so it may be set at any time before that. Logged
    // requests go through here too and show the title a user would see.
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
};

// The buttons in the order they are written.
QList<Choice> choicesOf(Buttons buttons)
{
    // The order matters: Message::defaultButton counts along it, and messageBox() matches the
    // clicked button to its answer by position.
    switch (buttons) {
    case Buttons::Ok:
        return {{QMessageBox::Ok, Answer::Ok}};
    case Buttons::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes},
                {QMessageBox::No, Answer::No},
                {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    }
    // A value outside the enum still yields one button. The list is therefore never empty, which
    // the default index and the fallback answer in messageBox() depend on.
    return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A box of several buttons without Cancel can't be dismissed: Esc and the close box do nothing,
// where Qt would otherwise pick "No" for them.
class NoEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        // Spontaneous close events come from the window system, such as the title bar's close box.
        // A close made by code isn't spontaneous and still goes through.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool hasAnswer(const QList<Choice>& choices, Answer answer)
{
    for (const Choice& choice : choices) {
        if (choice.answer == answer)
            return true;
    }
    return false;
}

bool hasCancel(const QList<Choice>& choices)
{
    return hasAnswer(choices, Answer::Cancel);
}

} // namespace

Answer messageBox(const Message& message)
{
    const QList<Choice> choices = choicesOf(message.buttons);
    // Out-of-range numbers move to the nearest button: 3 on a Yes/No box becomes 2, giving index 1
    // (No), and 0 becomes 1, giving index 0 (Yes).
    const int defaultIndex = qBound(1, message.defaultButton, static_cast<int>(choices.size())) - 1;
    Seam& state = seam();
    if (state.answering) {
        Message asked = message;
        asked.title = titleOf(message.title);
        // Logged before an answer is looked for, so a box that finds the queue empty still appears
        // in shown().
        state.log.append({QStringLiteral("message"), asked, QString()});
        if (state.answers.isEmpty()) {
            qWarning().noquote() << "Dialogs: no answer queued for the message box"
                                 << message.prompt;
            state.surprises << QStringLiteral("no answer queued for the message box \"%1\"")
                                   .arg(message.prompt);
            // Cancel comes back even if the box has no such button, so a caller may see an answer
            // it didn't offer.
            return Answer::Cancel;
        }
        const Answer answer = state.answers.takeFirst();
        // A mismatched answer is recorded as unexpected but still returned, and it has already
        // left the queue.
        if (!hasAnswer(choices, answer))
            state.surprises << QStringLiteral("the answer queued is none of the buttons of the "
                                              "message box \"%1\"")
                                   .arg(message.prompt);
        return answer;
    }

    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("msgBox"));
    box.setWindowTitle(titleOf(message.title));
    box.setText(message.prompt);
    box.setIcon(iconOf(message.icon));
    // Kept parallel to the choices, because Qt may arrange the buttons in a different order on
    // screen to suit the platform.
    QList<QAbstractButton*> buttons;
    for (const Choice& choice : choices)
        buttons.append(box.addButton(choice.button));
    box.setDefaultButton(static_cast<QPushButton*>(buttons.at(defaultIndex)));
    // Declared outside the branch so that it outlives exec(); a filter destroyed earlier would
    // stop working.
    NoEscape noEscape;
    // With Cancel present, Esc means Cancel. Several buttons without it get the filter, while a
    // lone OK keeps Qt's own behaviour, where Esc dismisses the box.
    if (hasCancel(choices))
        box.setEscapeButton(box.button(QMessageBox::Cancel));
    else if (choices.size() > 1)
        box.installEventFilter(&noEscape);
    box.exec();

    // No clicked button gives -1. The result is then Cancel if offered, otherwise the first
    // choice, which is Ok for a lone OK button.
    const int clicked = static_cast<int>(buttons.indexOf(box.clickedButton()));
    if (clicked >= 0)
        return choices.at(clicked).answer;
    return hasCancel(choices) ? Answer::Cancel : choices.constFirst().answer;
}

Answer messageBox(const QString& prompt)
{
    Message message;
    message.prompt = prompt;
    return messageBox(message);
}

// Cancelling and confirming an empty field both return an empty string, so callers can't tell them
// apart.
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    Seam& state = seam();
    if (state.answering) {
        Message asked;
        asked.prompt = prompt;
        // Set by hand because a Message defaults to OK alone, while the real input box below
        // offers OK and Cancel.
        asked.buttons = Buttons::OkCancel;
        asked.title = titleOf(title);
        state.log.append({QStringLiteral("input"), asked, defaultText});
        if (state.inputs.isEmpty()) {
            qWarning().noquote() << "Dialogs: no answer queued for the input box" << prompt;
            state.surprises
                << QStringLiteral("no answer queued for the input box \"%1\"").arg(prompt);
            // Gives the same result as Cancel, so the caller carries on instead of waiting for a
            // user.
            return QString();
        }
        return state.inputs.takeFirst();
    }

    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setWindowTitle(titleOf(title));
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout and widgets are children of the dialog on the stack and are destroyed with it on
    // return, so none is deleted by hand.
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    auto* edit = new QLineEdit(defaultText, &dialog);
    edit->setObjectName(QStringLiteral("text"));
    // With the default text selected, the first typed character replaces it.
    edit->selectAll();
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return edit->text();
}

void startAnswering()
{
    // Switches the mode without clearing anything, so replies queued beforehand are kept.
    seam().answering = true;
}

void queueAnswer(Answer answer)
{
    seam().answers.append(answer);
}

void queueInput(const QString& text)
{
    seam().inputs.append(text);
}

void stopAnswering()
{
    // Read unexpected() and shown() before this call, as both come back empty afterwards.
    Seam& state = seam();
    state.answering = false;
    state.answers.clear();
    state.inputs.clear();
    state.log.clear();
    state.surprises.clear();
}

QStringList unexpected()
{
    const Seam& state = seam();
    // Works on a copy, so repeated calls don't add the leftover lines twice. Called midway, it
    // also counts replies whose boxes are yet to come.
    QStringList found = state.surprises;
    if (!state.answers.isEmpty())
        found << QStringLiteral("%1 message box answer(s) queued that no box took")
                     .arg(state.answers.size());
    if (!state.inputs.isEmpty())
        found << QStringLiteral("%1 input box answer(s) queued that no box took")
                     .arg(state.inputs.size());
    return found;
}

QList<Shown> shown()
{
    return seam().log;
}

void clearShown()
{
    // Forgets the logged boxes alone; queued replies and recorded surprises stay, so a test can
    // check one step at a time.
    seam().log.clear();
}

} // namespace Dialogs
