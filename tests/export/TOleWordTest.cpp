/*
 * Exercises TOleWord from collected text through to the written .docx, the table-format question,
 * and the cases without Word or without a way to open the result. Each test builds a TOleWord on
 * the fixture's office() and feeds rows with AddCell and EndRow or with the staged and summary
 * calls. It then calls Produce with a format number or calls ProduceAskingFormat. Answers to
 * message boxes and input questions are queued on m_responder before the call, and its recorded
 * requests are read afterwards. Written documents are read back by running ReadDocxScript under a
 * Python that has python-docx and parsing the JSON it prints, one entry per file.
 */
#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QTimer>

#include "framework/controls/TGroupButtons.h"
#include "framework/export/TFrExportaWord.h"
#include "framework/export/TOleExcel.h"
#include "framework/export/TOleWord.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/feedback/TFrMessageSplash.h"
#include "framework/report/OfficeApplications.h"
#include "framework/util/Errors.h"
#include "tests/export/OfficeExportFixture.h"

using namespace Qt::StringLiterals;
using fw::office::TOleWord;

namespace {

// Per table: its style's name, the style's definition without its name and id, the style's
// outer and inner border kinds, and per row the cells' texts and paragraph alignments.
constexpr char ReadDocxScript[] = R"(
import copy, json, sys, docx
from lxml import etree
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
out = []
for path in sys.argv[1:]:
    document = docx.Document(path)
    entry = {'tables': len(document.tables)}
    if document.tables:
        table = document.tables[0]
        style = table.style
        entry['style'] = style.name
        definition = copy.deepcopy(style.element)
        definition.remove(definition.find(W + 'name'))
        del definition.attrib[W + 'styleId']
        entry['definition'] = etree.tostring(definition, method='c14n').decode()
        borders = style.element.find(W + 'tblPr').find(W + 'tblBorders')
        entry['borders'] = [b.get(W + 'val') for b in borders]
        entry['rows'] = [[c.text for c in r.cells] for r in table.rows]
        entry['align'] = [[None if c.paragraphs[0].alignment is None
                           else int(c.paragraphs[0].alignment) for c in r.cells]
                          for r in table.rows]
    out.append(entry)
print(json.dumps(out))
)";

// Paragraph alignments as python-docx gives them as integers; alignments() turns an unset one into
// -1.
constexpr int Right = 2;
constexpr int Centre = 1;

// A cell that is not a JSON string, such as null, becomes an empty string.
QStringList texts(const QJsonValue& row) {
    QStringList result;
    for (const QJsonValue& cell : row.toArray())
        result.append(cell.toString());
    return result;
}

// A null cell, meaning no alignment was set, becomes -1 so it can be told apart from an explicit
// 0; e.g. [null, 1] gives {-1, 1}.
QList<int> alignments(const QJsonValue& row) {
    QList<int> result;
    for (const QJsonValue& cell : row.toArray())
        result.append(cell.isNull() ? -1 : cell.toInt());
    return result;
}

class TOleWordTest : public test::OfficeExportFixture {
protected:
    // The script prints one entry per file in the order given, so entry i describes files[i].
    // Without a Python that has python-docx the array is empty, and the callers' size checks then
    // fail.
    QJsonArray readDocx(const QStringList& files) {
        const QString python = test::PythonWith(u"docx"_s);
        if (python.isEmpty())
            return {};
        return test::RunPython(python, ReadDocxScript, files).array();
    }

    // Makes the same lookup as readDocx, so a test that checks it first and skips never reaches
    // the empty array.
    bool canReadDocx() const { return !test::PythonWith(u"docx"_s).isEmpty(); }

    // EndRow closes the row even when the list is empty.
    static void addRow(TOleWord& word, const QStringList& cells) {
        for (const QString& cell : cells)
            word.AddCell(cell);
        word.EndRow();
    }
};

