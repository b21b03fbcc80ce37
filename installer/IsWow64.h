#pragma once

namespace pendrako {

// True only for a 32-bit process running on a 64-bit kernel.
bool IsWow64();

}  // namespace pendrako
