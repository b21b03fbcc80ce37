#include "declaration/CommandLine.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

// The report options that take one text.
QString* reportText(ReportRequest& report, const QString& option) {
    if (option == u"--ordenar"_s)
        return &report.orderBy;
    if (option == u"--agrupar"_s)
        return &report.groupBy;
    if (option == u"--pdf"_s)
        return &report.pdfPath;
    if (option == u"--html"_s)
        return &report.htmlPath;
    if (option == u"--rtf"_s)
        return &report.rtfPath;
    if (option == u"--xlsx"_s)
        return &report.xlsxPath;
    if (option == u"--docx"_s)
        return &report.docxPath;
    if (option == u"--odt"_s)
        return &report.odtPath;
    if (option == u"--ods"_s)
        return &report.odsPath;
    if (option == u"--formato-tabla"_s)
        return &report.tableFormat;
    if (option == u"--layout"_s)
        return &report.layout;
    if (option == u"--guardar-layout"_s)
        return &report.saveLayoutAs;
    if (option == u"--destino"_s)
        return &report.destination;
    return nullptr;
}

// The repeatable total options.
QStringList* reportList(ReportRequest& report, const QString& option) {
    if (option == u"--suma"_s)
        return &report.sum;
    if (option == u"--cuenta"_s)
        return &report.count;
    if (option == u"--minimo"_s)
        return &report.minimum;
    if (option == u"--maximo"_s)
        return &report.maximum;
    return nullptr;
}

// "COL=TEXT" for a search, "COL=FROM..TO" for a range; nothing when the value is not so.
std::optional<ColumnCriterion> columnCriterion(const QString& option, const QString& value) {
    ColumnCriterion criterion;
    criterion.kind = option == u"--buscar"_s  ? ColumnCriterion::Kind::Search
                     : option == u"--rango"_s ? ColumnCriterion::Kind::Range
                                              : ColumnCriterion::Kind::ExcludedRange;
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    criterion.column = value.left(equals).trimmed();
    const QString rest = value.mid(equals + 1);
    if (criterion.kind == ColumnCriterion::Kind::Search) {
        criterion.text = rest;
        return criterion;
    }
    const qsizetype dots = rest.indexOf(u".."_s);
    if (dots < 0)
        return std::nullopt;
    criterion.from = rest.left(dots).trimmed();
    criterion.to = rest.mid(dots + 2).trimmed();
    if (criterion.from.isEmpty() || criterion.to.isEmpty())
        return std::nullopt;
    return criterion;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine options;
    ReportRequest report;
    bool reportAsked = false;
    bool reportOptionGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (argument == u"--headless"_s) {
            options.headless = true;
        } else if (argument == u"--list"_s || argument == u"--csv"_s ||
                   argument == u"--screenshot"_s) {
            const std::optional<QString> path = value();
            if (!path || path->isEmpty()) {
                options.error = u"Falta el fichero después de %1."_s.arg(argument);
                return options;
            }
            if (argument == u"--list"_s)
                options.listFiles << *path;
            else if (argument == u"--csv"_s)
                options.csvPath = *path;
            else
                options.screenshotPath = *path;
        } else if (argument == u"--con-movimiento"_s) {
            options.withMovement = true;
        } else if (argument == u"--en-almacen"_s) {
            options.inStock = true;
        } else if (argument == u"--en-almacen-desc"_s) {
            options.inStockSimilar = true;
        } else if (argument == u"--crear-lista"_s) {
            options.createList = true;
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
                options.listName = arguments[++i];
        } else if (argument == u"--buscar"_s || argument == u"--rango"_s ||
                   argument == u"--rango-excluir"_s) {
            const std::optional<QString> given = value();
            const std::optional<ColumnCriterion> criterion =
                given ? columnCriterion(argument, *given) : std::nullopt;
            if (!criterion) {
                options.error = argument == u"--buscar"_s
                                    ? u"La opción --buscar espera COLUMNA=TEXTO."_s
                                    : u"La opción %1 espera COLUMNA=DESDE..HASTA."_s.arg(argument);
                return options;
            }
            options.criteria << *criterion;
        } else if (argument == u"--informe"_s) {
            const std::optional<QString> kind = value();
            if (kind != u"abreviado"_s && kind != u"completo"_s) {
                options.error = u"El informe ha de ser abreviado o completo."_s;
                return options;
            }
            report.shape = *kind == u"completo"_s ? ReportRequest::Shape::Complete
                                                  : ReportRequest::Shape::Short;
            reportAsked = true;
        } else if (argument == u"--horizontal"_s) {
            report.landscape = true;
            reportOptionGiven = true;
        } else if (argument == u"--titulo"_s || argument == u"--fecha"_s) {
            const std::optional<QString> given = value();
            if (!given) {
                options.error = u"Falta el valor después de %1."_s.arg(argument);
                return options;
            }
            (argument == u"--titulo"_s ? report.title : report.date) = *given;
            reportOptionGiven = true;
        } else if (QString* text = reportText(report, argument)) {
            const std::optional<QString> given = value();
            if (!given || given->isEmpty()) {
                options.error = u"Falta el valor después de %1."_s.arg(argument);
                return options;
            }
            *text = *given;
            reportOptionGiven = true;
        } else if (QStringList* list = reportList(report, argument)) {
            const std::optional<QString> given = value();
            if (!given || given->isEmpty()) {
                options.error = u"Falta el valor después de %1."_s.arg(argument);
                return options;
            }
            list->append(*given);
            reportOptionGiven = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            options.error = u"Opción desconocida: %1"_s.arg(argument);
            return options;
        }
        // Anything else is the login flow's server or database name.
    }
    // A stored layout runs or is stored as the report options ask.
    reportAsked = reportAsked || !report.layout.isEmpty() || !report.saveLayoutAs.isEmpty();
    const bool headlessOnly = !options.csvPath.isEmpty() || options.withMovement ||
                              options.inStock || options.inStockSimilar || options.createList ||
                              reportAsked;
    const bool hasOutput = report.hasOutput();
    static const QStringList destinations{u"word"_s,   u"excel"_s, u"word+excel"_s,
                                          u"writer"_s, u"calc"_s,  u"writer+calc"_s};
    if (headlessOnly && !options.headless)
        options.error =
            u"Las opciones --csv, --con-movimiento, --en-almacen, --en-almacen-desc, "
            "--crear-lista, --informe, --layout y --guardar-layout sólo valen con --headless."_s;
    else if (reportOptionGiven && !reportAsked)
        options.error =
            u"Las opciones del informe sólo valen con --informe abreviado o --informe completo, "
            "--layout o --guardar-layout."_s;
    else if (reportAsked && !hasOutput && report.saveLayoutAs.isEmpty())
        options.error =
            u"Indique dónde escribir el informe: --pdf, --html, --rtf, --xlsx, "
            "--docx, --odt o --ods."_s;
    else if (!report.destination.isEmpty() && !destinations.contains(report.destination))
        options.error =
            u"El destino ha de ser word, excel, word+excel, writer, calc o writer+calc."_s;
    else if (!report.destination.isEmpty() && report.saveLayoutAs.isEmpty())
        options.error = u"La opción --destino sólo vale con --guardar-layout."_s;
    else if (options.headless && !options.screenshotPath.isEmpty())
        options.error = u"La opción --screenshot no vale con --headless."_s;
    if (reportAsked)
        options.report = report;
    return options;
}

