#pragma once

#include <QString>

namespace fw::office {

// Opens a written document with the desktop's application for its type.
class DesktopDocument {
public:
    // When no application can be started, a warning tells the user where the document is.
    // Answers whether an application was started.
    static bool Open(const QString& path);
};

}  // namespace fw::office
