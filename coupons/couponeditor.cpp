/*
 * Carries a coupon entry from the first keystroke to the write. Clicks on the date options
 * recompose MyDate, and saveClick() takes it with the box texts through the check, the normal form
 * and the derived window's writeCoupon(). Cancel and a successful save both bring the main window
 * back and then call unload(), where m_unloading tells closeEvent() that this is already done. A
 * refused entry or a failed write leaves the window open with its contents.
 */
#include "couponeditor.h"

#include "couponprogram.h"
#include "couponrules.h"
#include "couponstore.h"
#include "frmmain.h"

#include "core/dates.h"
#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

CouponEditor::CouponEditor(CouponProgram& program, Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_program(program), m_kind(kind)
{
    // An accepted close also deletes the object, so unload() reports to the program before it
    // calls close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to come first: the key handlers and connections below use the control pointers it fills
    // in.
    createControls();
    connectKeys();
    setCancelButton(this, m_cmdCancel);
    connect(m_cmdCancel, &QPushButton::clicked, this, &CouponEditor::cmdCancelClick);
    connect(m_cmdHelp, &QPushButton::clicked, this, &CouponEditor::cmdHelpClick);
    connect(m_cmdSave, &QPushButton::clicked, this, &CouponEditor::saveClick);
    Activation::instance().track(this, [] {});
}

CouponEditor::~CouponEditor() = default;

ProgramVariables& CouponEditor::vars()
{
    return m_program.variables();
}

void CouponEditor::connectKeys()
{
    m_txtItem->setKeyPressHandler([this](int& keyAscii) {
        // Only an empty box or a single blank keeps the focus here; the text is not trimmed.
        const QString text = m_txtItem->text();
        if (keyAscii == KeyAscii::Enter && text != QString() && text != QStringLiteral(" ")) {
            keyAscii = KeyAscii::None;
            m_txtMaker->setFocus();
        }
    });
    const QList<QPair<EventTextBox*, QWidget*>> moves{{m_txtMaker, m_txtSize},
                                                      {m_txtSize, m_txtQuantity},
                                                      {m_txtQuantity, m_txtValue},
                                                      {m_txtValue, m_cmdSave}};
    for (const auto& [box, next] : moves) {
        // The handler outlives this loop, so it holds its own copy of the pointer instead of
        // referring to the list's pair.
        QWidget* target = next;
        box->setKeyPressHandler([target](int& keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = KeyAscii::None;
            target->setFocus();
        });
    }
}

void CouponEditor::setYearCaptions(QDate today)
{
    // composeExpirationDate() reads the year back out of these captions. While they are empty
    // toInt() gives 0, a year QDate does not have, so the composed date would be invalid.
    m_optYear->option(0)->setText(QString::number(today.year()));
    m_optYear->option(1)->setText(QString::number(today.year() + 1));
}

void CouponEditor::selectDate(int yearIndex, int monthIndex, int dayIndex)
{
    // The day goes last: a change of year or month can pull the old day down through
    // composeExpirationDate(), and the wanted day then replaces it.
    m_optYear->select(yearIndex);
    m_optMonth->select(monthIndex);
    m_optDay->select(dayIndex);
}

void CouponEditor::composeExpirationDate()
{
    // A negative index counts as the first option, so the lookups below get an index from 0 up.
    const int y = qMax(0, m_optYear->selected());
    const int mo = qMax(0, m_optMonth->selected());
    int da = qMax(0, m_optDay->selected());
    MyYear = m_optYear->option(y)->text();
    da = limitedDayIndex(MyYear, mo, da);
    // Moving the day down runs this again from the day's click; that run finds nothing to move.
    m_optDay->select(da);
    MyStrYear = m_optYear->option(y)->text();
    MyStrMonth = m_optMonth->option(mo)->text();
    MyStrDay = m_optDay->option(da)->text();
    MyStrDate = composedDateText(MyStrMonth, MyStrDay, MyStrYear);
    // The options count from 0 and QDate from 1: month index 1 with day index 27 gives 28
    // February.
    MyDate = QDate(MyStrYear.toInt(), mo + 1, da + 1);
    m_lblExp->setText(longDate(MyDate));
}

void CouponEditor::hideMainWindow()
{
    if (FrmMain* main = m_program.mainWindow())
        main->hide();
}

void CouponEditor::showEditor()
{
    Activation::instance().showAndActivate(this);
    m_txtItem->setFocus();
}

void CouponEditor::cmdCancelClick()
{
    if (FrmMain* main = m_program.mainWindow())
        Activation::instance().showAndActivate(main);
    unload();
}

void CouponEditor::cmdHelpClick()
{
    vars().HelpCaller = m_kind == Kind::New ? HelpCaller::NewCoupon : HelpCaller::ChangeCoupon;
    m_program.loadHelp();
}

void CouponEditor::saveClick()
{
    const QDate today = Clock::today();
    const CouponEntry entry{m_txtItem->text(),     m_txtMaker->text(), m_txtSize->text(),
                            m_txtQuantity->text(), m_txtValue->text(), MyDate};
    if (const std::optional<EntryProblem> problem = checkCouponEntry(entry, today)) {
        (void)Dialogs::messageBox(problem->message);
        // The problem's focus value serves as the index here, so its enumerators have to keep the
        // order of these boxes, from 0 for the item to 4 for the value.
        EventTextBox* boxes[] = {m_txtItem, m_txtMaker, m_txtSize, m_txtQuantity, m_txtValue};
        boxes[static_cast<int>(problem->focus)]->setFocus();
        return;
    }
    const Result<NormalForm> form = normalForm(entry.quantity, entry.value);
    if (!form) {
        (void)Dialogs::messageBox(form.error());
        return;
    }
    // The boxes take the normal form before the write, so after a failed write they show the texts
    // that belong to the amounts just tried.
    setBoxText(m_txtQuantity, form->quantityText);
    setBoxText(m_txtValue, form->valueText);

    // The composed date goes along even when No Expiration Date is ticked; the tick travels as a
    // field of its own.
    const CouponFields fields{vars().SelectedCategory,
                              MyDate,
                              m_txtItem->text(),
                              m_txtMaker->text(),
                              m_txtSize->text(),
                              form->quantity,
                              form->value,
                              m_chkNoExpireDate->value() == 1};
    if (const Status written = writeCoupon(fields); !written) {
        // Nothing was stored: the entry stays for another try or for Cancel.
        CouponProgram::showWriteFailure(written.error());
        return;
    }
    if (FrmMain* main = m_program.mainWindow())
        Activation::instance().showAndActivate(main);
    unload();
}

void CouponEditor::unload()
{
    if (m_unloading)
        return;
    // Set before close(), so that closeEvent() neither activates the main window again nor reports
    // this editor a second time.
    m_unloading = true;
    m_program.editorUnloaded(this);
    close();
}

void CouponEditor::closeEvent(QCloseEvent* event)
{
    // Closed by the window system rather than by Cancel or a save: leave as Cancel does, or the
    // hidden main window would never come back.
    if (!m_unloading) {
        m_unloading = true;
        if (FrmMain* main = m_program.mainWindow())
            Activation::instance().showAndActivate(main);
        m_program.editorUnloaded(this);
    }
    QWidget::closeEvent(event);
}
