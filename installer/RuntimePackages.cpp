/*
 * Works in the program folder that ProductInstallation::ProgramFolder derives, with QDir's remove
 * and rename relative to it.
 */
#include "installer/RuntimePackages.h"

#include <QDir>

#include "installer/ProductInstallation.h"

using namespace Qt::StringLiterals;

namespace pendrako {

void SwapRuntimePackage(const QString& installFolder) {
    QDir program(ProductInstallation::ProgramFolder(installFolder));
    if (program.remove(u"vcl70.bpl"_s))
        program.rename(u"vcl70_Vista.bpl"_s, u"vcl70.bpl"_s);
}

}  // namespace pendrako
