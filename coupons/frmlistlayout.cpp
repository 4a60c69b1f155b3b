// The controls of the list window, placed in twips as the window was designed.
#include "frmlist.h"

#include "captionbutton.h"
#include "couponlists.h"

#include "ui/controls.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

namespace {

const QString Narrow = QStringLiteral("Arial Narrow");

struct ButtonDesign {
    const char* name;
    const char* caption;
    int left;
    qreal pointSize;
};

// "Print List" on the right, "Cancel" on the left, both over the lower part of the grid.
const ButtonDesign Buttons[] = {
    {"cmdPrintList", "Print List", 4680, 8.4},
    {"cmdClose", "Cancel", 240, 9.6},
};

} // namespace

void FrmList::createControls()
{
    setObjectName(QStringLiteral("frmList"));
    setFont(designFont(Narrow, 8.4));
    setColours(this, Qt::black);
    setFixedSize(twipsToPixelsX(9480), twipsToPixelsY(6240));

    m_grid = new ListGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setFont(designFont(Narrow, 8.4, true));
    placeTwips(m_grid, 0, 0, 9495, 6255);
    m_grid->setRows(ListGridRows);
    m_grid->setCols(ListGridCols);
    m_grid->setFixedRows(2);
    m_grid->setFixedCols(1);

    QPushButton** targets[] = {&m_cmdPrintList, &m_cmdClose};
    for (int i = 0; i < 2; ++i) {
        const ButtonDesign& design = Buttons[i];
        auto* button = new CaptionButton(QString::fromLatin1(design.caption), this);
        button->setObjectName(QString::fromLatin1(design.name));
        placeTwips(button, design.left, 5400, 3855, 375);
        button->setFont(designFont(Narrow, design.pointSize, true, true));
        // Enter presses the button that has the focus; neither is the window's cancel button.
        button->setAutoDefault(true);
        button->raise();
        *targets[i] = button;
    }
}
