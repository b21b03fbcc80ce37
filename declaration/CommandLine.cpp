/*
 * Turns the program's arguments into a CommandLine. Each argument is looked up in one static
 * option table, and its value is taken from the next argument as the option's Value kind says. The
 * option's apply function then stores that value in the shared Parsing state. Arguments without a
 * leading "-" are skipped. An unknown option or a refused value stops parsing at once with a
 * Spanish error. After the loop, combinationError checks the options together, and the report
 * request is copied into the result only when a report was asked for, directly or through a stored
 * layout.
 */
#include "declaration/CommandLine.h"

#include <type_traits>

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

// What parsing has read so far.
struct Parsing {
    // The result being built; returned as it stands, error set, when parsing stops early.
    CommandLine options;
    // Kept apart from options and copied into them only at the end, when a report is asked for.
    ReportRequest report;
    // --informe names the report; the options that shape a report need it, or a layout.
    bool reportAsked = false;
    // Set by every store into a ReportRequest field, so that report options without a report can
    // be refused.
    bool reportOptionGiven = false;
};

// Splits a pointer-to-member type into its class and its field type, so store can tell which
// struct a field lives in and what kind of value it holds.
template <typename>
struct FieldOf;
// Only pointers to data members match; any other type leaves FieldOf undefined and fails to
// compile.
template <typename Owner, typename Type>
struct FieldOf<Type Owner::*> {
    using OwnerType = Owner;
    using ValueType = Type;
};

// Stores an option's value in its field: a flag is set, a list grows, a text is replaced. A
// field of the report counts as a report option.
template <auto Field>
bool store(Parsing& parsing, const std::optional<QString>& value) {
    using Traits = FieldOf<decltype(Field)>;
    // Points into either the report or the options, chosen at compile time by the field's owner.
    typename Traits::ValueType* field = nullptr;
    if constexpr (std::is_same_v<typename Traits::OwnerType, ReportRequest>) {
        parsing.reportOptionGiven = true;
        field = &(parsing.report.*Field);
    } else {
        field = &(parsing.options.*Field);
    }
    // Bool fields ignore the value, lists collect repeats so "--suma A --suma B" gives A and B,
    // and any other field keeps the last value given.
    if constexpr (std::is_same_v<typename Traits::ValueType, bool>)
        *field = true;
    else if constexpr (std::is_same_v<typename Traits::ValueType, QStringList>)
        field->append(*value);
    else
        *field = *value;
    // Never refuses: an empty value for a Text option is already refused in takeValue.
    return true;
}

// Without a name listName stays empty, which stands for the proposed name.
bool createList(Parsing& parsing, const std::optional<QString>& name) {
    parsing.options.createList = true;
    if (name)
        parsing.options.listName = *name;
    return true;
}

bool reportShape(Parsing& parsing, const std::optional<QString>& kind) {
    // Only the two words exactly as written are taken, letter case included.
    if (kind != u"abreviado"_s && kind != u"completo"_s)
        return false;
    parsing.report.shape =
        *kind == u"completo"_s ? ReportRequest::Shape::Complete : ReportRequest::Shape::Short;
    // Marks the report as asked, which lets the report options pass combinationError.
    parsing.reportAsked = true;
    return true;
}

// "COL=TEXT" for a search, "COL=FROM..TO" for a range; false when the value is not so.
template <ColumnCriterion::Kind Kind>
bool addCriterion(Parsing& parsing, const std::optional<QString>& value) {
    ColumnCriterion criterion;
    criterion.kind = Kind;
    // The first "=" splits column from value, so "Nombre=a=b" searches "a=b" in Nombre.
    const qsizetype equals = value->indexOf(QLatin1Char('='));
    // Both -1, with no "=" at all, and 0, with nothing before it, are refused.
    if (equals <= 0)
        return false;
    criterion.column = value->left(equals).trimmed();
    const QString rest = value->mid(equals + 1);
    if (Kind == ColumnCriterion::Kind::Search) {
        // Kept as typed, spaces included, unlike the column and range ends, which are trimmed.
        criterion.text = rest;
    } else {
        // The first ".." splits the ends: "Dosis=1..5" gives from "1" and to "5", while
        // "Dosis=1.." is refused for its empty end.
        const qsizetype dots = rest.indexOf(u".."_s);
        if (dots < 0)
            return false;
        criterion.from = rest.left(dots).trimmed();
        criterion.to = rest.mid(dots + 2).trimmed();
        if (criterion.from.isEmpty() || criterion.to.isEmpty())
            return false;
    }
    parsing.options.criteria << criterion;
    return true;
}

