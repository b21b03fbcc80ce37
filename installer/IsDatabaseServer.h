#pragma once

#include <QString>

namespace pendrako {

// The host part of an alias server text: leading "\\" removed, the instance after "\" cut off,
// upper case.
QString ServerHost(const QString& serverText);

// True when the alias's host names the machine called `local`: the whole names alike, or their
// first labels ("srv01" and "srv01.farm.lan"), letter case ignored. An address is compared
// whole only.
bool NamesThisMachine(const QString& host, const QString& local);

// True when this machine is the server of the main database alias: by name, or by its IPv4
// address when the alias names the server by address. A missing alias, or one without a
// server, counts as this machine.
bool IsDatabaseServer();

}  // namespace pendrako
