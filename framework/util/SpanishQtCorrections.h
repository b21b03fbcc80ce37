#pragma once

#include <QTranslator>

namespace fw::util {

// The texts of Qt's dialogs and key names that its Spanish catalogue misses or writes unlike
// the system the program was designed on. Installed after the catalogue, it is asked first and
// answers nothing for the rest.
class SpanishQtCorrections final : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace fw::util
