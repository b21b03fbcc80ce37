/*
 * Tests saving, exporting and loading reports in TCQRPreview. The file dialog is replaced by a
 * scripted hook and message boxes by a recording responder. Each test writes into its own folder,
 * named after the test. Answer queues dialog choices that the hook consumes in order, while
 * m_requests keeps every request the preview made, so cancelled dialogs can be counted too.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>

#include "framework/forms/messages/MessageStyle.h"
#include "framework/report/preview/TCQRPreview.h"
#include "tests/preview/NumberedPages.h"
#include "tests/preview/PreviewTesting.h"
#include "tests/support/ScopedResponder.h"
#include "tests/support/TestEnvironment.h"

using fw::report::FileChoice;
using fw::report::FileDialogRequest;
using fw::report::TCQRPreview;
using test::NumberedPages;
using namespace Qt::StringLiterals;

namespace {

// Indices into the save dialog's five filters; 0 is the preview's own .QR format.
constexpr int ReportFileFilter = 0;
constexpr int PdfFilter = 1;
constexpr int HtmlFilter = 2;
constexpr int ExcelFilter = 3;
constexpr int RtfFilter = 4;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Save and open answered from a script: each dialog takes the next answer, nothing (cancel)
// once the script runs out.
class PreviewFilesTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so files from one test never meet another's.
    void SetUp() override {
        m_folder = test::TestEnvironment::instance().makeFolder(
            u"ficheros/"_s +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The request is recorded before answering, and an empty script answers nullopt, which the
        // preview takes as cancel.
        TCQRPreview::SetFileDialog([this](QWidget*, const FileDialogRequest& request) {
            m_requests.push_back(request);
            if (m_answers.empty()) {
                return std::optional<FileChoice>();
            }
            const std::optional<FileChoice> answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    // The preview is closed and deleted before the hook is cleared, since the hook's lambda
    // captures this fixture.
    void TearDown() override {
        if (TCQRPreview* preview = TCQRPreview::Current()) {
            preview->close();
        }
        test::DeleteClosedWindows();
        TCQRPreview::SetFileDialog({});
    }

    // Show takes ownership of the pages and returns the current preview window.
    TCQRPreview* ShowReport(int pageCount, const QString& title) {
        TCQRPreview* preview =
            TCQRPreview::Show(std::make_unique<NumberedPages>(pageCount, title), title);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        return preview;
    }

    // The name is relative to the test folder and may omit its extension; saving "informe" as a
    // report file produces "informe.QR".
    void Answer(const QString& name, int filter) {
        m_answers.push_back(FileChoice{m_folder + u'/' + name, filter});
    }

    // A wrong object name makes findChild return null and crashes the test.
    static void Click(TCQRPreview* preview, const QString& button) {
        preview->findChild<QAbstractButton*>(button)->click();
    }

    test::ScopedResponder<> m_recorder;
    QString m_folder;
    std::deque<std::optional<FileChoice>> m_answers;
    std::vector<FileDialogRequest> m_requests;
};

TEST_F(PreviewFilesTest, SaveProposesTheSafeTitleInTheDocumentsFolderWithEveryFilter) {
    // The title is cleaned for the proposed file name: '/' becomes '-', ':' becomes a space, and
    // '*' and '?' are dropped. So "Ventas 2023/2024: total*?" becomes "Ventas 2023-2024  total",
    // with two spaces. PDF is the filter selected first.
    TCQRPreview* preview = ShowReport(1, u"Ventas 2023/2024: total*?"_s);
    Click(preview, u"Save"_s);
    ASSERT_EQ(m_requests.size(), 1u);
    const FileDialogRequest& request = m_requests[0];
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(request.fileName, u"Ventas 2023-2024  total"_s);
    EXPECT_EQ(request.filters.size(), 5);
    EXPECT_EQ(request.filters.value(request.selectedFilter), u"Documento PDF de Adobe (*.pdf)"_s);
    EXPECT_TRUE(m_recorder->requests.empty());
}

TEST_F(PreviewFilesTest, AReportFileLoadsBackAsTheSamePages) {
    TCQRPreview* preview = ShowReport(3, u"Informe"_s);
    const NumberedPages original(3, u"Informe"_s);
    Answer(u"informe"_s, ReportFileFilter);
    Click(preview, u"Save"_s);
    const QString path = m_folder + u"/informe.QR"_s;
    ASSERT_TRUE(QFileInfo::exists(path));

    // The test keeps using the first pointer, expecting Show to reuse the same window. Moving to
    // the next page checks that a load resets to page 1.
    ShowReport(1, u"Otro"_s);
    Click(preview, u"NextPage"_s);
    Answer(u"informe.QR"_s, ReportFileFilter);
    Click(preview, u"Load"_s);
    // On failure, the first unexpected message's text is printed.
    ASSERT_TRUE(m_recorder->requests.empty()) << m_recorder->requests[0].text.toStdString();
    EXPECT_EQ(m_requests.back().mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(m_requests.back().fileName, u"*.QR"_s);
    EXPECT_EQ(m_requests.back().filters, QStringList{u"Fichero de QuickReport (*.QR)"_s});

    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->page(), 1);
    EXPECT_EQ(preview->findChild<QLabel*>(u"PageCounter"_s)->text(), u"Página 1 de 3"_s);
    for (int page = 0; page < 3; ++page) {
        // Loaded pages must render pixel-identical to a fresh report, and the table title must
        // survive the round trip.
        EXPECT_EQ(test::RenderPage(*preview->pages(), page), test::RenderPage(original, page))
            << "page " << page + 1;
    }
    EXPECT_EQ(preview->pages()->table().title, u"Informe"_s);
}

// One export format: its filter index, the file name expected once the extension is added, and a
// byte signature.
struct ExportCase {
    int filter;
    QString fileName;
    // Something every file of the format holds.
    QByteArray expected;
};

class ExportTest : public PreviewFilesTest, public ::testing::WithParamInterface<ExportCase> {};

// Each filter adds its own extension to "informe". The file must contain the format's signature,
// and the preview stays current afterwards.
TEST_P(ExportTest, EachFilterWritesItsFormat) {
    TCQRPreview* preview = ShowReport(2, u"Antibióticos"_s);
    Answer(u"informe"_s, GetParam().filter);
    Click(preview, u"Save"_s);
    EXPECT_TRUE(m_recorder->requests.empty());
    const QString path = m_folder + u'/' + GetParam().fileName;
    EXPECT_TRUE(ReadAll(path).contains(GetParam().expected)) << path.toStdString();
    EXPECT_EQ(TCQRPreview::Current(), preview);
}

INSTANTIATE_TEST_SUITE_P(Filters, ExportTest,
                         ::testing::Values(ExportCase{PdfFilter, u"informe.pdf"_s, "%PDF"},
                                           ExportCase{HtmlFilter, u"informe.html"_s, "<h1"},
                                           ExportCase{ExcelFilter, u"informe.xlsx"_s, "PK"},
                                           ExportCase{RtfFilter, u"informe.rtf"_s, "{\\rtf1"}));

TEST_F(PreviewFilesTest, ThePdfHoldsEveryPage) {
    TCQRPreview* preview = ShowReport(3, u"Informe"_s);
    Answer(u"paginas.pdf"_s, PdfFilter);
    Click(preview, u"Save"_s);
    // PdfPageTexts returns one string per PDF page; simplified() collapses the whitespace the text
    // extraction leaves.
    const QStringList pages = test::PdfPageTexts(m_folder + u"/paginas.pdf"_s);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(pages[page - 1].simplified(), NumberedPages::PageText(page));
    }
}

TEST_F(PreviewFilesTest, TheHtmlCarriesTheTitleAsItsHeading) {
    TCQRPreview* preview = ShowReport(2, u"Antibióticos"_s);
    Answer(u"informe.html"_s, HtmlFilter);
    Click(preview, u"Save"_s);
    const QString html = QString::fromUtf8(ReadAll(m_folder + u"/informe.html"_s));
    EXPECT_TRUE(html.contains(u"Antibióticos"_s));
    EXPECT_TRUE(html.contains(NumberedPages::PageText(2)));
}

// An existing file is only overwritten after a Yes.
TEST_F(PreviewFilesTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const QString path = m_folder + u"/informe.html"_s;
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antiguo");
    existing.close();
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);

    // No: the dialog opens again on the same name, and is cancelled.
    m_recorder->queueBoxAnswer(fw::forms::MessageAnswer::No);
    Answer(u"informe"_s, HtmlFilter);
    Click(preview, u"Save"_s);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].text,
              u"El fichero '"_s + path + u"' ya existe. ¿Desea reemplazarlo?"_s);
    // After No, the dialog reopens on the full path, and the empty script cancels it, so the old
    // contents stay.
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[1].fileName, path);
    EXPECT_EQ(ReadAll(path), "antiguo");

    m_recorder->queueBoxAnswer(fw::forms::MessageAnswer::Yes);
    Answer(u"informe.html"_s, HtmlFilter);
    Click(preview, u"Save"_s);
    EXPECT_TRUE(ReadAll(path).contains("<h1"));
}

// Saving into a subfolder that does not exist fails: one "Error" box, no file, and the window
// stays current.
TEST_F(PreviewFilesTest, AFailedSaveShowsTheErrorAndKeepsTheWindow) {
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    Answer(u"no-existe/informe.pdf"_s, PdfFilter);
    Click(preview, u"Save"_s);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Error"_s);
    EXPECT_FALSE(m_recorder->requests[0].text.isEmpty());
    EXPECT_EQ(TCQRPreview::Current(), preview);
    EXPECT_FALSE(QFileInfo::exists(m_folder + u"/no-existe/informe.pdf"_s));
}

TEST_F(PreviewFilesTest, OpeningAMissingFileBeepsAndChangesNothing) {
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    // Moving to page 2 first shows that a failed load leaves the current page alone.
    Click(preview, u"NextPage"_s);
    Answer(u"falta.QR"_s, ReportFileFilter);
    Click(preview, u"Load"_s);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Atención"_s);
    EXPECT_EQ(m_recorder->requests[0].text,
              u"El fichero '"_s + m_folder + u"/falta.QR' no existe"_s);
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(preview->page(), 2);
}

// A file with a .QR name but no report inside is refused with the reader's error, and the shown
// report keeps its two pages.
TEST_F(PreviewFilesTest, AFileThatIsNoReportShowsTheReadersErrorAndChangesNothing) {
    QFile other(m_folder + u"/otro.QR"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("esto no es un informe");
    other.close();
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    Answer(u"otro.QR"_s, ReportFileFilter);
    Click(preview, u"Load"_s);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Error"_s);
    EXPECT_FALSE(m_recorder->requests[0].text.isEmpty());
    EXPECT_EQ(preview->pageCount(), 2);
}

// With nothing queued, both dialogs are cancelled. Both requests are still recorded, but no box
// appears and nothing changes.
TEST_F(PreviewFilesTest, CancellingTheDialogsDoesNothing) {
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    Click(preview, u"Save"_s);
    Click(preview, u"Load"_s);
    EXPECT_EQ(m_requests.size(), 2u);
    EXPECT_TRUE(m_recorder->requests.empty());
    EXPECT_EQ(preview->pageCount(), 2);
}

}  // namespace
