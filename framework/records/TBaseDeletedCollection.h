#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace fw::records {

class TBaseClass;

// The items removed from a collection whose rows are still in the table: they are deleted there
// when the collection is saved.
class TBaseDeletedCollection {
public:
    TBaseDeletedCollection();
    ~TBaseDeletedCollection();

    qsizetype Count() const { return qsizetype(m_items.size()); }
    TBaseClass& Item(qsizetype index) const { return *m_items[size_t(index)]; }
    void Add(std::unique_ptr<TBaseClass> item);
    // Deletes every item's row, with a progress window captioned `caption` when asked, then
    // frees the items. An error stops it; the items not yet deleted stay.
    void DeleteAll(bool showProgress, const QString& caption);
    void Clear();

private:
    std::vector<std::unique_ptr<TBaseClass>> m_items;
};

}  // namespace fw::records