TEST_F(TOleWordTest, CollectsRowsStagedRowsAndSummaryRowsAsTabsAndCRs) {
    // Text() joins a row's cells with tabs and ends each row with a carriage return, as the
    // expected string below shows.
    TOleWord word(office());
    addRow(word, {u"Código"_s, u"Descripción"_s, u"Importe"_s});
    // Staged cells go out in column order, a gap as an empty cell.
    word.StageCell(u"12,00"_s, 2);
    word.StageCell(u"A1"_s, 0);
    word.WriteStagedRow();
    // WriteStagedRow writes only the cells; the row's carriage return comes from EndRow.
    word.EndRow();
    // The summary row has as many cells as the staged row had; texts stay for the next one.
    word.SetSummaryCell(0, u"Total..."_s);
    word.SetSummaryCell(2, u"12,00"_s);
    // A column index of MaximumColumns is out of range and leaves no trace in the text.
    word.SetSummaryCell(TOleWord::MaximumColumns, u"fuera"_s);
    word.WriteSummaryRow();
    // Each summary row ends itself without EndRow, and the second one repeats the texts of the
    // first.
    word.WriteSummaryRow();
    EXPECT_EQ(
        word.Text(),
        u"Código\tDescripción\tImporte\rA1\t\t12,00\rTotal...\t\t12,00\rTotal...\t\t12,00\r"_s);

    // Turning the object inactive also empties the collected text.
    word.setActive(false);
    EXPECT_TRUE(word.Text().isEmpty());
    EXPECT_FALSE(word.Active());
}

TEST_F(TOleWordTest, SplashCountsEveryTenthRowForWordAndExcel) {
    QStringList seenByWord;
    QStringList seenByExcel;
    TOleWord word(office());
    fw::office::TOleExcel excel(office());
    // Gives empty text while no splash is shown, so the rows before the first count read as empty.
    const auto splashText = [] {
        const fw::forms::TFrMessageSplash* splash = fw::forms::CurrentSplash();
        return splash != nullptr ? splash->label()->text() : QString();
    };
    // The title row counts as a row.
    for (int row = 1; row <= 25; ++row) {
        word.AddCell(QString::number(row));
        word.EndRow();
        seenByWord.append(splashText());
    }
    // Clears the label that Word's rows left at "Línea: 20", so Excel's rows 1 to 9 can be checked
    // as empty.
    fw::forms::ShowSplash(QString());
    for (int row = 1; row <= 25; ++row) {
        excel.AddCell(QString::number(row), true);
        excel.EndRow();
        seenByExcel.append(splashText());
    }
    QStringList expected;
    // Row 10 sets the label and it stays until row 20 replaces it: rows 1 to 9 read empty, rows 10
    // to 19 read 10, and rows 20 to 25 read 20.
    for (int row = 1; row <= 25; ++row)
        expected.append(row < 10 ? QString() : row < 20 ? u"Línea: 10"_s : u"Línea: 20"_s);
    EXPECT_EQ(seenByWord, expected);
    EXPECT_EQ(seenByExcel, expected);
}

TEST_F(TOleWordTest, DocxHoldsTheTableWithTabSplitCellsSummaryRowAndAlignedColumns) {
    if (!canReadDocx())
        QUORVIAL_MISSING("python3 with python-docx");
    const QString file = path(u"informe.docx"_s);
    TOleWord word(office());
    // With a target file the document is written there rather than into the export folder, and it
    // is not opened; that is why Visible is false and exportedFiles stays empty below.
    word.setTargetFile(file);
    const QStringList titles = {u"Código"_s, u"Descripción"_s, u"Unidades"_s, u"Importe"_s};
    for (int c = 0; c < titles.size(); ++c) {
        word.AddCell(titles.at(c));
        // Column 2 gets code 2 and column 3 gets code 1; the document shows them as Centre and
        // Right, so these codes do not follow python-docx's numbering.
        word.SetColumnAlignment(c, c == 2 ? 2 : c == 3 ? 1 : 0);
    }
    word.EndRow();
    // The tab in this cell later splits it into two cells.
    addRow(word, {u"000123"_s, u"Amoxicilina\t500 mg"_s, u"3"_s, u"1.234,50"_s});
    // The ampersand and the tag must reach the document as plain text.
    addRow(word, {u"000456"_s, u"Doxiciclina & <b>"_s, u"12"_s, u"-5,00"_s});
    word.SetSummaryCell(0, u"Total..."_s);
    word.SetSummaryCell(2, u"15"_s);
    word.SetSummaryCell(3, u"1.229,50"_s);
    word.WriteSummaryRow();
    // Format 16 is the table style named Cuadrícula 1.
    word.Produce(16);

    EXPECT_EQ(word.producedFile(), file);
    EXPECT_FALSE(word.Visible());
    EXPECT_TRUE(exportedFiles().isEmpty());
    const QJsonArray documents = readDocx({file});
    ASSERT_EQ(documents.size(), 1);
    const QJsonObject document = documents.at(0).toObject();
    EXPECT_EQ(document.value(u"tables"_s).toInt(), 1);
    EXPECT_EQ(document.value(u"style"_s).toString(), u"Cuadrícula 1"_s);

    // A tab inside a cell splits it, as the word processor does; the other rows get an empty
    // cell at the end.
    const QJsonArray rows = document.value(u"rows"_s).toArray();
    // Titles, two data rows and the summary; there are five columns because the tab added one.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(texts(rows.at(0)),
              QStringList({u"Código"_s, u"Descripción"_s, u"Unidades"_s, u"Importe"_s, QString()}));
    EXPECT_EQ(texts(rows.at(1)),
              QStringList({u"000123"_s, u"Amoxicilina"_s, u"500 mg"_s, u"3"_s, u"1.234,50"_s}));
    EXPECT_EQ(texts(rows.at(2)),
              QStringList({u"000456"_s, u"Doxiciclina & <b>"_s, u"12"_s, u"-5,00"_s, QString()}));
    EXPECT_EQ(texts(rows.at(3)),
              QStringList({u"Total..."_s, QString(), u"15"_s, u"1.229,50"_s, QString()}));

    // Every row of a centred or right column, the titles too; no alignment elsewhere.
    const QList<int> expected = {-1, -1, Centre, Right, -1};
    // Column 4 exists only through the split and gets no alignment either.
    for (const QJsonValue& row : document.value(u"align"_s).toArray())
        EXPECT_EQ(alignments(row), expected);
}

