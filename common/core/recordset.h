#pragma once

#include "database.h"
#include "result.h"
#include "schema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

// Rows whose field equals the value (text compared without regard to case), matched with a bound
// parameter: no SQL is ever made from the value.
struct Criterion {
    QString field;
    QVariant value;
};

// A recordset over one whole table, in a fixed order, on the shared Database.
// Values: see FieldKind. Every operation that reads or writes the file returns a Status.
class Recordset {
public:
    using Bookmark = qint64; // the row id

    // orderBy: field names; text fields are ordered without regard to case; rows that agree on
    // every field keep the order in which they were added. An empty list keeps stored order.
    Recordset(std::shared_ptr<Database> database, QString table, QStringList orderBy = {});

    // Builds the row list again from the whole table; the first row, if any, becomes current.
    Status refresh();

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    bool hasCurrent() const; // a row is current: not past the end, not just deleted
    bool eof() const;        // moved past the last row, or empty
    bool noMatch() const;    // the last find found nothing; the current row did not change

    Status findFirst(const Criterion& criterion);
    Status findNext(const Criterion& criterion);
    Status findPrevious(const Criterion& criterion);
    Status moveFirst();
    Status moveLast();
    Status moveNext();
    Status movePrevious();

    // Field values of the current row (or of the pending new row while addNew() is in progress).
    QVariant value(const QString& field) const;
    // Only between edit()/addNew() and update(). A QString is taken in the field's kind
    // (an amount, a whole number, "0"/"1" for a truth value, a date); an empty text is no value.
    Status setValue(const QString& field, const QVariant& value);

    Status edit();       // starts changing the current row; drops a pending new row
    Status addNew();     // starts a new row holding the table's defaults
    Status update();     // writes the edit or the new row; a new row goes after all others
    void cancelUpdate(); // drops the edit or the new row
    bool editing() const;
    bool addPending() const;

    Status remove(); // deletes the current row; then no row is current until a find or move

    // With a new row pending: the row that was current before addNew().
    std::optional<Bookmark> bookmark() const;
    Status setBookmark(Bookmark bookmark);

    Database& database() { return *m_database; }
    const TableSpec& table() const { return *m_table; }

private:
    Status loadCurrent();

    std::shared_ptr<Database> m_database;
    const TableSpec* m_table = nullptr;
    QString m_tableName;
    QStringList m_orderBy;
    QVector<Bookmark> m_rows;
    int m_position = -1; // index in m_rows; m_rows.size() when past the end
    bool m_deleted = false;
    bool m_noMatch = false;
    enum class Mode { Browse, Edit, AddNew } m_mode = Mode::Browse;
    QHash<QString, QVariant> m_current; // values of the current row
    QHash<QString, QVariant> m_buffer;  // values being edited or added
};
