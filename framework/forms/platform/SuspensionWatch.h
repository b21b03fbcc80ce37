#pragma once

#include <QObject>
#include <QtGlobal>

namespace fw::forms {

// The warning after a critical suspension: the machine slept without first telling the running
// programs, which may have lost data. Linux has no such broadcast. Its nearest counterpart is
// a sleep that the login manager did not announce (logind's PrepareForSleep): the time the
// machine has spent suspended grows while no announcement was heard.
class SuspensionWatch : public QObject {
    Q_OBJECT

public:
    // Starts a watch for the application, owned by the caller; nullptr without the system bus:
    // announcements cannot be heard then, every sleep would look unannounced, and so nothing
    // is watched.
    static SuspensionWatch* Install();
    // Milliseconds the machine has spent suspended since it booted.
    static qint64 SuspendedMilliseconds();

    explicit SuspensionWatch(qint64 suspended, QObject* parent = nullptr);
    // Takes a reading of the suspended time; true when the machine slept since the last
    // reading and no announcement came in between.
    bool takeReading(qint64 suspended);
    // Takes a reading and shows the warning after an unannounced sleep.
    void check(qint64 suspended);

public slots:
    // logind's PrepareForSleep: true before the machine sleeps, false after it woke.
    void PrepareForSleep(bool starting);

private:
    qint64 m_suspended;
    bool m_announced = false;
};

}  // namespace fw::forms
