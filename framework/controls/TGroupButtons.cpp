/*
 * Implements a record-navigation bar whose buttons are described by the static Buttons table,
 * indexed by TNavigateBtnText value. rebuildButtons discards and recreates the visible buttons and
 * lays them out in a row or column with one shared width; a context menu holds an entry for every
 * table row. Clicks, menu entries, shortcut keys caught by an event filter on the owner window and
 * numeric command codes all end in runCommand. It honours forced disabling, runs the kind's
 * handler under the wait cursor, asking first for Borrar, and accepts or rejects a modal dialog
 * owner.
 */
#include "framework/controls/TGroupButtons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>

#include "framework/controls/ButtonImages.h"
#include "framework/controls/TBitButton.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/StandardCaptions.h"

using namespace Qt::StringLiterals;

namespace fw::controls {

namespace {

using enum TNavigateBtnText;

// Every button is this tall; the width is worked out in rebuildButtons.
constexpr int ButtonHeight = 25;
constexpr int TextGap = 6;
// Speed buttons touch inside a group and keep this gap between groups; text buttons use TextGap
// throughout.
constexpr int SpeedGroupGap = 8;

// A change of group number places a menu separator and a speed-button gap. Rows must follow the
// order of TNavigateBtnText's values, since Info indexes by the cast value.
struct ButtonInfo {
    const char16_t* caption;
    const char16_t* image;
    int group;
    const char16_t* menuCaption;
    const char16_t* hint;
};

// The shortcuts written in the hints are the ones KeyCommands binds.
const ButtonInfo Buttons[TGroupButtons::ButtonCount] = {
    {u"&Primero", u"NAVFIRST", 0, u"&Primer registro", u"Primer registro ( Ctrl + Shift + Left )"},
    {u"An&terior", u"NAVPRIOR", 0, u"Registro a&nterior", u"Registro anterior ( Ctrl + Left )"},
    {u"&Siguiente", u"NAVNEXT", 0, u"Registro &siguiente", u"Registro siguiente ( Ctrl + Right )"},
    {u"&Ultimo", u"NAVLAST", 0, u"&Último registro", u"Último registro ( Ctrl + Shift + Right )"},
    {u"&Nuevo", u"NAVINSERT", 1, u"&Nuevo registro", u"Nuevo registro ( Ctrl + Ins )"},
    {u"&Editar", u"NAVEDIT", 1, u"&Editar registro", u"Editar registro ( Ctrl + F2 )"},
    {u"&Borrar", u"NAVDELETE", 1, u"&Borrar registro", u"Borrar registro ( Ctrl + Del )"},
    {u"Re&frescar", u"NAVREFRESH", 3, u"Actualizar", u"Actualizar ( Ctrl + R )"},
    {u"&Aplicar", u"NAVAPPLY", 4, u"Aplicar cambios", u"Aplicar cambios ( Ctrl + F10 )"},
    {fw::forms::AcceptCaption, u"NAVPOST", 4, u"&Aceptar", u"Aceptar ( F10 )"},
    {fw::forms::CancelCaption, u"NAVCANCEL", 4, u"&Cancelar", u"Cancelar ( F9 )"},
    {u"&Graficos", u"GRAFICOS", 5, u"&Gráfico", u"Visibilidad Gráfico ON/OFF"},
    {u"&Filtro", u"FILTRO", 5, u"&Filtro", u"Aplicación de Filtros"},
    {u"&Propiedades", u"PROPIEDADES", 5, u"&Propiedades", u"Propiedades"},
};

struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers;
    TNavigateBtnText kind;
};

// Modifiers must match exactly, so Ctrl+Left and Ctrl+Shift+Left reach different commands; the
// first matching row wins.
const KeyCommand KeyCommands[] = {
    {Qt::Key_Left, Qt::ControlModifier, nbtPrior},
    {Qt::Key_Right, Qt::ControlModifier, nbtNext},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, nbtFirst},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, nbtLast},
    {Qt::Key_Insert, Qt::ControlModifier, nbtInsert},
    {Qt::Key_F2, Qt::ControlModifier, nbtEdit},
    {Qt::Key_Delete, Qt::ControlModifier, nbtDelete},
    {Qt::Key_R, Qt::ControlModifier, nbtRefresh},
    {Qt::Key_F10, Qt::ControlModifier, nbtApply},
    {Qt::Key_F10, Qt::NoModifier, nbtPost},
    {Qt::Key_F9, Qt::NoModifier, nbtCancel},
};

