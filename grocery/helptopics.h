#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

// The eighteen help topics of the master-list window: where each sits in the Help menu, the box
// that shows it laid over the window, and its text.

enum class HelpMenu {
    Help,          // directly under "Help"
    CommandKeys,   // "Command Keys..."
    EnteringData,  // "Entering Data..."
    PrintControls, // "Print Controls..."
};

struct HelpTopic {
    QString menuItem; // the menu item's name
    QString caption;  // its caption in the menu
    HelpMenu menu;
    // The name of a separator line in the Help menu above the entry, or above its submenu
    // when the entry is the submenu's first; empty for none.
    QString separator;
    QString box;       // the help box's name
    QRect twips;       // the box's place and size on the window
    QColor text;       // invalid: the platform's colour for text boxes
    QColor background; // invalid: likewise
    QString help;      // lines ended by CR LF
};

// In the order of the Help menu.
const QList<HelpTopic>& helpTopics();

// The submenus' heading items: name and caption.
struct HelpSubmenu {
    HelpMenu menu;
    QString menuItem;
    QString caption;
};
const QList<HelpSubmenu>& helpSubmenus();
