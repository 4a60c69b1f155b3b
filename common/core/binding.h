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
// Of a stored row only the fields whose control now reads differently from what it was filled
// with (or from what a rewrite for display left it showing) are written, so that neither a value
// the program could not read nor one that a display pattern rounds is replaced by an untouched
// control. A write that fails leaves the row where it was, the controls as they are. A find that
// finds nothing leaves the controls alone (unless they showed a new row that was just written or
// dropped). The values read from the controls are taken as Recordset::setValue() takes them.
class BoundRecordset {
public:
    explicit BoundRecordset(Recordset& recordset);

    void bind(BoundField field);
    // Connect every change signal of a bound control here, naming its field; changes made while
    // filling don't count.
    void controlChanged(const QString& field);
    bool changed() const; // a control changed since its row became current
    bool filling() const { return m_filling; }
    // The field's stored value could not be read and its control has not been changed since it
    // was filled (it shows the value as empty): the program's own rules leave such a field alone,
    // so that only the user's edit of it replaces what is stored. Typing in the control and
    // erasing it again is an edit.
    bool keepsUnreadable(const QString& field) const;

    // The program sets the field's control to another text for display (a money pattern): no
    // edit. A control that reads as it was filled stays unchanged: what it reads afterwards is
    // what it counts as showing, and nothing of it is written. A control the user changed keeps
    // its change, now in the form the rewrite gave it.
    void rewriteForDisplay(const QString& field, const std::function<void()>& rewrite);

    Status refresh();
    Status findFirst(const Criterion& criterion);
    Status findNext(const Criterion& criterion);
    Status findPrevious(const Criterion& criterion);
    Status moveFirst();
    Status moveNext();
    Status moveLast();
    Status movePrevious();
    Status setBookmark(Recordset::Bookmark bookmark);

    Status addNew(); // stores the shown row as leaving it does, starts a new row, shows it
    // Starts an edit of the current row; a pending new row is dropped, nothing of it written, and
    // the controls show the current row again.
    Status edit();
    // Stores the controls (when changed) and writes the edit or the new row; after a new row the
    // controls show the row current before it. Without an edit, a new row or a change: fails.
    Status update();
    Status remove(); // deletes the current row; the controls keep showing it until a move
    // Shows the current row's stored values again, discarding the edits (also an edit() begun);
    // with a new row pending, its defaults.
    void reload();
    Status store(); // what leaving the row would write, without moving (used at close)

    // Stores the controls as leaving the row does, then sets the fields on every row as
    // Recordset::setEveryRow() does and shows where that ends, past the last row: the controls
    // and their handlers run once, not for every row on the way. The row-by-row form shows each
    // row it passes, as a walk of moves does.
    Status setEveryRow(const Recordset::Assignments& values, Walk walk = Walk::SetBased);

    // A walk over many rows: leaving a row still stores the controls' edits, but the rows the
    // walk passes are not shown, so the controls and their handlers are not run for each of
    // them. The controls keep showing what they showed until the first move after
    // resumeFilling(), which shows the row it reaches (moving back to where the walk began
    // is the usual end). Nothing but moves belongs in between.
    void deferFilling();
    void resumeFilling();
    bool fillingDeferred() const { return m_deferred; }

    Recordset& recordset() { return m_recordset; }

private:
    Status leave();
    Status writeAndUpdate(bool ownEdit);
    Status writeControls(); // into the edit or the new row in progress
    template <typename Move> Status leaveBy(Move move, bool search);
    Status walkShowingEveryRow(const Recordset::Assignments& values);
    void fill();
    int indexOf(const QString& field) const;
    void markUnchanged();
    void noteShown();

    Recordset& m_recordset;
    QList<BoundField> m_fields;
    bool m_filling = false;
    bool m_deferred = false;
    int m_displaying = -1;   // the control being rewritten for display, whose change doesn't count
    QList<QVariant> m_shown; // what each control read right after it was filled
    QList<bool> m_edited;    // each control changed since its row became current
};