QString CommandLine::usage() {
    return u"Uso: quorvial [--headless] [--list FICHERO]... [--csv SALIDA] [filtros] "
           u"[--crear-lista "
           "[NOMBRE]]\n"
           "       quorvial [--list FICHERO]... [criterios] [--screenshot IMAGEN]\n"
           "  --headless      ejecuta la declaración sin ventanas; los mensajes van a la salida de "
           "errores\n"
           "  --list FICHERO  lista ESVAC a importar cuando no hay lista estándar junto al "
           "programa\n"
           "  --csv SALIDA    con --headless, escribe las filas de la declaración en SALIDA\n"
           "  --con-movimiento, --en-almacen, --en-almacen-desc\n"
           "                  con --headless, marcan las tres casillas de filtro, en este orden\n"
           "  --buscar COL=TEXTO\n"
           "                  el criterio que da escribir TEXTO en la columna COL\n"
           "                  (columnas de texto: *TEXTO contiene, /TEXTO termina, -TEXTO "
           "excluye,\n"
           "                  A;B una u otra)\n"
           "  --rango COL=DESDE..HASTA, --rango-excluir COL=DESDE..HASTA\n"
           "                  el rango de números, fechas (dd/mm/aaaa) u horas\n"
           "                  (hh:mm) de la columna COL, o todo lo que queda fuera de él\n"
           "                  (repetibles; COL es el título de la columna o su campo)\n"
           "  --crear-lista [NOMBRE]\n"
           "                  con --headless, guarda las filas mostradas como lista de artículos\n"
           "  --informe abreviado|completo\n"
           "                  con --headless, escribe el informe abreviado o completo de la "
           "declaración\n"
           "    --pdf SALIDA, --html SALIDA, --rtf SALIDA, --xlsx SALIDA\n"
           "                  dónde escribirlo (una o varias)\n"
           "    --docx SALIDA   lo exporta como documento de Word, --odt SALIDA y --ods SALIDA\n"
           "                  como documento de Writer y hoja de Calc (con LibreOffice)\n"
           "    --formato-tabla NOMBRE\n"
           "                  formato de la tabla de --docx (\"Cuadrícula 1\" si no se da) o de\n"
           "                  --odt (un autoformato de LibreOffice)\n"
           "    --titulo TEXTO, --fecha TEXTO (\"*\": sin fecha), --horizontal\n"
           "    --suma COL, --cuenta COL, --minimo COL, --maximo COL (repetibles)\n"
           "    --ordenar COL, --agrupar COL (sólo la columna ordenada)\n"
           "                  COL es el título de la columna o su campo\n"
           "    --layout NOMBRE   ejecuta el informe guardado de ese nombre (las opciones que le\n"
           "                  siguen cambian las suyas)\n"
           "    --guardar-layout NOMBRE [--destino word|excel|word+excel|writer|calc|writer+calc]\n"
           "                  guarda las opciones del informe con ese nombre\n"
           "  --screenshot IMAGEN\n"
           "                  con ventana, guarda una imagen PNG de la ventana preparada y la "
           "cierra\n"_s;
}

}  // namespace quorvial
