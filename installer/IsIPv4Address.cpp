#include "installer/IsIPv4Address.h"

namespace pendrako {

namespace {

bool isByte(QStringView part) {
    if (part.isEmpty())
        return false;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 255)
            return false;
    }
    return true;
}

}  // namespace

bool IsIPv4Address(QStringView text) {
    qsizetype start = 0;
    for (int part = 1; part <= 4; ++part) {
        qsizetype end = text.indexOf(u'.', start);
        // The first three parts must end at a dot; the fourth may run to the end.
        if (end < 0) {
            if (part < 4)
                return false;
            end = text.size();
        }
        if (!isByte(text.sliced(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace pendrako
