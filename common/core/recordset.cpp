/*
 * Walks and edits one table row by row over a list of rowids. refresh() builds the list in the
 * requested order; the moves and finds set m_position in it, and loadCurrent() fetches the values
 * of that one row. edit() or addNew() fills m_buffer, setValue() changes it and update() writes
 * it, while moving to a row throws it away. The list and the last search are stamped with the
 * table's generation, and keepWhatStillHolds() carries those stamps over this object's own writes.
 * usable() has to pass before code reaches the database or the table.
 */
#include "recordset.h"

#include "fieldvalues.h"
#include "money.h"

#include <QDir>
#include <QSqlError>

#include <algorithm>

using namespace FieldValues;

namespace {

// Write statements kept prepared; past this many (edits of many different field sets) they are
// dropped and prepared afresh.
constexpr std::size_t MaxCachedStatements = 32;

QString engineText(const QSqlError& error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace

// A missing database or an unknown table does not fail here; usable() reports it when an operation
// is called.
Recordset::Recordset(std::shared_ptr<Database> database, QString table, QStringList orderBy)
    : m_database(std::move(database)), m_tableName(std::move(table)), m_orderBy(std::move(orderBy))
{
    if (m_database)
        m_table = m_database->spec().table(m_tableName);
}

// Gives: The table "T" of the database file "P": what (detail). The closing full stop is added
// here, so callers pass their texts without one.
QString Recordset::failureText(const QString& what, const QString& detail) const
{
    QString text = QStringLiteral("The table \"%1\"").arg(m_tableName);
    if (m_database)
        text += QStringLiteral(" of the database file \"%1\"")
                    .arg(QDir::toNativeSeparators(m_database->path()));
    text += QStringLiteral(": ") + what;
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return text + QLatin1Char('.');
}

// The public operations that touch the database call this first, because tableGeneration(),
// orderTerms(), matches() and others use m_database and m_table without checking them.
Status Recordset::usable() const
{
    if (!m_database)
        return Status::failure(failureText(QStringLiteral("no database is open"), {}));
    if (!m_table)
        return Status::failure(
            failureText(QStringLiteral("no such table in this program's files"), {}));
    return Status::success();
}

int Recordset::rowCount() const
{
    return int(m_rows.size());
}

// m_position runs from -1, before the first row, to m_rows.size(), past the last. After a delete
// it names a real row that has not been moved to yet, so m_deleted has to be checked as well.
bool Recordset::hasCurrent() const
{
    return !m_deleted && m_position >= 0 && m_position < m_rows.size();
}

bool Recordset::eof() const
{
    // Deleting the last of several rows leaves m_position equal to the size, but this stays false
    // until moveNext() has stepped past the end; otherwise that step would be refused.
    return m_rows.isEmpty() || (!m_deleted && m_position >= m_rows.size());
}

bool Recordset::bof() const
{
    return m_rows.isEmpty() || m_position < 0;
}

bool Recordset::noMatch() const
{
    return m_noMatch;
}

bool Recordset::editing() const
{
    return m_mode == Mode::Edit;
}

bool Recordset::addPending() const
{
    return m_mode == Mode::AddNew;
}

// Cached results are stamped with this number, and a stamp that differs from it is no longer
// trusted.
quint64 Recordset::tableGeneration() const
{
    return m_database->generation(m_table->name);
}

// Builds the ORDER BY terms. A text field A followed by a field B of another kind gives A COLLATE
// NOCASE, B, rowid, with both field names quoted.
Result<QString> Recordset::orderTerms() const
{
    QStringList terms;
    for (const QString& name : m_orderBy) {
        const FieldSpec* field = m_table->field(name);
        if (!field)
            return Failure(failureText(QStringLiteral("cannot be ordered by \"%1\", which is none "
                                                      "of its fields")
                                           .arg(name),
                                       {}));
        QString term = quotedName(field->name);
        if (field->kind == FieldKind::Text)
            term += QStringLiteral(" COLLATE NOCASE");
        terms << term;
    }
    // Rows that agree on every field keep the order in which they were added.
    terms << QStringLiteral("rowid");
    return terms.join(QStringLiteral(", "));
}

// The columns stand in the order of m_table->fields; readValues() finds each field by that
// position.
QString Recordset::columnList() const
{
    QStringList columns;
    for (const FieldSpec& field : m_table->fields)
        columns << quotedName(field.name);
    return columns.join(QStringLiteral(", "));
}

// Reads only the rowids; field values are fetched when a row becomes current. A pending edit or
// new row is dropped even if the read then fails.
Status Recordset::refresh()
{
    if (Status ok = usable(); !ok)
        return ok;
    cancelUpdate();
    // Taken before the query runs, so a change noted during the read leaves the list with an older
    // stamp and the next refresh() reads the table again.
    const quint64 generation = tableGeneration();
    // Nothing since the last build can have moved a row: reading the table again would give the
    // list it has.
    if (m_inOrderAt == generation) {
        // The list is kept, but the caller still sees what a rebuild shows: no pending edit,
        // noMatch() cleared and the first row loaded afresh.
        m_noMatch = false;
        return moveTo(0);
    }
    const Result<QString> order = orderTerms();
    if (!order)
        return order.status();
    QSqlQuery query(m_database->connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2")
                        .arg(quotedName(m_table->name), *order)))
        return readFailure(query);
    QVector<Bookmark> rows;
    while (query.next())
        rows.append(query.value(0).toLongLong());
    return adoptRows(query, std::move(rows), generation);
}

Status Recordset::readFailure(const QSqlQuery& query) const
{
    return Status::failure(
        failureText(QStringLiteral("could not be read"), engineText(query.lastError())));
}

// The list a whole read of the table gave, in order, unless the read broke off.
Status Recordset::adoptRows(const QSqlQuery& query, QVector<Bookmark> rows, quint64 generation)
{
    // next() returns false both at the end and on an error, so the error is checked before the
    // list is replaced. On failure the old list, its stamps and the position stay.
    if (query.lastError().isValid())
        return readFailure(query);
    m_rows = std::move(rows);
    m_wholeTableAt = generation;
    m_inOrderAt = generation;
    m_noMatch = false;
    return moveTo(0);
}

// Builds the list and hands over the values of each row in a single pass, instead of one query per
// row. It reads the table even when the list is still in order, because the visitor needs the
// values.
Status Recordset::refresh(const std::function<void(const Row&, const Status&)>& visit)
{
    if (Status ok = usable(); !ok)
        return ok;
    cancelUpdate();
    const quint64 generation = tableGeneration();
    const Result<QString> order = orderTerms();
    if (!order)
        return order.status();
    QSqlQuery query(m_database->connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3")
                        .arg(columnList(), quotedName(m_table->name), *order)))
        return readFailure(query);
    QVector<Bookmark> rows;
    // One Row is reused for the whole pass and its values are overwritten for each record, so a
    // visitor must copy what it wants to keep.
    Row row;
    row.m_table = m_table;
    QSet<QString> unreadable;
    while (query.next()) {
        rows.append(query.value(0).toLongLong());
        unreadable.clear();
        const Status readable = readValues(query, 1, &row.m_values, &unreadable);
        // During the visits this recordset still has its old list and no current row has been set
        // from the new one; adoptRows() does that after the last visit.
        visit(row, readable);
    }
    return adoptRows(query, std::move(rows), generation);
}

