/*
 * Drives one session through its states: start connects, drops work objects that killed processes
 * left behind, then locates the list files, records and fills the work table, and builds and opens
 * the view's query. close undoes this in reverse. A stage that gives up calls endProgram, which
 * sets State::Ending, and callers check m_state rather than return values, so the later stages are
 * skipped and what was recorded is dropped. The registry record and m_workObjectsRecorded go
 * together: both are set before the first work object exists and cleared only when its drop
 * succeeds.
 */
#include "declaration/DeclarationSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <limits>

#include "declaration/ArticleLists.h"
#include "declaration/DeclarationStatements.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/WorkObjectRegistry.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using namespace fw::db;
using namespace fw::forms;

namespace {

using fw::util::CR;
const QString kMainAlias = u"RERARAZ"_s;
const QString kQuantityFormat = u"###,###,##0"_s;

// Closes the splash on every way out of a start step.
struct SplashGuard {
    // Showing an empty text closes the splash, so a return or a thrown exception in the enclosing
    // scope leaves none shown.
    ~SplashGuard() { ShowSplash(QString()); }
};

}  // namespace

const QString DeclarationSession::kDefaultListFileName =
    u"Listado_Antibioticos_Veterinarios_ESVAC.csv"_s;

qint64 DeclarationSession::newHandle() {
    // bounded(1, max) excludes its upper end, so the handle lies in [1, 2147483646]. It is
    // positive and fits 31 bits although the type is qint64.
    return QRandomGenerator::system()->bounded(1, std::numeric_limits<int>::max());
}

// Both work-object names come from the same handle, so a table and its view always pair up in the
// registry. m_columns and m_caption are declared before m_importer, so they are built before it
// receives them. Caption updates from the importer go through setCaption, so captionChanged is
// emitted.
DeclarationSession::DeclarationSession(qint64 handle, QObject* parent)
    : QObject(parent),
      m_workTable(WorkObjectRegistry::tableName(handle)),
      m_workView(WorkObjectRegistry::viewName(handle)),
      m_caption(u"Declaración 2014 de Antibióticos Veterinarios"_s),
      m_programFolder(QCoreApplication::applicationDirPath()),
      m_importer(m_columns, m_caption, [this](const QString& caption) { setCaption(caption); }),
      m_query(kMainAlias) {
    m_importer.setWorkTable(m_workTable);
}

DeclarationSession::~DeclarationSession() {
    // A session left without closing still removes what it created.
    if (m_state == State::Ready || m_state == State::Loading)
        close();
}

// Each stage reports failure by leaving Ending. Example: with no list file found, LocateListFiles
// leaves Ending, so the Loading check fails, nothing recorded stays, the alias is released and
// start returns false.
bool DeclarationSession::start() {
    m_state = State::Connecting;
    if (!ConnectDatabase()) {
        endProgram();
        return false;
    }
    // Runs after connecting, since the drops execute SQL on the alias, and before this session
    // records and creates its own objects.
    dropOrphanedWorkObjects();
    m_state = State::Loading;
    LoadDeclaration();
    // Only Loading is promoted; a stage that called endProgram left Ending, and that value stays.
    if (m_state == State::Loading)
        m_state = State::Ready;
    if (m_state != State::Ready) {
        // However the start ended, nothing it recorded stays behind.
        if (m_workObjectsRecorded)
            DropWorkObjects();
        ReleaseDatabase(kMainAlias);
    }
    return m_state == State::Ready;
}

// Once Closed, repeat calls do nothing. The query reads from the view that is dropped next, so it
// is closed first. A failed release is swallowed so the state still reaches Closed.
void DeclarationSession::close() {
    if (m_state == State::Closed)
        return;
    m_state = State::Closing;
    m_query.close();
    DropWorkObjects();
    try {
        ReleaseDatabase(kMainAlias);
    } catch (const fw::Error&) {
        // The program ends anyway.
    }
    m_state = State::Closed;
}

