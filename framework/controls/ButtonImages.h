#pragma once

#include <QIcon>
#include <QString>

namespace fw::controls {

// The two-state images of the command buttons, drawn as 16x16 glyphs: the normal state in
// colour and a greyed, embossed disabled state.
class ButtonImages {
public:
    static constexpr int Size = 16;

    // The image of a resource name ("NAVFIRST" ... "PROPIEDADES"); fw::Error for another name.
    static QIcon icon(const QString& resource);
};

}  // namespace fw::controls
