/*
 * Checks the command-line parser against accepted and refused argument lists. describe renders a
 * parsed CommandLine as space-separated words for only the fields that are non-empty or set, in a
 * fixed order. An accepted case therefore shows what was set and, by absence, what was left alone.
 * Parameterized suites cover accepted lists, then refusals grouped as missing values, bad values
 * and disallowed combinations. Each refusal compares the parser's error text exactly. parse adds a
 * program name first, because CommandLine::parse takes the whole argument list, program included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "declaration/CommandLine.h"

using namespace Qt::StringLiterals;
using quorvial::ColumnCriterion;
using quorvial::CommandLine;
using quorvial::ReportRequest;

namespace {

// The fields an option set, in the header's order, so that a case also shows what was left alone.
QString describe(const CommandLine& options) {
    // Words follow the order of these calls, not the order of the arguments. So --crear-lista
    // --csv s.csv is described as "csv=s.csv createList".
    QStringList parts;
    // Empty values are left out, which is why the optional title and date are printed separately
    // below.
    const auto text = [&parts](const char* name, const QString& value) {
        if (!value.isEmpty())
            parts << QString::fromLatin1(name) + u'=' + value;
    };
    const auto flag = [&parts](const char* name, bool set) {
        if (set)
            parts << QString::fromLatin1(name);
    };
    flag("headless", options.headless);
    // Repeated --list options are joined with commas: two of them give list=a.csv,b.csv.
    text("list", options.listFiles.join(u','));
    text("csv", options.csvPath);
    flag("movement", options.withMovement);
    flag("stock", options.inStock);
    flag("similar", options.inStockSimilar);
    flag("createList", options.createList);
    text("listName", options.listName);
    // Criteria are printed in the order they are stored. The accepted cases show that search text
    // keeps its surrounding blanks (" *amox ") while columns and range ends are trimmed ("Salidas=
    // 1 .. 5" gives Salidas|1|5).
    for (const ColumnCriterion& criterion : options.criteria) {
        switch (criterion.kind) {
            case ColumnCriterion::Kind::Search:
                parts << u"search[%1|%2]"_s.arg(criterion.column, criterion.text);
                break;
            case ColumnCriterion::Kind::Range:
                parts << u"range[%1|%2|%3]"_s.arg(criterion.column, criterion.from, criterion.to);
                break;
            case ColumnCriterion::Kind::ExcludedRange:
                parts << u"excluded[%1|%2|%3]"_s.arg(criterion.column, criterion.from,
                                                     criterion.to);
                break;
        }
    }
    text("screenshot", options.screenshotPath);
    // Any shape other than Grid or Short prints as complete. The cases map abreviado to short,
    // completo to complete, and a bare --layout to grid.
    if (options.report) {
        const ReportRequest& report = *options.report;
        parts << (report.shape == ReportRequest::Shape::Grid    ? u"grid"_s
                  : report.shape == ReportRequest::Shape::Short ? u"short"_s
                                                                : u"complete"_s);
        text("layout", report.layout);
        text("saveAs", report.saveLayoutAs);
        text("destination", report.destination);
        // Title and date are printed whenever they are set, even when empty, so an empty --titulo
        // shows as "title=".
        if (report.title)
            parts << u"title="_s + *report.title;
        if (report.date)
            parts << u"date="_s + *report.date;
        flag("landscape", report.landscape);
        text("sum", report.sum.join(u','));
        text("count", report.count.join(u','));
        text("minimum", report.minimum.join(u','));
        text("maximum", report.maximum.join(u','));
        text("order", report.orderBy);
        text("group", report.groupBy);
        text("pdf", report.pdfPath);
        text("html", report.htmlPath);
        text("rtf", report.rtfPath);
        text("xlsx", report.xlsxPath);
        text("docx", report.docxPath);
        text("odt", report.odtPath);
        text("ods", report.odsPath);
        text("tableFormat", report.tableFormat);
    }
    return parts.join(u' ');
}

// Taken by value so the program name can be prepended to a local copy.
CommandLine parse(QStringList arguments) {
    arguments.prepend(u"quorvial"_s);
    return CommandLine::parse(arguments);
}

// The name becomes the generated test name, so it holds only letters, digits and underscores.
struct ReadCase {
    const char* name;
    QStringList arguments;
    QString fields;
};

// Lets a failure message show the case's name rather than the struct's raw bytes.
void PrintTo(const ReadCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadOptions : public ::testing::TestWithParam<ReadCase> {};

// The error is checked first, so a refusal is not hidden behind an empty description.
TEST_P(ReadOptions, SetTheirFieldsAndNothingElse) {
    const CommandLine options = parse(GetParam().arguments);
    EXPECT_EQ(options.error, QString());
    EXPECT_EQ(describe(options), GetParam().fields);
}

// Positional words such as server and database names set nothing that describe shows. A list name
// is not taken from an option that follows --crear-lista. A date may begin with a dash, and a
// saved layout needs no output file.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadOptions,
    ::testing::Values(
        ReadCase{"login_names_are_left_to_the_login", {u"servidor"_s, u"farmacia"_s}, QString()},
        ReadCase{"lists_add_up",
                 {u"--headless"_s, u"--list"_s, u"a.csv"_s, u"--list"_s, u"b.csv"_s, u"--csv"_s,
                  u"salida.csv"_s},
                 u"headless list=a.csv,b.csv csv=salida.csv"_s},
        ReadCase{"filters_and_a_named_list",
                 {u"--headless"_s, u"--con-movimiento"_s, u"--en-almacen"_s, u"--en-almacen-desc"_s,
                  u"--crear-lista"_s, u"Antibióticos 2025"_s},
                 u"headless movement stock similar createList listName=Antibióticos 2025"_s},
        ReadCase{"a_list_name_is_not_the_next_option",
                 {u"--headless"_s, u"--crear-lista"_s, u"--csv"_s, u"s.csv"_s},
                 u"headless csv=s.csv createList"_s},
        ReadCase{"criteria_keep_their_order",
                 {u"--buscar"_s, u" Descripción = *amox "_s, u"--rango"_s, u"Salidas= 1 .. 5"_s,
                  u"--rango-excluir"_s, u"Fecha=01/01/2025..31/01/2025"_s},
                 u"search[Descripción| *amox ] range[Salidas|1|5] "
                 "excluded[Fecha|01/01/2025|31/01/2025]"_s},
        ReadCase{"a_windowed_screenshot",
                 {u"--list"_s, u"a.csv"_s, u"--screenshot"_s, u"v.png"_s},
                 u"list=a.csv screenshot=v.png"_s},
        ReadCase{"every_report_text",
                 {u"--headless"_s,   u"--informe"_s,   u"abreviado"_s,
                  u"--pdf"_s,        u"a.pdf"_s,       u"--html"_s,
                  u"a.html"_s,       u"--rtf"_s,       u"a.rtf"_s,
                  u"--xlsx"_s,       u"a.xlsx"_s,      u"--docx"_s,
                  u"a.docx"_s,       u"--odt"_s,       u"a.odt"_s,
                  u"--ods"_s,        u"a.ods"_s,       u"--formato-tabla"_s,
                  u"Cuadrícula 1"_s, u"--titulo"_s,    u"Anual"_s,
                  u"--fecha"_s,      u"*"_s,           u"--horizontal"_s,
                  u"--ordenar"_s,    u"Laboratorio"_s, u"--agrupar"_s,
                  u"Laboratorio"_s},
                 u"headless short title=Anual date=* landscape order=Laboratorio "
                 "group=Laboratorio pdf=a.pdf html=a.html rtf=a.rtf xlsx=a.xlsx docx=a.docx "
                 "odt=a.odt ods=a.ods tableFormat=Cuadrícula 1"_s},
        ReadCase{"totals_repeat",
                 {u"--headless"_s, u"--informe"_s, u"completo"_s, u"--suma"_s, u"Entradas"_s,
                  u"--suma"_s, u"Salidas"_s, u"--cuenta"_s, u"Descripción"_s, u"--minimo"_s,
                  u"Entradas"_s, u"--maximo"_s, u"Salidas"_s, u"--pdf"_s, u"a.pdf"_s},
                 u"headless complete sum=Entradas,Salidas count=Descripción minimum=Entradas "
                 "maximum=Salidas pdf=a.pdf"_s},
        ReadCase{"a_title_may_be_empty_and_a_date_begin_with_a_dash",
                 {u"--headless"_s, u"--informe"_s, u"completo"_s, u"--titulo"_s, QString(),
                  u"--fecha"_s, u"-1"_s, u"--pdf"_s, u"a.pdf"_s},
                 u"headless complete title= date=-1 pdf=a.pdf"_s},
        ReadCase{"a_stored_layout_is_a_report",
                 {u"--headless"_s, u"--layout"_s, u"Mío"_s, u"--pdf"_s, u"a.pdf"_s},
                 u"headless grid layout=Mío pdf=a.pdf"_s},
        ReadCase{"a_layout_is_saved_without_an_output",
                 {u"--headless"_s, u"--informe"_s, u"abreviado"_s, u"--guardar-layout"_s,
                  u"Nuevo"_s, u"--destino"_s, u"word+excel"_s},
                 u"headless short saveAs=Nuevo destination=word+excel"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is a std::string because missingValues builds names at run time.
struct RefusalCase {
    std::string name;
    QStringList arguments;
    QString error;
};

void PrintTo(const RefusalCase& row, std::ostream* os) {
    *os << row.name;
}

class RefusedOptions : public ::testing::TestWithParam<RefusalCase> {};

// Only the error text is compared; what else the parser filled in is not checked here.
TEST_P(RefusedOptions, GiveTheirMessage) {
    EXPECT_EQ(parse(GetParam().arguments).error, GetParam().error);
}

// Each option with a value, given none at the end and given an empty one.
std::vector<RefusalCase> missingValues() {
    std::vector<RefusalCase> cases;
    // Names drop the leading dashes and turn the rest into underscores, so --rango-excluir becomes
    // rango_excluir_at_the_end. The message template's %1 is replaced by the option itself.
    const auto add = [&cases](const QString& option, const QString& refusal, bool emptyRefused) {
        const std::string name = option.mid(2).replace(u'-', u'_').toStdString();
        const QString message = QString(refusal).replace(u"%1"_s, option);
        // --headless comes first so that the headless-only rule cannot apply, which leaves the
        // missing value as the only fault.
        cases.push_back({name + "_at_the_end", {u"--headless"_s, option}, message});
        if (emptyRefused)
            cases.push_back({name + "_empty", {u"--headless"_s, option, QString()}, message});
    };
    for (const QString& option : {u"--list"_s, u"--csv"_s, u"--screenshot"_s})
        add(option, u"Falta el fichero después de %1."_s, true);
    for (const QString& option :
         {u"--ordenar"_s, u"--agrupar"_s, u"--pdf"_s, u"--html"_s, u"--rtf"_s, u"--xlsx"_s,
          u"--docx"_s, u"--odt"_s, u"--ods"_s, u"--formato-tabla"_s, u"--layout"_s,
          u"--guardar-layout"_s, u"--destino"_s, u"--suma"_s, u"--cuenta"_s, u"--minimo"_s,
          u"--maximo"_s})
        add(option, u"Falta el valor después de %1."_s, true);
    // An empty title or date is accepted, so these two options only get the case where they stand
    // at the end.
    for (const QString& option : {u"--titulo"_s, u"--fecha"_s})
        add(option, u"Falta el valor después de %1."_s, false);
    add(u"--buscar"_s, u"La opción %1 espera COLUMNA=TEXTO."_s, true);
    add(u"--rango"_s, u"La opción %1 espera COLUMNA=DESDE..HASTA."_s, true);
    add(u"--rango-excluir"_s, u"La opción %1 espera COLUMNA=DESDE..HASTA."_s, true);
    // An empty or missing report kind gets the kind message, not the missing-value one.
    add(u"--informe"_s, u"El informe ha de ser abreviado o completo."_s, true);
    return cases;
}

// The vector is built once, when the suite is registered.
INSTANTIATE_TEST_SUITE_P(MissingValues, RefusedOptions, ::testing::ValuesIn(missingValues()),
                         [](const auto& info) { return info.param.name; });

// Shared by every combination case that asks for a headless-only option without --headless.
const QString kHeadlessOnly =
    u"Las opciones --csv, --con-movimiento, --en-almacen, --en-almacen-desc, --crear-lista, "
    "--informe, --layout y --guardar-layout sólo valen con --headless."_s;
const QString kReportOnly =
    u"Las opciones del informe sólo valen con --informe abreviado o --informe completo, "
    "--layout o --guardar-layout."_s;

// The first fault is reported even when an unknown option and a missing --headless come after it.
// The report kind is case-sensitive, so Completo is refused. A range with a blank end is refused
// like one without dots.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedOptions,
    ::testing::Values(
        RefusalCase{"unknown_option", {u"--headles"_s}, u"Opción desconocida: --headles"_s},
        RefusalCase{"a_lone_dash", {u"servidor"_s, u"-"_s}, u"Opción desconocida: -"_s},
        RefusalCase{"the_first_fault_is_told",
                    {u"--informe"_s, u"otro"_s, u"--nada"_s},
                    u"El informe ha de ser abreviado o completo."_s},
        RefusalCase{"a_report_kind_in_capitals",
                    {u"--headless"_s, u"--informe"_s, u"Completo"_s},
                    u"El informe ha de ser abreviado o completo."_s},
        RefusalCase{"a_search_without_a_column",
                    {u"--headless"_s, u"--buscar"_s, u"=amox"_s},
                    u"La opción --buscar espera COLUMNA=TEXTO."_s},
        RefusalCase{"a_range_without_dots",
                    {u"--rango"_s, u"Salidas=1-5"_s},
                    u"La opción --rango espera COLUMNA=DESDE..HASTA."_s},
        RefusalCase{"a_range_without_an_end",
                    {u"--rango-excluir"_s, u"Salidas=1.. "_s},
                    u"La opción --rango-excluir espera COLUMNA=DESDE..HASTA."_s}),
    [](const auto& info) { return info.param.name; });

// A report with no output file is refused, although the accepted cases allow one that saves a
// layout instead. --destino needs --guardar-layout, and --screenshot is refused in headless mode.
INSTANTIATE_TEST_SUITE_P(
    Combinations, RefusedOptions,
    ::testing::Values(
        RefusalCase{"csv_with_a_window", {u"--csv"_s, u"s.csv"_s}, kHeadlessOnly},
        RefusalCase{"a_new_list_with_a_window", {u"--crear-lista"_s}, kHeadlessOnly},
        RefusalCase{"a_report_with_a_window",
                    {u"--informe"_s, u"completo"_s, u"--pdf"_s, u"a.pdf"_s},
                    kHeadlessOnly},
        RefusalCase{"a_layout_with_a_window", {u"--layout"_s, u"Mío"_s}, kHeadlessOnly},
        RefusalCase{
            "an_output_without_a_report", {u"--headless"_s, u"--pdf"_s, u"a.pdf"_s}, kReportOnly},
        RefusalCase{
            "landscape_without_a_report", {u"--headless"_s, u"--horizontal"_s}, kReportOnly},
        RefusalCase{"a_report_without_an_output",
                    {u"--headless"_s, u"--informe"_s, u"completo"_s},
                    u"Indique dónde escribir el informe: --pdf, --html, --rtf, --xlsx, --docx, "
                    "--odt o --ods."_s},
        RefusalCase{"an_unknown_destination",
                    {u"--headless"_s, u"--guardar-layout"_s, u"Nuevo"_s, u"--destino"_s, u"pdf"_s},
                    u"El destino ha de ser word, excel, word+excel, writer, calc o "
                    "writer+calc."_s},
        RefusalCase{"a_destination_without_a_saved_layout",
                    {u"--headless"_s, u"--layout"_s, u"Mío"_s, u"--pdf"_s, u"a.pdf"_s,
                     u"--destino"_s, u"word"_s},
                    u"La opción --destino sólo vale con --guardar-layout."_s},
        RefusalCase{"a_headless_screenshot",
                    {u"--headless"_s, u"--screenshot"_s, u"v.png"_s},
                    u"La opción --screenshot no vale con --headless."_s}),
    [](const auto& info) { return info.param.name; });

}  // namespace