bool DeclarationSession::ConnectDatabase() {
    SplashGuard splash;
    ShowSplash(u"Inicialización"_s);
    SetSplashText(u"Conectando Base de Datos Korvella..."_s);
    try {
        // Any result other than Connected returns false without a message from this method.
        if (ConnectAlias(kMainAlias, u"sa"_s, QString(), false) != Connected)
            return false;
    } catch (const std::exception& error) {
        // Framework errors supply their own message text; any other exception falls back to
        // what(), read in the local 8-bit encoding.
        const auto* own = dynamic_cast<const fw::Error*>(&error);
        ShowError(u"No se ha podido conectar con la BD de Korvella."_s + CR + CR +
                  (own ? own->message() : QString::fromLocal8Bit(error.what())));
        return false;
    }
    GlobalDataBase().PoolSize = 0;
    fw::util::SetShortDateFormat(u"dd/mm/yyyy"_s);
    return true;
}

// The record is written before ImportAndBuild because the importer may create the work table
// there.
void DeclarationSession::LoadDeclaration() {
    LocateListFiles();
    if (m_state != State::Ending) {
        recordWorkObjects();
        ImportAndBuild();
    }
}

void DeclarationSession::LocateListFiles() {
    // Clearing first keeps a later load from appending to the files an earlier one found, since
    // SelectListFiles appends.
    m_listFiles.clear();
    // The standard file in the program folder wins; the chooser is asked only when that file is
    // absent.
    if (FindDefaultListFile() || SelectListFiles())
        return;
    ShowInformation(
        u"No se han encontrado los ficheros csv con las listas de Antibióticos Veterinarios."_s +
        CR + u"No se puede ejecutar la utilidad de Visualización de estos productos."_s + CR + CR +
        u"El programa se cerrará."_s);
    endProgram();
}

bool DeclarationSession::FindDefaultListFile() {
    const QFileInfo standard(QDir(m_programFolder).filePath(kDefaultListFileName));
    if (!standard.isFile())
        return false;
    m_listFiles = QStringList{standard.absoluteFilePath()};
    return true;
}

bool DeclarationSession::SelectListFiles() {
    // Without a chooser the list stays empty and false is returned. Relative names resolve against
    // the current directory and are normalized, e.g. "sub/../a.csv" becomes "<current>/a.csv".
    if (m_chooser) {
        // QFileInfo would lose the bytes of a name that is not UTF-8; QDir keeps the text.
        for (const QString& file : m_chooser())
            m_listFiles << QDir::cleanPath(QDir::current().absoluteFilePath(file));
    }
    return !m_listFiles.isEmpty();
}

void DeclarationSession::ImportAndBuild() {
    // Resetting first keeps a year read by an earlier load from passing the validity check below.
    m_importer.resetYear();
    // The importer creates the work table before the first file it can read, so that nothing
    // is created when none can.
    for (const QString& file : std::as_const(m_listFiles))
        m_importer.ImportListFile(file);

    // An absent or invalid year ends the session even when files were read, since the view is
    // filtered by that year.
    if (ListImporter::isValidYear(m_importer.year())) {
        try {
            // Building the view and opening it take a moment on a long list; the window closes
            // the splash once it shows the rows.
            ShowSplash(u"Abriendo declaración…"_s);
            CreateDeclarationView();
            OpenDeclarationQuery();
            return;
        } catch (const fw::Error& error) {
            ShowSplash(QString());
            ShowError(u"No se ha podido preparar la declaración."_s + CR + CR + error.message());
        }
        // Reached only from the catch; both failure paths drop whatever the importer created
        // before ending.
        DropWorkObjects();
        endProgram();
        return;
    }
    DropWorkObjects();
    ShowInformation(
        u"No se ha encontrado en el fichero, el parámetro que indica el Año del Informe,"_s + CR +
        u"o el Año indicado no es válido."_s + CR + CR + u"El programa se cerrará."_s);
    endProgram();
}

