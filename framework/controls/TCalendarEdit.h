#pragma once

#include <QDate>
#include <QWidget>

class QToolButton;

namespace fw::controls {

class TCEdit;

// A date edit: a coded edit box for date characters with a button that opens a calendar; a
// date picked there is written into the box as text.
class TCalendarEdit : public QWidget {
    Q_OBJECT

public:
    explicit TCalendarEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    TCEdit* edit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    // Opens the calendar on the box's date, or today when the box holds none.
    void showCalendar();

signals:
    void textChanged(const QString& text);

private:
    void pickDate(const QDate& date);

    TCEdit* m_edit;
    QToolButton* m_button;
};

}  // namespace fw::controls
