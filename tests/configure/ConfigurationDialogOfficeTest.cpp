/*
 * Tests how the report configuration dialog TFrConfigurar fills its table format list. One test
 * supplies a fake office program through environment variables and checks that the dialog appears
 * at once, with an empty list and a waiting placeholder. The parameterised suite passes a format
 * lister that either answers or throws, waits until the placeholder changes, and then checks the
 * items and the text shown. The fixture clears both variables after each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "framework/export/OfficeDetection.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "framework/util/Errors.h"
#include "tests/support/TableSource.h"

using fw::report::OfficeApplications;
using fw::report::TFrConfigurar;
using namespace Qt::StringLiterals;

namespace {

// Leaves the environment as it found it.
class OfficeOnThisMachine : public ::testing::Test {
protected:
    // Without this, the fake program and pipe name would stay set for later tests in the same
    // process.
    void TearDown() override {
        qunsetenv("QUORVIAL_LIBREOFFICE_SOFFICE");
        qunsetenv("QUORVIAL_LIBREOFFICE_PIPE");
    }

    test::TableSource source;
    fw::report::TConfigSQR controller{source};
};

TEST_F(OfficeOnThisMachine, TheDialogOpensAtOnceWhileTheOfficeNeverAnswers) {
    // An office program that starts and never listens on its pipe.
    QTemporaryDir folder;
    const QString soffice = folder.filePath(u"soffice"_s);
    QFile script(soffice);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script replaces itself with a 20-second sleep, so the process runs but never opens the
    // pipe.
    script.write("#!/bin/sh\nexec sleep 20\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUORVIAL_LIBREOFFICE_SOFFICE", QFile::encodeName(soffice));
    // The pipe name carries the process id, so each test process uses its own name.
    qputenv("QUORVIAL_LIBREOFFICE_PIPE",
            u"quorvial_tests_silent_%1"_s.arg(QCoreApplication::applicationPid()).toUtf8());
    controller.DefaultColumns();

    QElapsedTimer opening;
    opening.start();
    TFrConfigurar dialog(controller, u"FrVentasODBGVentas"_s,
                         fw::office::OfficeDetection::Desktop());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Waiting for the office would take its whole start time (a minute); the bound only tells
    // that wait from an opening, with room to spare for a busy machine.
    EXPECT_LT(opening.elapsed(), 10000);
    EXPECT_TRUE(dialog.BtOOWriter()->isVisibleTo(&dialog));
    // An empty list still showing the waiting text proves the dialog became visible before any
    // answer arrived.
    EXPECT_EQ(dialog.CBFormatTable()->count(), 0);
    EXPECT_EQ(dialog.CBFormatTable()->placeholderText(), u"Consultando OpenOffice..."_s);
}

struct AnswerCase {
    const char* label;
    OfficeApplications::FormatLister lister;
    QStringList formats;
    QString shown;
};

// Gives each parameter row its label in gtest output.
void PrintTo(const AnswerCase& row, std::ostream* os) {
    *os << row.label;
}

class WriterFormatAnswers : public OfficeOnThisMachine,
                            public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WriterFormatAnswers, FillTheListOnceThereOrSayWhatFailed) {
    controller.DefaultColumns();
    TFrConfigurar dialog(controller, u"FrVentasODBGVentas"_s,
                         OfficeApplications::Known(fw::report::InstalledOffice{false, false, true},
                                                   GetParam().lister));
    QComboBox& formats = *dialog.CBFormatTable();
    // QTRY_VERIFY keeps processing events until the placeholder leaves its waiting text or the
    // macro's timeout ends, so the lister's answer has been applied.
    QTRY_VERIFY(formats.placeholderText() != u"Consultando OpenOffice..."_s);
    QStringList listed;
    for (int i = 0; i < formats.count(); ++i)
        listed << formats.itemText(i);
    EXPECT_EQ(listed, GetParam().formats);
    // An empty list shows why it is empty.
    EXPECT_EQ(formats.count() > 0 ? formats.currentText() : formats.placeholderText(),
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Office, WriterFormatAnswers,
    ::testing::Values(AnswerCase{"the office lists its formats",
                                 [] {
                                     // The first format returned is the one expected to be
                                     // current.
                                     return QStringList{u"Predeterminado"_s, u"Azul"_s};
                                 },
                                 {u"Predeterminado"_s, u"Azul"_s},
                                 u"Predeterminado"_s},
                      AnswerCase{"the office does not answer in time",
                                 []() -> QStringList {
                                     // The error's text is what the empty list is expected to show
                                     // as its placeholder.
                                     throw fw::Error(u"LibreOffice no respondió a tiempo."_s);
                                 },
                                 {},
                                 u"LibreOffice no respondió a tiempo."_s}));

}  // namespace
