#pragma once

#include <QChar>

namespace fw::util {

// The line break of the system's messages and SQL texts, as the server's tools write them.
inline constexpr QChar CR = u'\r';

}  // namespace fw::util
