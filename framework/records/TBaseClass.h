#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "framework/records/TPropertyField.h"
#include "framework/records/TableDescription.h"

namespace fw::db {
class Dataset;
class SqlDialect;
}  // namespace fw::db

namespace fw::records {

class TBaseCollection;

// One row of one table held in memory. A table class describes its properties once (a
// TableDescription) and reads and writes them through the typed accessors below by their
// position; loading by key, change tracking, the INSERT, UPDATE and DELETE texts and the
// handling of their errors come from here.
class TBaseClass {
public:
    enum class TState { New, Stored };
    // Told the name of a changed property, or an empty name when everything may have changed.
    using Observer = std::function<void(const QString& propertyName)>;

    static constexpr int kMaxRegistered = 64;

    explicit TBaseClass(const TableDescription& description);
    virtual ~TBaseClass();
    TBaseClass(const TBaseClass&) = delete;
    TBaseClass& operator=(const TBaseClass&) = delete;

    const QString& className() const { return m_description.className; }
    QString tableName() const { return TableNameOf(className()); }
    // The class name without its first two characters ("Tx"), upper-cased.
    static QString TableNameOf(const QString& className);

    TState State() const { return m_state; }
    // Becoming Stored takes the present key values as those of the row in the table.
    void setState(TState state);
    bool Modified() const { return m_modified; }
    // Setting it also sets it on the owning record.
    void setModified(bool modified);
    bool Changed(const QString& propertyName) const;
    // Clears every changed flag and Modified.
    void ClearChanges();

    // The alias the object works on; empty means the main alias.
    QString DatabaseName() const;
    void setDatabaseName(const QString& name) { m_databaseName = name; }

    TBaseCollection* Collection() const { return m_collection; }
    TBaseClass* OwningRecord() const { return m_owningRecord; }
    void setOwningRecord(TBaseClass* record) { m_owningRecord = record; }
    // The detail rows the object owns: deleted before it and given its key values.
    void setDetails(TBaseCollection* details) { m_details = details; }

    void BeginUpdate();
    // Observers hear once that everything may have changed.
    void EndUpdate();
    bool Updating() const { return m_updateCount > 0; }
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    // Upper-cased names of the registered properties, in registration order.
    const QStringList& RegisteredNames() const { return m_registeredNames; }
    // nullptr when the name is not registered.
    TPropertyField* PropertyField(const QString& propertyName);
    const TPropertyField* PropertyField(const QString& propertyName) const;

    // A name may be dotted: the part before the dot names an aggregate property holding another
    // record object, which answers for the rest.
    QString GetPropText(const QString& propertyName) const;
    void SetPropText(const QString& propertyName, const QString& text);
    void PropertyChanged(int propertyIndex);

    // Reads the row whose named columns hold these values; false (and New) when there is none.
    bool Load(const QStringList& names, const QVariantList& values);
    // The same, keeping the row locked until the transaction ends.
    bool LoadForUpdate(const QStringList& names, const QVariantList& values);
    // Loads a row of a result set into the properties; columns the result lacks are left alone.
    void LoadFromRow(const fw::db::Dataset& dataset);

    // INSERT for a New object, UPDATE of the changed columns for a Stored one; false when the
    // class's validation refused it.
    bool Save();
    void Delete();
    QString KeyCondition();
    // The registered property as an SQL literal; a write-NULL-once property gives NULL once.
    QString SQLLiteralOf(int registryPosition);

    // Copies values from an object of the same class without change notifications.
    void AssignId(const TBaseClass& source);
    void AssignNoId(const TBaseClass& source);
    void Assign(const TBaseClass& source);
    // Gives the details the key values of this object.
    void Sincronize();

    // Saved as part of a collection's batch: errors then never ask.
    void setSavedInBatch(bool inBatch) { m_savedInBatch = inBatch; }

protected:
    // Accessors of the table class, by the property's position in its description.
    int integer(int position) const { return m_values[size_t(position)].toInt(); }
    QString text(int position) const { return m_values[size_t(position)].toString(); }
    bool boolean(int position) const { return m_values[size_t(position)].toBool(); }
    double floating(int position) const { return m_values[size_t(position)].toDouble(); }
    QDateTime dateTime(int position) const { return m_values[size_t(position)].toDateTime(); }
    int enumeration(int position) const { return integer(position); }
    // Does nothing when the value is unchanged; otherwise stores it and runs PropertyChanged,
    // putting the old value back when that raises.
    void setValue(int position, const QVariant& value);
    // The record object an aggregate property holds (not owned); nullptr for none.
    void setAggregate(int position, TBaseClass* record);
    // The key properties take the values (in registry order), then the row is read.
    bool LoadKeys(const QVariantList& keyValues);
    bool LoadKeysForUpdate(const QVariantList& keyValues);

    // Hooks of the table class. The property validation may raise to refuse a value.
    virtual void ValidateProperty(int propertyIndex);
    virtual void AfterPropertyChange(int propertyIndex);
    virtual void BeforeSave();
    virtual bool ValidateSave();
    // Runs a delete (TBDECtrlException::DeleteOperation) or insert/update statement, one line
    // per entry; a refusal goes through the error translator, which may run it again.
    void writeStatement(int operation, const QStringList& lines);

private:
    friend class TBaseCollection;

    const PropertyColumn& propertyAt(int position) const {
        return m_description.properties[size_t(position)];
    }
    int positionOf(const QString& propertyName) const;
    int registryPositionOf(int position) const;
    TBaseClass* aggregateFor(const QString& propertyName, QString& rest) const;
    bool loadRow(const QStringList& names, const QVariantList& values, bool forUpdate);
    bool loadByKey(const QVariantList& keyValues, bool forUpdate);
    void rememberStoredKey();
    QString keyConditionOf(const QVariantList& keyValues);
    QList<int> keyPositions() const;
    void notify(const QString& propertyName);
    void copyValues(const TBaseClass& source, bool keys, bool others);
    const fw::db::SqlDialect& dialect() const;

    const TableDescription& m_description;
    std::vector<QVariant> m_values;
    std::map<int, TBaseClass*> m_aggregates;
    QStringList m_registeredNames;
    std::vector<TPropertyField> m_registry;
    std::array<bool, kMaxRegistered> m_changed{};
    // The key values of the row as the table has it, while Stored.
    QVariantList m_storedKey;

    TState m_state = TState::New;
    bool m_modified = false;
    QString m_databaseName;
    TBaseCollection* m_collection = nullptr;
    TBaseClass* m_owningRecord = nullptr;
    TBaseCollection* m_details = nullptr;
    qsizetype m_position = -1;
    qsizetype m_insertion = 0;

    int m_updateCount = 0;
    bool m_handlingChange = false;
    bool m_assigning = false;
    bool m_savedInBatch = false;
    std::map<int, Observer> m_observers;
    int m_nextObserver = 1;
};

}  // namespace fw::records
