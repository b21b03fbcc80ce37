#include "framework/util/Termination.h"

#include "framework/util/Errors.h"

namespace fw::util {

volatile sig_atomic_t Termination::s_received = 0;

void Termination::Check() {
    if (s_received != 0)
        throw InterruptedError(QStringLiteral("El trabajo se ha interrumpido por una señal."));
}

}  // namespace fw::util
