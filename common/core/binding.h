#pragma once

#include "recordset.h"
#include "result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// A control bound to one field of the current row. read gives the control's value (the text of a
// text box or a label, or a bool for a check box); show fills the control with a stored value
// (a null QVariant for no value) and runs the control's change handlers.
struct BoundField {
    QString field;
    std::function<QVariant()> read;
    std::function<void(const QVariant&)> show;
};

// A data source whose controls are bound to the fields of its current row.
// Leaving a row (a find, a move, a refresh, setting a bookmark, also to the current row) first
// stores the controls into it when any of them changed since the row became current; a pending
// new row is written when a control changed and dropped otherwise. Then the next row is shown.
class BoundRecordset {
public:
    explicit BoundRecordset(Recordset& recordset);

    void bind(BoundField field);
    // Connect every change signal of a bound control here; changes made while filling don't count.
    void controlChanged();
    bool changed() const { return m_changed; }
    bool filling() const { return m_filling; }

    Status refresh();
    Status findFirst(const Criterion& criterion);
    Status findNext(const Criterion& criterion);
    Status findPrevious(const Criterion& criterion);
    Status moveFirst();
    Status moveNext();
    Status setBookmark(Recordset::Bookmark bookmark);

    Status addNew();  // starts a new row and shows its defaults
    Status edit();    // starts an edit of the current row; a pending new row is dropped
    Status update();  // stores the controls (when changed) and writes the edit or the new row
    Status remove();  // deletes the current row
    void reload();    // shows the current row's stored values again, discarding the edits
    Status store();   // what leaving the row would write, without moving (used at close)

    Recordset& recordset() { return m_recordset; }

private:
    Status leave();
    void fill();

    Recordset& m_recordset;
    QList<BoundField> m_fields;
    bool m_changed = false;
    bool m_filling = false;
};
