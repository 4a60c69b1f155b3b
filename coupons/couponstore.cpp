/*
 * Keeps the coupons and the yearly tally of removed ones in step with the file, through two
 * recordsets that share one connection. Searches move the coupon recordset's current row, and the
 * reading, changing, marking and removing methods then act on that row, so a search has to come
 * first. What could not be read of the current coupon is remembered between calls and blocks its
 * removal until the coupon is rewritten. Removal runs the tally and the delete in one transaction;
 * when it fails, both recordsets are brought back in line with the file.
 */
#include "couponstore.h"

#include "couponschema.h"

namespace {

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

Criterion inCategory(const QString& category)
{
    return Criterion{CouponsTable::Category, category};
}

// A null counts as 0 here because the tally needs a figure to start from; viewOf() keeps null
// apart from 0 instead.
std::int64_t wholeOrZero(const QVariant& value)
{
    return value.isNull() ? 0 : value.toLongLong();
}

Money moneyOrZero(const QVariant& value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

// The initialisers after the first read m_database, not the parameter, which has been moved from
// by then. This relies on m_database being declared before both recordsets.
CouponStore::CouponStore(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_history(m_database, HistoryTable::Name),
      m_coupons(
          m_database, CouponsTable::Name,
          {CouponsTable::Category, CouponsTable::Item, CouponsTable::Maker, CouponsTable::ExpDate})
{
}

Result<std::unique_ptr<CouponStore>> CouponStore::open(const QString& path)
{
    Result<std::shared_ptr<Database>> database = Database::open(path, couponDatabaseSpec());
    if (!database)
        return Failure(database.error());
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CouponStore> store(new CouponStore(*database));
    // A first row with a value this program cannot read is told when the user comes to it.
    if (Status built = store->m_history.refresh(); !built && store->m_history.isEmpty())
        return Failure(built.error());
    if (Status built = store->m_coupons.refresh(); !built && store->m_coupons.isEmpty())
        return Failure(built.error());
    return store;
}

// Turns a search's status into what the windows need and keeps m_unreadable true to the current
// coupon. A failed status can still mean a hit, so the row's category decides: searching "dairy"
// and standing on "Dairy" counts as found, with the problem told beside it.
CouponStore::Found CouponStore::found(const Status& searched, const QString& category)
{
    if (searched) {
        // After a miss the former coupon is still current, so what is recorded about it has to
        // stay; clearing it would let remove() tally a coupon with a value missing.
        if (!m_coupons.noMatch())
            m_unreadable.clear();
        return Found{!m_coupons.noMatch(), {}};
    }
    // The row was reached but a value of it could not be read: it is shown without that value.
    const QString current = m_coupons.value(CouponsTable::Category).toString();
    const bool reached =
        m_coupons.hasCurrent() && current.compare(category, Qt::CaseInsensitive) == 0;
    m_unreadable = reached ? searched.error() : QString();
    return Found{reached, searched.error()};
}

CouponStore::Found CouponStore::openCategory(const QString& category)
{
    // A failed refresh ends the call only when it left no rows; otherwise the search goes on and
    // reports on the row it reaches.
    if (Status built = m_coupons.refresh(); !built && m_coupons.isEmpty())
        return Found{false, built.error()};
    return findFirst(category);
}

CouponStore::Found CouponStore::findFirst(const QString& category)
{
    return found(m_coupons.findFirst(inCategory(category)), category);
}

CouponStore::Found CouponStore::findNext(const QString& category)
{
    return found(m_coupons.findNext(inCategory(category)), category);
}

CouponStore::Found CouponStore::findPrevious(const QString& category)
{
    return found(m_coupons.findPrevious(inCategory(category)), category);
}

// A template, so that the current row of a recordset and a row handed over during a walk are read
// by the same rules. Missing text becomes an empty string, while a missing number, amount or date
// stays unset: a stored quantity of 0 shows as 0, a null one as no quantity.
template <typename Values> static CouponView viewOf(const Values& coupons)
{
    CouponView view;
    view.category = text(coupons.value(CouponsTable::Category));
    view.item = text(coupons.value(CouponsTable::Item));
    view.maker = text(coupons.value(CouponsTable::Maker));
    view.measure = text(coupons.value(CouponsTable::Measure));
    if (const QVariant quantity = coupons.value(CouponsTable::Quantity); !quantity.isNull())
        view.quantity = quantity.toLongLong();
    if (const QVariant value = coupons.value(CouponsTable::Value); !value.isNull())
        view.value = value.value<Money>();
    if (const QVariant date = coupons.value(CouponsTable::ExpDate); !date.isNull())
        view.expDate = date.toDate();
    const QVariant noExpire = coupons.value(CouponsTable::NoExpire);
    view.noExpire = !noExpire.isNull() && noExpire.toBool();
    const QVariant print = coupons.value(CouponsTable::Print);
    view.print = !print.isNull() && print.toBool();
    return view;
}

CouponView couponView(const Recordset& coupons)
{
    return coupons.hasCurrent() ? viewOf(coupons) : CouponView();
}

CouponView couponView(const Recordset::Row& coupon)
{
    return viewOf(coupon);
}

CouponView CouponStore::current() const
{
    return couponView(m_coupons);
}

// Fills the row that addNew() or edit() has opened and saves it. The first value refused ends it
// before update(), and the caller must then call cancelUpdate(). Print is not among the values,
// which is how change() keeps the grocery mark.
Status CouponStore::write(const CouponFields& fields)
{
    const QList<QPair<QString, QVariant>> values{
        {CouponsTable::Category, fields.category},
        {CouponsTable::ExpDate, fields.expDate},
        {CouponsTable::Item, fields.item},
        {CouponsTable::Maker, fields.maker},
        {CouponsTable::Measure, fields.measure},
        {CouponsTable::Quantity, QVariant::fromValue(qint64(fields.quantity))},
        {CouponsTable::Value, QVariant::fromValue(fields.value)},
        {CouponsTable::NoExpire, fields.noExpire},
    };
    for (const auto& [field, value] : values) {
        if (Status set = m_coupons.setValue(field, value); !set)
            return set;
    }
    return m_coupons.update();
}

Status CouponStore::add(const CouponFields& fields)
{
    Status done = m_coupons.addNew();
    if (done)
        done = write(fields);
    if (!done) {
        m_coupons.cancelUpdate();
        return done;
    }
    // Every field but the mark has just been written, so nothing unreadable is left to hold
    // against this coupon.
    m_unreadable.clear();
    return m_coupons.moveLast();
}

Status CouponStore::change(const CouponFields& fields)
{
    Status done = m_coupons.edit();
    if (done)
        done = write(fields);
    if (!done)
        m_coupons.cancelUpdate();
    else
        m_unreadable.clear();
    return done;
}

// Adds one removed coupon to its year's row, creating the row when the year has none. It runs
// inside remove()'s transaction and may return with an addNew() or edit() still open; remove()
// cancels that.
Status CouponStore::tally(RemovalAnswer answer, QDate expDate, Money value)
{
    // Another year's row that cannot be read is no reason to refuse this tally; this year's is.
    if (Status built = m_history.refresh(); !built && m_history.isEmpty())
        return built;
    const QString year = historyYear(expDate);
    if (Status searched = m_history.findFirst(Criterion{HistoryTable::Year, year}); !searched)
        return searched;

    HistoryFigures figures;
    if (m_history.noMatch()) {
        if (Status added = m_history.addNew(); !added)
            return added;
        // All four figures start at zero because only one pair is written further down; the other
        // would otherwise be left without a value.
        const QList<QPair<QString, QVariant>> fresh{
            {HistoryTable::Year, year},
            {HistoryTable::Discarded, QVariant::fromValue(qint64(0))},
            {HistoryTable::DiscardedValue, QVariant::fromValue(Money())},
            {HistoryTable::Used, QVariant::fromValue(qint64(0))},
            {HistoryTable::UsedValue, QVariant::fromValue(Money())},
        };
        for (const auto& [field, start] : fresh) {
            if (Status set = m_history.setValue(field, start); !set)
                return set;
        }
    } else {
        // Figures another tool left without a value count from zero.
        figures.used = wholeOrZero(m_history.value(HistoryTable::Used));
        figures.usedValue = moneyOrZero(m_history.value(HistoryTable::UsedValue));
        figures.discarded = wholeOrZero(m_history.value(HistoryTable::Discarded));
        figures.discardedValue = moneyOrZero(m_history.value(HistoryTable::DiscardedValue));
        if (Status editing = m_history.edit(); !editing)
            return editing;
    }

    const Result<HistoryFigures> next = tallied(figures, answer, value);
    if (!next)
        return next.status();
    const bool used = answer == RemovalAnswer::Used;
    // Only the pair the answer names is written: for Used that is Used and UsedValue, and the
    // discarded figures stay as they were.
    Status set =
        m_history.setValue(used ? HistoryTable::Used : HistoryTable::Discarded,
                           QVariant::fromValue(qint64(used ? next->used : next->discarded)));
    if (set)
        set =
            m_history.setValue(used ? HistoryTable::UsedValue : HistoryTable::DiscardedValue,
                               QVariant::fromValue(used ? next->usedValue : next->discardedValue));
    if (set)
        set = m_history.update();
    if (!set)
        return set;
    // Still within the transaction, so a failure here undoes the removal as well.
    if (Status built = m_history.refresh(); !built && m_history.isEmpty())
        return built;
    return Status::success();
}

Result<CouponStore::Removed> CouponStore::remove(RemovalAnswer answer)
{
    if (!m_coupons.hasCurrent())
        return Failure(QStringLiteral("No coupon is shown, so none can be removed."));
    // Its tally would be a guess: the user changes the coupon first, which writes every value.
    if (!m_unreadable.isEmpty())
        return Failure(m_unreadable +
                       QStringLiteral("\n\nChange the coupon first, then remove it."));
    // The view is a copy, taken while the row still exists; it is needed again after the delete to
    // tell whether the coupon was tallied.
    const CouponView coupon = current();
    const std::optional<Recordset::Bookmark> bookmark = m_coupons.bookmark();
    const Status done = m_database->transaction([&]() -> Status {
        // A coupon that another tool left without a date has no year to be tallied under.
        if (coupon.expDate) {
            // A coupon with no stored value is still counted, with a default amount.
            if (Status counted = tally(answer, *coupon.expDate, coupon.value.value_or(Money()));
                !counted)
                return counted;
        }
        return m_coupons.remove();
    });
    if (!done) {
        // The history rows may hold figures that were rolled back, so the open edit is dropped and
        // the rows are read again. The outcome of that is ignored, since the caller is owed the
        // error that stopped the removal.
        m_history.cancelUpdate();
        (void)m_history.refresh();
        recover(bookmark);
        return Failure(done.error());
    }
    m_unreadable.clear();
    return Removed{coupon.expDate.has_value()};
}

// Writes the mark alone, so m_unreadable stays: the coupon's other values are no more readable
// than before.
Status CouponStore::setMark(bool onGroceryList)
{
    Status done = m_coupons.edit();
    if (done)
        done = m_coupons.setValue(CouponsTable::Print, onGroceryList);
    if (done)
        done = m_coupons.update();
    if (!done)
        m_coupons.cancelUpdate();
    return done;
}

Status CouponStore::resetMarks()
{
    // Taken before the walk over the rows; with no current coupon there is no place to return to.
    const std::optional<Recordset::Bookmark> bookmark =
        m_coupons.hasCurrent() ? m_coupons.bookmark() : std::nullopt;
    const Status done = m_coupons.setEveryRow({{CouponsTable::Print, false}}, {}, m_walk);
    if (!done) {
        // The rollback took back what the walk wrote; the list is read again, from the file.
        (void)m_coupons.refresh();
    }
    if (bookmark) {
        // Failing to return is reported only if the reset itself worked and no coupon is current.
        // After a failed reset, its own error is the one handed back.
        if (Status back = m_coupons.setBookmark(*bookmark);
            !back && !m_coupons.hasCurrent() && done)
            return back;
    }
    return done;
}

// Puts the coupon recordset back after a failed removal. If a row is still current, the delete
// never took it away and dropping the open edit is enough.
void CouponStore::recover(std::optional<Recordset::Bookmark> bookmark)
{
    m_coupons.cancelUpdate();
    if (m_coupons.hasCurrent())
        return;
    // The delete was taken back: build the rows again and stand on the same coupon.
    (void)m_coupons.refresh();
    if (bookmark)
        (void)m_coupons.setBookmark(*bookmark);
}