// What follows an option's spelling.
enum class Value {
    // Nothing is read, and apply receives an empty value.
    None,
    // The next argument, even empty or beginning with "-".
    Any,
    // The next argument, not empty.
    Text,
    // The next argument unless it is another option.
    Optional,
};

// One row of the option table. An empty refusal only goes with options that can never be refused,
// because Value::None and Value::Optional always take their value, and store and createList always
// accept it.
struct Option {
    // Matched exactly, letter case included.
    QString spelling;
    Value value;
    // False when the value cannot be used.
    bool (*apply)(Parsing& parsing, const std::optional<QString>& value);
    // Shown when the value is missing or refused; "%1" is the spelling.
    QString refusal;
};

// Linear scan of the table by exact spelling; nullptr for anything not in it, whether or not it
// begins with "-".
const Option* optionSpelled(const QString& spelling) {
    static const QString missingFile = u"Falta el fichero después de %1."_s;
    static const QString missingValue = u"Falta el valor después de %1."_s;
    static const QString notRange = u"La opción %1 espera COLUMNA=DESDE..HASTA."_s;
    using Kind = ColumnCriterion::Kind;
    // Static, so the pointer returned outlives the call; each store entry is instantiated for one
    // field.
    static const Option options[] = {
        {u"--headless"_s, Value::None, store<&CommandLine::headless>, {}},
        {u"--list"_s, Value::Text, store<&CommandLine::listFiles>, missingFile},
        {u"--csv"_s, Value::Text, store<&CommandLine::csvPath>, missingFile},
        {u"--screenshot"_s, Value::Text, store<&CommandLine::screenshotPath>, missingFile},
        {u"--con-movimiento"_s, Value::None, store<&CommandLine::withMovement>, {}},
        {u"--en-almacen"_s, Value::None, store<&CommandLine::inStock>, {}},
        {u"--en-almacen-desc"_s, Value::None, store<&CommandLine::inStockSimilar>, {}},
        {u"--crear-lista"_s, Value::Optional, createList, {}},
        {u"--buscar"_s, Value::Any, addCriterion<Kind::Search>,
         u"La opción %1 espera COLUMNA=TEXTO."_s},
        {u"--rango"_s, Value::Any, addCriterion<Kind::Range>, notRange},
        {u"--rango-excluir"_s, Value::Any, addCriterion<Kind::ExcludedRange>, notRange},
        {u"--informe"_s, Value::Any, reportShape, u"El informe ha de ser abreviado o completo."_s},
        {u"--horizontal"_s, Value::None, store<&ReportRequest::landscape>, {}},
        {u"--titulo"_s, Value::Any, store<&ReportRequest::title>, missingValue},
        {u"--fecha"_s, Value::Any, store<&ReportRequest::date>, missingValue},
        {u"--ordenar"_s, Value::Text, store<&ReportRequest::orderBy>, missingValue},
        {u"--agrupar"_s, Value::Text, store<&ReportRequest::groupBy>, missingValue},
        {u"--pdf"_s, Value::Text, store<&ReportRequest::pdfPath>, missingValue},
        {u"--html"_s, Value::Text, store<&ReportRequest::htmlPath>, missingValue},
        {u"--rtf"_s, Value::Text, store<&ReportRequest::rtfPath>, missingValue},
        {u"--xlsx"_s, Value::Text, store<&ReportRequest::xlsxPath>, missingValue},
        {u"--docx"_s, Value::Text, store<&ReportRequest::docxPath>, missingValue},
        {u"--odt"_s, Value::Text, store<&ReportRequest::odtPath>, missingValue},
        {u"--ods"_s, Value::Text, store<&ReportRequest::odsPath>, missingValue},
        {u"--formato-tabla"_s, Value::Text, store<&ReportRequest::tableFormat>, missingValue},
        {u"--layout"_s, Value::Text, store<&ReportRequest::layout>, missingValue},
        {u"--guardar-layout"_s, Value::Text, store<&ReportRequest::saveLayoutAs>, missingValue},
        {u"--destino"_s, Value::Text, store<&ReportRequest::destination>, missingValue},
        {u"--suma"_s, Value::Text, store<&ReportRequest::sum>, missingValue},
        {u"--cuenta"_s, Value::Text, store<&ReportRequest::count>, missingValue},
        {u"--minimo"_s, Value::Text, store<&ReportRequest::minimum>, missingValue},
        {u"--maximo"_s, Value::Text, store<&ReportRequest::maximum>, missingValue},
    };
    for (const Option& option : options) {
        if (option.spelling == spelling)
            return &option;
    }
    return nullptr;
}

