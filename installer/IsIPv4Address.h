#pragma once

#include <QStringView>

namespace pendrako {

// True when the text starts with four dot-separated decimal numbers from 0 to 255; whatever
// follows a fifth dot is not looked at.
bool IsIPv4Address(QStringView text);

}  // namespace pendrako
