#include "frmlist.h"

#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QPushButton>

namespace {

const QString ArialNarrow = QStringLiteral("Arial Narrow");
const qreal GridTextSize = 8.4;

// Category, Qty, Size, Item, Maker, Unit $, Cost $, Coupon.
const int ColumnTwips[8] = {1500, 350, 1200, 2000, 2100, 600, 700, 700};

} // namespace

FrmList::FrmList(QWidget* masterList)
    : QWidget(masterList, Qt::Tool | Qt::FramelessWindowHint), m_masterList(masterList)
{
    setUpControl(this, QStringLiteral("frmList"), QRect(-36, 72, 9492, 6636),
                 Look{.background = QColor(0xFF, 0xC0, 0x80)});

    m_cmdClose = makeControl<QPushButton>(
        this, QStringLiteral("cmdClose"), QRect(480, 6240, 3855, 375),
        Look{ArialNarrow, LargeTextSize, true, true}, QStringLiteral("Close"));
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmList::cmdCloseClick);

    // Showing it is the master-list window's hand-over; its own activation runs nothing.
    Activation::instance().track(this, {});
}

void FrmList::load()
{
    // A fresh grid: the design's 33 empty rows, whatever the last list left.
    delete m_grid;
    m_grid = makeControl<ListGrid>(
        this, QStringLiteral("Grid1"), QRect(0, 0, 9495, 7095),
        Look{ArialNarrow, GridTextSize, true, false, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0, 0)});
    m_grid->setAccessibleName(QStringLiteral("Shopping list"));
    m_grid->setRows(33);
    m_grid->setCols(8);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    m_grid->show();
    // The Close button lies over the grid's lower left part.
    m_cmdClose->raise();
    setTabOrder(m_grid, m_cmdClose);

    for (int col = 0; col < 8; ++col)
        m_grid->setColWidthTwips(col, ColumnTwips[col]);
    m_grid->setColAlignment(5, Qt::AlignRight);
    m_grid->setColAlignment(6, Qt::AlignRight);
}

void FrmList::showList()
{
    showMaximized();
    Activation::instance().showAndActivate(this);
    m_grid->setFocus();
}

void FrmList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    gotFocus();
}

void FrmList::gotFocus()
{
    show();
}

void FrmList::cmdCloseClick()
{
    // Unloaded and loaded again: the rows go, the columns are set afresh, the window stays
    // hidden, and the master-list window becomes active again.
    hide();
    load();
    if (m_masterList)
        Activation::instance().showAndActivate(m_masterList);
}
