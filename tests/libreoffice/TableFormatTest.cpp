/*
 * Checks how the Writer export picks a table format: the dialog built from a list of format names,
 * the lookup of the auto-format names from the running office, and the writer's asking step that
 * records the chosen name. The dialog test drives the modal Execute call from a zero-delay timer
 * that fires once its event loop runs, picks the third entry and presses post or cancel. The
 * fixture creates its writer on first use and closes that writer's document on tear down, so no
 * test leaves a document open.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "framework/controls/TGroupButtons.h"
#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/TOleOOWriter.h"
#include "framework/export/libreoffice/TfrExportaOOWriter.h"
#include "framework/forms/messages/MessageResponder.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;
using fw::office::TfrExportaOOWriter;
using fw::office::TOleOOWriter;

namespace {

// Three names, so index 2 in the dialog test selects "Elegant"; the combo starts on the first one.
const QStringList Formats{u"Default"_s, u"Academic"_s, u"Elegant"_s};

TEST(TfrExportaOOWriterTest, ShowsTheFormatsAndAnswersTheButtonPressed) {
    // Each pass builds a fresh dialog, first confirming and then cancelling, so both results of
    // Execute are checked.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        TfrExportaOOWriter dialog(Formats);
        EXPECT_EQ(dialog.windowTitle(), u"Exportación a OpenOffice Writer"_s);
        EXPECT_EQ(dialog.CBxFormatos()->objectName(), u"CBxFormatos"_s);
        EXPECT_EQ(dialog.CBxFormatos()->currentText(), u"Default"_s);
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels.append(label->text());
        EXPECT_TRUE(labels.contains(u"Tipo de Tabla a generar"_s));
        EXPECT_TRUE(labels.contains(
            u"Seleccione el tipo de tabla de OpenOffice Writer con el que será exportada la información."_s));
        // Execute does not return until a button closes the dialog, so the selection and the click
        // have to come from this timer, which runs inside Execute's event loop; the dialog it
        // captures by reference lives until the end of the iteration.
        QTimer::singleShot(0, &dialog, [&dialog, accept] {
            dialog.CBxFormatos()->setCurrentIndex(2);
            const auto button = accept ? TNavigateBtnText::nbtPost : TNavigateBtnText::nbtCancel;
            dialog.GBNewResizable()->button(button)->click();
        });
        EXPECT_EQ(dialog.Execute(), accept);
        EXPECT_FALSE(dialog.isVisible());
        // The chosen format is read back only after confirmation; index 2 of Formats is "Elegant".
        if (accept) {
            EXPECT_EQ(dialog.ChosenFormat(), u"Elegant"_s);
        }
    }
}

class TableFormatTest : public test::OfficeTest {
protected:
    void TearDown() override {
        if (m_writer)
            test::CloseDocument(m_writer->Document());
    }

    // Built on first use, so a test that never touches the writer creates none and TearDown has
    // nothing to close.
    TOleOOWriter& writer() {
        if (!m_writer)
            m_writer = std::make_unique<TOleOOWriter>(false);
        return *m_writer;
    }

    std::unique_ptr<TOleOOWriter> m_writer;
};

TEST_F(TableFormatTest, AutoFormatNamesComeFromLibreOffice) {
    // The pre-filled entry checks that the names are appended after what the list already holds,
    // with Default right after it.
    QStringList names{u"ya en la lista"_s};
    TOleOOWriter::TableAutoFormatNames(names);
    ASSERT_GT(names.size(), 2);
    EXPECT_EQ(names[0], u"ya en la lista"_s);
    EXPECT_EQ(names[1], u"Default"_s);
    EXPECT_TRUE(names.contains(u"Academic"_s));
}

TEST_F(TableFormatTest, AskTableFormatTakesTheAnswerOrCancels) {
    struct Case {
        std::optional<QString> answer;
        bool accepted;
        QString chosen;
    };
    // One case per outcome: a listed name, an unlisted name, and no answer (nullopt), which counts
    // as a cancelled input.
    const Case cases[] = {
        {u"Elegant"_s, true, u"Elegant"_s},
        // A name the list does not hold keeps the preselected first one.
        {u"Inventado"_s, true, u"Default"_s},
        {std::nullopt, false, QString()},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.chosen.toStdString());
        // Clearing the name before each case keeps one case's choice from leaking into the next;
        // the prompt still offers Default as its preset text.
        writer().setTableAutoFormatName(QString());
        // Scoped to the iteration, so its request list holds only this case's single input
        // request.
        test::ScopedResponder<> responder;
        responder->queueInputAnswer(item.answer);
        EXPECT_EQ(writer().AskTableFormat(), item.accepted);
        EXPECT_EQ(writer().tableAutoFormatName(), item.chosen);
        ASSERT_EQ(responder->requests.size(), 1u);
        EXPECT_EQ(responder->requests[0].kind, fw::forms::MessageRequest::Kind::Input);
        EXPECT_EQ(responder->requests[0].caption, u"Exportación a OpenOffice Writer"_s);
        EXPECT_EQ(responder->requests[0].prompt, u"Tipo de Tabla a generar"_s);
        EXPECT_EQ(responder->requests[0].inputText, u"Default"_s);
    }
}

}  // namespace
