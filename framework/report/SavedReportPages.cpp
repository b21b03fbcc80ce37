/*
 * Paints the pages of a saved report without keeping them laid out. Each `paintPage` call decodes
 * the requested page's items from the stored bytes and hands them to the single player, one item
 * at a time.
 */
#include "framework/report/SavedReportPages.h"

#include <QPainter>

#include "framework/report/ByteReader.h"
#include "framework/report/PagePlayer.h"

namespace fw::report {

SavedReportPages::SavedReportPages(Content content)
    : m_content(std::move(content)), m_player(std::make_unique<PagePlayer>(m_content.resources)) {}

SavedReportPages::~SavedReportPages() = default;

int SavedReportPages::pageCount() const {
    return static_cast<int>(m_content.pageStarts.size());
}

void SavedReportPages::paintPage(QPainter& painter, int index) const {
    ByteReader in(m_content.bytes);
    // `at` throws `std::out_of_range` for an index outside the pages.
    in.seek(m_content.pageStarts.at(size_t(index)));
    // One player serves every page, so `begin` and `end` enclose each page's items.
    m_player->begin(painter);
    PageCodec::read(
        in, m_content.bounds,
        [this](quint32 string) -> const QString& { return m_content.strings[string]; },
        [this](const PageItem& item) { m_player->play(item); });
    m_player->end();
}

}  // namespace fw::report