struct CodeCommand {
    int code;
    TNavigateBtnText kind;
};

// Codes handleCommand maps to kinds; any other code but ToolBarCommand answers false.
const CodeCommand CodeCommands[] = {
    {1001, nbtInsert},  {1002, nbtEdit},  {1003, nbtDelete}, {1004, nbtPost}, {1005, nbtPro},
    {1006, nbtCancel},  {1007, nbtFirst}, {1008, nbtPrior},  {1009, nbtNext}, {1010, nbtLast},
    {1011, nbtRefresh}, {1014, nbtEst},   {1015, nbtFil},
};
// Runs the toolbar handler instead of a button kind.
constexpr int ToolBarCommand = 1013;

int Index(TNavigateBtnText kind) {
    return static_cast<int>(kind);
}

// No range check: the kind must have a row in Buttons.
const ButtonInfo& Info(TNavigateBtnText kind) {
    return Buttons[Index(kind)];
}

// The hour-glass for the duration of a command, restored however the command ends.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so nested commands each push and pop their own.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The owner is the parent's top-level window at construction. By default Nuevo, Editar and Borrar
// are shown, and the third form caption is the question asked before Borrar.
TGroupButtons::TGroupButtons(QWidget* parent)
    : QFrame(parent),
      m_owner(parent != nullptr ? parent->window() : nullptr),
      m_menu(new QMenu(this)),
      m_visible{nbtInsert, nbtEdit, nbtDelete},
      m_formCaptions{u"Nuevo:"_s, u"Edición:"_s, u"¿ Desea Borrar este registro ?"_s} {
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { m_menu->popup(mapToGlobal(position)); });
    // The menu must exist first: rebuildButtons enables and disables its actions.
    buildMenu();
    if (m_owner) {
        m_owner->installEventFilter(this);
    }
    rebuildButtons();
}

// The filter is removed only while the owner is still there.
TGroupButtons::~TGroupButtons() {
    if (m_owner) {
        m_owner->removeEventFilter(this);
    }
}

QString TGroupButtons::defaultCaption(TNavigateBtnText kind) {
    return QString::fromUtf16(Info(kind).caption);
}

QString TGroupButtons::menuCaption(TNavigateBtnText kind) {
    return QString::fromUtf16(Info(kind).menuCaption);
}

QString TGroupButtons::hint(TNavigateBtnText kind) {
    return QString::fromUtf16(Info(kind).hint);
}

QString TGroupButtons::imageName(TNavigateBtnText kind) {
    return QString::fromUtf16(Info(kind).image);
}

int TGroupButtons::group(TNavigateBtnText kind) {
    return Info(kind).group;
}

// Every layout setter rebuilds the whole bar at once.
void TGroupButtons::setVisibleButtons(const TButtonSet& buttons) {
    m_visible = buttons;
    rebuildButtons();
}

void TGroupButtons::setButtonCaptions(const QStringList& captions) {
    m_captions = captions;
    rebuildButtons();
}

void TGroupButtons::setButtonWidth(int width) {
    m_buttonWidth = width;
    rebuildButtons();
}

void TGroupButtons::setKindButton(TKindButton kind) {
    m_kind = kind;
    rebuildButtons();
}

// A text-only bar becomes mixed (image plus caption) once loaded; other kinds are only rebuilt.
void TGroupButtons::Loaded() {
    if (m_kind == TKindButton::kbText)
        m_kind = TKindButton::kbMixed;
    rebuildButtons();
}

void TGroupButtons::setOrientation(TSentido orientation) {
    m_orientation = orientation;
    rebuildButtons();
}

void TGroupButtons::setModal(bool modal) {
    m_modal = modal;
    rebuildButtons();
}

