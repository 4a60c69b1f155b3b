/*
 * Holds the fixed list of category names and finds a name's number from its place there, so
 * reordering the list renumbers the categories.
 */
#include "categories.h"

const QStringList& categoryNames()
{
    static const QStringList names = {
        QStringLiteral("Beverages"),      QStringLiteral("Bread/Pastries"),
        QStringLiteral("Canned Goods"),   QStringLiteral("Cleaning Supplies"),
        QStringLiteral("Condiments"),     QStringLiteral("Dairy Products"),
        QStringLiteral("Frozen Foods"),   QStringLiteral("Meat Products"),
        QStringLiteral("Miscellaneous"),  QStringLiteral("Paper Products"),
        QStringLiteral("Prepared Foods"), QStringLiteral("Pet Supplies"),
        QStringLiteral("Produce"),        QStringLiteral("Snacks"),
        QStringLiteral("Staples"),        QStringLiteral("Toiletries"),
    };
    Q_ASSERT(names.size() == CategoryCount);
    return names;
}

int categoryNumber(const QString& name)
{
    // indexOf() gives -1 for an unknown name, hence 0; "Beverages" at index 0 becomes 1. Case
    // matters.
    return int(categoryNames().indexOf(name)) + 1;
}
