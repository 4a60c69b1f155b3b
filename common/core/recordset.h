#pragma once

#include "database.h"
#include "result.h"
#include "schema.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

// Rows whose field equals the value (text compared without regard to case), matched with a bound
// parameter: no SQL is ever made from the value.
struct Criterion {
    QString field;
    QVariant value;
};

// How Recordset::setEveryRow() sets its fields. The row-by-row form is what a walk of the list
// does (move first; edit, set, update, move next to the end); it stays as the reference that the
// set-based form, one UPDATE, is checked against.
enum class Walk { SetBased, RowByRow };

// A recordset over one whole table, in a fixed order, on the shared Database.
// Values: see FieldKind. Every operation that reads or writes the file returns a Status.
// A row holding a value another tool wrote in a form this program does not read (a
// floating-point amount, "abc" as a date, 2 as a truth value) still becomes current: the move or
// find that reached it fails with a message naming the table, the field and the value, the field
// reads as no value, and the stored value stays as it is unless that field is set.
// Text is compared and ordered with SQLite's NOCASE (ASCII letters without regard to case).
// A move, find or refresh drops an edit or a new row in progress; a find that finds nothing
// leaves both. A failed write leaves the file, the row list and the edit as they were.
// What a recordset knows of its table (the order, the rows of the last search) it keeps until
// something else writes to the table, and over its own writes where they can't have changed it.
class Recordset {
public:
    using Bookmark = qint64;                             // the row id
    using Assignments = QList<QPair<QString, QVariant>>; // fields and values, as setValue() takes

    // orderBy: field names; text fields are ordered without regard to case, amounts by their
    // stored text (not their value: no list is ordered by one); rows that agree on every field
    // keep the order in which they were added. An empty list keeps stored order.
    Recordset(std::shared_ptr<Database> database, QString table, QStringList orderBy = {});

    // Builds the row list again from the whole table; the first row, if any, becomes current.
    // Bookmarks of rows added since the last build stay valid; the order is the new one. When
    // nothing can have moved a row since the last build (no write to the table but this
    // recordset's own to fields it is not ordered by, and its deletes), the order it has is kept.
    Status refresh();

    // One row handed to a visitor: its values, read as value() reads those of the current row.
    class Row {
    public:
        QVariant value(const QString& field) const;

    private:
        friend class Recordset;
        const TableSpec* m_table = nullptr;
        QVector<QVariant> m_values; // in the table's order of fields
    };
    // The same, always read from the file, and every row is handed to visit as it is read, in the
    // list's order: one pass for a walk over the whole list, far faster than moving from row to
    // row. readable is what a move to the row would return (a value this program cannot read
    // reads as no value).
    Status refresh(const std::function<void(const Row& row, const Status& readable)>& visit);

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    bool hasCurrent() const; // a row is current: not past the end, not just deleted
    bool eof() const;        // moved past the last row, or empty (not just after a delete)
    bool noMatch() const;    // the last find found nothing; the current row did not change

    Status findFirst(const Criterion& criterion);
    Status findNext(const Criterion& criterion);
    Status findPrevious(const Criterion& criterion);
    Status moveFirst();
    Status moveLast();
    Status moveNext();     // fails at eof; after a delete, goes to the row that followed it
    Status movePrevious(); // fails before the first row

    // Field values of the current row (or of the pending new row while addNew() is in progress,
    // or the edited values while edit() is); no value when no row is current or the field is
    // unknown.
    QVariant value(const QString& field) const;
    // Only between edit()/addNew() and update(). A QString is taken in the field's kind
    // (an amount, a whole number, "0"/"1" for a truth value, a date); an empty text is no value,
    // but for a text field, where it is the empty text. A null QVariant is no value.
    Status setValue(const QString& field, const QVariant& value);

    // The fields of the current row whose stored value could not be read (they read as no value)
    // until a write of this recordset sets them; none while no row is current.
    bool unreadable(const QString& field) const;
    // The status is the failure of a move or find that reached its row all the same and could
    // only not read all of it: the row is current, unreadable() tells which fields.
    bool partlyRead(const Status& status) const;

    Status edit();   // starts changing the current row; drops a pending new row
    Status addNew(); // starts a new row holding the table's defaults
    // Writes the edit (only the fields set) or the new row (every field). A new row goes after
    // all others and the row current before addNew() stays current; fails when nothing is in
    // progress.
    Status update();
    void cancelUpdate(); // drops the edit or the new row
    bool editing() const;
    bool addPending() const;

