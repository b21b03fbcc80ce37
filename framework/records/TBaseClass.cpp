/*
 * Keeps one table row in memory as a value slot per described property, plus a registry of the
 * non-aggregate properties that drives change flags, loading and the SQL text. Every property
 * change goes through setValue and PropertyChanged. These run the class's hooks, tell the
 * collection and observers, and set the change flag and Modified, putting the value back when a
 * hook raises. Loading builds a SELECT from name and value pairs and copies the row in without
 * hooks; becoming Stored snapshots the key, which later UPDATE and DELETE statements address. Save
 * and Delete send their text through writeStatement, where the error translator chooses between
 * retry, abort and failure.
 */
#include "framework/records/TBaseClass.h"

#include <QScopeGuard>

#include "framework/db/Database.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/records/PropertyValues.h"
#include "framework/records/RecordErrors.h"
#include "framework/records/TBDECtrlException.h"
#include "framework/records/TBaseCollection.h"

using namespace Qt::StringLiterals;

namespace fw::records {

// Every property, aggregate or not, gets a value slot at its position. Only non-aggregate ones are
// registered, so m_registry and m_registeredNames are parallel lists whose shared index is the
// registry position used by m_changed, SQLLiteralOf and PropertyField.
TBaseClass::TBaseClass(const TableDescription& description) : m_description(description) {
    m_values.reserve(description.properties.size());
    for (int position = 0; position < int(description.properties.size()); ++position) {
        const PropertyColumn& property = propertyAt(position);
        m_values.push_back(InitialValue(property));
        // Aggregates are never registered, so they are never loaded, saved, keyed or flagged as
        // changed.
        if (property.type == PropertyType::Aggregate)
            continue;
        // m_changed has kMaxRegistered slots indexed by registry position; the check runs before
        // the push, so the 65th registered property throws and no flag index can go out of range.
        if (m_registry.size() == size_t(kMaxRegistered))
            throw EParamError(u"La clase %1 declara más de %2 properties."_s.arg(className())
                                  .arg(kMaxRegistered));
        m_registeredNames << property.property.toUpper();
        // propertyIndex is the number the hooks receive: with tagBase 100, position 3 registers as
        // 103, and PropertyChanged subtracts tagBase to get 3 back.
        m_registry.push_back(TPropertyField{
            .propertyIndex = description.tagBase + position,
            .position = position,
            .columnName = property.columnName(),
            .stored = (property.flags & Stored) != 0,
            .key = (property.flags & Key) != 0,
            .excluded = (property.flags & Excluded) != 0,
            .writeNullOnce = (property.flags & WriteNullOnce) != 0,
        });
    }
}

TBaseClass::~TBaseClass() = default;

QString TBaseClass::TableNameOf(const QString& className) {
    // "TxStock" gives "STOCK"; a name of two characters or fewer gives an empty table name.
    return className.mid(2).toUpper();
}

void TBaseClass::setState(TState state) {
    // Stored snapshots the present key values, which UPDATE and DELETE then address; New drops
    // them, so Delete falls back to the current key values.
    m_state = state;
    if (state == TState::Stored)
        rememberStoredKey();
    else
        m_storedKey.clear();
}

void TBaseClass::setModified(bool modified) {
    m_modified = modified;
    // Only true climbs to the owner, and it keeps climbing through the owner's own owner; clearing
    // a detail leaves its owner marked.
    if (modified && m_owningRecord)
        m_owningRecord->setModified(true);
}

bool TBaseClass::Changed(const QString& propertyName) const {
    const int position = positionOf(propertyName);
    // Unknown names and aggregates have no registry slot and answer false.
    const int registered = position < 0 ? -1 : registryPositionOf(position);
    return registered >= 0 && m_changed[size_t(registered)];
}

void TBaseClass::ClearChanges() {
    m_changed.fill(false);
    m_modified = false;
}

QString TBaseClass::DatabaseName() const {
    return m_databaseName.isEmpty() ? fw::db::GlobalDataBase().MainAlias : m_databaseName;
}

void TBaseClass::BeginUpdate() {
    ++m_updateCount;
}

void TBaseClass::EndUpdate() {
    // Unmatched calls are ignored, and only the outermost EndUpdate tells observers, with an empty
    // name meaning everything may have changed.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        notify(QString());
}

int TBaseClass::AddObserver(Observer observer) {
    const int id = m_nextObserver++;
    m_observers[id] = std::move(observer);
    return id;
}

void TBaseClass::RemoveObserver(int id) {
    m_observers.erase(id);
}

void TBaseClass::notify(const QString& propertyName) {
    // An observer may remove itself while it is told.
    const std::map<int, Observer> observers = m_observers;
    for (const auto& [id, observer] : observers)
        observer(propertyName);
}

int TBaseClass::positionOf(const QString& propertyName) const {
    for (int position = 0; position < int(m_description.properties.size()); ++position) {
        // Case-insensitive linear search over every property, aggregates included; the first match
        // wins, and -1 means none.
        if (propertyAt(position).property.compare(propertyName, Qt::CaseInsensitive) == 0)
            return position;
    }
    return -1;
}

int TBaseClass::registryPositionOf(int position) const {
    for (size_t registered = 0; registered < m_registry.size(); ++registered) {
        if (m_registry[registered].position == position)
            return int(registered);
    }
    return -1;
}

TPropertyField* TBaseClass::PropertyField(const QString& propertyName) {
    // The registry only grows in the constructor, so the returned pointer stays valid for the
    // object's life; aggregate names are never found.
    const qsizetype registered = m_registeredNames.indexOf(propertyName.toUpper());
    return registered < 0 ? nullptr : &m_registry[size_t(registered)];
}

const TPropertyField* TBaseClass::PropertyField(const QString& propertyName) const {
    const qsizetype registered = m_registeredNames.indexOf(propertyName.toUpper());
    return registered < 0 ? nullptr : &m_registry[size_t(registered)];
}

TBaseClass* TBaseClass::aggregateFor(const QString& propertyName, QString& rest) const {
    const qsizetype dot = propertyName.indexOf(u'.');
    const QString head = propertyName.left(dot);
    // Splits at the first dot: "Cliente.Nombre" gives head "Cliente" and rest "Nombre"; a rest
    // with more dots is split again by the aggregate, so chains of any depth resolve.
    rest = propertyName.mid(dot + 1);
    const int position = positionOf(head);
    if (position < 0 || propertyAt(position).type != PropertyType::Aggregate)
        throw ECustomError(u"Property Agregada %1.%2 no declarada"_s.arg(className(), head));
    const auto found = m_aggregates.find(position);
    // Raises both when no record was ever set for the position and when nullptr was set.
    if (found == m_aggregates.end() || !found->second)
        throw ECustomError(u"Acceso a Property Agregada %1.%2 no creada"_s.arg(className(), head));
    return found->second;
}

void TBaseClass::setAggregate(int position, TBaseClass* record) {
    m_aggregates[position] = record;
}

QString TBaseClass::GetPropText(const QString& propertyName) const {
    if (propertyName.contains(u'.')) {
        QString rest;
        return aggregateFor(propertyName, rest)->GetPropText(rest);
    }
    const int position = positionOf(propertyName);
    // An aggregate itself has no text; only its dotted sub-properties do.
    if (position < 0 || propertyAt(position).type == PropertyType::Aggregate)
        throw ECustomError(u"Property %1.%2 no declarada"_s.arg(className(), propertyName));
    return PropertyText(propertyAt(position), m_values[size_t(position)]);
}

void TBaseClass::SetPropText(const QString& propertyName, const QString& text) {
    if (propertyName.contains(u'.')) {
        QString rest;
        aggregateFor(propertyName, rest)->SetPropText(rest, text);
        return;
    }
    const int position = positionOf(propertyName);
    if (position < 0 || propertyAt(position).type == PropertyType::Aggregate)
        throw ECustomError(u"Property %1.%2 no declarada"_s.arg(className(), propertyName));
    const std::optional<QVariant> value = PropertyFromText(propertyAt(position), text);
    // PropertyFromText gives no value for text it cannot parse, and the stored value is then left
    // untouched.
    if (!value)
        throw ECheckError(u"El valor '%1' no es válido para la Property %2.%3"_s.arg(
            text, className(), propertyName));
    setValue(position, *value);
}

void TBaseClass::setValue(int position, const QVariant& value) {
    // Comparing after normalization means a value that normalizes to the present one runs no hooks
    // and sets no flags.
    const QVariant normalized = NormalizedValue(propertyAt(position), value);
    QVariant& slot = m_values[size_t(position)];
    if (slot == normalized)
        return;
    const QVariant old = std::exchange(slot, normalized);
    try {
        PropertyChanged(m_description.tagBase + position);
    } catch (...) {
        m_values[size_t(position)] = old;
        throw;
    }
}

void TBaseClass::PropertyChanged(int propertyIndex) {
    // Public, so a table class can report a change it made to a slot by other means; the index is
    // the tagBase-based number and is checked against the description.
    const int position = propertyIndex - m_description.tagBase;
    if (position < 0 || position >= int(m_description.properties.size()))
        throw EParamError(
            u"La clase %1 no tiene la property de índice %2"_s.arg(className()).arg(propertyIndex));
    // Validation is skipped while a hook is already validating, so a hook that sets other
    // properties does not recurse. It is also skipped during Assign copies and inside BeginUpdate;
    // the guard resets the flag also when the hook raises.
    if (!m_handlingChange && !m_assigning && m_updateCount == 0) {
        m_handlingChange = true;
        const auto handled = qScopeGuard([this] { m_handlingChange = false; });
        ValidateProperty(propertyIndex);
    }
    const QString& name = propertyAt(position).property;
    // The collection hears of the change even during BeginUpdate or an Assign, but not while it is
    // bulk updating.
    if (m_collection && !m_collection->BulkUpdating())
        m_collection->itemChanged(*this, name);
    // Nested changes made from a validation hook still reach the after-change hook and observers,
    // since only the update count and assigning silence them.
    if (m_updateCount == 0 && !m_assigning) {
        AfterPropertyChange(propertyIndex);
        notify(name);
    }
    // Flags are kept only while Stored, because Save inserts every stored column of a New object
    // anyway and needs flags only to build an UPDATE.
    if (m_state == TState::Stored) {
        if (const int registered = registryPositionOf(position); registered >= 0)
            m_changed[size_t(registered)] = true;
    }
    setModified(true);
}

const fw::db::SqlDialect& TBaseClass::dialect() const {
    return fw::db::DialectOf(DatabaseName());
}

QList<int> TBaseClass::keyPositions() const {
    // In registry order, which rememberStoredKey and keyConditionOf both rely on to pair values
    // with keys.
    QList<int> positions;
    for (const TPropertyField& field : m_registry) {
        if (field.key)
            positions << field.position;
    }
    return positions;
}

void TBaseClass::rememberStoredKey() {
    m_storedKey.clear();
    for (const int position : keyPositions())
        m_storedKey << m_values[size_t(position)];
}

QString TBaseClass::SQLLiteralOf(int registryPosition) {
    TPropertyField& field = m_registry[size_t(registryPosition)];
    // The flag is consumed by any caller, KeyCondition included, so the first literal is NULL and
    // every later one is the real value.
    if (field.writeNullOnce) {
        field.writeNullOnce = false;
        return u"NULL"_s;
    }
    return PropertyLiteral(propertyAt(field.position), m_values[size_t(field.position)], dialect());
}

QString TBaseClass::KeyCondition() {
    // Built from the present key values, e.g. "CODIGO=<literal> AND SERIE=<literal>"; empty when
    // the class has no key property.
    QStringList parts;
    for (size_t registered = 0; registered < m_registry.size(); ++registered) {
        if (m_registry[registered].key)
            parts << m_registry[registered].columnName + u'=' + SQLLiteralOf(int(registered));
    }
    return parts.join(u" AND "_s);
}

// A Stored object names its row by the key it was read or written with, so that a changed key
// property renames that row instead of overwriting another one.
QString TBaseClass::keyConditionOf(const QVariantList& keyValues) {
    const QList<int> positions = keyPositions();
    QStringList parts;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const PropertyColumn& property = propertyAt(positions[i]);
        // Values pair with keys by position, as rememberStoredKey stored them; literals come
        // straight from them, so write-NULL-once flags are untouched here.
        parts << property.columnName() + u'=' + PropertyLiteral(property, keyValues[i], dialect());
    }
    return parts.join(u" AND "_s);
}

