#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/records/TBaseDeletedCollection.h"

namespace fw::records {

class TBaseClass;

// The rows of one table class held in memory, in order, with a current item. A collection owns
// its items; an item removed from it waits in the deleted-items companion until SaveAll deletes
// its row.
class TBaseCollection {
public:
    enum class Change { Item, CurrentIndex, Refresh };
    // Told which item changed which property, that the current index moved, or (without item)
    // that the whole list may have changed.
    using Observer =
        std::function<void(Change change, TBaseClass* item, const QString& propertyName)>;

    explicit TBaseCollection(QString className);
    virtual ~TBaseCollection();
    TBaseCollection(const TBaseCollection&) = delete;
    TBaseCollection& operator=(const TBaseCollection&) = delete;

    const QString& className() const { return m_className; }
    QString tableName() const { return TableNameOf(m_className); }
    // The class name without "Tx" and its last character ("s"), upper-cased; for a name holding
    // "TxCollection", what follows it.
    static QString TableNameOf(const QString& className);

    qsizetype Count() const { return qsizetype(m_items.size()); }
    // An index outside the list shows "Selección inválida" and ends the operation silently.
    TBaseClass& Item(qsizetype index) const;
    // A new item of the collection's class, New, at the end.
    TBaseClass& Add();
    TBaseClass& Append(std::unique_ptr<TBaseClass> item);
    // Moves the item to the deleted-items companion.
    void Remove(qsizetype index);
    // Frees every item (their rows stay in the table).
    void Clear();
    TBaseDeletedCollection& Deleted() { return m_deleted; }

    // -1 when there is none.
    qsizetype CurrentIndex() const { return m_current; }
    void setCurrentIndex(qsizetype index);
    TBaseClass* Current() const;

    // Items do not report their changes meanwhile; the end tells observers once.
    void BeginBulkUpdate();
    void EndBulkUpdate();
    bool BulkUpdating() const { return m_bulkUpdates > 0; }
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    // The record that owns these rows as its details: their changes mark it Modified.
    void setOwningRecord(TBaseClass* record);

    bool ShowProgress() const { return m_showProgress; }
    void setShowProgress(bool on) { m_showProgress = on; }
    // Loaded items stay New and every item is written, not only the modified ones.
    bool WriteAll() const { return m_writeAll; }
    void setWriteAll(bool on) { m_writeAll = on; }
    // A failed item does not stop SaveAll; its error is shown unless the collection is silent.
    bool BatchMode() const { return m_batchMode; }
    void setBatchMode(bool on) { m_batchMode = on; }
    bool Silent() const { return m_silent; }
    void setSilent(bool on) { m_silent = on; }
    void setProgressTexts(const QString& loadText, const QString& saveText,
                          const QString& deleteText);

    // "SELECT * FROM " the table, with the condition when it is not empty.
    void LoadWhere(const QString& condition, bool keepItems = false);
    // One item per row of any text run on the main alias. A row that cannot be loaded is shown
    // and skipped.
    void LoadSQL(const QString& sql, bool keepItems = false);
    // Deletes the removed items' rows, then writes the modified items (all in WriteAll).
    // Answers how many items failed in batch mode.
    int SaveAll();
    // Deletes the rows of the removed items and of every item, and frees them.
    void DeleteAll();
    // By one property, texts and enumerations compared as text, the rest as numbers; without a
    // property by insertion order. The current item stays current.
    void Sort(const QString& propertyName = {}, bool descending = false);

protected:
    virtual std::unique_ptr<TBaseClass> CreateItem() const = 0;

private:
    friend class TBaseClass;
    void itemChanged(TBaseClass& item, const QString& propertyName);
    void notify(Change change, TBaseClass* item, const QString& propertyName);
    void renumber();
    void checkIndex(qsizetype index) const;

    QString m_className;
    std::vector<std::unique_ptr<TBaseClass>> m_items;
    TBaseDeletedCollection m_deleted;
    qsizetype m_current = -1;
    qsizetype m_nextInsertion = 0;
    int m_bulkUpdates = 0;
    TBaseClass* m_owningRecord = nullptr;
    bool m_showProgress = false;
    bool m_writeAll = false;
    bool m_batchMode = false;
    bool m_silent = false;
    QString m_loadText;
    QString m_saveText;
    QString m_deleteText;
    std::map<int, Observer> m_observers;
    int m_nextObserver = 1;
};

}  // namespace fw::records
