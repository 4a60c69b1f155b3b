#include "frmlist.h"

FrmList::FrmList(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmList"));
}

void FrmList::load()
{
    m_loaded = true;
}
