#pragma once

#include <QString>

// Declared only, so that this header needs none of the UNO headers; callers of Context() include
// <com/sun/star/uno/XComponentContext.hpp>.
namespace com::sun::star::uno {
class XComponentContext;
template <class Interface>
class Reference;
}  // namespace com::sun::star::uno

namespace fw::office {

// The UNO bridge to LibreOffice, one per process. It connects to the office listening on its pipe
// or starts `soffice` listening there (headless when there is no display) and keeps the bridge
// for later calls. The environment chooses where: QUORVIAL_LIBREOFFICE_PIPE (the pipe name,
// per user by default), QUORVIAL_LIBREOFFICE_PROFILE (a user installation folder of its own,
// the user's normal one by default) and QUORVIAL_LIBREOFFICE_SOFFICE (the program to start).
class LibreOfficeConnection {
public:
    // A first start with a new user installation takes several seconds on a slow machine.
    static constexpr int StartTimeoutMs = 60000;

    // The office's component context, connecting or starting the office first when needed and
    // waiting up to `startTimeoutMs` for a started one; raises fw::Error with the reason when
    // the office cannot be reached. Callers on several threads take turns.
    static com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> Context(
        int startTimeoutMs = StartTimeoutMs);
    // The same for callers that only need to know that the office answers.
    static void Reach(int startTimeoutMs);
    // The office can be found and answers on its bridge; asked once per process.
    static bool Available();

    // The office can show its documents: there is a display, and the installation has a desktop
    // interface (a VCL plug-in). The packages without one run headless only, so a document
    // made there never shows.
    static bool ShowsWindows();

    // The `soffice` program to start: the environment's, else on PATH, else in LibreOffice's
    // program folder; empty when none is found.
    static QString SofficeProgram();
    static QString PipeName();
};

}  // namespace fw::office