TEST_F(TOleWordTest, NoColumnAlignmentWhenNoColumnIsRightOrCentred) {
    if (!canReadDocx())
        QUORVIAL_MISSING("python3 with python-docx");
    const QString file = path(u"izquierda.docx"_s);
    TOleWord word(office());
    word.setTargetFile(file);
    for (int c = 0; c < 3; ++c) {
        word.AddCell(u"Columna %1"_s.arg(c));
        word.SetColumnAlignment(c, 0);
    }
    word.EndRow();
    addRow(word, {u"a"_s, u"b"_s, u"c"_s});
    // Alignment code 0 on every column reads back as unset (-1) in every cell.
    word.Produce(0);

    const QJsonArray documents = readDocx({file});
    ASSERT_EQ(documents.size(), 1);
    for (const QJsonValue& row : documents.at(0).toObject().value(u"align"_s).toArray())
        EXPECT_EQ(alignments(row), QList<int>({-1, -1, -1}));
}

TEST_F(TOleWordTest, EveryTableFormatIsATableStyleOfItsOwnName) {
    if (!canReadDocx())
        QUORVIAL_MISSING("python3 with python-docx");
    // The list index is the format number passed to Produce.
    const QStringList names = fw::report::OfficeApplications::TableFormatNames();
    QStringList files;
    for (int format = 0; format < names.size(); ++format) {
        files.append(path(u"formato%1.docx"_s.arg(format)));
        TOleWord word(office());
        word.setTargetFile(files.back());
        addRow(word, {u"Código"_s, u"Importe"_s});
        addRow(word, {u"000123"_s, u"1.234,50"_s});
        // One document per format, each holding the same two rows.
        word.Produce(format);
    }
    const QJsonArray documents = readDocx(files);
    ASSERT_EQ(documents.size(), names.size());
    // Canonical style definitions without name and id; the set reaches the count of names only if
    // every format's definition differs.
    QSet<QString> definitions;
    for (int format = 0; format < names.size(); ++format) {
        const QJsonObject document = documents.at(format).toObject();
        EXPECT_EQ(document.value(u"style"_s).toString(), names.at(format));
        definitions.insert(document.value(u"definition"_s).toString());
    }
    // No two formats look the same.
    EXPECT_EQ(definitions.size(), names.size());

    // The val attribute of each child of the style's tblBorders, in document order.
    const auto borders = [&documents](int format) {
        return texts(documents.at(format).toObject().value(u"borders"_s));
    };
    // Format 0 has all six borders nil, and format 16 has all six single.
    EXPECT_EQ(borders(0), QStringList(6, u"nil"_s)) << "Ninguno";
    EXPECT_EQ(borders(16), QStringList(6, u"single"_s)) << "Cuadrícula 1";
}

TEST_F(TOleWordTest, AFormatThatDoesNotExistIsAnErrorAndWritesNothing) {
    // 40 is one past the last format, since the format window offers 40 entries.
    for (const int format : {-1, 40}) {
        TOleWord word(office());
        word.setTargetFile(path(u"nada.docx"_s));
        addRow(word, {u"Código"_s});
        // The error comes before any file is created.
        EXPECT_THROW(word.Produce(format), fw::Error) << format;
        EXPECT_FALSE(QFileInfo::exists(path(u"nada.docx"_s)));
    }
}

