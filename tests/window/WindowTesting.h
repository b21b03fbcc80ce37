#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace test {

// The integer stored in the user's settings, if there is one.
std::optional<int> StoredInteger(const QString& key, const QString& name);
void StoreInteger(const QString& key, const QString& name, int value);
void StoreString(const QString& key, const QString& name, const QString& value);
bool StoredKeyExists(const QString& key);

// Runs body as a user who can read the user's settings but not write them (see
// RunUnprivileged for the answers).
int RunWithReadOnlyStore(const std::function<int()>& body);

}  // namespace test