// The inner scope closes the splash before any warning is shown. The flag is cleared only when
// both drops succeed; after a failure the record stays, and the warning adds the sentence about
// the next start.
void DeclarationSession::DropWorkObjects() {
    QString failure;
    {
        SplashGuard splash;
        ShowSplash(u"Finalizando procesos"_s);
        try {
            dropWorkObjects(m_workView, m_workTable);
            if (m_workObjectsRecorded)
                workObjectRegistry().remove(m_workTable);
            m_workObjectsRecorded = false;
        } catch (const fw::Error& error) {
            failure = error.message();
        }
    }
    if (failure.isEmpty())
        return;
    // Closing goes on; the record stays, so the next start drops what is left.
    QString text =
        u"No se han podido eliminar de la base de datos la tabla %1 y la "
        "vista %2 de esta sesión."_s.arg(m_workTable, m_workView) +
        CR + CR + failure;
    if (m_workObjectsRecorded)
        text += QString(2, CR) + u"Se eliminarán la próxima vez que se inicie el programa."_s;
    ShowWarning(u"Atención"_s, text);
}

void DeclarationSession::dropWorkObjects(const QString& view, const QString& table) {
    // The statements take the main connection's dialect, so their text matches its engine.
    const DeclarationStatements sql(MainDialect());
    ExecSQLText(sql.dropView(view));
    ExecSQLText(sql.dropTable(table));
}

WorkObjectRegistry DeclarationSession::workObjectRegistry() const {
    return WorkObjectRegistry::forAlias(kMainAlias);
}

void DeclarationSession::recordWorkObjects() {
    try {
        // If recording fails, the flag stays false and loading goes on; DropWorkObjects then skips
        // the registry removal.
        workObjectRegistry().add(WorkObjectRegistry::ofThisProcess(m_workTable, m_workView));
        m_workObjectsRecorded = true;
    } catch (const fw::RegistryError&) {
        // Without a record only a process killed outright leaves its objects behind.
    }
}

void DeclarationSession::dropOrphanedWorkObjects() {
    WorkObjectRegistry registry = workObjectRegistry();
    // Each orphan is handled on its own: a failed drop only skips that record's removal, and the
    // loop goes on with the rest.
    for (const WorkObjectRegistry::Record& record : registry.orphaned()) {
        try {
            dropWorkObjects(record.view, record.table);
            registry.remove(record.table);
        } catch (const fw::Error&) {
            // The record stays for a later start.
        }
    }
}

void DeclarationSession::CreateDeclarationView() {
    const DeclarationStatements sql(MainDialect());
    // Dropping any view of the same name first lets the view be rebuilt within the same session
    // without a create error.
    ExecSQLText(sql.dropView(m_workView));
    ExecSQLText(sql.createDeclarationView(m_workView, m_workTable, m_importer.year()));
}

void DeclarationSession::OpenDeclarationQuery() {
    m_query.close();
    const QStringList lines = DeclarationStatements::declarationQuery(
        m_workView, m_filters.withMovement, m_filters.inStock, m_filters.inStockSimilar);
    m_query.setSQL(lines);
    m_query.OriginalSQL() = lines;
    // Emitted before opening, so listeners get the text even when open throws.
    emit statementBuilt(lines);
    m_query.open();
    // Reapplied on every reopen so Entradas and Salidas keep their thousands grouping.
    SetQuantityFormat();
    emit queryReopened();
}

void DeclarationSession::SetQuantityFormat() {
    for (Field& field : m_query.dataset().fields()) {
        if (field.name == u"Entradas"_s || field.name == u"Salidas"_s)
            field.displayFormat = kQuantityFormat;
    }
}

void DeclarationSession::setFilters(const Filters& filters) {
    // The query is reopened on every call, even when the filters are unchanged.
    m_filters = filters;
    OpenDeclarationQuery();
}

QString DeclarationSession::proposedListName() const {
    return ArticleLists::ProposedName(year(), QDate::currentDate());
}

bool DeclarationSession::createArticleList(const QString& name) {
    return ArticleLists::CreateArticleList(name, m_query);
}

void DeclarationSession::setCaption(const QString& caption) {
    m_caption = caption;
    emit captionChanged(caption);
}

// Only marks the state; the checks of Ending in start and LoadDeclaration do the stopping.
void DeclarationSession::endProgram() {
    m_state = State::Ending;
}

}  // namespace quorvial
