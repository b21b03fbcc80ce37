/*
 * Keeps the single process-wide connection record, built on first use, and reads its product name,
 * resetting an empty one to the default first.
 */
#include "framework/db/GlobalDataBase.h"

using namespace Qt::StringLiterals;

namespace fw::db {

TGlobalDataBase& GlobalDataBase() {
    static TGlobalDataBase record;
    return record;
}

QString ProductName() {
    auto& record = GlobalDataBase();
    if (record.ProductName.isEmpty())
        record.ProductName = u"Korvella"_s;
    return record.ProductName;
}

}  // namespace fw::db