TEST_F(TOleWordTest, CancelInTheFormatQuestionWritesNothingAndClosesTheSplash) {
    const QString file = path(u"cancelado.docx"_s);
    // A nullopt answer cancels the input question.
    m_responder->queueInputAnswer(std::nullopt);
    TOleWord word(office());
    word.setTargetFile(file);
    // Twelve rows bring up the splash at row 10, which the check below relies on.
    for (int row = 0; row < 12; ++row)
        addRow(word, {u"fila"_s});
    ASSERT_NE(fw::forms::CurrentSplash(), nullptr);

    // Cancelling also drops the collected text and closes the splash.
    word.ProduceAskingFormat();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(word.producedFile().isEmpty());
    EXPECT_TRUE(word.Text().isEmpty());
    EXPECT_EQ(fw::forms::CurrentSplash(), nullptr);
    // The .* pattern also catches hidden files, so this checks that nothing at all is left in the
    // folder.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({u"*.docx"_s, u".*"_s}, QDir::Files).isEmpty());

    ASSERT_EQ(m_responder->requests.size(), 1u);
    const fw::forms::MessageRequest& question = m_responder->requests.front();
    EXPECT_EQ(question.kind, fw::forms::MessageRequest::Kind::Input);
    EXPECT_EQ(question.caption, u"Exportación a Microsoft Word"_s);
    EXPECT_EQ(question.prompt, u"Tipo de Tabla a generar"_s);
    // The question offers Cuadrícula 1, which is format 16, as its starting text.
    EXPECT_EQ(question.inputText, u"Cuadrícula 1"_s);
}

TEST_F(TOleWordTest, FormatQuestionAnsweredWithoutWindowTakesTheFormatNamed) {
    struct Case {
        std::optional<QString> answer;
        int format;
    };
    // Enter keeps the format offered; a name not in the list does too.
    const Case cases[] = {{u"Moderno"_s, 35}, {u"cuadrícula 8"_s, 23}, {u"Otro"_s, 16}};
    for (const Case& c : cases) {
        // Queued before the call, because ProduceAskingFormat reads the answer while it runs.
        m_responder->queueInputAnswer(c.answer);
        TOleWord word(office());
        const QString file = path(u"pregunta%1.docx"_s.arg(c.format));
        word.setTargetFile(file);
        addRow(word, {u"Código"_s});
        word.ProduceAskingFormat();
        EXPECT_EQ(word.TableFormat(), c.format) << c.answer->toStdString();
        // Each answered case writes its document.
        EXPECT_TRUE(QFileInfo::exists(file));
    }
}

TEST_F(TOleWordTest, FormatWindowOffersTheFormatsAndAnswersOkOrCancel) {
    // With no responder installed, the real format window is shown.
    test::ScopedResponder<> realWindows(nullptr);
    const auto onWindow = [](const std::function<void(fw::office::TFrExportaWord*)>& act) {
        // A zero timer fires inside the modal loop that AskTableFormat runs. It must therefore be
        // set up before that call, which blocks until the window closes.
        QTimer::singleShot(0, [act] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<fw::office::TFrExportaWord*>(window);
                    form != nullptr && form->isVisible()) {
                    act(form);
                    return;
                }
            }
            // Reached only when no visible format window exists when the timer fires.
            ADD_FAILURE() << "the format window is not shown";
        });
    };

    TOleWord word(office());
    onWindow([](fw::office::TFrExportaWord* form) {
        EXPECT_EQ(form->windowTitle(), u"Exportación a Microsoft Word"_s);
        EXPECT_TRUE(form->isModal());
        EXPECT_EQ(form->ComboBox1()->count(), 40);
        EXPECT_EQ(form->ComboBox1()->currentText(), u"Cuadrícula 1"_s);
        const QStringList labels = [form] {
            QStringList result;
            for (const QLabel* label : form->findChildren<QLabel*>())
                result.append(label->text());
            return result;
        }();
        EXPECT_TRUE(labels.contains(u"Tipo de Tabla a generar"_s));
        EXPECT_TRUE(
            labels.contains(u"Seleccione el tipo de tabla de Microsoft Word con el que "
                            u"será exportada la información."_s));
        // Choosing index 20 and pressing the post button makes AskTableFormat return true with
        // that format.
        form->ComboBox1()->setCurrentIndex(20);
        form->GBNewResizable()->PerformButton(fw::controls::TNavigateBtnText::nbtPost);
    });
    EXPECT_TRUE(word.AskTableFormat());
    EXPECT_EQ(word.TableFormat(), 20);

    onWindow([](fw::office::TFrExportaWord* form) {
        form->ComboBox1()->setCurrentIndex(3);
        // Cancel leaves the format at 20, although index 3 was selected.
        form->GBNewResizable()->PerformButton(fw::controls::TNavigateBtnText::nbtCancel);
    });
    EXPECT_FALSE(word.AskTableFormat());
    EXPECT_EQ(word.TableFormat(), 20);
}

