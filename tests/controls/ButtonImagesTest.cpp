/*
 * Checks the navigator button glyphs. Each button's image name must give an icon whose normal
 * pixmap is full size with drawn pixels, and whose disabled pixmap differs from it and stays grey.
 * An unknown image name must throw.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "framework/controls/ButtonImages.h"
#include "framework/controls/TGroupButtons.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

using namespace fw::controls;

namespace {

TEST(ButtonImages, EveryButtonHasAGlyphWithAGreyedDisabledState) {
    const QSize size(ButtonImages::Size, ButtonImages::Size);
    // Each index from 0 to ButtonCount is cast to a button kind, so every button is checked.
    for (int index = 0; index < TGroupButtons::ButtonCount; ++index) {
        const QString name = TGroupButtons::imageName(static_cast<TNavigateBtnText>(index));
        const QIcon icon = ButtonImages::icon(name);
        const QImage normal = icon.pixmap(size, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(size, QIcon::Disabled).toImage();
        ASSERT_EQ(normal.size(), size) << name.toStdString();
        EXPECT_NE(normal, disabled) << name.toStdString();
        bool drawn = false;
        bool coloured = false;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QColor pixel = normal.pixelColor(x, y);
                drawn = drawn || pixel.alpha() > 0;
                const QColor grey = disabled.pixelColor(x, y);
                // A visible disabled pixel whose red differs from its blue counts as colour; grey
                // pixels have them equal.
                coloured = coloured || (grey.alpha() > 0 && grey.red() != grey.blue());
            }
        }
        EXPECT_TRUE(drawn) << name.toStdString();
        EXPECT_FALSE(coloured) << name.toStdString();
    }
}

TEST(ButtonImages, AnUnknownNameIsAnError) {
    // A name with no glyph throws fw::Error rather than returning an empty icon.
    EXPECT_THROW(ButtonImages::icon(u"NAVNADA"_s), fw::Error);
}

}  // namespace