// The single way to change the current row: it ends any pending edit, clears the deleted state and
// loads the values. Positions out of range are clamped, so on an empty list moveTo(0) stays at 0,
// where both bof() and eof() hold.
Status Recordset::moveTo(int position)
{
    cancelUpdate();
    m_deleted = false;
    m_position = std::clamp(position, -1, int(m_rows.size()));
    return loadCurrent();
}

// An unreadable field makes this fail, but the row is current all the same, with that field as no
// value, so that the user can still move on; its stored value stays as it is unless it is set.
Status Recordset::loadCurrent()
{
    // Cleared before anything can fail, so that a failed load never shows the values of the
    // previous row.
    m_current.clear();
    m_unreadable.clear();
    m_unreadableError.clear();
    if (!hasCurrent())
        return Status::success();
    // Prepared on first use and kept, since each move runs it. If preparing fails the statement is
    // dropped, so the next move tries again.
    if (!m_load) {
        m_load = std::make_unique<QSqlQuery>(m_database->connection());
        m_load->setForwardOnly(true);
        if (!m_load->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(columnList(), quotedName(m_table->name)))) {
            const QString detail = engineText(m_load->lastError());
            m_load.reset();
            return Status::failure(failureText(QStringLiteral("could not be read"), detail));
        }
    }
    m_load->bindValue(0, m_rows.at(m_position));
    if (!m_load->exec()) {
        const QString detail = engineText(m_load->lastError());
        m_load->finish();
        return Status::failure(failureText(QStringLiteral("could not be read"), detail));
    }
    if (!m_load->next()) {
        m_load->finish();
        return Status::failure(failureText(
            QStringLiteral("the current row is no longer there; build the list again"), {}));
    }
    QVector<QVariant> values;
    const Status read = readValues(*m_load, 0, &values, &m_unreadable);
    // Ends the read while keeping the statement prepared. This has to follow readValues(), which
    // still needs the query to stand on the row.
    m_load->finish();
    for (int i = 0; i < values.size(); ++i)
        m_current.insert(m_table->fields.at(i).name, values.at(i));
    // Kept so that partlyRead() can recognise this very failure when a caller passes the status
    // back.
    if (!read)
        m_unreadableError = read.error();
    return read;
}

