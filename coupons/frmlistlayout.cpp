// The controls of the list window, placed in twips as the window was designed.
#include "frmlist.h"

#include "captionbutton.h"
#include "couponlists.h"

#include "ui/layout.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

namespace {

const QString Narrow = QStringLiteral("Arial Narrow");
constexpr qreal GridSize = 8.4;

// Enter presses the button that has the focus; neither is the window's cancel button.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        qreal size)
{
    auto* button = makeControl<CaptionButton>(
        parent, name, QRect(left, 5400, 3855, 375),
        {.family = Narrow, .size = size, .bold = true, .italic = true}, caption);
    button->setAutoDefault(true);
    return button;
}

} // namespace

void FrmList::createControls()
{
    setObjectName(QStringLiteral("frmList"));
    setFont(designFont(Narrow, GridSize));
    // Only the window's own background: the controls keep the system's faces.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixelsX(9480), twipsToPixelsY(6240));

    m_grid = makeControl<ListGrid>(this, QStringLiteral("Grid1"), QRect(0, 0, 9495, 6255),
                                   {.family = Narrow, .size = GridSize, .bold = true});
    m_grid->setRows(ListGridRows);
    m_grid->setCols(ListGridCols);
    m_grid->setFixedRows(2);
    m_grid->setFixedCols(1);

    // Both lie over the lower part of the grid.
    m_cmdPrintList = makeButton(this, QStringLiteral("cmdPrintList"), QStringLiteral("Print List"),
                                4680, GridSize);
    m_cmdClose =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Cancel"), 240, LargeTextSize);
    m_cmdPrintList->raise();
    m_cmdClose->raise();
}