bool TBaseClass::Load(const QStringList& names, const QVariantList& values) {
    return loadRow(names, values, false);
}

bool TBaseClass::LoadForUpdate(const QStringList& names, const QVariantList& values) {
    return loadRow(names, values, true);
}

bool TBaseClass::loadRow(const QStringList& names, const QVariantList& values, bool forUpdate) {
    // Names and values pair by position; an empty or uneven list raises before any SQL is built.
    if (names.isEmpty() || names.size() != values.size())
        throw EParamError(
            u"La carga de %1 necesita tantos valores como columnas (%2 y %3)"_s.arg(className())
                .arg(values.size())
                .arg(names.size()));
    const fw::db::SqlDialect& sqlDialect = dialect();
    QStringList conditions;
    for (qsizetype i = 0; i < names.size(); ++i) {
        int position = positionOf(names[i]);
        // A name that is not a property name is tried as a column name, and the first match is
        // taken.
        for (int p = 0; position < 0 && p < int(m_description.properties.size()); ++p) {
            if (propertyAt(p).columnName().compare(names[i], Qt::CaseInsensitive) == 0)
                position = p;
        }
        if (position < 0 || propertyAt(position).type == PropertyType::Aggregate)
            throw ECustomError(u"Property %1.%2 no declarada"_s.arg(className(), names[i]));
        const PropertyColumn& property = propertyAt(position);
        // The condition uses the name as given, with the value normalized and written by the
        // property's rules: names {"CODIGO"} and values {5} give "CODIGO = " plus the literal of
        // 5.
        conditions << names[i] + u" = "_s +
                          PropertyLiteral(property, NormalizedValue(property, values[i]),
                                          sqlDialect);
    }
    const QString sql = u"SELECT * FROM "_s + tableName() +
                        (forUpdate ? sqlDialect.lockForUpdateHint() : QString()) + u" WHERE "_s +
                        conditions.join(u" AND "_s);
    if (forUpdate) {
        fw::db::Database* database = fw::db::SessionDatabase(DatabaseName());
        const QString lock = sqlDialect.writeLockStatement(tableName(), names.first());
        // The extra lock statement runs only inside an open transaction of a session database, and
        // only when the dialect gives one for this table and the first name.
        if (database && database->connection().inTransaction() && !lock.isEmpty())
            fw::db::ExecSQLOn(DatabaseName(), lock);
    }
    const auto query = fw::db::OpenSQLOn(DatabaseName(), sql);
    // Only the first row is read. With none, the object becomes New and keeps whatever values it
    // had, including key values set by loadByKey.
    if (query->dataset().eof()) {
        setState(TState::New);
        return false;
    }
    LoadFromRow(query->dataset());
    // Stored snapshots the key just loaded, and ClearChanges then drops Modified and any flags
    // left from before.
    setState(TState::Stored);
    ClearChanges();
    return true;
}

