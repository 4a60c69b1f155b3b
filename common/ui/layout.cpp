/*
 * Dresses an existing widget from a Look; the place is set every time, while a name, font, colour,
 * alignment or border left at its default is skipped.
 */
#include "layout.h"

#include "controls.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void setUpControl(QWidget* control, const QString& name, QRect twips, const Look& look)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    placeTwips(control, twips);
    if (look.size > 0)
        control->setFont(designFont(look.family, look.size, look.bold, look.italic));
    if (look.background.isValid() || look.text.isValid()) {
        setColours(control, look.background, look.text);
        if (qobject_cast<QPushButton*>(control))
            control->setAutoFillBackground(false);
    }
    // Labels and line edits take the alignment and QFrame descendants the border; other widgets
    // ignore these fields without notice.
    if (look.alignment) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setAlignment(look.alignment);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setAlignment(look.alignment);
    }
    if (look.border) {
        if (auto* frame = qobject_cast<QFrame*>(control))
            setSingleBorder(frame);
    }
}