// One handler per kind; a kind without one can still close a modal dialog owner.
void TGroupButtons::setHandler(TNavigateBtnText kind, Handler handler) {
    m_handlers[Index(kind)] = std::move(handler);
}

void TGroupButtons::setOnGeneralClick(std::function<void(TNavigateBtnText)> handler) {
    m_onGeneralClick = std::move(handler);
}

void TGroupButtons::setOnToolBar(Handler handler) {
    m_onToolBar = std::move(handler);
}

// The general click callback runs on every press, even one runCommand then refuses as forced
// disabled; as it does not come from the keyboard, a hidden kind runs too.
bool TGroupButtons::PerformButton(TNavigateBtnText kind) {
    if (m_onGeneralClick) {
        m_onGeneralClick(kind);
    }
    return RunCommand(kind, false);
}

bool TGroupButtons::RunCommand(TNavigateBtnText kind, bool fromKeyboard) {
    // Shortcut keys reach only visible kinds; clicks, menu entries and command codes run any kind.
    if (fromKeyboard && !m_visible.contains(kind)) {
        return false;
    }
    return runCommand(kind, true);
}

// Answers whether anything was done: a handler ran or a dialog result was set.
bool TGroupButtons::runCommand(TNavigateBtnText kind, bool setDialogResult) {
    const int index = Index(kind);
    if (m_forcedDisabled[index]) {
        return false;
    }
    // The flag stays set for as long as Cancelar runs, nested commands included, and the guard
    // restores it on every return; ownerClosing reads it so a close caused by Cancelar does not
    // run Cancelar again.
    const bool wasRunningCancel = m_runningCancel;
    m_runningCancel = m_runningCancel || kind == nbtCancel;
    const auto restore =
        qScopeGuard([this, wasRunningCancel] { m_runningCancel = wasRunningCancel; });

    bool handled = false;
    if (m_handlers[index]) {
        const WaitCursor wait;
        // The question comes only when Borrar has a handler; answering no returns false before the
        // handler runs.
        if (kind == nbtDelete && m_confirmDelete &&
            !fw::forms::AskConfirmation(m_formCaptions.value(2))) {
            return false;
        }
        m_handlers[index]();
        handled = true;
    }
    auto* dialog = qobject_cast<QDialog*>(m_owner.data());
    // With a modal dialog owner, Aceptar accepts and Cancelar rejects even without a handler, so a
    // handler-less Cancelar still answers true; ownerClosing asks for no result because the window
    // is closing already.
    if (setDialogResult && m_modal && dialog != nullptr && (kind == nbtPost || kind == nbtCancel)) {
        if (kind == nbtPost) {
            dialog->accept();
        } else {
            dialog->reject();
        }
        handled = true;
    }
    return handled;
}

bool TGroupButtons::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Arrows and Insert / Delete of the numeric pad count as the same keys.
    const Qt::KeyboardModifiers pressed = modifiers & ~Qt::KeypadModifier;
    for (const KeyCommand& entry : KeyCommands) {
        if (entry.key == key && entry.modifiers == pressed) {
            return RunCommand(entry.kind, true);
        }
    }
    return false;
}

bool TGroupButtons::handleCommand(int code) {
    if (code == ToolBarCommand) {
        if (!m_onToolBar) {
            return false;
        }
        m_onToolBar();
        return true;
    }
    for (const CodeCommand& entry : CodeCommands) {
        if (entry.code == code) {
            // Command codes run the kind even when its button is hidden.
            return RunCommand(entry.kind, false);
        }
    }
    return false;
}

QAbstractButton* TGroupButtons::button(TNavigateBtnText kind) const {
    // Null for a kind that is not shown.
    return m_buttons[Index(kind)];
}

void TGroupButtons::setForcedEnabled(TNavigateBtnText kind, bool on) {
    m_forcedEnabled[Index(kind)] = on;
}

bool TGroupButtons::isForcedEnabled(TNavigateBtnText kind) const {
    return m_forcedEnabled[Index(kind)];
}

