#pragma once

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "framework/forms/window/PlacementRule.h"

namespace fw::controls {
class TGroupButtons;
}

namespace fw::forms {

// The base of every window. Without code of its own a window gets: its placement restored at
// creation and stored at destruction, per user and per screen arrangement; the widths of its
// grid columns and the sizes of its splitters stored at close and restored at show; the
// application's Print Screen and Ctrl+F3 keys; the application's hint window; the warning
// after a sleep the programs were not told of; and its menu commands handed to its button group
// (the group hears the window's keys by itself).
//
// A derived window that needs its own show or close step overrides showEvent / closeEvent and
// calls the base first. Minimum and maximum sizes are the widget's own (setMinimumSize,
// setMaximumSize); a window of fixed size cannot be maximized, so it needs no guard that puts
// its bounds back.
class TFrGenericForm : public QWidget {
    Q_OBJECT

public:
    using PlacementMode = PlacementRule::Mode;

    // `name` is the window's component name and the name its settings are kept under;
    // `designSize` its laid-out size. A StoredBounds window reopens where it was left instead
    // of centred.
    TFrGenericForm(const QString& name, const QSize& designSize, QWidget* parent = nullptr,
                   PlacementMode mode = PlacementMode::Centred);
    ~TFrGenericForm() override;

    // The bounds as laid out, before any stored placement was applied.
    QRect designBounds() const { return m_designBounds; }
    PlacementMode placementMode() const { return m_mode; }
    // The key of the window's settings for the current screens, under its own name.
    QString windowKey() const;

    void RestorePlacement();
    // `width` and `height` below zero stand for the window's own.
    void ApplyPlacement(int left, int top, bool anotherMaximized, int state, int height, int width);
    // Not while minimized: such a window keeps the placement stored before.
    void SavePlacement();
    // Centred over the application's main window, or the active one, or the screen.
    void CenterWindow();
    void RestoreControlSettings(QWidget* control);
    void SaveControlSettings(QWidget* control);
    void DeleteSplitterSettings();
    // Hands a system setting change (palette, font, locale) on to every control of the window.
    void BroadcastSettingChange(QEvent::Type change);

    // The button group that answers the window's menu commands, none at start.
    void setPartner(fw::controls::TGroupButtons* partner);
    fw::controls::TGroupButtons* partner() const;
    // Hands a menu command code to the partner; false when there is none or it did not run.
    bool NotifyPartner(int command);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool anotherWindowMaximized() const;
    QRect mainScreen() const;

    QRect m_designBounds;
    PlacementMode m_mode;
    QPointer<fw::controls::TGroupButtons> m_partner;
};

}  // namespace fw::forms