void TBaseClass::LoadFromRow(const fw::db::Dataset& dataset) {
    // The bracket turns all writes into one empty-name notice to observers. Values go straight
    // into the slots, so no validation, hooks, change flags or Modified are touched, and the state
    // is left to the caller.
    BeginUpdate();
    const auto ended = qScopeGuard([this] { EndUpdate(); });
    for (const TPropertyField& field : m_registry) {
        const int column = dataset.fieldIndex(field.columnName);
        // Columns the result lacks keep their value; on an exhausted result, key properties also
        // keep theirs.
        if (column < 0 || (field.key && dataset.eof()))
            continue;
        m_values[size_t(field.position)] =
            ValueFromField(propertyAt(field.position), dataset.value(column));
    }
}

bool TBaseClass::LoadKeys(const QVariantList& keyValues) {
    return loadByKey(keyValues, false);
}

bool TBaseClass::LoadKeysForUpdate(const QVariantList& keyValues) {
    return loadByKey(keyValues, true);
}

// The key properties keep the values also when no row has them, for a later insert.
bool TBaseClass::loadByKey(const QVariantList& keyValues, bool forUpdate) {
    const QList<int> positions = keyPositions();
    // Exactly one value per key property, in registry order.
    if (keyValues.size() != positions.size())
        throw EParamError(u"%1 tiene %2 columnas clave y se dieron %3 valores"_s.arg(className())
                              .arg(positions.size())
                              .arg(keyValues.size()));
    QStringList names;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const PropertyColumn& property = propertyAt(positions[i]);
        // Written straight into the slots without hooks, so the keys stay set even when loadRow
        // finds no row; loadRow matches these column names through its column fallback.
        m_values[size_t(positions[i])] = NormalizedValue(property, keyValues[i]);
        names << property.columnName();
    }
    return loadRow(names, keyValues, forUpdate);
}