    // Deletes the current row; then no row is current until a find or move. Moving on (next or
    // previous, by a move or a find) goes from where the deleted row stood.
    Status remove();

    // Sets the fields on every row of the list (with only, on every row that matches it, as a
    // find matches), rows holding values this program can't read included: what a walk from the
    // first row to the end gives that edits, sets and updates each, all or nothing. Afterwards the
    // recordset stands past the last row, as after that walk; an edit or a new row in progress is
    // dropped. A failure leaves the file as it was, and the set-based form the current row too.
    Status setEveryRow(const Assignments& values, const std::optional<Criterion>& only = {},
                       Walk walk = Walk::SetBased);

    // The current row's id; none when no row is current. With a new row pending: the row that
    // was current before addNew(). setBookmark() fails for a row not in this list.
    std::optional<Bookmark> bookmark() const;
    Status setBookmark(Bookmark bookmark);

    Database& database() { return *m_database; }
    const TableSpec& table() const { return *m_table; }

    // Moved before the first row, or empty.
    bool bof() const;

private:
    Status usable() const;
    Status loadCurrent();
    Status readFailure(const QSqlQuery& query) const;
    Status adoptRows(const QSqlQuery& query, QVector<Bookmark> rows, quint64 generation);
    Status readValues(const QSqlQuery& query, int first, QVector<QVariant>* values,
                      QSet<QString>* unreadable) const;
    Result<QString> orderTerms() const;
    QString columnList() const;
    Status moveTo(int position);
    Result<QSet<Bookmark>> matches(const Criterion& criterion);
    Result<QSet<Bookmark>> select(const FieldSpec& field, const QVariant& wanted,
                                  std::optional<Bookmark> only) const;
    Status find(const Criterion& criterion, int start, int step);
    struct Written {
        int rowsAffected = 0;
        Bookmark insertedRow = 0; // of an INSERT
    };
    Result<Written> write(const QString& sql, const QVariantList& values, const QString& what);
    QString failureText(const QString& what, const QString& detail) const;
    quint64 tableGeneration() const;

    // What one of this recordset's writes reached: fields of one row (row given) or of many, a
    // new row or a deleted one. Carries over it what the write can't have changed.
    enum class Reach { Fields, NewRow, GoneRow };
    void keepWhatStillHolds(quint64 before, Reach reach, const QSet<QString>& fields,
                            std::optional<Bookmark> row);

    // setEveryRow(), in recordsetwalk.cpp.
    struct Setting {
        QStringList columns;  // "Name" = ?
        QVariantList stored;  // in the storage form
        Assignments taken;    // the values as setValue() takes them
        QSet<QString> fields; // by the field's own name
    };
    Result<Setting> setting(const Assignments& values) const;
    Status walkSetting(const Setting& setting, const std::optional<QSet<Bookmark>>& only);
    Status updateEveryRow(const Setting& setting, const std::optional<QSet<Bookmark>>& only);

    std::shared_ptr<Database> m_database;
    const TableSpec* m_table = nullptr;
    QString m_tableName;
    QStringList m_orderBy;
    QVector<Bookmark> m_rows;
    int m_position = -1;    // index in m_rows; -1 before the first, m_rows.size() past the end
    bool m_deleted = false; // the row that stood at m_position was deleted
    bool m_noMatch = false;
    enum class Mode { Browse, Edit, AddNew } m_mode = Mode::Browse;
    QHash<QString, QVariant> m_current; // values of the current row, by the field's own name
    QSet<QString> m_unreadable;         // fields of the current row that could not be read
    QString m_unreadableError;          // what loading the current row said of them
    QHash<QString, QVariant> m_buffer;  // values being edited or added
    QSet<QString> m_dirty;              // fields that setValue() changed in the buffer
    std::unique_ptr<QSqlQuery> m_load;  // prepared once: the current row's values by row id
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements; // writes, by their SQL

    // What the row list is known to be while the table's generation is the one noted: every row
    // of the table (since the build only this recordset added or deleted rows), and in the order
    // a build would give (nothing since can have moved a row).
    std::optional<quint64> m_wholeTableAt;
    std::optional<quint64> m_inOrderAt;

    // The rows matching the last criterion, while the table's generation is the one noted.
    struct Matches {
        QString field;
        QVariant value;
        quint64 generation = 0;
        QSet<Bookmark> rows;
    };
    std::optional<Matches> m_matches;
};
