#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class CouponProgram;
class MultiLineTextBox;
class QLabel;
class QPushButton;

// The help text, one string a line; its tables are aligned with tabs, one every
// helpTabStopDistance(font) of the font it is shown in.
QStringList helpTextLines();
// The distance between two tab stops of the help text in the font it is shown in.
qreal helpTabStopDistance(const QFont& font);

// The help window: one fixed text over the window that opened it, which it hides while it is open
// and brings back, as it was, when "Cancel" closes help.
class FrmTlyHelp : public QWidget {
    Q_OBJECT
public:
    explicit FrmTlyHelp(CouponProgram& program, QWidget* parent = nullptr);

    // The load handler: hide the caller, place the window, show it with its text from the top.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void cancelClick();
    void unload();

    CouponProgram& m_program;
    MultiLineTextBox* m_helpText = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_unloading = false;
};
