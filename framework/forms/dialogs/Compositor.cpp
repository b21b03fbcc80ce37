/*
 * Decides on each call whether a compositing manager runs, asking the X server only on the xcb
 * platform; every other platform answers true.
 */
#include "framework/forms/dialogs/Compositor.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

// Interns the atom with only_if_exists set, so an unknown selection comes back as XCB_ATOM_NONE,
// and then asks for its owner. xcb allocates replies with malloc, hence std::free. A missing reply
// counts as no owner.
bool SelectionOwned(xcb_connection_t* connection, const char* selection) {
    const auto atomCookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(selection)), selection);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

bool Compositor::Runs() {
    const QString platform = QGuiApplication::platformName();
    if (platform != u"xcb"_s)
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // With no X connection to ask, the screen is taken as not composited.
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    return SelectionOwned(x11->connection(), "_NET_WM_CM_S0");
}

}  // namespace fw::forms