// The fields of the row the query stands on, from the column `first` on, in the table's order;
// the fields that could not be read go into *unreadable, and the failure says what they hold.
Status Recordset::readValues(const QSqlQuery& query, int first, QVector<QVariant>* values,
                             QSet<QString>* unreadable) const
{
    // The query must have selected columnList() starting at column `first`: 0 in loadCurrent(), 1
    // in the visiting refresh(), where the rowid comes before the fields.
    values->resize(m_table->fields.size());
    QStringList problems;
    for (int i = 0; i < m_table->fields.size(); ++i) {
        const FieldSpec& field = m_table->fields.at(i);
        const QVariant raw = query.value(first + i);
        const QString type = storageClass(query, first + i, raw);
        // NULL is a proper absence of a value, not an unreadable one, so it is settled before
        // fromStored(), whose invalid result means a value of the wrong kind.
        if (type == QLatin1String("null")) {
            (*values)[i] = QVariant();
            continue;
        }
        const QVariant value = fromStored(field.kind, raw, type);
        if (!value.isValid()) {
            problems << QStringLiteral("the field \"%1\" holds %2, which is not %3")
                            .arg(field.name, shownStored(raw, type), kindText(field.kind));
            unreadable->insert(field.name);
        }
        (*values)[i] = value;
    }
    if (problems.isEmpty())
        return Status::success();
    return Status::failure(
        failureText(QStringLiteral("a row cannot be read whole: %1; that is shown as no value")
                        .arg(problems.join(QStringLiteral("; "))),
                    {}));
}

// The distance of the field's spec from the start of the table's field list is its index in
// m_values: the third field gives 2. An unknown field gives an invalid QVariant.
QVariant Recordset::Row::value(const QString& field) const
{
    const FieldSpec* spec = m_table ? m_table->field(field) : nullptr;
    if (!spec)
        return {};
    return m_values.value(spec - m_table->fields.constData());
}

bool Recordset::unreadable(const QString& field) const
{
    const FieldSpec* spec = m_table ? m_table->field(field) : nullptr;
    return spec && hasCurrent() && m_unreadable.contains(spec->name);
}

// Tells a row that is current with some fields missing from an operation that failed outright. The
// error text is compared because a status from some other failure may arrive while such a row is
// current.
bool Recordset::partlyRead(const Status& status) const
{
    return !status.ok() && hasCurrent() && !m_unreadable.isEmpty() &&
           status.error() == m_unreadableError;
}

Status Recordset::moveFirst()
{
    if (Status ok = usable(); !ok)
        return ok;
    return moveTo(0);
}

Status Recordset::moveLast()
{
    if (Status ok = usable(); !ok)
        return ok;
    return moveTo(m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1);
}

// After a delete, m_position already names the row that followed the deleted one.
Status Recordset::moveNext()
{
    if (Status ok = usable(); !ok)
        return ok;
    // Stepping off the last row is allowed, stepping on from there is not: with 3 rows, going from
    // position 2 to 3 succeeds and leaves no current row, and the next call fails.
    if (eof())
        return Status::failure(failureText(QStringLiteral("there is no row after the last"), {}));
    return moveTo(m_deleted ? m_position : m_position + 1);
}

Status Recordset::movePrevious()
{
    if (Status ok = usable(); !ok)
        return ok;
    if (bof())
        return Status::failure(failureText(QStringLiteral("there is no row before the first"), {}));
    // Also right from past the end and after a delete: position 3 of 3 rows goes to 2, the last
    // row, and after deleting at position 1 it goes to 0.
    return moveTo(m_position - 1);
}

