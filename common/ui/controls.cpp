/*
 * Sets up palettes, routes keys and clicks across the application, and implements widgets whose
 * signals also run when code changes them. Two event filters sit on the application object and see
 * events before the target widget does: one turns Esc into a button click, the other hands mouse
 * events from disabled buttons to their parent. The widgets keep little state of their own and
 * lean on Qt's signals, so a handler runs nested inside the call that caused the change. The
 * palette helpers overwrite each other's roles, so a window sets its general colours first and the
 * tick box or disabled colours afterwards.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>

// An invalid colour means "leave as it is", so the default text argument changes the background
// alone. Setting a role without naming a colour group covers the active, inactive and disabled
// states together.
void setColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    if (background.isValid()) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, background);
    }
    if (text.isValid()) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
    }
    widget->setPalette(palette);
    // Without this, a plain child widget would let its parent's background show through instead of
    // painting the new Window colour.
    widget->setAutoFillBackground(true);
}

void setSingleBorder(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
}

// Call this after setColours(), which writes the same Base and Text roles and would undo it.
void whiteTickBox(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}

// Only the Disabled group changes. A later setColours() with a valid text colour, or a later
// whiteTickBox(), writes all groups and so removes the grey again.
void greyWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    widget->setPalette(palette);
}

namespace {

// Watches the key presses of the whole application so that Esc reaches the cancel button whatever
// control of the window has the focus, and whether or not the window system calls it active.
class CancelKey : public QObject {
public:
    // The window is the parent, so the filter dies with it, and Qt drops a destroyed filter from
    // the application by itself.
    CancelKey(QWidget* window, QAbstractButton* button)
        : QObject(window), m_window(window), m_button(button)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt delivers a key first to the native window object and then to the widget. Skipping the
        // non-widget delivery keeps one press from being handled before it reaches a widget.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A dialog opened above the window is a window of its own, so its Esc keys pass through
        // here untouched.
        if (!m_window || !m_button || widget->window() != m_window)
            return false;
        if (m_button->isEnabled() && m_button->isVisible())
            m_button->click();
        // Esc is consumed even when the button is disabled or hidden, so the focused control
        // doesn't see it in that case either.
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QAbstractButton> m_button;
};

// Qt's buttons eat the mouse events they get while disabled; the container should have them.
class DisabledClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // An enabled button handles its own click, and a button that is itself a window or has no
        // parent has no container to receive it.
        if (!button || button->isEnabled() || button->isWindow() || !button->parentWidget())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* container = button->parentWidget();
        // The local position must be in the container's coordinates: a click at (3, 4) on a button
        // placed at (10, 20) arrives as (13, 24). Scene and global positions don't depend on the
        // receiver and are copied.
        QMouseEvent passed(mouse->type(), button->mapTo(container, mouse->position()),
                           mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                           mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        QApplication::sendEvent(container, &passed);
        return true;
    }
};

} // namespace

void forwardDisabledClicks()
{
    // The filter belongs to the application, so the pointer clears itself when that is destroyed
    // and a later application object gets a new filter.
    static QPointer<DisabledClicks> filter;
    if (filter || !qApp)
        return;
    filter = new DisabledClicks(qApp);
    qApp->installEventFilter(filter);
}

void setCancelButton(QWidget* window, QAbstractButton* button)
{
    // This is a copy of the child list, because each delete below changes the window's own list.
    const QList<QObject*> children = window->children();
    for (QObject* child : children) {
        // CancelKey has no Q_OBJECT macro, so qobject_cast can't single it out. Removing the old
        // filter first leaves one cancel button per window; a null button just removes it.
        if (auto* old = dynamic_cast<CancelKey*>(child))
            delete old;
    }
    if (button)
        new CancelKey(window, button);
}

// --- EventLabel

EventLabel::EventLabel(QWidget* parent) : QLabel(parent) {}

void EventLabel::setCaption(const QString& caption)
{
    // An equal caption raises nothing, which also ends the recursion when a changed() handler sets
    // the same caption again.
    if (caption == text())
        return;
    setText(caption);
    Q_EMIT changed();
}

void EventLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // The base class may leave the event ignored, and Qt would then offer the click to the parent
    // as well.
    event->accept();
    Q_EMIT clicked();
}

// --- EventCheckBox

EventCheckBox::EventCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    // toggled() fires on a real change of state, so setValue(1) on a ticked box raises nothing.
    connect(this, &QCheckBox::toggled, this, &EventCheckBox::clickEvent);
}

// --- EventTextBox

EventTextBox::EventTextBox(QWidget* parent) : QLineEdit(parent) {}

void EventTextBox::setMaxLength(int length)
{
    QLineEdit::setMaxLength(length > 0 ? length : 32767);
}

void EventTextBox::setKeyPressHandler(std::function<void(int& keyAscii)> handler)
{
    m_keyPress = std::move(handler);
}

// The handler runs before the text changes. Its result decides whether the key is dropped, passed
// on as it was, or replaced by another character.
void EventTextBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_keyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int code = KeyAscii::None;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = KeyAscii::Enter;
        break;
    case Qt::Key_Escape:
        code = KeyAscii::Escape;
        break;
    case Qt::Key_Backspace:
        code = KeyAscii::Backspace;
        break;
    default:
        // Keys typed with Ctrl or Alt are left to QLineEdit as shortcuts. Otherwise the first
        // UTF-16 unit is the code, so "a" gives 97.
        if (!event->text().isEmpty() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = event->text().at(0).unicode();
        break;
    }
    if (code == KeyAscii::None) { // arrows, Delete, shortcuts: no character, no key-press event
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int original = code;
    m_keyPress(code);
    if (code == KeyAscii::None) {
        event->accept();
        return;
    }
    // An unchanged code or a control code sends the original event on. If the handler turns 97
    // ("a") into 65 ("A"), neither test holds and a new event carries "A".
    if (code == original || code < KeyAscii::FirstPrintable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler asked for another character in place of the typed one.
    QKeyEvent replaced(event->type(), 0, event->modifiers(), QString(QChar(code)));
    QLineEdit::keyPressEvent(&replaced);
    // Qt looks at the original event to decide whether to offer the key to the parent, so the
    // outcome is copied back.
    event->setAccepted(replaced.isAccepted());
}

// --- OptionArray

OptionArray::OptionArray(QObject* parent) : QObject(parent) {}

QRadioButton* OptionArray::add(int index, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    // One exclusive group across parents: the options of an array may sit in different frames.
    if (m_options.isEmpty())
        new QButtonGroup(this);
    findChild<QButtonGroup*>()->addButton(button, index);
    m_options.append({index, button});
    // The option losing its tick also emits toggled(), with false, and is ignored here. The
    // selection is stored before the signal, so a handler calling selected() gets the new index.
    connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
        if (!checked || m_selected == index)
            return;
        m_selected = index;
        Q_EMIT clicked(index);
    });
    // Options belong to their parent widgets and can go before the array does. Dropping the entry
    // keeps dead pointers out of the list, and losing the selected option resets the selection to
    // -1.
    connect(button, &QObject::destroyed, this, [this, button] {
        for (qsizetype i = 0; i < m_options.size(); ++i) {
            if (m_options.at(i).second == button) {
                if (m_options.at(i).first == m_selected)
                    m_selected = -1;
                m_options.removeAt(i);
                break;
            }
        }
    });
    return button;
}

QRadioButton* OptionArray::option(int index) const
{
    for (const auto& entry : m_options) {
        if (entry.first == index)
            return entry.second;
    }
    return nullptr;
}

QList<int> OptionArray::indexes() const
{
    QList<int> result;
    for (const auto& entry : m_options)
        result.append(entry.first);
    return result;
}

int OptionArray::selected() const
{
    return m_selected;
}

void OptionArray::select(int index)
{
    if (index == m_selected)
        return;
    if (index < 0) {
        auto* group = findChild<QButtonGroup*>();
        // Look up the current option before the selection is reset, since option(-1) wouldn't find
        // it.
        QRadioButton* current = option(m_selected);
        m_selected = -1;
        if (group && current) {
            // An exclusive group refuses to untick its checked button, so exclusivity is lifted
            // for that one call. Unticking raises no clicked().
            group->setExclusive(false);
            current->setChecked(false);
            group->setExclusive(true);
        }
        return;
    }
    // The toggled() handler from add() updates the selection and raises clicked(). An index with
    // no option changes nothing.
    if (QRadioButton* button = option(index))
        button->setChecked(true);
}

void OptionArray::setEnabled(bool enabled)
{
    for (const auto& entry : m_options)
        entry.second->setEnabled(enabled);
}

// --- PictureBox

FrameBox::FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void FrameBox::mousePressEvent(QMouseEvent* event)
{
    // QWidget's default handler ignores mouse events, which sends them on to the parent; accepting
    // ends the journey here.
    event->accept();
}

void FrameBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    // Focus by Tab or click is what lets keyPressEvent() receive Space and Enter.
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT clicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    drawFrame(&painter);
    const QPixmap picture = pixmap();
    // The picture is stretched to the area inside the frame without keeping its proportions. With
    // no picture, just the frame is drawn.
    if (!picture.isNull())
        painter.drawPixmap(contentsRect(), picture);
}

// --- MultiLineTextBox

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void MultiLineTextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
}

int MultiLineTextBox::room() const
{
    if (m_maxLength <= 0)
        return -1;
    const QTextCursor cursor = textCursor();
    // Selected text counts as free because typing replaces it: with a limit of 10, 10 characters
    // present and 3 selected, 7 are used and 3 remain.
    const int used =
        static_cast<int>(toPlainText().size()) - (cursor.selectionEnd() - cursor.selectionStart());
    // Text set by code may exceed the limit; the clamp then gives 0, as a negative result would
    // read as "no limit".
    return qMax(0, m_maxLength - used);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    // Backspace and similar keys carry unprintable text, so they still work in a full box. Enter
    // is named separately because its line break takes up one character.
    const bool inserts = !event->text().isEmpty() &&
                         (event->text().at(0).isPrint() || event->key() == Qt::Key_Return ||
                          event->key() == Qt::Key_Enter);
    if (inserts && !(event->modifiers() & Qt::ControlModifier) && room() == 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    const int left = room();
    if (left < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // With room for 3, pasting "hello" inserts "hel". The insertion replaces the selection, which
    // room() has already counted as free.
    textCursor().insertText(source->text().left(left));
}
