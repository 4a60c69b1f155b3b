#pragma once

#include "couponvalues.h"

#include <QList>
#include <QMainWindow>

class CouponProgram;
class CouponStore;
class EventCheckBox;
class EventLabel;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
struct ProgramVariables;

// The main coupon window: the sixteen category pictures, the current coupon with its expiry
// banner, the browse buttons and the commands on the coupon.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(CouponProgram& program, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Creation after the data sources are open: blank fields, coupon controls off, then shown.
    void load();
    // Activate and GotFocus: back to the top-left corner, then the current coupon again.
    void formActivate();

    // How long the reset banner stays up after the walk (milliseconds).
    static void setResetPause(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void createControls();
    void createCategoryPictures(QWidget* client);
    void createCouponFields(QWidget* client);
    void createButtons(QWidget* client);
    void createMenus();
    void setFocusOrder();

    void pictureClick(int categoryNumber);
    void openCategory();
    void showCoupon();
    void enableCouponButtons();
    void disableCouponButtons();
    void setCouponButtons(bool enabled);
    void blankCouponFields();
    void lblHoldValueChange();
    void lblHoldExpChange();

    void cmdNextClick();
    void cmdPreviousClick();
    void cmdCancelClick();
    void cmdDeleteClick();
    void chkPrintListClick();
    void cmdResetListClick();
    void cmdNewClick();
    void cmdChangeCouponClick();
    void mnuHlpClick();
    void listClick(ListMode listMode);

    // The box shows the stored mark again without writing it.
    void showStoredMark();

    ProgramVariables& vars();
    CouponStore& store();

    CouponProgram& m_program;
    QList<PictureBox*> m_pictures;
    EventLabel* m_lblHoldValue = nullptr;
    EventLabel* m_lblHoldExp = nullptr;
    QLabel* m_lblCat = nullptr;
    QLabel* m_lblExp = nullptr;
    QLabel* m_lblItem = nullptr;
    QLabel* m_lblMaker = nullptr;
    QLabel* m_lblSize = nullptr;
    QLabel* m_lblQty = nullptr;
    QLabel* m_lblValue = nullptr;
    QLabel* m_lblExpires = nullptr;
    QLabel* m_lblReset = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdChangeCoupon = nullptr;
    EventCheckBox* m_chkPrintList = nullptr;
    QPushButton* m_cmdResetList = nullptr;
    QAction* m_mnuHlp = nullptr;
    QMenu* m_mnuLists = nullptr;
    bool m_quietMark = false; // the box is set without its click writing the mark
    bool m_unloaded = false;
};
