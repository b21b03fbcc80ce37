#pragma once

namespace pendrako {

// True when the machine settings hold the .NET Framework 2.0 key.
bool HasDotNet20();

}  // namespace pendrako
