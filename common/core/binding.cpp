#include "binding.h"

BoundRecordset::BoundRecordset(Recordset& recordset) : m_recordset(recordset) {}

void BoundRecordset::bind(BoundField field)
{
    m_fields.append(std::move(field));
    m_shown.append(m_fields.last().read ? m_fields.last().read() : QVariant());
    m_edited.append(false);
}

int BoundRecordset::indexOf(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void BoundRecordset::controlChanged(const QString& field)
{
    const int i = indexOf(field);
    if (m_filling || i < 0 || i == m_displaying)
        return;
    m_edited[i] = true;
}

bool BoundRecordset::changed() const
{
    return m_edited.contains(true);
}

void BoundRecordset::markUnchanged()
{
    m_edited.fill(false);
}

void BoundRecordset::noteShown()
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_shown[i] = m_fields.at(i).read ? m_fields.at(i).read() : QVariant();
}

bool BoundRecordset::keepsUnreadable(const QString& field) const
{
    if (m_recordset.addPending() || !m_recordset.unreadable(field))
        return false;
    // The rules that run while a row is being filled see it as it is stored.
    if (m_filling)
        return true;
    const int i = indexOf(field);
    return i < 0 || !m_edited.at(i);
}

void BoundRecordset::rewriteForDisplay(const QString& field, const std::function<void()>& rewrite)
{
    const int i = indexOf(field);
    const bool untouched =
        i >= 0 && m_fields.at(i).read && !m_filling && m_fields.at(i).read() == m_shown.at(i);
    if (!untouched) {
        rewrite();
        return;
    }
    // The handlers the rewrite runs see the control as unchanged; they may still change others.
    const int outer = m_displaying;
    m_displaying = i;
    rewrite();
    m_displaying = outer;
    m_shown[i] = m_fields.at(i).read();
}

void BoundRecordset::fill()
{
    m_filling = true;
    for (const BoundField& field : std::as_const(m_fields)) {
        if (field.show)
            field.show(m_recordset.value(field.field));
    }
    m_filling = false;
    markUnchanged();
    noteShown();
}

// Needs an edit or a new row in progress. With readings A, B, C and only B altered to X, a stored
// row gets one setValue(), a new row three.
Status BoundRecordset::writeControls()
{
    const bool newRow = m_recordset.addPending();
    for (int i = 0; i < m_fields.size(); ++i) {
        const BoundField& field = m_fields.at(i);
        if (!field.read)
            continue;
        const QVariant now = field.read();
        if (!newRow && now == m_shown.at(i))
            continue;
        if (Status set = m_recordset.setValue(field.field, now); !set)
            return set;
    }
    return Status::success();
}

// The changed controls into the row being edited, then the update; an edit begun here is
// dropped again when either fails, so nothing is half-written.
Status BoundRecordset::writeAndUpdate(bool ownEdit)
{
    Status written = changed() ? writeControls() : Status::success();
    if (written)
        written = m_recordset.update();
    if (!written && ownEdit)
        m_recordset.cancelUpdate();
    return written;
}

Status BoundRecordset::leave()
{
    if (m_recordset.addPending()) {
        if (!changed()) {
            m_recordset.cancelUpdate();
            return Status::success();
        }
        // A failed write keeps the new row pending, to be written or dropped later.
        if (Status written = writeControls(); !written)
            return written;
        if (Status inserted = m_recordset.update(); !inserted)
            return inserted;
        markUnchanged();
        return Status::success();
    }
    const bool ownEdit = !m_recordset.editing();
    if (ownEdit && (!changed() || !m_recordset.hasCurrent())) {
        markUnchanged();
        return Status::success();
    }
    if (ownEdit) {
        if (Status started = m_recordset.edit(); !started)
            return started;
    }
    if (Status written = writeAndUpdate(ownEdit); !written)
        return written;
    markUnchanged();
    return Status::success();
}

template <typename Move> Status BoundRecordset::leaveBy(Move move, bool search)
{
    // Has to be read before leave(), which ends the addition.
    const bool wasPending = m_recordset.addPending();
    if (Status left = leave(); !left)
        return left;
    const Status moved = move();
    // A find that found nothing leaves the row and its controls as they are, unless the controls
    // still show a new row that has just been written or dropped. The no-match flag outlives the
    // find, so only a find may look at it.
    if (!m_deferred && (!moved || !search || !m_recordset.noMatch() || wasPending))
        fill();
    return moved;
}

