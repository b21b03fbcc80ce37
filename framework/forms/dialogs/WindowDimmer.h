#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace fw::forms {

// Darkens every other visible window of the process for as long as it lives, so that the
// window the user must answer stands out. The overlays go with the dimmer, also when the code
// showing the window throws.
class WindowDimmer {
public:
    enum class Drawing {
        // A black window drawn see-through above each window: needs a compositing manager,
        // without one it is drawn solid and hides the window.
        TranslucentWindows,
        // A child of each window showing the window's own image darkened.
        DimmedImages,
    };

    // The opacity of the black overlays, out of 255.
    static constexpr int Opacity = 40;
    // How far each overlay stays inside its window's left, right and bottom edges.
    static constexpr int Inset = 8;
    // The object name the overlays carry.
    static constexpr char16_t OverlayName[] = u"WindowDimmer";

    // Dims every visible top-level window except `spared`, the main window first; see-through
    // where a compositing manager runs, else by darkened images.
    explicit WindowDimmer(const QWidget* spared);
    WindowDimmer(const QWidget* spared, Drawing drawing);
    ~WindowDimmer();
    WindowDimmer(const WindowDimmer&) = delete;
    WindowDimmer& operator=(const WindowDimmer&) = delete;

    // The overlays still in place, in the order their windows were dimmed.
    std::vector<const QWidget*> overlays() const;

private:
    void dim(QWidget* window);
    QWidget* translucentOverlay(QWidget* window) const;
    QWidget* imageOverlay(QWidget* window) const;

    Drawing m_drawing;
    // Each overlay belongs to the window it covers, so a window closed meanwhile takes its
    // overlay along.
    std::vector<QPointer<QWidget>> m_overlays;
};

}  // namespace fw::forms
