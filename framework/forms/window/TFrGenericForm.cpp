/*
 * Provides the base window that stores its placement and brings it back through PlacementRule, and
 * saves and restores its grids and splitters through ControlSettings. Construction registers the
 * window with ApplicationHooks and restores its placement. Showing it restores control settings,
 * and closing it deletes old splitter entries before storing the current ones. Destruction stores
 * the placement and deregisters the window. Palette, font and locale changes that reach the window
 * are passed on to its child controls.
 */
#include "framework/forms/window/TFrGenericForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/ForeignOwner.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ApplicationHooks.h"
#include "framework/forms/window/ControlSettings.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;

namespace fw::forms {

namespace {

// These are the stored State values, matching PlacementRule's 0 for normal and 2 for maximized.
constexpr int StateNormal = 0;
constexpr int StateMaximized = 2;

bool HasMaximizeButton(const QWidget& window) {
    // A window fixed to one size cannot be maximized. Otherwise it has the button, unless custom
    // decorations leave the button out.
    if (window.minimumSize() == window.maximumSize()) {
        return false;
    }
    const Qt::WindowFlags flags = window.windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMaximizeButtonHint);
}

}  // namespace

TFrGenericForm::TFrGenericForm(const QString& name, const QSize& designSize, QWidget* parent,
                               PlacementMode mode)
    : QWidget(parent, Qt::Window), m_mode(mode) {
    setObjectName(name);
    resize(designSize);
    // The first framework window to be created installs the application hooks.
    ApplicationHooks::WindowCreated();
    // The design bounds are taken after the resize and before a stored placement can move the
    // window.
    m_designBounds = geometry();
    RestorePlacement();
}

TFrGenericForm::~TFrGenericForm() {
    // The placement is stored before the window deregisters; the last window to go removes the
    // hooks.
    SavePlacement();
    ApplicationHooks::WindowDestroyed();
}

QString TFrGenericForm::windowKey() const {
    return WindowSettingsKeys::WindowKey(objectName());
}

bool TFrGenericForm::anotherWindowMaximized() const {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window != this && window->isVisible() && window->isMaximized()) {
            return true;
        }
    }
    return false;
}

QRect TFrGenericForm::mainScreen() const {
    const QWidget* main = MainWindow();
    // Without a main window the primary screen is used; with no screen at all the result is a null
    // rectangle.
    const QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

void TFrGenericForm::RestorePlacement() {
    const bool anotherMaximized = anotherWindowMaximized();
    Registry registry;
    // The placement is read under the placement name's key, while SavePlacement writes under the
    // window's own name. A window whose placement name differs therefore reads another entry, and
    // ApplyPlacement treats it as following the main window.
    const QString key =
        WindowSettingsKeys::WindowKey(WindowSettingsKeys::PlacementName(objectName()));
    int state = 0;
    int top = 0;
    int left = 0;
    if (registry.openKeyReadOnly(key) && registry.readInteger(u"State"_s, state) &&
        registry.readInteger(u"Top"_s, top) && registry.readInteger(u"Left"_s, left)) {
        int width = -1;
        int height = -1;
        // Width and Height are required only for a window that can be maximized. A fixed-size
        // window keeps -1, which PlacementRule reads as the window's own size.
        if (!HasMaximizeButton(*this) || (registry.readInteger(u"Width"_s, width) &&
                                          registry.readInteger(u"Height"_s, height))) {
            // Height comes before width in ApplyPlacement's parameters.
            ApplyPlacement(left, top, anotherMaximized, state, height, width);
            return;
        }
    }
    // Nothing usable stored (no key, a value missing or of another type): as laid out.
    ApplyPlacement(x(), y(), anotherMaximized, StateNormal, height(), width());
}

void TFrGenericForm::ApplyPlacement(int left, int top, bool anotherMaximized, int state, int height,
                                    int width) {
    PlacementRule::Input input;
    input.mode = m_mode;
    input.followsMainWindow = WindowSettingsKeys::PlacementName(objectName()) != objectName();
    input.own = geometry();
    input.left = left;
    input.top = top;
    input.width = width;
    input.height = height;
    input.state = state;
    input.anotherMaximized = anotherMaximized;
    input.mainScreen = mainScreen();
    input.screens = WindowSettingsKeys::CurrentScreens();
    const PlacementRule::Result result = PlacementRule::Apply(input);
    if (result.setBounds) {
        setGeometry(result.bounds);
    }
    if (result.maximize) {
        // Maximization is added to the current state flags after any bounds have been set.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TFrGenericForm::SavePlacement() {
    // A minimized window's geometry is not stored, so the last normal placement stays in the
    // store.
    if (isMinimized()) {
        return;
    }
    try {
        Registry registry;
        if (!registry.openKey(windowKey(), true)) {
            return;
        }
        const QRect bounds = geometry();
        registry.writeInteger(u"Top"_s, bounds.top());
        registry.writeInteger(u"Left"_s, bounds.left());
        registry.writeInteger(u"Width"_s, bounds.width());
        registry.writeInteger(u"Height"_s, bounds.height());
        registry.writeInteger(u"State"_s, isMaximized() ? StateMaximized : StateNormal);
    } catch (const fw::Error&) {
        // A store that cannot be written keeps the placement stored before.
    }
}

void TFrGenericForm::CenterWindow() {
    const QWidget* main = MainWindow();
    // The main window itself is centred without a reference window.
    fw::forms::CenterWindow(this, main != this ? main : nullptr);
}

void TFrGenericForm::RestoreControlSettings(QWidget* control) {
    // The window's current size is the limit that splitter lengths must fit.
    ControlSettings(windowKey(), size()).restore(control);
}

void TFrGenericForm::SaveControlSettings(QWidget* control) {
    ControlSettings(windowKey(), size()).save(control);
}

void TFrGenericForm::DeleteSplitterSettings() {
    ControlSettings(windowKey(), size()).deleteSplitterSettings();
}

void TFrGenericForm::BroadcastSettingChange(QEvent::Type change) {
    // All descendants are covered, not only direct children. Those that are windows of their own
    // are skipped, and each of the rest is sent its own event synchronously.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (!control->isWindow()) {
            QEvent event(change);
            QCoreApplication::sendEvent(control, &event);
        }
    }
}

void TFrGenericForm::setPartner(fw::controls::TGroupButtons* partner) {
    m_partner = partner;
}

fw::controls::TGroupButtons* TFrGenericForm::partner() const {
    return m_partner;
}

bool TFrGenericForm::NotifyPartner(int command) {
    // Without a partner, the command counts as not handled.
    return m_partner != nullptr && m_partner->handleCommand(command);
}

void TFrGenericForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    AttachToForeignOwner(this);
    // A window coming back from minimized is shown again by the platform; its controls are
    // as they were.
    if (!event->spontaneous()) {
        RestoreControlSettings(this);
    }
}

void TFrGenericForm::closeEvent(QCloseEvent* event) {
    // Splitter entries are deleted before saving, so a panel that no longer fits the window, and
    // that saveSplitter therefore skips, keeps no old size.
    DeleteSplitterSettings();
    SaveControlSettings(this);
    QWidget::closeEvent(event);
}

void TFrGenericForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::LocaleChange:
            BroadcastSettingChange(event->type());
            break;
        default:
            break;
    }
}

}  // namespace fw::forms
