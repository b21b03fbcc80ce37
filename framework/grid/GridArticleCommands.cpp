/*
 * Adds the article and customer list commands and the copying of article codes to a grid's menu.
 * The lists go through the ask and generate hooks from ListHooks, on the grid's query dataset.
 * Copying scans that dataset under CopyScan and puts the six-character codes, each followed by its
 * quantity, on the clipboard.
 */
#include "framework/grid/GridArticleCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "framework/db/TCQuery.h"
#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// A value read as text, as a field gives it without its display format.
QString asText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    // Doubles use 15 significant digits and the configured decimal separator; e.g. 2.5 becomes
    // "2,5" when the separator is a comma.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), fw::util::DecimalSeparator());
    return value.toString();
}

// Ends the progress, gives the dataset its controls back and puts it on its first record, on
// every way out of the copy.
class CopyScan {
public:
    explicit CopyScan(fw::db::Dataset& records) : m_records(records) {
        // Controls are disabled so the grid does not follow every record during the scan.
        m_records.disableControls();
        m_records.first();
    }
    ~CopyScan() {
        fw::forms::ProgressEnd();
        m_records.enableControls();
        m_records.first();
    }
    CopyScan(const CopyScan&) = delete;
    CopyScan& operator=(const CopyScan&) = delete;

private:
    fw::db::Dataset& m_records;
};

}  // namespace

void GridArticleCommands::addCommands(QMenu& menu) {
    TOrderDBGrid& grid = m_grid;
    QAction* articles = menu.addAction(u"&Generar Lista de Artículos"_s);
    // Whether an item is enabled is decided once, when the menu is built.
    articles->setEnabled(canGenerateArticleList());
    // Each trigger builds a new command object on the grid, so this one does not need to outlive
    // the menu; errors are shown in a message box.
    QObject::connect(articles, &QAction::triggered, &grid, [&grid] {
        ShowErrorsOf([&grid] { GridArticleCommands(grid).GenerateArticleList(); });
    });
    QAction* customers = menu.addAction(u"Generar &Lista de Clientes"_s);
    customers->setEnabled(canGenerateCustomerList());
    QObject::connect(customers, &QAction::triggered, &grid, [&grid] {
        ShowErrorsOf([&grid] { GridArticleCommands(grid).GenerateCustomerList(); });
    });
    QAction* copy = menu.addAction(u"&Copiar al portapapeles"_s);
    copy->setEnabled(canCopyArticleCodes());
    QObject::connect(copy, &QAction::triggered, &grid, [&grid] {
        ShowErrorsOf([&grid] { GridArticleCommands(grid).CopyArticleCodes(); });
    });
}

bool GridArticleCommands::canGenerateArticleList() const {
    const TListHooks& hooks = ListHooks();
    return hooks.AskArticleListHook && hooks.GenerateArticleListHook &&
           !m_grid.ArticleFieldName().isEmpty();
}

bool GridArticleCommands::canGenerateCustomerList() const {
    const TListHooks& hooks = ListHooks();
    return hooks.AskCustomerListHook && hooks.GenerateCustomerListHook &&
           !m_grid.CustomerFieldName().isEmpty();
}

bool GridArticleCommands::canCopyArticleCodes() const {
    return !m_grid.ArticleFieldName().isEmpty();
}

void GridArticleCommands::GenerateArticleList() {
    const TListHooks& hooks = ListHooks();
    generateList(hooks.AskArticleListHook, hooks.GenerateArticleListHook,
                 m_grid.ArticleFieldName());
}

void GridArticleCommands::GenerateCustomerList() {
    const TListHooks& hooks = ListHooks();
    generateList(hooks.AskCustomerListHook, hooks.GenerateCustomerListHook,
                 m_grid.CustomerFieldName());
}

void GridArticleCommands::generateList(const AskListHook& ask, const GenerateListHook& generate,
                                       const QString& fieldName) {
    // Returns silently when a hook, the field name or the query is missing.
    if (!ask || !generate || fieldName.isEmpty() || !m_grid.query())
        return;
    fw::db::Dataset& records = m_grid.query()->dataset();
    TListRequest request;
    // The list is generated only when the ask hook returns true, using the request it filled.
    if (ask(records, request))
        generate(request, records, fieldName);
}

void GridArticleCommands::CopyArticleCodes() {
    if (!m_grid.query())
        return;
    fw::db::Dataset& records = m_grid.query()->dataset();
    QString lines;
    {
        const CopyScan scan(records);
        const int article = records.fieldIndex(m_grid.ArticleFieldName());
        const QString quantityName = m_grid.QuantityFieldName();
        const int quantity = quantityName.isEmpty() ? -1 : records.fieldIndex(quantityName);
        // Returning here still runs CopyScan's destructor, and the clipboard is left as it was.
        if (article < 0)
            return;
        fw::forms::ProgressStart(u"Procesando artículos..."_s, int(records.recordCount()));
        for (; !records.eof(); records.next()) {
            const QString code = asText(records.value(article));
            const QString amount = quantity >= 0 ? asText(records.value(quantity)) : QString();
            fw::forms::ProgressStep();
            fw::forms::ProgressDetail(u"Código: "_s + code);
            // Only codes of exactly six characters are copied, with the quantity text right after
            // the code; e.g. "123456" and "3" give "1234563" followed by CR LF.
            if (code.size() == 6)
                lines += code + amount + u"\r\n"_s;
        }
    }
    QGuiApplication::clipboard()->setText(lines);
}

}  // namespace fw::grid
