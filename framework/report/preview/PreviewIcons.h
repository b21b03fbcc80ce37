#pragma once

#include <QIcon>

namespace fw::report {

// The images of the preview's tool buttons, drawn rather than loaded so that the window needs
// no image files.
class PreviewIcons {
public:
    enum class Image {
        ZoomToFit,
        ZoomTo100,
        ZoomToWidth,
        ZoomIn,
        ZoomOut,
        FirstPage,
        PrevPage,
        NextPage,
        LastPage,
        PrinterSetup,
        Print,
        Save,
        Open,
    };

    static QIcon icon(Image image);
};

}  // namespace fw::report
