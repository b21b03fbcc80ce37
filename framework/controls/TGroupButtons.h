#pragma once

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <set>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QMenu;

namespace fw::controls {

// The fourteen standard commands, in button order.
enum class TNavigateBtnText {
    nbtFirst,
    nbtPrior,
    nbtNext,
    nbtLast,
    nbtInsert,
    nbtEdit,
    nbtDelete,
    nbtRefresh,
    nbtApply,
    nbtPost,
    nbtCancel,
    nbtEst,
    nbtFil,
    nbtPro
};
using TButtonSet = std::set<TNavigateBtnText>;

// Plain text buttons, text with image, or flat image-only speed buttons.
enum class TKindButton { kbText, kbMixed, kbSpeed };
enum class TSentido { tsVertical, tsHorizontal };

// The panel of standard command buttons a window places at its edge. It adds the keyboard
// shortcuts, a context menu of the same commands, the delete confirmation and, for a dialog,
// the dialog results of Aceptar and Cancelar.
class TGroupButtons : public QFrame {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    static constexpr int ButtonCount = 14;

    // The owning window is parent->window(); its close event is taken over at once.
    explicit TGroupButtons(QWidget* parent);
    ~TGroupButtons() override;

    static QString defaultCaption(TNavigateBtnText kind);
    static QString menuCaption(TNavigateBtnText kind);
    static QString hint(TNavigateBtnText kind);
    static QString imageName(TNavigateBtnText kind);
    static int group(TNavigateBtnText kind);

    void setVisibleButtons(const TButtonSet& buttons);
    TButtonSet VisibleButtons() const { return m_visible; }
    void setButtonCaptions(const QStringList& captions);
    QStringList ButtonCaptions() const { return m_captions; }
    void setButtonWidth(int width);
    int ButtonWidth() const { return m_buttonWidth; }
    void setKindButton(TKindButton kind);
    // A group that is part of a window's design: text buttons get their images too.
    void Loaded();
    TKindButton KindButton() const { return m_kind; }
    void setOrientation(TSentido orientation);
    TSentido Orientation() const { return m_orientation; }
    void setModal(bool modal);
    bool Modal() const { return m_modal; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    bool ConfirmDelete() const { return m_confirmDelete; }
    // "Nuevo:", "Edición:" and the delete question, for the owning window to change.
    QStringList& FormCaptions() { return m_formCaptions; }

    void setHandler(TNavigateBtnText kind, Handler handler);
    void setOnGeneralClick(std::function<void(TNavigateBtnText)> handler);
    void setOnToolBar(Handler handler);

    // As a click: the general click event, then the command.
    bool PerformButton(TNavigateBtnText kind);
    // Answers whether the command was handled. From the keyboard only the commands of the
    // buttons shown run.
    bool RunCommand(TNavigateBtnText kind, bool fromKeyboard);
    // The window's key presses that run a command of the shortcut table; answers whether one ran.
    // Enter, Escape and the shortcuts reach the group by themselves from the owning window.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // The window's menu commands (1001 ... 1016); answers whether the code was handled.
    bool handleCommand(int code);

    QAbstractButton* button(TNavigateBtnText kind) const;  // nullptr when not visible
    QMenu* contextMenu() const { return m_menu; }
    QWidget* owningWindow() const { return m_owner; }

    void setForcedEnabled(TNavigateBtnText kind, bool on);
    bool isForcedEnabled(TNavigateBtnText kind) const;
    // A forced-disabled button is shown disabled and its command does not run.
    void setForcedDisabled(TNavigateBtnText kind, bool on);
    bool isForcedDisabled(TNavigateBtnText kind) const;

    // The window's own close step replaces the take-over of its close event.
    void releaseCloseEvent();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void rebuildButtons();
    QAbstractButton* createButton(TNavigateBtnText kind, const QString& caption);
    void updateButtonState(TNavigateBtnText kind);
    void updateOwnSize();
    bool runCommand(TNavigateBtnText kind, bool setDialogResult);
    // Enter, Escape and the shortcut table; true when the key was the group's.
    bool ownerKeyPressed(const QKeyEvent& event);
    void ownerClosing();

    QPointer<QWidget> m_owner;
    QMenu* m_menu;
    std::array<QAction*, ButtonCount> m_actions{};
    std::array<QAbstractButton*, ButtonCount> m_buttons{};  // children of the panel
    std::array<Handler, ButtonCount> m_handlers;
    std::array<bool, ButtonCount> m_forcedEnabled{};
    std::array<bool, ButtonCount> m_forcedDisabled{};
    std::function<void(TNavigateBtnText)> m_onGeneralClick;
    Handler m_onToolBar;

    TButtonSet m_visible;
    QStringList m_captions;
    QStringList m_formCaptions;
    int m_buttonWidth = 75;
    TKindButton m_kind = TKindButton::kbText;
    TSentido m_orientation = TSentido::tsVertical;
    bool m_modal = true;
    bool m_confirmDelete = true;
    bool m_closeTakenOver = true;
    // Set while Cancelar runs: a window that closes from its Cancelar handler does not run it a
    // second time from the close event.
    bool m_runningCancel = false;
    QSize m_size;
};

}  // namespace fw::controls