void BoundRecordset::deferFilling()
{
    // Only leaveBy() heeds this flag; addNew(), edit(), update() and reload() fill regardless. It
    // doesn't nest: one resumeFilling() ends it.
    m_deferred = true;
}

void BoundRecordset::resumeFilling()
{
    m_deferred = false;
}

Status BoundRecordset::refresh()
{
    return leaveBy([this] { return m_recordset.refresh(); }, false);
}

Status BoundRecordset::findFirst(const Criterion& criterion)
{
    return leaveBy([&] { return m_recordset.findFirst(criterion); }, true);
}

Status BoundRecordset::findNext(const Criterion& criterion)
{
    return leaveBy([&] { return m_recordset.findNext(criterion); }, true);
}

Status BoundRecordset::findPrevious(const Criterion& criterion)
{
    return leaveBy([&] { return m_recordset.findPrevious(criterion); }, true);
}

Status BoundRecordset::moveFirst()
{
    return leaveBy([this] { return m_recordset.moveFirst(); }, false);
}

Status BoundRecordset::moveNext()
{
    return leaveBy([this] { return m_recordset.moveNext(); }, false);
}

Status BoundRecordset::moveLast()
{
    return leaveBy([this] { return m_recordset.moveLast(); }, false);
}

Status BoundRecordset::movePrevious()
{
    return leaveBy([this] { return m_recordset.movePrevious(); }, false);
}

Status BoundRecordset::setBookmark(Recordset::Bookmark bookmark)
{
    return leaveBy([&] { return m_recordset.setBookmark(bookmark); }, false);
}

Status BoundRecordset::addNew()
{
    if (Status left = leave(); !left)
        return left;
    const Status started = m_recordset.addNew();
    fill();
    return started;
}

Status BoundRecordset::edit()
{
    const bool dropped = m_recordset.addPending();
    m_recordset.cancelUpdate();
    // When no new row was dropped the controls aren't refilled, so text typed before this call
    // still counts as changed and goes out with update().
    const Status started = m_recordset.edit();
    // The controls showed the dropped row: show the current one again.
    if (dropped)
        fill();
    return started;
}

Status BoundRecordset::update()
{
    const bool newRow = m_recordset.addPending();
    const bool ownEdit = !newRow && !m_recordset.editing();
    if (ownEdit) {
        if (!changed())
            return m_recordset.update(); // nothing to write: says so
        if (Status started = m_recordset.edit(); !started)
            return started;
    }
    if (Status written = writeAndUpdate(ownEdit); !written)
        return written;
    if (newRow) {
        // The row current before the addition is current again.
        fill();
        return Status::success();
    }
    markUnchanged();
    noteShown();
    return Status::success();
}

Status BoundRecordset::remove()
{
    const Status removed = m_recordset.remove();
    if (removed)
        markUnchanged();
    return removed;
}

void BoundRecordset::reload()
{
    // The two states are told apart because cancelling an addition would lose the new row instead
    // of resetting it.
    if (m_recordset.editing())
        m_recordset.cancelUpdate();
    else if (m_recordset.addPending())
        (void)m_recordset.addNew(); // back to the new row's defaults
    fill();
}

Status BoundRecordset::store()
{
    const bool wasPending = m_recordset.addPending();
    const Status stored = leave();
    if (stored && !wasPending)
        noteShown();
    return stored;
}

Status BoundRecordset::setEveryRow(const Recordset::Assignments& values, Walk walk)
{
    if (Status left = leave(); !left)
        return left;
    if (walk == Walk::RowByRow) {
        // One transaction around the walk: a row that fails takes back the rows set before it.
        return m_recordset.database().transaction([&] { return walkShowingEveryRow(values); });
    }
    const Status set = m_recordset.setEveryRow(values);
    if (set)
        fill();
    return set;
}

// A row holding a value that can't be read is shown and set like the others.
Status BoundRecordset::walkShowingEveryRow(const Recordset::Assignments& values)
{
    Status moved = moveFirst();
    while (!m_recordset.eof()) {
        // A failed move that leaves no current row ends the walk, as there is nothing to edit.
        if (!moved && !m_recordset.hasCurrent())
            return moved;
        Status row = m_recordset.edit();
        for (const auto& [field, value] : values) {
            if (row)
                row = m_recordset.setValue(field, value);
        }
        if (row)
            row = m_recordset.update();
        if (!row) {
            m_recordset.cancelUpdate();
            return row;
        }
        moved = moveNext();
    }
    return Status::success();
}
