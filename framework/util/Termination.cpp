/*
 * Holds the signal flag that handlers set, and Check turns a received signal into
 * InterruptedError.
 */
#include "framework/util/Termination.h"

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::util {

volatile sig_atomic_t Termination::s_received = 0;

void Termination::Check() {
    if (s_received != 0)
        throw InterruptedError(u"El trabajo se ha interrumpido por una señal."_s);
}

}  // namespace fw::util