// Takes the option's value from the arguments after it; false when a value it needs is not
// there.
bool takeValue(Value kind, const QStringList& arguments, qsizetype& i,
               std::optional<QString>& value) {
    // Whether any argument follows the option at all.
    const bool another = i + 1 < arguments.size();
    switch (kind) {
        case Value::None:
            return true;
        case Value::Optional:
            // A following argument beginning with "-" is left as the next option, so
            // "--crear-lista --headless" uses the proposed name.
            if (another && !arguments[i + 1].startsWith(QLatin1Char('-')))
                value = arguments[++i];
            return true;
        case Value::Any:
        case Value::Text:
            if (!another)
                return false;
            // Taken even when it begins with "-", so "--titulo --pdf" makes "--pdf" the title.
            value = arguments[++i];
            // Text refuses an empty value, while Any accepts it, so an empty "--titulo" argument
            // sets an empty title.
            return kind == Value::Any || !value->isEmpty();
    }
    // Not reached for the enum's own values; it keeps every path returning.
    return false;
}

// The options read one by one are each sound; together they may still not go.
QString combinationError(const Parsing& parsing) {
    const CommandLine& options = parsing.options;
    const ReportRequest& report = parsing.report;
    // The options that act only without a window; --layout and --guardar-layout count through
    // reportAsked, which parse has already widened.
    const bool headlessOnly = !options.csvPath.isEmpty() || options.withMovement ||
                              options.inStock || options.inStockSimilar || options.createList ||
                              parsing.reportAsked;
    static const QStringList destinations{u"word"_s,   u"excel"_s, u"word+excel"_s,
                                          u"writer"_s, u"calc"_s,  u"writer+calc"_s};
    // The checks run in this order and the first one that fails is the error reported.
    if (headlessOnly && !options.headless)
        return u"Las opciones --csv, --con-movimiento, --en-almacen, --en-almacen-desc, "
               "--crear-lista, --informe, --layout y --guardar-layout sólo valen con "
               "--headless."_s;
    // A report option such as --pdf given without --informe, --layout or --guardar-layout.
    if (parsing.reportOptionGiven && !parsing.reportAsked)
        return u"Las opciones del informe sólo valen con --informe abreviado o --informe "
               "completo, --layout o --guardar-layout."_s;
    // A report needs at least one output unless it is only being stored as a layout.
    if (parsing.reportAsked && !report.hasOutput() && report.saveLayoutAs.isEmpty())
        return u"Indique dónde escribir el informe: --pdf, --html, --rtf, --xlsx, --docx, --odt "
               "o --ods."_s;
    if (!report.destination.isEmpty() && !destinations.contains(report.destination))
        return u"El destino ha de ser word, excel, word+excel, writer, calc o writer+calc."_s;
    // The destination belongs to a stored layout, so it needs --guardar-layout.
    if (!report.destination.isEmpty() && report.saveLayoutAs.isEmpty())
        return u"La opción --destino sólo vale con --guardar-layout."_s;
    if (options.headless && !options.screenshotPath.isEmpty())
        return u"La opción --screenshot no vale con --headless."_s;
    // An empty text means the options go together.
    return QString();
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    Parsing parsing;
    // Starts at 1, since the first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const Option* option = optionSpelled(argument);
        if (!option) {
            // Text beginning with "-" that is not in the table, such as a misspelt "--heedless",
            // stops parsing.
            if (argument.startsWith(QLatin1Char('-'))) {
                parsing.options.error = u"Opción desconocida: %1"_s.arg(argument);
                // Returned without the combination check and without the report.
                return parsing.options;
            }
            // Anything else is the login flow's server or database name.
            continue;
        }
        std::optional<QString> value;
        // takeValue may advance i past the value; a missing value and a value apply refuses both
        // give the option's refusal.
        if (!takeValue(option->value, arguments, i, value) || !option->apply(parsing, value)) {
            // Works on a copy, since the table is const, and puts in the spelling as typed.
            parsing.options.error = QString(option->refusal).replace(u"%1"_s, argument);
            return parsing.options;
        }
    }
    // A stored layout runs or is stored as the report options ask.
    const ReportRequest& report = parsing.report;
    // Done after the loop, so --layout or --guardar-layout anywhere in the line counts, and before
    // the combination check, which reads reportAsked.
    parsing.reportAsked =
        parsing.reportAsked || !report.layout.isEmpty() || !report.saveLayoutAs.isEmpty();
    parsing.options.error = combinationError(parsing);
    // The report is copied even when error has been set.
    if (parsing.reportAsked)
        parsing.options.report = report;
    return parsing.options;
}

// The text is kept apart from the option table, so a new option has to be added to both.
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