// Finds the matching rows of the whole table at once and remembers the last such search, so a run
// of findNext() calls with the same criterion queries the table once as long as it does not
// change.
Result<QSet<Recordset::Bookmark>> Recordset::matches(const Criterion& criterion)
{
    const FieldSpec* field = m_table->field(criterion.field);
    if (!field)
        return Result<QSet<Bookmark>>::failure(
            failureText(QStringLiteral("cannot be searched by \"%1\", which is none of its fields")
                            .arg(criterion.field),
                        {}));
    // A text criterion is text whatever type it was handed in.
    const QVariant given =
        field->kind == FieldKind::Text && criterion.value.isValid() && !criterion.value.isNull()
            ? QVariant(criterion.value.toString())
            : criterion.value;
    // An empty optional means the value does not fit the field's kind and is an error; a null
    // QVariant inside it is a valid search for rows without a value.
    const std::optional<QVariant> wanted = toKind(field->kind, given);
    if (!wanted)
        return Result<QSet<Bookmark>>::failure(
            failureText(QStringLiteral("cannot be searched for %1 in \"%2\", which is not %3")
                            .arg(shownGiven(criterion.value), field->name, kindText(field->kind)),
                        {}));
    const quint64 generation = tableGeneration();
    if (m_matches && m_matches->generation == generation && m_matches->field == field->name &&
        sameValue(m_matches->value, *wanted))
        return m_matches->rows;
    Result<QSet<Bookmark>> rows = select(*field, *wanted, std::nullopt);
    if (rows)
        m_matches = Matches{field->name, *wanted, generation, *rows};
    return rows;
}

// The rows whose field holds the wanted value: of the whole table, or only the one row given.
Result<QSet<Recordset::Bookmark>> Recordset::select(const FieldSpec& field, const QVariant& wanted,
                                                    std::optional<Bookmark> only) const
{
    const QString column = quotedName(field.name);
    const QString table = quotedName(m_table->name);
    const QString oneRow = only ? QStringLiteral(" AND rowid = ?") : QString();
    QSqlQuery query(m_database->connection());
    query.setForwardOnly(true);
    QSet<Bookmark> rows;
    bool ok = false;
    // A statement that can't be prepared says why; binding to it would only say that the
    // parameters don't fit.
    auto run = [&](const QString& sql, const QVariantList& values) {
        if (!query.prepare(sql))
            return false;
        for (const QVariant& value : values)
            query.addBindValue(value);
        // The rowid placeholder stands last in each of the statements, so it is bound after the
        // other values.
        if (only)
            query.addBindValue(*only);
        return query.exec();
    };
    // In SQL a comparison with NULL is never true, so rows without a value need IS NULL instead of
    // a bound parameter.
    if (wanted.isNull()) {
        ok = run(
            QStringLiteral("SELECT rowid FROM %1 WHERE %2 IS NULL%3").arg(table, column, oneRow),
            {});
        while (ok && query.next())
            rows.insert(query.value(0).toLongLong());
    } else if (field.kind == FieldKind::Text) {
        // NOCASE folds ASCII letters only: "ABC" finds "abc", while accented letters must match in
        // case.
        ok = run(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? COLLATE NOCASE%3")
                     .arg(table, column, oneRow),
                 {wanted.toString()});
        while (ok && query.next())
            rows.insert(query.value(0).toLongLong());
    } else {
        // Other kinds are compared as values, so that "0.50" and 0.5 written by another tool
        // count as the same amount.
        ok = run(QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %2 IS NOT NULL%3")
                     .arg(table, column, oneRow),
                 {});
        // A stored value that is not of the field's kind is skipped here, so it matches no
        // criterion.
        while (ok && query.next()) {
            const QVariant raw = query.value(1);
            const QVariant value = fromStored(field.kind, raw, storageClass(query, 1, raw));
            if (value.isValid() && sameValue(value, wanted))
                rows.insert(query.value(0).toLongLong());
        }
    }
    if (!ok)
        return Result<QSet<Bookmark>>::failure(
            failureText(QStringLiteral("could not be searched"), engineText(query.lastError())));
    return rows;
}

