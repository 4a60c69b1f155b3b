#pragma once

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include <functional>

class QAbstractButton;

// Controls that raise their events the way the windows rely on: a change handler runs when code
// sets the value too, nested in the code that set it.

// Colours for a widget's background and text (sets autoFillBackground).
void setColours(QWidget* widget, const QColor& background, const QColor& text = QColor());
// A single-line border around a label or a picture.
void setSingleBorder(QFrame* frame);
// The box to tick of a check box or option stays white, its mark black, whatever the colours
// around it.
void whiteTickBox(QWidget* box);
// A disabled (locked) box or option shows its text greyed, over its own colours.
void greyWhenDisabled(QWidget* widget);
// Makes the button the window's cancel button: Esc anywhere in the window presses it (when it is
// enabled), before the focused control sees the key.
void setCancelButton(QWidget* window, QAbstractButton* button);
// A click on a disabled control goes to its container (the window, or the frame it sits in). Qt
// does so for most widgets, but a disabled button, check box or option button swallows the click;
// this passes those on, for the whole application. Idempotent; program windows get it through
// Activation::track().
void forwardDisabledClicks();

// A label with a Change event (raised when its caption changes, by code) and a Click event.
class EventLabel : public QLabel {
    Q_OBJECT
public:
    explicit EventLabel(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& caption); // raises changed() when the caption differs
Q_SIGNALS:
    void changed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A check box whose click event runs when its state changes, by the user or by code.
// Its value is 0 (unticked) or 1 (ticked).
class EventCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit EventCheckBox(const QString& caption, QWidget* parent = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
Q_SIGNALS:
    void clickEvent();
};

// The character codes a key-press handler gets for the keys that type no character of their own.
namespace KeyAscii {
inline constexpr int None = 0; // what a handler sets to swallow the key
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int FirstPrintable = 32;
} // namespace KeyAscii

// A single-line text box with a maximum length (0: none), a change event (Qt's textChanged, also
// for code) and a key-press event that can swallow the key: the handler gets the key's character
// code (KeyAscii::Enter for Enter) and sets it to KeyAscii::None to swallow it.
class EventTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EventTextBox(QWidget* parent = nullptr);
    // 0: no limit (QLineEdit's own 0 would refuse every character).
    void setMaxLength(int length);
    void setKeyPressHandler(std::function<void(int& keyAscii)> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(int&)> m_keyPress;
};

// A control array of option buttons told apart by their index. clicked(index) runs only when an
// option becomes selected, by the user or by code; selecting the selected one raises nothing.
class OptionArray : public QObject {
    Q_OBJECT
public:
    explicit OptionArray(QObject* parent = nullptr);
    QRadioButton* add(int index, const QString& caption, QWidget* parent);
    QRadioButton* option(int index) const;
    QList<int> indexes() const;
    int selected() const; // -1 when none is selected
    void select(int index);
    void setEnabled(bool enabled);
Q_SIGNALS:
    void clicked(int index);

private:
    QList<QPair<int, QRadioButton*>> m_options;
    int m_selected = -1;
};

// A frame that takes the clicks that reach it (on its own face, or on a disabled control inside
// it): they are its own and never reach the window.
class FrameBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FrameBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture box: shows its picture over its background colour, raises clicked(), takes the focus,
// and carries an accessible name (a category picture: the category's name).
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Drawn by hand: a disabled picture keeps its colours, where QLabel would grey it.
    void paintEvent(QPaintEvent* event) override;
};

// A multi-line text box (help texts, the intro's name box) with an optional limit on typing.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);
    void setMaxLength(int length); // 0: no limit; text set by code is not cut
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const; // characters that may still be typed; -1: no limit
    int m_maxLength = 0;
};
