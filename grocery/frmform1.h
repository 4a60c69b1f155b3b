#pragma once

#include "core/categories.h"
#include "core/money.h"
#include "core/recordset.h"
#include "core/result.h"
#include "frmlist.h"
#include "grocerystore.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BoundRecordset;
class EventCheckBox;
class EventLabel;
class EventTextBox;
class GroceryProgram;
class LinePrinter;
struct PrintLine;
class MultiLineTextBox;
class OptionArray;
class PictureBox;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

// The master-list window "Update Master List": one item of the master list at a time, in controls
// bound to the current record of Data1, with its cost, the print controls, the quantity options
// and the sixteen category pictures. The shown item is stored whenever the user leaves it.
class FrmForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmForm1(GroceryProgram& program, QWidget* parent = nullptr);
    ~FrmForm1() override;

    // The creation: unloads the intro (when given), shows the window maximized, loads the
    // shopping-list window hidden, has the program open the grocery file, opens both data sources
    // and settles on the first "Beverages" item (or a new one), then hands the window the
    // activation. False when the file could not be used; the user has been told why and the
    // window is to be closed.
    bool create(QWidget* intro = nullptr);

    // The window's variables.
    bool addFlag() const { return m_addFlag; }
    bool listFlag() const { return m_listFlag; }
    bool mnuFlag() const { return m_mnuFlag; }
    std::optional<Recordset::Bookmark> myBookMark() const { return m_myBookMark; }

    // Where Print List prints; the default printer unless told otherwise.
    void setPrinter(std::function<std::unique_ptr<LinePrinter>()> makePrinter);

    FrmList* frmList() const { return m_frmList; }

Q_SIGNALS:
    // The window has been unloaded: the program is over.
    void unloaded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (frmform1layout.cpp).
    void createControls();
    void createPictures(QWidget* client);
    void createHelpBoxes(QWidget* client);
    void createMenus();
    void setStackingAndTabOrder();
    void connectHandlers();
    void bindControls();

    // The window's routines.
    enum class Commit { Settled, KeptPending, Failed };
    void lockSelection();
    Commit commitItem();
    void lockAll();
    void unlockAll();
    void showItemExtras();
    bool commitAndRequery();
    void showItemCost();
    void hideHelpTopics();
    void activated();
    void formClick();
    void closeSteps();
    bool refuseBlankItem();

    // Event handlers.
    void txtItemChange();
    void txtPriceChange();
    void txtItemKeyPress(int& keyAscii);
    void txtMakerKeyPress(int& keyAscii);
    void txtSizeKeyPress(int& keyAscii);
    void txtPriceKeyPress(int& keyAscii);
    void optQtyClick(int index);
    void chkPrintListClick();
    void chkTaxableClick();
    void lblCategoryChange();
    void chkClearPrintListClick();
    void pictureClick(int number);
    void cmdNextClick();
    void cmdPreviousClick();
    void cmdDeleteClick();
    void cmdAddClick();
    void cmdCloseClick();
    void cmdCreateListClick();
    void cmdPrintListClick();
    void mnuSalesTaxClick();
    void mnuHlpClick();
    void helpTopicClick(int topic);

    // The shopping list (frmform1lists.cpp).
    void buildShoppingList(const QStringList& rows);
    Status printShoppingList(const QList<PrintLine>& lines);
    GroceryStore::Walked walkMasterList(const std::function<Status(const GroceryItem&)>& visit);
    void returnFromWalk(const GroceryStore::Walked& walked);

    // Tells the user about a database failure; true when there was none.
    bool succeeded(const Status& status, const QString& what);
    // The same for a move or find that shows the row it reaches: one it could not read whole is
    // shown all the same, and the user told what is missing from it.
    bool reached(const Status& status, const QString& what);
    void zeroBlankPrice();
    void showPriceText(const QString& text);
    void selectQuantityOption(std::optional<std::int64_t> quantity);
    void selectStoredQuantity();
    Recordset& data1();

    GroceryProgram& m_program;
    GroceryStore* m_store = nullptr;         // the program's, from the creation on
    std::unique_ptr<BoundRecordset> m_bound; // the controls' binding to Data1
    QPointer<FrmList> m_frmList;             // a child window: it goes with this one
    std::function<std::unique_ptr<LinePrinter>()> m_makePrinter;

    std::optional<Recordset::Bookmark> m_myBookMark;
    bool m_addFlag = false;
    bool m_listFlag = false;
    bool m_mnuFlag = false;

    bool m_created = false;
    bool m_inActivation = false;
    bool m_closingByButton = false;
    bool m_closed = false;

    EventLabel* m_label19 = nullptr;
    EventLabel* m_lblCategory = nullptr;
    EventLabel* m_label20 = nullptr;
    EventLabel* m_label17 = nullptr;
    EventLabel* m_lblSize = nullptr;
    EventLabel* m_label18 = nullptr;
    EventLabel* m_lblQty = nullptr;
    EventLabel* m_lblPreTax = nullptr;
    EventLabel* m_lblSalesTax = nullptr;
    EventLabel* m_lblTotalCost = nullptr;
    EventTextBox* m_txtItem = nullptr;
    EventTextBox* m_txtMaker = nullptr;
    EventTextBox* m_txtSize = nullptr;
    EventTextBox* m_txtPrice = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdCreateList = nullptr;
    QPushButton* m_cmdPrintList = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    EventCheckBox* m_chkPrintList = nullptr;
    EventCheckBox* m_chkClearPrintList = nullptr;
    EventCheckBox* m_chkTaxable = nullptr;
    EventCheckBox* m_chkCoupon = nullptr;
    OptionArray* m_optQty = nullptr;
    // Index n - 1 holds Picture n and its caption label (Label2 for Picture1, Label1 for
    // Picture2).
    std::array<PictureBox*, CategoryCount> m_pictures{};
    std::array<EventLabel*, CategoryCount> m_pictureLabels{};
    QList<MultiLineTextBox*> m_helpBoxes;
    QMenu* m_mnuHlp = nullptr;
    QAction* m_mnuSalesTax = nullptr;
};
