/*
 * Reports a 32-bit build running where uname's machine name contains "64", such as x86_64.
 */
#include "installer/IsWow64.h"

#include <sys/utsname.h>

#include <cstring>

namespace pendrako {

bool IsWow64() {
    if (sizeof(void*) != 4)
        return false;
    utsname system{};
    if (::uname(&system) != 0)
        return false;
    return std::strstr(system.machine, "64") != nullptr;
}

}  // namespace pendrako
