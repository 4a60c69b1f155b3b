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
const Look PrintListLook{.family = Narrow, .size = GridSize, .bold = true, .italic = true};
const Look CloseLook{.family = Narrow, .size = LargeTextSize, .bold = true, .italic = true};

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

    // Both lie over the lower part of the grid; neither is the window's cancel button.
    const LayoutRow<QPushButton> buttons[] = {
        {&m_cmdPrintList, "cmdPrintList", "Print List", QRect(4680, 5400, 3855, 375),
         PrintListLook},
        {&m_cmdClose, "cmdClose", "Cancel", QRect(240, 5400, 3855, 375), CloseLook},
    };
    makeControls<CaptionButton>(this, buttons);
    // Enter presses the button that has the focus.
    for (const LayoutRow<QPushButton>& row : buttons)
        (*row.control)->setAutoDefault(true);
}
