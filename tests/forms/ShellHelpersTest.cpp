/*
 * Checks the codes ShellOpen returns when it cannot open a file and the message it raises, read
 * from the recorder instead of a shown box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/forms/platform/ShellHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "tests/forms/FormsTesting.h"
#include "tests/support/ScopedResponder.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

using fw::util::CR;

TEST(ShellOpenTest, AMissingFileAnswersFileNotFoundAfterNamingIt) {
    // Collects the message requests made while it lives, so they can be counted and read.
    test::ScopedResponder<> recorder;
    const QString folder = test::TestEnvironment::instance().makeFolder(u"shell"_s);
    const QString missing = QDir(folder).filePath(u"Declaracion.pdf"_s);

    EXPECT_EQ(ShellOpen(nullptr, u"open"_s, missing, 1, QString(), QString()), 2);
    // A bare name with a folder fails the same way as a full path, and each call raises its own
    // message.
    EXPECT_EQ(ShellOpen(nullptr, QString(), u"Declaracion.pdf"_s, 1, folder, QString()), 2);

    ASSERT_EQ(recorder->requests.size(), 2u);
    const MessageRequest& first = recorder->requests.front();
    EXPECT_EQ(first.title, u"Atención"_s);
    EXPECT_EQ(first.style, 0x30u);
    EXPECT_EQ(first.text, u"El sistema retornó el siguiente error: "_s + CR + CR +
                              u"(2):No se encuentra el archivo especificado."_s + CR + missing);
    // The message names the file as the caller gave it.
    EXPECT_TRUE(recorder->requests.back().text.endsWith(CR + u"Declaracion.pdf"_s));
}

TEST(ShellOpenTest, AnUnknownVerbHasNoAssociation) {
    test::ScopedResponder<> recorder;
    const QString folder = test::TestEnvironment::instance().makeFolder(u"verb"_s);
    const QString path = QDir(folder).filePath(u"informe.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The file exists, so only the verb fails: the code is 31, and it is also written into the
    // message as (31):.
    EXPECT_EQ(ShellOpen(nullptr, u"print"_s, path, 1, QString(), QString()), 31);
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_TRUE(recorder->requests.front().text.contains(u"(31):"_s));
}

}  // namespace