bool TBaseClass::Save() {
    // BeforeSave runs before validation, so it runs also when ValidateSave then refuses.
    BeforeSave();
    if (!ValidateSave())
        return false;
    QStringList names;
    QStringList literals;
    for (size_t registered = 0; registered < m_registry.size(); ++registered) {
        const TPropertyField& field = m_registry[registered];
        if (!field.stored || field.excluded)
            continue;
        // A Stored object writes only flagged columns; a New one writes every stored, non-excluded
        // registered column.
        if (m_state == TState::Stored && !m_changed[registered])
            continue;
        const QString& column = propertyAt(field.position).column;
        // A property without a column name is written under its upper-cased property name.
        names << (column.isEmpty() ? m_registeredNames[qsizetype(registered)] : column);
        literals << SQLLiteralOf(int(registered));
    }
    // With nothing to write, e.g. a Stored object with no changes, no statement runs and the save
    // still counts as done.
    if (names.isEmpty())
        return true;
    QStringList lines;
    if (m_state == TState::Stored) {
        lines << u"UPDATE "_s + tableName() + u" SET"_s;
        for (qsizetype i = 0; i < names.size(); ++i)
            lines << (i == 0 ? QString() : u","_s) + names[i] + u'=' + literals[i];
        // Addressed by the key the row was read or written with, so a changed key property renames
        // the row.
        lines << u"Where "_s + keyConditionOf(m_storedKey);
    } else {
        lines << u"INSERT INTO "_s + tableName() << u"("_s + names.join(u',') + u" )"_s
              << u"VALUES"_s << u"("_s + literals.join(u',') + u" )"_s;
    }
    writeStatement(TBDECtrlException::PostOperation, lines);
    // The row now has the new key values. State and change flags are not reset here; SaveAll
    // clears the flags after each Save.
    if (m_state == TState::Stored)
        rememberStoredKey();
    return true;
}