void TGroupButtons::setForcedDisabled(TNavigateBtnText kind, bool on) {
    // Takes effect at once on the button and its menu entry; runCommand refuses the kind
    // meanwhile.
    m_forcedDisabled[Index(kind)] = on;
    updateButtonState(kind);
}

bool TGroupButtons::isForcedDisabled(TNavigateBtnText kind) const {
    return m_forcedDisabled[Index(kind)];
}

void TGroupButtons::releaseCloseEvent() {
    m_closeTakenOver = false;
}

QSize TGroupButtons::sizeHint() const {
    return m_size;
}

bool TGroupButtons::eventFilter(QObject* watched, QEvent* event) {
    // Only the owner's events are looked at. A close is never consumed, so the window still
    // closes; a key press is consumed when it ran a command.
    if (watched != m_owner.data()) {
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Close) {
        ownerClosing();
    } else if (event->type() == QEvent::KeyPress &&
               ownerKeyPressed(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool TGroupButtons::ownerKeyPressed(const QKeyEvent& event) {
    // The window hears only the keys its focused control left alone.
    const Qt::KeyboardModifiers pressed = event.modifiers() & ~Qt::KeypadModifier;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // A modal window takes unmodified Enter and Escape itself. The key is consumed even when the
    // target button is disabled, and goes on to the window only when there is no target button.
    if (m_modal && pressed == Qt::NoModifier && (enter || event.key() == Qt::Key_Escape)) {
        // Escape presses the cancel button: a dialog is not rejected unseen, and a main
        // window's "Salir" runs as if clicked. Enter presses the focused button, else the
        // default one, Aceptar.
        QAbstractButton* target = button(enter ? nbtPost : nbtCancel);
        if (enter) {
            if (auto* focused = qobject_cast<QPushButton*>(m_owner->focusWidget()))
                target = focused;
        }
        if (target == nullptr)
            return false;
        if (target->isEnabled())
            target->click();
        return true;
    }
    return handleKey(event.key(), event.modifiers());
}

void TGroupButtons::ownerClosing() {
    // Runs Cancelar only when close handling is taken over, the bar is modal and Cancelar is not
    // already running; an accepted dialog closes without it.
    if (!m_closeTakenOver || !m_modal || m_runningCancel) {
        return;
    }
    const auto* dialog = qobject_cast<QDialog*>(m_owner.data());
    if (dialog != nullptr && dialog->result() == QDialog::Accepted) {
        return;
    }
    // The window closes already: Cancelar's handler runs, the window keeps its own result.
    runCommand(nbtCancel, false);
}

// One action per table row, shown or not, each disabled until updateButtonState enables it; a
// separator goes wherever the group number changes, e.g. between Borrar (group 1) and Refrescar
// (group 3).
void TGroupButtons::buildMenu() {
    for (int index = 0; index < ButtonCount; ++index) {
        const auto kind = static_cast<TNavigateBtnText>(index);
        if (index > 0 && Buttons[index].group != Buttons[index - 1].group) {
            m_menu->addSeparator();
        }
        QAction* action = m_menu->addAction(menuCaption(kind));
        action->setData(index);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, kind] { PerformButton(kind); });
        m_actions[index] = action;
    }
}

// Works in two passes: the first creates the visible buttons and finds their shared width, the
// second places them and wires their clicks.
void TGroupButtons::rebuildButtons() {
    // Later, not now: the button being clicked may be the one whose handler rebuilds the group.
    for (QAbstractButton*& old : m_buttons) {
        if (old != nullptr) {
            old->hide();
            old->deleteLater();
            old = nullptr;
        }
    }
    int captionLine = 0;
    // The buttons share one width: the designed one, or what the widest caption needs in the
    // system's font.
    int width = m_buttonWidth;
    for (int index = 0; index < ButtonCount; ++index) {
        const auto kind = static_cast<TNavigateBtnText>(index);
        if (m_visible.contains(kind)) {
            // Custom captions go in order to the visible buttons only: with Nuevo and Borrar shown
            // and one caption given, Nuevo takes it and Borrar keeps its default.
            const QString caption =
                captionLine < m_captions.size() ? m_captions[captionLine] : defaultCaption(kind);
            ++captionLine;
            m_buttons[index] = createButton(kind, caption);
            // Speed buttons carry no caption and keep the designed width.
            if (m_kind != TKindButton::kbSpeed)
                width = std::max(width, m_buttons[index]->sizeHint().width());
        }
    }
    const QAbstractButton* previous = nullptr;
    int previousGroup = 0;
    for (int index = 0; index < ButtonCount; ++index) {
        const auto kind = static_cast<TNavigateBtnText>(index);
        if (QAbstractButton* created = m_buttons[index]) {
            int gap = 0;
            if (previous != nullptr) {
                gap = m_kind != TKindButton::kbSpeed ? TextGap
                      : group(kind) == previousGroup ? 0
                                                     : SpeedGroupGap;
            }
            // Each button starts after the previous one plus the gap: width 80 and text gap 6 put
            // them at x 0, 86 and 172.
            QPoint origin(0, 0);
            if (previous != nullptr && m_orientation == TSentido::tsHorizontal) {
                origin.setX(previous->geometry().right() + 1 + gap);
            } else if (previous != nullptr) {
                origin.setY(previous->geometry().bottom() + 1 + gap);
            }
            created->setGeometry(QRect(origin, QSize(width, ButtonHeight)));
            created->show();
            connect(created, &QAbstractButton::clicked, this,
                    [this, kind] { PerformButton(kind); });

            previous = created;
            previousGroup = group(kind);
        }
        // Called for hidden kinds too, so their menu entries are disabled.
        updateButtonState(kind);
    }
    updateOwnSize();
}

QAbstractButton* TGroupButtons::createButton(TNavigateBtnText kind, const QString& caption) {
    QAbstractButton* created = nullptr;
    // Speed buttons are auto-raised, icon-only tool buttons; mixed buttons show image and caption,
    // text buttons the caption alone.
    if (m_kind == TKindButton::kbSpeed) {
        auto* speed = new QToolButton(this);
        speed->setAutoRaise(true);
        speed->setToolButtonStyle(Qt::ToolButtonIconOnly);
        speed->setIcon(ButtonImages::icon(imageName(kind)));
        created = speed;
    } else {
        QPushButton* push = m_kind == TKindButton::kbMixed
                                ? new TBitButton(ButtonImages::icon(imageName(kind)), caption, this)
                                : new QPushButton(caption, this);
        // Without auto-default, a button does not become the default one on taking the focus.
        push->setAutoDefault(false);
        // Drawn as the default button; Enter itself is caught in the window's event filter.
        push->setDefault(m_modal && kind == nbtPost);
        created = push;
    }
    created->setIconSize(QSize(ButtonImages::Size, ButtonImages::Size));
    created->setToolTip(hint(kind));
    return created;
}

void TGroupButtons::updateButtonState(TNavigateBtnText kind) {
    const int index = Index(kind);
    if (m_buttons[index] != nullptr) {
        m_buttons[index]->setEnabled(!m_forcedDisabled[index]);
    }
    // A menu entry is enabled only when its button exists and is not forced disabled.
    m_actions[index]->setEnabled(m_buttons[index] != nullptr && !m_forcedDisabled[index]);
}

void TGroupButtons::updateOwnSize() {
    // The last button in table order lies farthest out, since buttons are placed in that order.
    // Three 80-wide buttons in a row end at x 251, giving 252 by 25; no buttons give 0 by 0. The
    // fixed size keeps layouts from stretching the bar.
    const QAbstractButton* last = nullptr;
    for (const QAbstractButton* created : m_buttons) {
        if (created != nullptr) {
            last = created;
        }
    }
    if (last == nullptr) {
        m_size = QSize(0, 0);
    } else if (m_orientation == TSentido::tsVertical) {
        m_size = QSize(last->width(), last->geometry().bottom() + 1);
    } else {
        m_size = QSize(last->geometry().right() + 1, last->height());
    }
    setFixedSize(m_size);
    updateGeometry();
}

}  // namespace fw::controls