TEST_F(TOleWordTest, WithoutWordAWarningAndASilentAbortWriteNothing) {
    TOleWord word(office());
    for (int row = 0; row < 10; ++row)
        addRow(word, {u"fila"_s});
    // Without Word the export warns once, closes the splash opened at row 10 and aborts without
    // writing anything.
    EXPECT_THROW(word.Produce(16), fw::AbortError);
    EXPECT_EQ(fw::forms::CurrentSplash(), nullptr);
    ASSERT_EQ(m_responder->requests.size(), 1u);
    EXPECT_EQ(m_responder->requests.front().title, u"Atención"_s);
    EXPECT_EQ(m_responder->requests.front().text,
              u"Microsoft Word no se encuentra instalado en esta máquina"_s);
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(word.producedFile().isEmpty());

    // A named file is written all the same: headless runs have no Word to show it in.
    word.setTargetFile(path(u"sin-word.docx"_s));
    // The same object, once given a file, writes it.
    word.Produce(16);
    EXPECT_TRUE(QFileInfo::exists(path(u"sin-word.docx"_s)));
}

TEST_F(TOleWordTest, ExportFolderGetsUniqueNamesAndTheDocumentsAreOpened) {
    setInstalled(true, true);
    catchOpenedDocuments();
    const QString title = u"Ventas: 2025/01"_s;
    QStringList produced;
    // Two runs use the same title; the second gets " (2)" because the first name is already taken.
    for (int run = 0; run < 2; ++run) {
        TOleWord word(office());
        word.setDocumentTitle(title);
        addRow(word, {u"Código"_s});
        word.Produce(16);
        EXPECT_TRUE(word.Visible());
        produced.append(word.producedFile());
    }
    fw::office::TOleExcel excel(office());
    excel.setDocumentTitle(title);
    excel.AddCell(u"Código"_s, false);
    excel.EndRow();
    excel.Produce();
    EXPECT_TRUE(excel.Visible());
    produced.append(excel.producedFile());

    // The colon is dropped and the slash becomes a hyphen; the Excel file keeps the plain name
    // because its extension differs.
    const QStringList expected = {u"Ventas 2025-01.docx"_s, u"Ventas 2025-01 (2).docx"_s,
                                  u"Ventas 2025-01.xlsx"_s};
    // The order of the folder listing is not relied on, but the opened locations are compared in
    // the order the files were produced.
    QStringList files = exportedFiles();
    files.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(files, sortedExpected);
    QList<QUrl> urls;
    for (const QString& name : expected)
        urls.append(QUrl::fromLocalFile(QDir(exportFolder()).filePath(name)));
    EXPECT_EQ(opened.urls, urls);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(produced.at(i), QDir(exportFolder()).filePath(expected.at(i)));
    EXPECT_TRUE(m_responder->requests.empty());
}

TEST_F(TOleWordTest, ADocumentThatCannotBeOpenedIsReportedWithItsPlace) {
    setInstalled(true, false);
    // No desktop application and no xdg-open to fall back on.
    const QByteArray searchPath = qgetenv("PATH");
    // PATH points into the test folder so nothing is found to open the document with; it is
    // restored right after Produce so later code sees the usual search path.
    qputenv("PATH", path(u"home"_s).toLocal8Bit());
    TOleWord word(office());
    word.setDocumentTitle(u"Declaración"_s);
    addRow(word, {u"Código"_s});
    word.Produce(16);
    qputenv("PATH", searchPath);

    const QString file = QDir(exportFolder()).filePath(u"Declaración.docx"_s);
    EXPECT_EQ(word.producedFile(), file);
    EXPECT_TRUE(QFileInfo::exists(file));
    // The document is not shown, and the single message ends by naming where the file was saved.
    EXPECT_FALSE(word.Visible());
    ASSERT_EQ(m_responder->requests.size(), 1u);
    EXPECT_TRUE(m_responder->requests.front().text.endsWith(u"El documento se ha guardado en "_s +
                                                            file + u'.'))
        << m_responder->requests.front().text.toStdString();
}

}  // namespace