Status Recordset::find(const Criterion& criterion, int start, int step)
{
    if (Status ok = usable(); !ok)
        return ok;
    const Result<QSet<Bookmark>> found = matches(criterion);
    if (!found)
        return found.status();
    // Walks the list rather than the set of matches, so the hit is the nearest in list order. A
    // matching row that is in the table but not yet in this list is passed over until the next
    // refresh().
    for (int i = start; i >= 0 && i < m_rows.size(); i += step) {
        if (found->contains(m_rows.at(i))) {
            m_noMatch = false;
            // A hit drops a pending edit through moveTo(). The status may be a failure although
            // the row was found, when some of its fields cannot be read.
            return moveTo(i);
        }
    }
    // Nothing found: the current row stays, and so does an edit in progress.
    m_noMatch = true;
    return Status::success();
}

Status Recordset::findFirst(const Criterion& criterion)
{
    return find(criterion, 0, 1);
}

Status Recordset::findNext(const Criterion& criterion)
{
    // After a delete m_position names a row that has not been looked at yet, so the search starts
    // on it instead of one further.
    return find(criterion, m_deleted ? m_position : std::max(m_position + 1, 0), 1);
}

Status Recordset::findPrevious(const Criterion& criterion)
{
    // From past the end the search starts at the last row: with 3 rows and position 3 it begins at
    // 2. From the first row it begins at -1, so nothing is examined and noMatch() becomes true.
    return find(criterion, std::min(m_position - 1, int(m_rows.size()) - 1), -1);
}

// While a row is being changed or added this reads the buffer, so callers see what they have set
// before it is written. An unknown field gives an invalid QVariant.
QVariant Recordset::value(const QString& field) const
{
    const FieldSpec* spec = m_table ? m_table->field(field) : nullptr;
    if (!spec)
        return {};
    if (m_mode != Mode::Browse)
        return m_buffer.value(spec->name);
    return m_current.value(spec->name);
}

Status Recordset::setValue(const QString& field, const QVariant& value)
{
    if (Status ok = usable(); !ok)
        return ok;
    if (m_mode == Mode::Browse)
        return Status::failure(failureText(
            QStringLiteral("\"%1\" can only be set while a row is being changed or added")
                .arg(field),
            {}));
    const FieldSpec* spec = m_table->field(field);
    if (!spec)
        return Status::failure(failureText(QStringLiteral("has no field \"%1\"").arg(field), {}));
    // Converted before the buffer is touched, so a refused value leaves the earlier one in place
    // and the field unmarked.
    const std::optional<QVariant> taken = toKind(spec->kind, value);
    if (!taken)
        return Status::failure(
            failureText(QStringLiteral("%1 cannot be put in \"%2\", which holds "
                                       "%3")
                            .arg(shownGiven(value), spec->name, kindText(spec->kind)),
                        {}));
    m_buffer.insert(spec->name, *taken);
    // For a changed row this mark alone decides whether the column is written, even if the value
    // set equals the stored one.
    m_dirty.insert(spec->name);
    return Status::success();
}

Status Recordset::edit()
{
    if (Status ok = usable(); !ok)
        return ok;
    // Calling edit() during an edit therefore starts over from the values last loaded or written,
    // losing what was set since.
    cancelUpdate();
    if (!hasCurrent())
        return Status::failure(
            failureText(QStringLiteral("there is no current row to change"), {}));
    m_mode = Mode::Edit;
    m_buffer = m_current;
    return Status::success();
}

Status Recordset::addNew()
{
    if (Status ok = usable(); !ok)
        return ok;
    cancelUpdate();
    m_mode = Mode::AddNew;
    // Each field gets an entry, because update() inserts all columns of a new row; a default that
    // does not fit its field's kind becomes no value.
    for (const FieldSpec& field : m_table->fields)
        m_buffer.insert(field.name, toKind(field.kind, field.defaultValue).value_or(QVariant()));
    return Status::success();
}

// Touches neither the position nor m_current, so value() shows the current row's values again
// afterwards.
void Recordset::cancelUpdate()
{
    m_mode = Mode::Browse;
    m_buffer.clear();
    m_dirty.clear();
}

