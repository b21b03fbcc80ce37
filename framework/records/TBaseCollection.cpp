/*
 * Owns an ordered list of record objects and tells each its collection, position and insertion
 * number. Removed items go to a separate deleted list until the next SaveAll or DeleteAll writes
 * their deletes. LoadSQL fills the list from a query through CreateItem, SaveAll deletes removed
 * rows and then saves modified items, and Sort reorders by a property or by insertion order.
 * Between BeginBulkUpdate and the last EndBulkUpdate, refreshes and item notices are held back and
 * one Refresh follows. In batch mode a failed save is counted and the loop goes on instead of
 * raising.
 */
#include "framework/records/TBaseCollection.h"

#include <QScopeGuard>
#include <algorithm>

#include "framework/db/SqlHelpers.h"
#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/records/PropertyValues.h"
#include "framework/records/RecordErrors.h"
#include "framework/records/TBaseClass.h"

using namespace Qt::StringLiterals;

namespace fw::records {

namespace {

// Ends a progress window when it was started, also on error.
class ProgressScope {
public:
    // Starts a progress window only when on; the destructor ends it also when the loop raises.
    ProgressScope(bool on, const QString& caption, qsizetype count) : m_on(on) {
        if (m_on)
            fw::forms::ProgressStart(caption, int(count));
    }
    ~ProgressScope() {
        if (m_on)
            fw::forms::ProgressEnd();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void step() const {
        if (m_on)
            fw::forms::ProgressStep();
    }

private:
    bool m_on;
};

}  // namespace

TBaseCollection::TBaseCollection(QString className)
    : m_className(std::move(className)),
      m_loadText(u"Cargando..."_s),
      m_saveText(u"Actualizando líneas..."_s),
      m_deleteText(u"Eliminando líneas..."_s) {}

TBaseCollection::~TBaseCollection() = default;

QString TBaseCollection::TableNameOf(const QString& className) {
    // "TxCollectionStock" gives "STOCK"; without the marker the first two characters and the last
    // one are dropped, so "TxLineas" gives "LINEA".
    const QString marker = u"TxCollection"_s;
    if (const qsizetype at = className.indexOf(marker); at >= 0)
        return className.mid(at + marker.size()).toUpper();
    return className.mid(2).chopped(className.size() > 2 ? 1 : 0).toUpper();
}

void TBaseCollection::checkIndex(qsizetype index) const {
    // An out-of-range index warns the user and then raises an AbortError with an empty message.
    if (index >= 0 && index < Count())
        return;
    fw::forms::ShowWarning(u"Selección inválida"_s,
                           u"La línea seleccionada esta fuera de los límites válidos"_s);
    throw fw::AbortError(QString());
}

TBaseClass& TBaseCollection::Item(qsizetype index) const {
    checkIndex(index);
    return *m_items[size_t(index)];
}

TBaseClass& TBaseCollection::Add() {
    return Append(CreateItem());
}

// position is the index the item is about to take; insertion only grows, so Sort with an empty
// name can restore the order of Append calls.
TBaseClass& TBaseCollection::Append(std::unique_ptr<TBaseClass> item) {
    item->m_collection = this;
    item->m_position = Count();
    item->m_insertion = m_nextInsertion++;
    // Items added after setOwningRecord get the same owner as the existing ones.
    if (m_owningRecord)
        item->setOwningRecord(m_owningRecord);
    m_items.push_back(std::move(item));
    if (!BulkUpdating())
        notify(Change::Refresh, nullptr, QString());
    return *m_items.back();
}

void TBaseCollection::Remove(qsizetype index) {
    checkIndex(index);
    // The item leaves the list but is kept in the deleted list, detached from this collection, so
    // its row is deleted by the next SaveAll or DeleteAll.
    std::unique_ptr<TBaseClass> item = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    item->m_collection = nullptr;
    item->m_position = -1;
    m_deleted.Add(std::move(item));
    renumber();
    // Current moves back when it pointed past the end; an emptied collection gets -1.
    if (m_current >= Count())
        m_current = Count() - 1;
    if (!BulkUpdating())
        notify(Change::Refresh, nullptr, QString());
}

void TBaseCollection::Clear() {
    // The items are destroyed, not moved to the deleted list, so their rows stay in the table.
    m_items.clear();
    m_current = -1;
    if (!BulkUpdating())
        notify(Change::Refresh, nullptr, QString());
}

void TBaseCollection::setCurrentIndex(qsizetype index) {
    // -1 means no current item; any other index must be valid.
    if (index != -1)
        checkIndex(index);
    if (index == m_current)
        return;
    m_current = index;
    // Sent even during a bulk update.
    notify(Change::CurrentIndex, Current(), QString());
}

TBaseClass* TBaseCollection::Current() const {
    return m_current >= 0 && m_current < Count() ? m_items[size_t(m_current)].get() : nullptr;
}

void TBaseCollection::BeginBulkUpdate() {
    ++m_bulkUpdates;
}

void TBaseCollection::EndBulkUpdate() {
    // Unmatched calls are ignored; only the outermost end sends the one Refresh.
    if (m_bulkUpdates == 0)
        return;
    if (--m_bulkUpdates == 0)
        notify(Change::Refresh, nullptr, QString());
}

int TBaseCollection::AddObserver(Observer observer) {
    const int id = m_nextObserver++;
    m_observers[id] = std::move(observer);
    return id;
}

void TBaseCollection::RemoveObserver(int id) {
    m_observers.erase(id);
}

void TBaseCollection::notify(Change change, TBaseClass* item, const QString& propertyName) {
    // A copy, so an observer may remove itself while it is told.
    const std::map<int, Observer> observers = m_observers;
    for (const auto& [id, observer] : observers)
        observer(change, item, propertyName);
}

// Called by TBaseClass::PropertyChanged, which skips it while bulk updating.
void TBaseCollection::itemChanged(TBaseClass& item, const QString& propertyName) {
    notify(Change::Item, &item, propertyName);
}

void TBaseCollection::setOwningRecord(TBaseClass* record) {
    m_owningRecord = record;
    for (const auto& item : m_items)
        item->setOwningRecord(record);
}

void TBaseCollection::setProgressTexts(const QString& loadText, const QString& saveText,
                                       const QString& deleteText) {
    m_loadText = loadText;
    m_saveText = saveText;
    m_deleteText = deleteText;
}

void TBaseCollection::renumber() {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_position = qsizetype(i);
}

void TBaseCollection::LoadWhere(const QString& condition, bool keepItems) {
    QString sql = u"SELECT * FROM "_s + tableName();
    if (!condition.isEmpty())
        sql += u" WHERE "_s + condition;
    LoadSQL(sql, keepItems);
}

void TBaseCollection::LoadSQL(const QString& sql, bool keepItems) {
    BeginBulkUpdate();
    const auto ended = qScopeGuard([this] { EndBulkUpdate(); });
    // The old items are cleared only once the query has opened, so a failing query leaves them in
    // place; keepItems appends to them instead.
    const auto query = fw::db::OpenSQLText(sql);
    if (!keepItems)
        Clear();
    fw::db::Dataset& rows = query->dataset();
    const ProgressScope progress(m_showProgress, m_loadText, rows.recordCount());
    for (rows.first(); !rows.eof(); rows.next()) {
        try {
            // A row that fails with a framework error is shown to the user and skipped, and the
            // loop goes on with the next row.
            std::unique_ptr<TBaseClass> item = CreateItem();
            item->LoadFromRow(rows);
            // With writeAll the items stay New, so SaveAll inserts every one; otherwise they
            // become Stored with their key snapshot.
            if (!m_writeAll)
                item->setState(TBaseClass::TState::Stored);
            item->ClearChanges();
            Append(std::move(item));
        } catch (const fw::Error& error) {
            fw::forms::ShowError(error.message());
        }
        progress.step();
    }
    // Set directly, so no CurrentIndex notice is sent; observers hear the Refresh from
    // EndBulkUpdate.
    m_current = m_items.empty() ? -1 : 0;
}

int TBaseCollection::SaveAll() {
    BeginBulkUpdate();
    const auto ended = qScopeGuard([this] { EndBulkUpdate(); });
    // Removed rows are deleted before any save, then forgotten.
    m_deleted.DeleteAll(m_showProgress, m_deleteText);
    m_deleted.Clear();
    int failures = 0;
    const ProgressScope progress(m_showProgress, m_saveText, Count());
    for (const auto& item : m_items) {
        if (m_writeAll || item->Modified()) {
            // Marks the item so the error translator does not ask during a batch; the guard clears
            // the mark for each item.
            item->setSavedInBatch(m_batchMode);
            const auto unmarked = qScopeGuard([&item] { item->setSavedInBatch(false); });
            try {
                item->Save();
                // ClearChanges runs whatever Save returns, so an item refused by ValidateSave is
                // neither counted as a failure nor kept modified.
                item->ClearChanges();
            } catch (const fw::AbortError&) {
                // The user was asked already; a batch goes on with the next item.
                if (!m_batchMode)
                    throw;
                ++failures;
            } catch (const fw::Error& error) {
                // Outside batch mode the first error stops the loop; items before it stay saved.
                if (!m_batchMode)
                    throw;
                ++failures;
                if (!m_silent)
                    fw::forms::ShowWarning(QString(),
                                           error.message() + u"\r\r"_s +
                                               u"El proceso puede continuar normalmente..."_s);
            }
        }
        progress.step();
    }
    // The number of items whose save raised in batch mode; outside batch mode it is always 0,
    // since errors then raise.
    return failures;
}

void TBaseCollection::DeleteAll() {
    BeginBulkUpdate();
    const auto ended = qScopeGuard([this] { EndBulkUpdate(); });
    // The deleted list is handled first, then each item front to back; each Delete also deletes
    // that item's details.
    m_deleted.DeleteAll(m_showProgress, m_deleteText);
    const ProgressScope progress(m_showProgress, m_deleteText, Count());
    while (!m_items.empty()) {
        // An item is erased only after its Delete succeeds, so a raising Delete leaves it and
        // every later item in the list.
        m_items.front()->Delete();
        m_items.erase(m_items.begin());
        progress.step();
    }
    renumber();
    m_current = -1;
}

void TBaseCollection::Sort(const QString& propertyName, bool descending) {
    // The current object is followed by pointer, so it stays current at its new position.
    TBaseClass* current = Current();
    struct Key {
        QString text;
        double number = 0;
        size_t index = 0;
    };
    std::vector<Key> keys;
    keys.reserve(m_items.size());
    bool asText = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TBaseClass& item = *m_items[i];
        Key key;
        key.index = i;
        if (propertyName.isEmpty()) {
            // An empty name sorts by insertion number, restoring the order of Append calls.
            key.number = double(item.m_insertion);
        } else {
            const int position = item.positionOf(propertyName);
            // An unknown property raises before any item is moved.
            if (position < 0 || item.propertyAt(position).type == PropertyType::Aggregate)
                throw ECustomError(
                    u"Property %1.%2 no declarada"_s.arg(item.className(), propertyName));
            const PropertyColumn& property = item.propertyAt(position);
            const QVariant& value = item.m_values[size_t(position)];
            // Text and enumerations compare by their text, case-sensitively; date-times by
            // milliseconds since the epoch; everything else as a number.
            asText =
                property.type == PropertyType::Text || property.type == PropertyType::Enumeration;
            if (asText)
                key.text = PropertyText(property, value);
            else if (property.type == PropertyType::DateTime)
                key.number = double(value.toDateTime().toMSecsSinceEpoch());
            else
                key.number = value.toDouble();
        }
        keys.push_back(std::move(key));
    }
    // stable_sort keeps equal keys in their present order both ascending and descending, since
    // ties answer false either way.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int order = asText ? a.text.compare(b.text, Qt::CaseSensitive)
                                 : (a.number < b.number ? -1 : (b.number < a.number ? 1 : 0));
        return descending ? order > 0 : order < 0;
    });
    std::vector<std::unique_ptr<TBaseClass>> sorted;
    sorted.reserve(m_items.size());
    // Each item moves from its old index into its sorted place.
    for (const Key& key : keys)
        sorted.push_back(std::move(m_items[key.index]));
    m_items = std::move(sorted);
    renumber();
    m_current = current ? current->m_position : -1;
    // Sent even during a bulk update.
    notify(Change::Refresh, nullptr, QString());
}

}  // namespace fw::records
