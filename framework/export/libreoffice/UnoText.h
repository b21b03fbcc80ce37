#pragma once

#include <QString>
#include <rtl/ustring.hxx>

namespace fw::office {

// Both string types hold UTF-16, so the conversions copy the code units as they are.
inline rtl::OUString ToUno(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

inline QString FromUno(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

}  // namespace fw::office