// Write statements are prepared once and kept: a walk over every row runs the same few again and
// again.
Result<Recordset::Written> Recordset::write(const QString& sql, const QVariantList& values,
                                            const QString& what)
{
    // Creates an empty slot when this SQL text is new, so the size checked below already counts
    // it.
    auto& slot = m_statements[sql];
    if (!slot) {
        if (m_statements.size() > MaxCachedStatements) { // edits of many field sets: start afresh
            // This destroys the slot that the reference above points to, so nothing may use it
            // afterwards; the repeated call makes a new one in a map that is then empty and goes
            // on to prepare it.
            m_statements.clear();
            return write(sql, values, what);
        }
        slot = std::make_unique<QSqlQuery>(m_database->connection());
        if (!slot->prepare(sql)) {
            const QString error = failureText(what, engineText(slot->lastError()));
            // The empty entry must not stay, or the next call would run a statement that was never
            // prepared. The error text is taken first because erasing destroys the query.
            m_statements.erase(sql);
            return Failure(error);
        }
    }
    QSqlQuery& query = *slot;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    const bool ok = query.exec();
    // Noted even when the statement failed. The callers then return without calling
    // keepWhatStillHolds(), so the list and the last search keep their earlier stamps.
    m_database->noteChange(m_table->name);
    if (!ok) {
        const QString error = failureText(what, engineText(query.lastError()));
        query.finish();
        return Failure(error);
    }
    return Written{query.numRowsAffected(), query.lastInsertId().toLongLong()};
}

// Writes the set fields of a changed row, or all fields of a new one. When writing fails the mode
// and the buffer stay, so the caller can correct a value and call again, or give up with
// cancelUpdate().
Status Recordset::update()
{
    if (Status ok = usable(); !ok)
        return ok;
    if (m_mode == Mode::Browse)
        return Status::failure(
            failureText(QStringLiteral("there is no change or new row to write"), {}));
    const QString table = quotedName(m_table->name);
    if (m_mode == Mode::Edit) {
        if (!hasCurrent())
            return Status::failure(
                failureText(QStringLiteral("the row being changed is gone"), {}));
        // Only what was set is written: a value this program could not read stays as it is.
        QStringList assignments;
        QVariantList values;
        // Goes through the table's fields, not the unordered m_dirty, so the same set of changed
        // fields gives the same SQL text and finds its prepared statement in write().
        for (const FieldSpec& field : m_table->fields) {
            if (!m_dirty.contains(field.name))
                continue;
            assignments << quotedName(field.name) + QStringLiteral(" = ?");
            values << storageValue(field.kind, m_buffer.value(field.name));
        }
        // If nothing was set no statement runs, and the table does not count as changed.
        if (!assignments.isEmpty()) {
            const Bookmark row = m_rows.at(m_position);
            values << row;
            // Has to be read before write(), which notes the change; keepWhatStillHolds() compares
            // the older stamps with it.
            const quint64 before = tableGeneration();
            const Result<Written> written =
                write(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                          .arg(table, assignments.join(QStringLiteral(", "))),
                      values, QStringLiteral("the changed row could not be written"));
            if (!written)
                return written.status();
            // An UPDATE whose rowid matches nothing succeeds in SQL, so the count is the only sign
            // that the row has vanished.
            if (written->rowsAffected != 1)
                return Status::failure(
                    failureText(QStringLiteral("the row being changed is no longer there"), {}));
            // Brings the current row up to date without reading it again. A field that could not
            // be read before now holds a proper value and is no longer listed as unreadable.
            for (const QString& name : std::as_const(m_dirty)) {
                m_current.insert(name, m_buffer.value(name));
                m_unreadable.remove(name);
            }
            keepWhatStillHolds(before, Reach::Fields, m_dirty, row);
        }
        cancelUpdate();
        return Status::success();
    }

    QStringList names, marks;
    QVariantList values;
    for (const FieldSpec& field : m_table->fields) {
        names << quotedName(field.name);
        marks << QStringLiteral("?");
        values << storageValue(field.kind, m_buffer.value(field.name));
    }
    const quint64 before = tableGeneration();
    const Result<Written> written =
        write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values, QStringLiteral("the new row could not be written"));
    if (!written)
        return written.status();
    // Must be known before the append: with 3 rows and position 3, the list grows to 4 and
    // position 3 would suddenly be the new row. Setting it to 4 keeps it past the end.
    const bool wasPastEnd = m_position >= m_rows.size();
    // The new row follows all others until the list is built again; the row that was current
    // stays current, and a position past the end stays past the end.
    m_rows.append(written->insertedRow);
    keepWhatStillHolds(before, Reach::NewRow, {}, written->insertedRow);
    if (wasPastEnd)
        m_position = int(m_rows.size());
    cancelUpdate();
    return Status::success();
}

