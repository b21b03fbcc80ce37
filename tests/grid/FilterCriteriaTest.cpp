/*
 * Tests how search criteria become SQL. TWhere builds OR-joined conditions for one field
 * expression. FilterCriteria keeps a "from" and "to" TWhere per column and composes them into one
 * WHERE fragment. SearchFilter turns typed text plus the answers of the range dialogs into those
 * criteria and reopens the query. ServerCriteria runs searches against a recording connection and
 * compares the statements it is sent. FileCriteria runs the same machinery on a real embedded
 * pharmacy file and compares the rows returned.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/TCQuery.h"
#include "framework/grid/FilterCriteria.h"
#include "framework/grid/SearchFilter.h"
#include "framework/grid/SearchRanges.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/DateHelpers.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
using fw::grid::FilterCriteria;
using fw::grid::SearchFilter;
using fw::grid::SearchRanges;
using fw::grid::TWhere;

namespace {

using fw::util::CR;

// Answers the range questions as a user would in the dialogs, and keeps the questions.
class ScriptedRanges final : public SearchRanges {
public:
    // Each optional is the answer given to the next question of its kind, and nullopt acts as a
    // cancelled dialog. The question lists keep every question asked, in order.
    std::optional<Numbers> numbers;
    std::optional<Dates> dates;
    std::optional<Times> times;
    std::vector<NumberQuestion> numberQuestions;
    QStringList startTexts;

    std::optional<Numbers> askNumbers(const NumberQuestion& question) override {
        numberQuestions.push_back(question);
        return numbers;
    }
    std::optional<Dates> askDates(const QString& startText) override {
        startTexts << startText;
        return dates;
    }
    std::optional<Times> askTimes(const QString& startText) override {
        startTexts << startText;
        return times;
    }
};

// One search of a case: the column, what is typed, what the range dialog answers and whether
// the server finds records.
struct Step {
    int column;
    QString text;
    std::optional<SearchRanges::Numbers> numbers = {};
    std::optional<SearchRanges::Dates> dates = {};
    std::optional<SearchRanges::Times> times = {};
    // Decides whether the dataset queued for this step has a row; run() expects ApplySearch to
    // return exactly this.
    bool finds = true;
};

// where is checked twice: wrapped in "WHERE (...)" at the end of the last logged statement, and as
// filterText().
struct Case {
    const char* name;
    std::vector<Step> steps;
    // The WHERE clause of the last statement sent; empty when none may carry one.
    QString where;
};

// Indexes follow the order of the select list, so they double as column indexes and field
// positions.
enum Columns { Nombre, Saldo, Unidades, Fecha, Hora };

// The customers as the server answers them: a text, a real, an integer, a date and a time.
fw::db::Dataset customers(bool withRow) {
    // Builds the five fields in the order the query selects them. With withRow false the dataset
    // is empty, which is how a step simulates a search that finds nothing.
    QList<fw::db::Field> fields(5);
    const char* names[] = {"Nombre", "Saldo", "Unidades", "Fecha", "Hora"};
    const QMetaType types[] = {QMetaType::fromType<QString>(), QMetaType::fromType<double>(),
                               QMetaType::fromType<int>(), QMetaType::fromType<QDateTime>(),
                               QMetaType::fromType<QDateTime>()};
    for (int i = 0; i < 5; ++i) {
        fields[i].name = QString::fromLatin1(names[i]);
        fields[i].type = types[i];
    }
    fields[Hora].displayFormat = u"hh:mm"_s;
    std::vector<fw::db::Dataset::Row> rows;
    if (withRow)
        rows.push_back({u"Ana"_s, 1.5, 2, QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                        QDateTime(QDate(1899, 12, 30), QTime(9, 0))});
    return fw::db::Dataset(fields, std::move(rows));
}

// The main alias on a server that only records what it is sent, day-first as the session makes
// it, and a query over the customers.
class ServerCriteria : public ::testing::Test {
protected:
    // The server must be registered and given its first result before query.open(), which consumes
    // it. Day-first order is set before any search so that dates are written as "1/3/2026".
    void SetUp() override {
        server = &test::RecordingConnection::Serve(u"RERARAZ"_s, log);
        fw::util::SetDateOrderDMY(true);
        server->results.push_back(customers(true));
        query.setSQL(
            QStringList{u"select Nombre, Saldo, Unidades, Fecha, Hora"_s, u"from Clientes"_s});
        query.open();
        filter.setQuery(&query);
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    // Copies the step's dialog answers into ranges and queues one more result for the statement
    // the search may send. It then searches the column named after the query's own field.
    bool run(const Step& step) {
        ranges.numbers = step.numbers;
        ranges.dates = step.dates;
        ranges.times = step.times;
        server->results.push_back(customers(step.finds));
        SearchFilter::Column column;
        column.index = step.column;
        column.fieldName = query.dataset().fields()[step.column].name;
        return filter.ApplySearch(column, step.text, ranges);
    }

    // log is shared with the recording connection, which appends each statement it receives.
    // server is a non-owning pointer returned by Serve.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    test::RecordingConnection* server = nullptr;
    test::ScopedGlobalSettings settings;
    test::ScopedResponder<> responder;
    fw::db::TCQuery query;
    ScriptedRanges ranges;
    SearchFilter filter;
};

// The query's statement as it is sent: the keywords upper-cased with two spaces after them, and
// the lines joined by CR.
const QString kSelect =
    u"SELECT  Nombre, Saldo, Unidades, Fecha, Hora"_s + CR + u"FROM  Clientes"_s;

}  // namespace

// "O'Brien;x%" splits on ';' into two LIKE conditions joined by OR, with the quote doubled. Adding
// "x%" again adds nothing. An empty text gives ='', and "12,5" is sent as 12.5. Operator codes 0
// to 6 map to the texts listed.
TEST(TWhere, ConditionsAreQuotedSplitAndNotRepeated) {
    TWhere where(u"A.Nombre"_s);
    where.AddTextConditions(u"O'Brien;x%"_s, TWhere::Like);
    where.AddTextConditions(u"x%"_s, TWhere::Like);
    EXPECT_EQ(where.Conditions(), u"A.Nombre LIKE 'O''Brien'  OR A.Nombre LIKE 'x%' "_s);
    where.ClearConditions();
    where.AddTextConditions(QString(), TWhere::Equal);
    EXPECT_EQ(where.Conditions(), u"A.Nombre='' "_s);
    where.ClearConditions();
    where.AddNumberCondition(u"12,5"_s, TWhere::NotEqual);
    where.AddNumberCondition(u"3"_s, TWhere::Less);
    EXPECT_EQ(where.Conditions(), u"A.Nombre<>12.5  OR A.Nombre<3 "_s);
    const char* texts[] = {"=", "<>", ">", ">=", "<", "<=", " LIKE "};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(TWhere::operatorText(code), QString::fromLatin1(texts[code]));
}

// prepare() returns the column's from/to slots, and Compose() is empty while nothing is set.
TEST(FilterCriteria, ComposesTheColumnsInTheirOrderAndFollowsMovedColumns) {
    FilterCriteria criteria;
    EXPECT_EQ(criteria.Compose(), QString());
    FilterCriteria::Slots second = criteria.prepare(2, u"B"_s);
    second.from->AddNumberCondition(u"1"_s, TWhere::GreaterOrEqual);
    FilterCriteria::Slots first = criteria.prepare(0, u"A"_s);
    first.from->AddTextConditions(u"x%"_s, TWhere::Like);
    first.to->setConditions(u" 1=1 "_s);
    first.from->setExclude(true);
    // Columns are composed in index order (0 before 2), whichever was prepared first. An excluded
    // column is prefixed with NOT and pairs its "from" and "to" conditions with AND.
    EXPECT_EQ(criteria.Compose(), u"(  NOT (( A LIKE 'x%'  ) AND (  1=1  )) AND (( B>=1  )) )"_s);
    // After moving 0 to 3, column 2 becomes 1 and A becomes 3, so B now comes first.
    criteria.move(0, 3);
    EXPECT_EQ(criteria.Compose(), u"( (( B>=1  )) AND  NOT (( A LIKE 'x%'  ) AND (  1=1  )) )"_s);
    // Preparing a column again empties it; a column without "from" conditions is left out.
    criteria.prepare(3, u"ignored"_s);
    // prepare() on a used column clears its conditions but keeps its field expression; "ignored"
    // is not taken.
    EXPECT_EQ(criteria.at(3).from->FieldExpression(), u"A"_s);
    EXPECT_EQ(criteria.Compose(), u"( (( B>=1  )) )"_s);
    // kMaxColumns is past the last slot, so prepare() there yields nothing, and ResetAcotaciones()
    // empties every slot.
    EXPECT_FALSE(criteria.prepare(FilterCriteria::kMaxColumns, u"C"_s));
    criteria.ResetAcotaciones();
    EXPECT_FALSE(criteria.at(1));
    EXPECT_EQ(criteria.Compose(), QString());
}

TEST_F(ServerCriteria, TypedTextsAndRangesBecomeTheWhereClauseSentToTheServer) {
    using Numbers = SearchRanges::Numbers;
    using Dates = SearchRanges::Dates;
    using Times = SearchRanges::Times;
    // Text searches put their pattern in "from" and " 1=1 " in "to"; ranges put the lower bound in
    // "from" and the upper bound in "to".
    const QString abc = u"(( Nombre LIKE 'abc%'  ) AND (  1=1  ))"_s;
    const QString saldo = u"(( Saldo>=10  ) AND ( Saldo<=20.5  ))"_s;
    // Prefixes in the typed text: none means "starts with" (a trailing %), '*' becomes %, '/'
    // means "ends with", '-' adds NOT, and ';' separates alternatives. Only the last alternative
    // gets the trailing %. Times compare minutes of the day: 8:30 gives 8*60+30=510 and 13:15
    // gives 795. Dates span 00:00:00 of the first day to 23:59:59 of the last. A second search of
    // a column replaces its criterion, and one that finds nothing is dropped.
    const Case cases[] = {
        {"starts with", {{Nombre, u"abc"_s}}, u"( "_s + abc + u" )"_s},
        {"contains", {{Nombre, u"*a*c"_s}}, u"( (( Nombre LIKE '%a%c%'  ) AND (  1=1  )) )"_s},
        {"ends with", {{Nombre, u"/abc"_s}}, u"( (( Nombre LIKE '%abc'  ) AND (  1=1  )) )"_s},
        {"excluded", {{Nombre, u"-abc"_s}}, u"(  NOT "_s + abc + u" )"_s},
        {"one or the other",
         {{Nombre, u"a;b"_s}},
         u"( (( Nombre LIKE 'a'  OR Nombre LIKE 'b%'  ) AND (  1=1  )) )"_s},
        {"quote", {{Nombre, u"O'Br"_s}}, u"( (( Nombre LIKE 'O''Br%'  ) AND (  1=1  )) )"_s},
        {"number range", {{Saldo, u"10"_s, Numbers{10, 20.5, false}}}, u"( "_s + saldo + u" )"_s},
        {"excluded integers",
         {{Unidades, QString(), Numbers{1, 3, true}}},
         u"(  NOT (( Unidades>=1  ) AND ( Unidades<=3  )) )"_s},
        {"dates",
         {{Fecha, u"1/3/26"_s, {}, Dates{QDate(2026, 3, 1), QDate(2026, 3, 5), false}}},
         u"( (( Fecha>='1/3/2026 00:00:00'  ) AND ( Fecha<='5/3/2026 23:59:59'  )) )"_s},
        {"times",
         {{Hora, u"8:30"_s, {}, {}, Times{8, 30, 13, 15, false}}},
         u"( (( (DatePart(hour,Hora)*60+DatePart(minute,Hora))>=510  ) AND "
         "( (DatePart(hour,Hora)*60+DatePart(minute,Hora))<=795  )) )"_s},
        {"two columns",
         {{Saldo, u"10"_s, Numbers{10, 20.5, false}}, {Nombre, u"abc"_s}},
         u"( "_s + abc + u" AND "_s + saldo + u" )"_s},
        {"searched again", {{Nombre, u"x"_s}, {Nombre, u"abc"_s}}, u"( "_s + abc + u" )"_s},
        {"empty result left out",
         {{Nombre, u"zzz"_s, {}, {}, {}, false}, {Saldo, u"10"_s, Numbers{10, 20.5, false}}},
         u"( "_s + saldo + u" )"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called so each case starts with none of the previous case's criteria.
        filter.restored();
        for (const Step& step : c.steps)
            EXPECT_EQ(run(step), step.finds);
        EXPECT_EQ(log->last(), kSelect + CR + u"WHERE ("_s + c.where + u")"_s);
        EXPECT_EQ(filter.filterText(), c.where);
    }
}

// A nullopt answer cancels the search: ApplySearch returns false, no statement is sent and the one
// row stays. The typed text seeds the dialog. "12" starts at 12, "x" at 0, and the integer column
// asks for whole numbers. "010326" is offered as "01/03/2026".
TEST_F(ServerCriteria, TheRangeDialogsGetTheTypedStartAndCancelChangesNothing) {
    const qsizetype sent = log->size();
    EXPECT_FALSE(run({Saldo, u"12"_s}));
    ASSERT_EQ(ranges.numberQuestions.size(), 1u);
    EXPECT_EQ(ranges.numberQuestions[0].start, 12.0);
    EXPECT_FALSE(ranges.numberQuestions[0].wholeNumbers);
    EXPECT_FALSE(run({Unidades, u"x"_s}));
    EXPECT_EQ(ranges.numberQuestions[1].start, 0.0);
    EXPECT_TRUE(ranges.numberQuestions[1].wholeNumbers);
    EXPECT_FALSE(run({Fecha, u"010326"_s}));
    EXPECT_EQ(ranges.startTexts.last(), u"01/03/2026"_s);
    EXPECT_EQ(log->size(), sent);
    EXPECT_EQ(query.dataset().recordCount(), 1);
}

TEST_F(ServerCriteria, AWrongTimeIsReportedAndSendsNothing) {
    const qsizetype sent = log->size();
    // Even with a time range ready, "25:00" is rejected before any dialog result is used. The
    // message goes through the responder.
    EXPECT_FALSE(run({Hora, u"25:00"_s, {}, {}, SearchRanges::Times{1, 0, 2, 0, false}}));
    EXPECT_EQ(log->size(), sent);
    const auto& requests = responder->requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, u"La hora introducida: '25:00' no es correcta..."_s);
}

// A refused statement still returns true and shows one message. The previous statement is reopened
// so the single row stays. The refused LIKE criterion is not carried into the next search.
TEST_F(ServerCriteria, AFilterTheServerRefusesIsReportedAndTheRowsStay) {
    server->failWhen = [](const QString& sql) { return sql.contains(u"LIKE"_s); };
    EXPECT_TRUE(run({Nombre, u"abc"_s}));
    const auto& requests = responder->requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, u"No se permiten criterios de acotación sobre esta columna..."_s);
    // The statement shown before is open again, and the refused criterion is not kept.
    EXPECT_EQ(log->last(),
              u"select Nombre, Saldo, Unidades, Fecha, Hora"_s + CR + u"from Clientes"_s);
    EXPECT_EQ(query.dataset().recordCount(), 1);
    server->failWhen = nullptr;
    run({Saldo, u"10"_s, SearchRanges::Numbers{10, 20.5, false}});
    EXPECT_FALSE(log->last().contains(u"LIKE"_s));
}

namespace {

// The customers in a real pharmacy file, connected as the main alias.
class FileCriteria : public ::testing::Test {
protected:
    // Alta holds dates in several text forms (date only, with time and with milliseconds) to test
    // the day bounds and minute comparisons.
    void SetUp() override {
        ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
        pharmacy.exec(
            u"create table Clientes (Nombre text, Saldo real, Unidades integer, "
            "Alta text)"_s);
        pharmacy.exec(
            u"insert into Clientes values "
            "('Ñandú Pérez', 120.5, 3, '2026-03-01'), "
            "('ÚRSULA Gil', 15.25, 1, '2026-03-05 23:59:59.000'), "
            "('nuria Sanz', 300, 7, '2026-03-05 08:15:00.000'), "
            "('Begoña Ruiz', 7, 2, '2026-03-06 00:00:00.000'), "
            "('Andrés Gil', 55, 5, '2026-02-28 13:45:30.250')"_s);
        query.setSQL(QStringList{u"select Nombre, Saldo, Unidades, Alta"_s, u"from Clientes"_s,
                                 u"order by Saldo"_s});
        query.open();
        filter.setQuery(&query);
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    // Reads the first selected column of every row, in the query's order.
    QStringList names() const {
        QStringList found;
        for (qsizetype row = 0; row < query.dataset().recordCount(); ++row)
            found << query.dataset().valueAt(row, 0).toString();
        return found;
    }
    // Same as ServerCriteria::run, but the dialog answers are set by the caller and the rows come
    // from the file.
    bool search(int column, const QString& text) {
        SearchFilter::Column searched;
        searched.index = column;
        searched.fieldName = query.dataset().fields()[column].name;
        return filter.ApplySearch(searched, text, ranges);
    }

    test::PharmacyFixture pharmacy;
    fw::db::TCQuery query;
    ScriptedRanges ranges;
    SearchFilter filter;
};

}  // namespace

TEST_F(FileCriteria, TheComposedCriteriaSelectTheRowsOnTheEmbeddedEngine) {
    struct FileCase {
        const char* name;
        int column;
        const char* text;
        std::optional<SearchRanges::Numbers> numbers;
        QStringList expected;
    };
    // Rows come back ordered by Saldo. "-*a" excludes every name, since all five contain an a in
    // some case. Units 2 to 5 excluded leave units 1 and 7, which are Úrsula (15.25) and nuria
    // (300).
    const FileCase cases[] = {
        {"ñ finds Ñ", 0, "ñ", {}, {u"Ñandú Pérez"_s}},
        {"ú finds Ú", 0, "ú", {}, {u"ÚRSULA Gil"_s}},
        {"contains", 0, "*gil", {}, {u"ÚRSULA Gil"_s, u"Andrés Gil"_s}},
        {"ends with", 0, "/ruiz", {}, {u"Begoña Ruiz"_s}},
        {"one or the other", 0, "nuria sanz;beg", {}, {u"Begoña Ruiz"_s, u"nuria Sanz"_s}},
        {"excluded", 0, "-*a", {}, {}},
        {"numbers",
         1,
         "10",
         SearchRanges::Numbers{10, 120.5, false},
         {u"ÚRSULA Gil"_s, u"Andrés Gil"_s, u"Ñandú Pérez"_s}},
        {"excluded whole numbers",
         2,
         "",
         SearchRanges::Numbers{2, 5, true},
         {u"ÚRSULA Gil"_s, u"nuria Sanz"_s}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        filter.restored();
        ranges.numbers = c.numbers;
        // A search reports success exactly when it leaves at least one row.
        EXPECT_EQ(search(c.column, QString::fromUtf8(c.text)), !c.expected.isEmpty());
        EXPECT_EQ(names(), c.expected);
    }
}

// Saldo 10..200 and "*gil" leave Úrsula (15.25) and Andrés (55). "xyz" replaces "*gil" and finds
// nothing, so column 0's criterion is gone. Adding units 1..3 to the saldo range then gives Úrsula
// (units 1) and Ñandú (units 3, saldo 120.5).
TEST_F(FileCriteria, ColumnsCombineAndAnEmptyResultIsLeftOutOfTheNextSearch) {
    ranges.numbers = SearchRanges::Numbers{10, 200, false};
    EXPECT_TRUE(search(1, u"10"_s));
    EXPECT_TRUE(search(0, u"*gil"_s));
    EXPECT_EQ(names(), (QStringList{u"ÚRSULA Gil"_s, u"Andrés Gil"_s}));
    EXPECT_FALSE(search(0, u"xyz"_s));
    EXPECT_EQ(names(), QStringList());
    ranges.numbers = SearchRanges::Numbers{1, 3, false};
    EXPECT_TRUE(search(2, u"1"_s));
    EXPECT_EQ(names(), (QStringList{u"ÚRSULA Gil"_s, u"Ñandú Pérez"_s}));
}

// Day bounds keep 03-01 without a time, 03-05 08:15 and 03-05 23:59:59, and drop 03-06 and 02-28.
// Minutes 495..825 are 8:15 to 13:45, which keeps nuria (495) and Andrés (13:45:30 counts as 825).
TEST_F(FileCriteria, DayBoundsAndMinutesCompareAsOnTheServer) {
    const fw::db::SqliteDialect dialect;
    FilterCriteria criteria;
    FilterCriteria::Slots days = criteria.prepare(0, u"Alta"_s);
    days.from->AddTextConditions(dialect.searchDayBound(QDate(2026, 3, 1), false),
                                 TWhere::GreaterOrEqual);
    days.to->AddTextConditions(dialect.searchDayBound(QDate(2026, 3, 5), true),
                               TWhere::LessOrEqual);
    query.setSQL(u"select Nombre from Clientes where "_s + criteria.Compose() +
                 u" order by Nombre"_s);
    query.open();
    EXPECT_EQ(names(), (QStringList{u"nuria Sanz"_s, u"Ñandú Pérez"_s, u"ÚRSULA Gil"_s}));

    criteria.clearColumn(0);
    FilterCriteria::Slots minutes = criteria.prepare(1, dialect.minutesOfDay(u"Alta"_s));
    minutes.from->AddNumberCondition(u"495"_s, TWhere::GreaterOrEqual);
    minutes.to->AddNumberCondition(u"825"_s, TWhere::LessOrEqual);
    query.setSQL(u"select Nombre from Clientes where "_s + criteria.Compose() +
                 u" order by Nombre"_s);
    query.open();
    EXPECT_EQ(names(), (QStringList{u"Andrés Gil"_s, u"nuria Sanz"_s}));
}
