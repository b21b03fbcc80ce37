/*
 * Turns the declaration grid into a report's column set and back again. SaveGridColumns records
 * where the Entradas and Salidas columns were, moves them to the end and saves up to kSlots
 * columns with all their properties. A shape call then keeps or removes columns by field name, and
 * RestoreGridColumns re-adds the saved columns and moves the two quantity columns back to their
 * recorded places. Save must come before shape and restore.
 */
#include "declaration/ReportColumnShaper.h"

#include <QStringList>

#include "framework/grid/GridContent.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

const QString kEntradas = u"Entradas"_s;
const QString kSalidas = u"Salidas"_s;

// Linear search by field name; -1 when the grid has no such column.
int positionOf(const fw::grid::GridContent& grid, const QString& fieldName) {
    const auto& columns = grid.columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].fieldName == fieldName)
            return i;
    }
    return -1;
}

void moveToEnd(fw::grid::GridContent& grid, const QString& fieldName) {
    if (const int at = positionOf(grid, fieldName); at >= 0)
        grid.MoveColumn(at, int(grid.columns().size()) - 1);
}

}  // namespace

void ReportColumnShaper::SaveGridColumns() {
    // Recorded before the moves below, so the restore can bring them back.
    m_entradasIndex = positionOf(m_content, kEntradas);
    m_salidasIndex = positionOf(m_content, kSalidas);
    // Entradas moves first, so Salidas ends as the last column and Entradas just before it.
    moveToEnd(m_content, kEntradas);
    moveToEnd(m_content, kSalidas);
    m_savedColumns.fill(std::nullopt);
    const auto& columns = m_content.columns();
    // Columns past kSlots are not saved and cannot be restored.
    for (int i = 0; i < columns.size() && i < kSlots; ++i)
        m_savedColumns[size_t(i)] = columns[i];
}

template <typename Keep>
void ReportColumnShaper::shape(Keep keep) {
    // Walks backwards so a removal does not shift columns still to be visited.
    for (int i = int(m_content.columns().size()) - 1; i >= 0; --i) {
        // Rechecked each step because a removal can leave fewer columns than i.
        if (i >= m_content.columns().size())
            continue;
        if (keep(m_content.column(i).fieldName))
            m_content.setColumnVisible(i, true);
        else
            m_content.RemoveColumn(m_content.column(i).caption);
    }
}

void ReportColumnShaper::ShapeShortReport() {
    static const QStringList shown = {u"Nombre"_s,      u"CodNal"_s, u"Forfar"_s,
                                      u"Laboratorio"_s, kEntradas,   kSalidas};
    shape([](const QString& field) { return shown.contains(field); });
}

void ReportColumnShaper::ShapeCompleteReport() {
    shape(
        [](const QString& field) { return field != u"DescKorvella"_s && field != u"EnAlmacen"_s; });
}

void ReportColumnShaper::RestoreGridColumns() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::optional<fw::grid::TGridColumn>& saved = m_savedColumns[size_t(slot)];
        if (!saved)
            continue;
        // Re-added at its saved slot; setColumn then copies every saved property, not just the
        // three given to AddColumn.
        const int added = m_content.AddColumn(saved->caption, saved->fieldName, saved->width, slot);
        if (added >= 0)
            m_content.setColumn(added, *saved);
    }
    // The lower recorded place first, so the second move does not shift the first.
    std::pair<int, QString> moves[] = {{m_entradasIndex, kEntradas}, {m_salidasIndex, kSalidas}};
    if (moves[1].first < moves[0].first)
        std::swap(moves[0], moves[1]);
    for (const auto& [target, fieldName] : moves) {
        // A negative place means the column was absent at save time, so nothing moves.
        if (target < 0)
            continue;
        if (const int at = positionOf(m_content, fieldName); at >= 0)
            m_content.MoveColumn(at, target);
    }
}

}  // namespace quorvial
