#include "framework/export/TOleExcel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

#include "framework/export/XlsxSheetWriter.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/CarriageReturn.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

const QString SplashTitle = u"Exportación a Microsoft Excel"_s;
constexpr QChar Tab = u'\t';
using fw::util::CR;
constexpr int SplashEvery = 10;
// The text grows in steps of this many characters rather than cell by cell.
constexpr qsizetype GrowthStep = 0x4000;

// The cell as the clipboard carries it. A tab or a line break would end the cell or its row
// where the spreadsheet pastes it, and the piece after it could begin a formula: they become
// blanks. A cell that still begins like a formula gets a leading blank and stays text.
QString clipboardCell(const QString& text) {
    QString cell = text;
    for (QChar& c : cell) {
        if (c == Tab || c == u'\n' || c == CR || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == u'\v' || c == u'\f')
            c = u' ';
    }
    if (cell.isEmpty())
        return cell;
    const QChar first = cell.front();
    if (first == u'+' || first == u'-' || first == u'=' || first == u'@')
        cell.prepend(u' ');
    return cell;
}

}  // namespace

TOleExcel::TOleExcel(fw::report::OfficeApplications office) : m_office(std::move(office)) {}

TOleExcel::~TOleExcel() {
    setActive(false);
}

void TOleExcel::setActive(bool active) {
    if (active) {
        activate();
        return;
    }
    m_active = false;
    m_text = QString();
    m_rows.clear();
    m_numeric.clear();
    m_nextCell = 0;
    m_rowCount = 0;
}

void TOleExcel::activate() {
    if (m_active)
        return;
    m_destination.RequireApplication(
        [this] { return m_office.installed().excel; },
        u"Microsoft Excel no se encuentra instalado en esta máquina"_s);
    m_active = true;
}

void TOleExcel::append(const QString& text) {
    const qsizetype needed = m_text.size() + text.size();
    if (needed > m_text.capacity())
        m_text.reserve((needed / GrowthStep + 1) * GrowthStep);
    m_text += text;
}

void TOleExcel::AddCell(const QString& text, bool numeric) {
    if (m_nextCell == 0)
        m_rows.append(QStringList());
    else
        append(QString(Tab));
    append(clipboardCell(text));
    m_rows.back().append(text);
    if (size_t(m_nextCell) >= m_numeric.size())
        m_numeric.resize(size_t(m_nextCell) + 1, false);
    m_numeric[size_t(m_nextCell)] = numeric;
    ++m_nextCell;
}

void TOleExcel::EndRow() {
    // A row without cells is still a row of the sheet.
    if (m_nextCell == 0)
        m_rows.append(QStringList());
    append(QString(CR));
    m_nextCell = 0;
    ++m_rowCount;
    if (m_rowCount % SplashEvery == 0) {
        fw::forms::ShowSplash(SplashTitle);
        fw::forms::SetSplashText(u"Línea: "_s + QString::number(m_rowCount));
    }
}

void TOleExcel::Produce() {
    // Checked before the clipboard is replaced: an export that cannot be shown changes nothing.
    activate();
    fw::forms::ShowSplash(SplashTitle);
    const auto closeSplash = qScopeGuard([] { fw::forms::ShowSplash(QString()); });

    fw::forms::SetSplashText(u"Asignando contenidos..."_s);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::clipboard()->setText(m_text);

    ExcelSheet sheet;
    sheet.rows = m_rows;
    sheet.numeric = m_numeric;
    sheet.title = m_destination.documentTitle();
    const QString file = m_destination.NextFile(u"xlsx"_s);
    XlsxSheetWriter::write(sheet, file);

    fw::forms::SetSplashText(u"Mostrando Excel..."_s);
    m_destination.Written(file);
}

}  // namespace fw::office
