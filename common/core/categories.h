#pragma once

#include <QString>
#include <QStringList>

inline constexpr int CategoryCount = 16;

// The sixteen categories in the programs' own order (also the order of the category pictures),
// which is not alphabetical: "Prepared Foods" comes before "Pet Supplies".
const QStringList& categoryNames();
// 1-based, as the pictures are numbered; 0 for a name that is no category.
int categoryNumber(const QString& name);
