#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Message boxes and input boxes with the programs' conventions: a box given only its text shows
// OK alone, no icon, and the program's name (QCoreApplication::applicationName()) as its title.
namespace Dialogs {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    QString prompt;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 the first button, 2 the second, 3 the third
    QString title;         // empty: the program's name
};

Answer messageBox(const Message& message);
Answer messageBox(const QString& prompt); // OK alone, no icon, the program's name as title
// The typed text, or the empty text for Cancel.
QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// Seam: tests answer ahead of time. While answering is on no real box is shown; each box takes
// the next queued answer and is kept in the log. A box that finds no answer queued gets Cancel
// (an input box the empty text) instead of hanging, and is noted as unexpected, for the test to
// fail on.
struct Shown {
    QString kind; // "message" or "input"
    Message message;
    QString defaultText;
};
void startAnswering(); // from now on boxes take queued answers
void queueAnswer(Answer answer);
void queueInput(const QString& text); // what the user types and confirms with OK; "" for Cancel
void stopAnswering();                 // real boxes again; clears queue, log and what was unexpected
// Since answering started: each box that found no answer queued or an answer that is none of its
// buttons, then the answers still queued that no box took. Empty when every box was answered as
// the test expected.
QStringList unexpected();
QList<Shown> shown();
void clearShown();

} // namespace Dialogs
