#pragma once

namespace pendrako {

// The questions an installer asks before it replaces the product's files: whether the product
// is in use on other machines or running on this one, and whether its data access library is in
// use. Each asks the user, in a loop, to close what holds the files, and answers 0 when nothing
// does any more, 1 when something still does (the user cancelled) or it cannot be checked.
class InUseChecks {
public:
    // The machines connected to the product's databases; Reintentar looks again.
    static int CheckUseKorvella();
    // The same list once, as a reminder to install on each machine; always 0.
    static int CheckUseKorvellaAviso();
    // The product's program running on this machine.
    static int CheckUseOrvanta();
    // The data access library's file locked by a running program.
    static int CheckUseBDE();
};

}  // namespace pendrako