void TBaseClass::Delete() {
    // Details are deleted first, each through its own Delete, before the row that owns them.
    if (m_details)
        m_details->DeleteAll();
    const QVariantList key = m_state == TState::Stored ? m_storedKey : QVariantList();
    // A New object, or a Stored one without a snapshot, is addressed by its present key values.
    const QString condition = key.isEmpty() ? KeyCondition() : keyConditionOf(key);
    writeStatement(TBDECtrlException::DeleteOperation,
                   {u"DELETE FROM "_s + tableName(), u"Where "_s + condition});
    setState(TState::New);
}

void TBaseClass::writeStatement(int operation, const QStringList& lines) {
    TBDECtrlException& translator = TBDECtrlException::instance();
    // The translator learns the class and the batch flag before running; the guard clears them
    // however the loop ends.
    translator.SetRecordObject(className(), m_savedInBatch);
    const auto forget = qScopeGuard([&translator] { translator.ClearRecordObject(); });
    fw::db::TCQuery query(DatabaseName());
    query.setParamCheck(false);
    query.setSQL(lines);
    // Retry runs the same script again; the loop ends only with success or a raise.
    for (;;) {
        try {
            query.ExecScript();
            return;
        } catch (const fw::DatabaseError& error) {
            QString message;
            const DataAction action =
                translator.HandleRecordError(operation, QString(), error, message);
            if (action == DataAction::Retry)
                continue;
            if (message.isEmpty())
                message = error.message();
            if (action == DataAction::Abort)
                throw fw::AbortError(message);
            // An engine error is raised again as one, keeping its entries with the new message;
            // any other database error is raised as a plain DatabaseError.
            if (const auto* engine = dynamic_cast<const fw::EngineError*>(&error))
                throw fw::EngineError(message, engine->entries());
            throw fw::DatabaseError(message);
        }
    }
}

void TBaseClass::copyValues(const TBaseClass& source, bool keys, bool others) {
    // m_assigning silences validation, the after-change hook and observers, but setValue still
    // sets change flags and Modified and tells the collection.
    m_assigning = true;
    const auto assigned = qScopeGuard([this] { m_assigning = false; });
    for (const TPropertyField& field : source.m_registry) {
        if (field.key ? !keys : !others)
            continue;
        // Matched by property name, so a name this object lacks or holds as an aggregate is
        // skipped.
        const int position = positionOf(source.propertyAt(field.position).property);
        if (position >= 0 && propertyAt(position).type != PropertyType::Aggregate)
            setValue(position, source.m_values[size_t(field.position)]);
    }
}

void TBaseClass::AssignId(const TBaseClass& source) {
    copyValues(source, true, false);
}

void TBaseClass::AssignNoId(const TBaseClass& source) {
    copyValues(source, false, true);
}

void TBaseClass::Assign(const TBaseClass& source) {
    copyValues(source, true, true);
}

void TBaseClass::Sincronize() {
    if (!m_details)
        return;
    for (qsizetype i = 0; i < m_details->Count(); ++i) {
        TBaseClass& detail = m_details->Item(i);
        for (const int position : keyPositions()) {
            // Each key value goes to the detail's property of the same name through setValue, with
            // the detail's full validation and hooks; details lacking the name are skipped.
            const int target = detail.positionOf(propertyAt(position).property);
            if (target >= 0 && detail.propertyAt(target).type != PropertyType::Aggregate)
                detail.setValue(target, m_values[size_t(position)]);
        }
    }
}

// The default hooks do nothing, and ValidateSave accepts every save.
void TBaseClass::ValidateProperty(int) {}

void TBaseClass::AfterPropertyChange(int) {}

void TBaseClass::BeforeSave() {}

bool TBaseClass::ValidateSave() {
    return true;
}

}  // namespace fw::records
