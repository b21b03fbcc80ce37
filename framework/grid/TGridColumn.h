#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace fw::grid {

// One column of a grid as laid out: what it shows and how.
struct TGridColumn {
    QString fieldName;
    // The title; a column designed without one shows its field name.
    QString caption;
    int width = 64;
    QFont font;
    QFont titleFont;
    QColor fontColor = Qt::black;
    QColor titleColor;
    QColor titleFontColor;
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    bool visible = true;
};

}  // namespace fw::grid
