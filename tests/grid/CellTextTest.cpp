/*
 * Tests CellText with 12-pixel DejaVu Sans metrics. fitted keeps text that fits and otherwise
 * keeps the longest start that fits with "..." added, never going below one character plus the
 * dots. textLeft places text in a cell by its alignment.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "framework/grid/CellText.h"
#include "tests/support/QtPrinters.h"

using fw::grid::CellText;
using namespace Qt::StringLiterals;

namespace {

QFontMetrics metrics() {
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    return QFontMetrics(font);
}

// A width equal to the text's own advance still counts as fitting, and truncated is reset from
// true to false.
TEST(CellText, TextThatFitsIsLeftAlone) {
    bool truncated = true;
    const QString text = u"Begoña"_s;
    EXPECT_EQ(CellText::fitted(text, metrics(), metrics().horizontalAdvance(text), &truncated),
              text);
    EXPECT_FALSE(truncated);
}

TEST(CellText, TooWideTextKeepsTheLongestStartThatFitsWithDots) {
    const QString text = u"Ramón Pérez de Tudela"_s;
    for (const QString& shown : {u"Ramón..."_s, u"Ramón Pé..."_s, u"Ra..."_s}) {
        bool truncated = false;
        const int width = metrics().horizontalAdvance(shown);
        EXPECT_EQ(CellText::fitted(text, metrics(), width, &truncated), shown);
        EXPECT_TRUE(truncated);
        // One pixel less and one more character goes.
        const QString shorter = CellText::fitted(text, metrics(), width - 1);
        EXPECT_EQ(shorter.size(), shown.size() - 1) << shown.toStdString();
    }
}

TEST(CellText, CuttingStopsAtFourCharacters) {
    bool truncated = false;
    // Width 0 still leaves the first character and the dots, four characters in all. Empty text
    // stays empty and is not counted as truncated.
    EXPECT_EQ(CellText::fitted(u"Sofía Gómez"_s, metrics(), 0, &truncated), u"S..."_s);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(CellText::fitted(u"Íñigo"_s, metrics(), 1), u"Í..."_s);
    EXPECT_EQ(CellText::fitted(QString(), metrics(), 0, &truncated), QString());
    EXPECT_FALSE(truncated);
}

TEST(CellText, TextIsPlacedByItsAlignment) {
    struct Case {
        const char* name;
        QRect rect;
        int textWidth;
        Qt::Alignment alignment;
        int left;
    };
    // The numbers follow a 2-pixel margin. Left gives 10+2=12, right gives 10+100-40-2=68, and
    // centre gives 10+(100-40)/2=40. Text wider than the cell falls back to the left position, 12.
    const Case cases[] = {
        {"left", QRect(10, 0, 100, 20), 40, Qt::AlignLeft, 12},
        {"right", QRect(10, 0, 100, 20), 40, Qt::AlignRight, 68},
        {"centre", QRect(10, 0, 100, 20), 40, Qt::AlignHCenter, 40},
        {"right, wider than the cell", QRect(10, 0, 30, 20), 40, Qt::AlignRight, 12},
        {"centre, wider than the cell", QRect(10, 0, 30, 20), 40, Qt::AlignHCenter, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellText::textLeft(c.rect, c.textWidth, c.alignment), c.left) << c.name;
}

}  // namespace
