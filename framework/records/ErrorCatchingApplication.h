#pragma once

#include <QApplication>

namespace fw::records {

// The application of the windowed program: an error that no window caught while handling an
// event is shown by the database error translator, and the program goes on.
class ErrorCatchingApplication : public QApplication {
    Q_OBJECT

public:
    ErrorCatchingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace fw::records