// Also allowed during an edit, whose unsaved changes are dropped once the row is deleted. If the
// delete fails, the edit and the current row stay.
Status Recordset::remove()
{
    if (Status ok = usable(); !ok)
        return ok;
    if (m_mode == Mode::AddNew)
        return Status::failure(
            failureText(QStringLiteral("a new row is being added; it has no stored row to "
                                       "delete"),
                        {}));
    if (!hasCurrent())
        return Status::failure(
            failureText(QStringLiteral("there is no current row to delete"), {}));
    const Bookmark row = m_rows.at(m_position);
    const quint64 before = tableGeneration();
    const Result<Written> written =
        write(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedName(m_table->name)),
              {row}, QStringLiteral("the row could not be deleted"));
    if (!written)
        return written.status();
    keepWhatStillHolds(before, Reach::GoneRow, {}, row);
    cancelUpdate();
    // m_position now names the row that followed the deleted one: moveNext() and findNext()
    // go on from there, movePrevious() and findPrevious() from the row before it.
    m_rows.remove(m_position);
    // Makes hasCurrent() false although m_position may name an existing row; the next moveTo()
    // resets it.
    m_deleted = true;
    m_current.clear();
    m_unreadable.clear();
    return Status::success();
}

// The bookmark is the rowid, not the position, so it still finds its row after the list has been
// reordered or other rows have come and gone.
std::optional<Recordset::Bookmark> Recordset::bookmark() const
{
    if (!hasCurrent())
        return std::nullopt;
    return m_rows.at(m_position);
}

Status Recordset::setBookmark(Bookmark bookmark)
{
    if (Status ok = usable(); !ok)
        return ok;
    const qsizetype index = m_rows.indexOf(bookmark);
    if (index < 0)
        return Status::failure(failureText(
            QStringLiteral("the marked row is not in this list (deleted, or marked before the "
                           "list was built again)"),
            {}));
    return moveTo(int(index));
}

// Run after each successful write to save what was cached. Only results that were current just
// before the write can be carried on; an older stamp means that some other change lies in between.
void Recordset::keepWhatStillHolds(quint64 before, Reach reach, const QSet<QString>& fields,
                                   std::optional<Bookmark> row)
{
    const quint64 now = tableGeneration();
    auto carry = [&](std::optional<quint64>& at, bool holds) {
        // With before 7 and now 8, a stamp of 7 becomes 8 if the write did not spoil the result,
        // while a stamp of 5 is dropped and forces a new read.
        if (at == before && holds)
            at = now;
        else
            at.reset();
    };
    // The rows this recordset adds go to the end of its list and those it deletes leave it: the
    // list still holds the whole table. An added row, or a changed field of the order, is out of
    // order until the next build.
    carry(m_wholeTableAt, true);
    bool ordered = reach == Reach::GoneRow;
    if (reach == Reach::Fields) {
        // Order names are looked up in the table first, because `fields` holds the names as the
        // table spells them. With an order on A, writing only B keeps the list in order.
        ordered = std::none_of(m_orderBy.cbegin(), m_orderBy.cend(), [&](const QString& name) {
            const FieldSpec* field = m_table->field(name);
            return field && fields.contains(field->name);
        });
    }
    carry(m_inOrderAt, ordered);

    if (!m_matches || m_matches->generation != before) {
        m_matches.reset();
        return;
    }
    if (reach == Reach::GoneRow && row) {
        // A deleted row leaves the matches without a query; removing one that was not among them
        // changes nothing.
        m_matches->rows.remove(*row);
    } else if (reach == Reach::NewRow || fields.contains(m_matches->field)) {
        // Only the row written can have come into the search or left it: it alone is asked again.
        const FieldSpec* field = m_table->field(m_matches->field);
        const Result<QSet<Bookmark>> found =
            row && field ? select(*field, m_matches->value, row)
                         : Result<QSet<Bookmark>>(Failure(QStringLiteral("many rows written")));
        if (!found) {
            m_matches.reset();
            return;
        }
        // If the search was for 5 and row 12 went from 5 to 6, asking for row 12 alone finds
        // nothing and it leaves the set; a change from 6 to 5 puts it in.
        if (found->isEmpty())
            m_matches->rows.remove(*row);
        else
            m_matches->rows.insert(*row);
    }
    // Stamped last, when the set agrees with the table again. A write to fields other than the
    // searched one gets here with the set untouched.
    m_matches->generation = now;
}
