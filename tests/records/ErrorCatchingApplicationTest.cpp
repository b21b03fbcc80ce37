// Its own main: the application under test is the process's application.
#include <gtest/gtest.h>

#include <QTimer>

#include "framework/forms/messages/MessageResponder.h"
#include "framework/records/ErrorCatchingApplication.h"
#include "framework/util/Errors.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

TEST(ErrorCatchingApplication, AnErrorNoWindowCaughtIsShownAndTheProgramGoesOn) {
    test::ScopedResponder<> messages;
    bool laterEventServed = false;
    // Both throws escape their timer slots; the application must catch each one, show it through
    // the message responder and keep dispatching, which the third timer proves by setting its flag
    // and quitting.
    QTimer::singleShot(0, [] { throw fw::Error(u"[ODBC] No se encuentra el artículo."_s); });
    QTimer::singleShot(0, [] { throw std::runtime_error("sin memoria"); });
    QTimer::singleShot(0, [&] {
        laterEventServed = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_TRUE(laterEventServed);
    ASSERT_EQ(messages->requests.size(), 2u);
    EXPECT_EQ(messages->requests[0].title, u"Error"_s);
    // The fw::Error text loses its bracketed prefix but keeps the blank after it.
    EXPECT_EQ(messages->requests[0].text, u" No se encuentra el artículo."_s);
    EXPECT_EQ(messages->requests[1].text, u"sin memoria"_s);
}

int main(int argc, char** argv) {
    // Set before the application is constructed, so it starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is built before the tests run, so every test runs under it.
    fw::records::ErrorCatchingApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
