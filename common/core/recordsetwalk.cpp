// Setting fields on every row of a recordset: one UPDATE, or the walk from row to row that it
// stands in for.
#include "recordset.h"

#include "fieldvalues.h"

#include <algorithm>

using namespace FieldValues;

namespace {

// Rows one statement writes when they are named by row id: within SQLite's smallest limit of
// bound parameters, with room for the values.
constexpr qsizetype RowsPerStatement = 500;

} // namespace

// The values taken as setValue() takes them, and their storage form.
Result<Recordset::Setting> Recordset::setting(const Assignments& values) const
{
    Setting setting;
    for (const auto& [name, value] : values) {
        const FieldSpec* spec = m_table->field(name);
        if (!spec)
            return Failure(failureText(QStringLiteral("has no field \"%1\"").arg(name), {}));
        const std::optional<QVariant> taken = toKind(spec->kind, value);
        if (!taken)
            return Failure(
                failureText(QStringLiteral("%1 cannot be put in \"%2\", which holds %3")
                                .arg(shownGiven(value), spec->name, kindText(spec->kind)),
                            {}));
        setting.columns << quotedName(spec->name) + QStringLiteral(" = ?");
        setting.stored << storageValue(spec->kind, *taken);
        setting.taken.append({spec->name, *taken});
        setting.fields.insert(spec->name);
    }
    return setting;
}

Status Recordset::setEveryRow(const Assignments& values, const std::optional<Criterion>& only,
                              Walk walk)
{
    if (Status ok = usable(); !ok)
        return ok;
    cancelUpdate();
    const Result<Setting> set = setting(values);
    if (!set)
        return set.status();
    // A row's test reads only its own fields, which only its own turn writes: testing every row
    // first is testing each as the walk reaches it.
    std::optional<QSet<Bookmark>> matching;
    if (only) {
        const Result<QSet<Bookmark>> found = matches(*only);
        if (!found)
            return found.status();
        matching = *found;
    }
    const Status done = m_database->transaction([&] {
        return walk == Walk::RowByRow ? walkSetting(*set, matching)
                                      : updateEveryRow(*set, matching);
    });
    if (!done)
        return done;
    return moveTo(int(m_rows.size()));
}

// A row holding a value that can't be read is current all the same: it is set like the others.
Status Recordset::walkSetting(const Setting& setting, const std::optional<QSet<Bookmark>>& only)
{
    Status moved = moveFirst();
    while (!eof()) {
        if (!moved && !hasCurrent())
            return moved;
        if (!only || only->contains(m_rows.at(m_position))) {
            Status row = edit();
            for (const auto& [name, value] : setting.taken) {
                if (row)
                    row = setValue(name, value);
            }
            if (row)
                row = update();
            if (!row) {
                cancelUpdate();
                return row;
            }
        }
        moved = moveNext();
    }
    return Status::success();
}

Status Recordset::updateEveryRow(const Setting& setting, const std::optional<QSet<Bookmark>>& only)
{
    if (setting.columns.isEmpty())
        return Status::success(); // as the walk's updates, which have nothing to write
    const QString update =
        QStringLiteral("UPDATE %1 SET %2")
            .arg(quotedName(m_table->name), setting.columns.join(QStringLiteral(", ")));
    // Worded as the walk's own update words them: the user sees the same either way.
    const QString what = QStringLiteral("the changed row could not be written");
    const quint64 before = tableGeneration();
    if (!only && m_wholeTableAt == before) {
        const Result<Written> written = write(update, setting.stored, what);
        if (!written)
            return written.status();
        if (written->rowsAffected != m_rows.size())
            return Status::failure(failureText(
                QStringLiteral("its rows are no longer those of the list; build the list again"),
                {}));
    } else {
        // The list is not known to be the whole table, or only some rows are wanted: they are
        // named, in the table's own order, so that no part of the file is read twice.
        QVector<Bookmark> rows;
        for (Bookmark row : std::as_const(m_rows)) {
            if (!only || only->contains(row))
                rows.append(row);
        }
        std::sort(rows.begin(), rows.end());
        for (qsizetype first = 0; first < rows.size(); first += RowsPerStatement) {
            const qsizetype count = std::min(RowsPerStatement, rows.size() - first);
            QVariantList bound = setting.stored;
            for (qsizetype i = first; i < first + count; ++i)
                bound << rows.at(i);
            const QStringList marks(count, QStringLiteral("?"));
            const Result<Written> written = write(
                update +
                    QStringLiteral(" WHERE rowid IN (%1)").arg(marks.join(QStringLiteral(", "))),
                bound, what);
            if (!written)
                return written.status();
            if (written->rowsAffected != count)
                return Status::failure(
                    failureText(QStringLiteral("the row being changed is no longer there"), {}));
        }
    }
    keepWhatStillHolds(before, Reach::Fields, setting.fields, std::nullopt);
    return Status::success();
}
