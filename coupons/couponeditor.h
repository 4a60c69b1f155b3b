#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>
#include <QWidget>

class CouponProgram;
class EventCheckBox;
class EventTextBox;
class FrmMain;
class OptionArray;
class QGroupBox;
class QLabel;
class QPushButton;
struct CouponFields;
struct ProgramVariables;

// What the New Coupon and Change Coupon windows share: one design, the expiration date composed
// from year, month and day options, the Enter-key moves, Cancel, Help and the save.
class CouponEditor : public QWidget {
    Q_OBJECT
public:
    enum class Kind { New, Change };
    CouponEditor(CouponProgram& program, Kind kind, QWidget* parent = nullptr);
    ~CouponEditor() override;

    // The load handler: place, hide the main window, fill, then show.
    virtual void load() = 0;

    // The window's own variables, as the last composition of the date left them.
    QString MyYear;
    QDate MyDate;
    QString MyStrDate;
    QString MyStrYear;
    QString MyStrMonth;
    QString MyStrDay;

protected:
    void composeExpirationDate();
    // The two year options get this year's and next year's number.
    void setYearCaptions(QDate today);
    void selectDate(int yearIndex, int monthIndex, int dayIndex);
    // Shows the window, hands it the activation and puts the focus in the item box.
    void showEditor();
    void hideMainWindow();
    // Writes the checked entry; the two windows differ only here.
    virtual Status writeCoupon(const CouponFields& fields) = 0;
    void closeEvent(QCloseEvent* event) override;

    ProgramVariables& vars();
    CouponProgram& m_program;
    const Kind m_kind;

    QLabel* m_lblCatStuff = nullptr;
    QLabel* m_lblExp = nullptr;
    EventTextBox* m_txtItem = nullptr;
    EventTextBox* m_txtMaker = nullptr;
    EventTextBox* m_txtSize = nullptr;
    EventTextBox* m_txtQuantity = nullptr;
    EventTextBox* m_txtValue = nullptr;
    OptionArray* m_optYear = nullptr;
    OptionArray* m_optMonth = nullptr;
    OptionArray* m_optDay = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    EventCheckBox* m_chkNoExpireDate = nullptr;

private:
    void createControls();
    void createFields();
    void createDateOptions();
    void createButtons();
    void setFocusOrder();
    void connectKeys();

    void cmdCancelClick();
    void cmdHelpClick();
    void saveClick();
    void unload();

    QGroupBox* m_fraYear = nullptr;
    QGroupBox* m_fraMonth = nullptr;
    QGroupBox* m_fraDay = nullptr;
    bool m_unloading = false;
};

// Limits what the user can type to the given length.
void limitTyping(EventTextBox* box, int length);
// Text set by the program is shown whole, also beyond the typing limit: a stored value longer
// than the box allows must not be cut on its way to the screen and back into the file.
void setBoxText(EventTextBox* box, const QString& text);
