/*
 * Joins a TCEdit for date characters and a narrow arrow button into one date field. The edit takes
 * the focus for the whole widget, and its text and textChanged are passed through. The button
 * opens a popup calendar, and the picked date is written into the edit as formatted text with the
 * focus returned to it.
 */
#include "framework/controls/TCalendarEdit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QToolButton>

#include "framework/controls/TCEdit.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::controls {

TCalendarEdit::TCalendarEdit(QWidget* parent)
    : QWidget(parent), m_edit(new TCEdit(this)), m_button(new QToolButton(this)) {
    m_edit->setObjectName(u"Edit"_s);
    m_edit->setCharType(TCharType::ctDate);
    m_button->setObjectName(u"BtCalendario"_s);
    // A narrow arrow leaves the date field its whole date within the designed width.
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFixedWidth(16);
    m_button->setToolTip(u"Muestra calendario para selección de fecha"_s);
    // Without focus, clicking the button leaves the focus in the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);

    connect(m_edit, &QLineEdit::textChanged, this, &TCalendarEdit::textChanged);
    connect(m_button, &QToolButton::clicked, this, &TCalendarEdit::showCalendar);
}

QString TCalendarEdit::text() const {
    return m_edit->text();
}

void TCalendarEdit::setText(const QString& text) {
    m_edit->setText(text);
}

void TCalendarEdit::showCalendar() {
    // A new popup each time, deleted when it closes.
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName(u"Calendario"_s);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    QDate shown = QDate::currentDate();
    // Text the parser cannot read throws, and an invalid date is skipped; both leave today
    // selected.
    try {
        const QDate typed = fw::util::ParseDateText(text()).date();
        if (typed.isValid())
            shown = typed;
    } catch (const fw::ConversionError&) {
        // A box without a readable date opens the calendar on today.
    }
    calendar->setSelectedDate(shown);
    // A click or an activation (Enter or double-click) picks the date and closes the popup.
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& date) {
        pickDate(date);
        calendar->close();
    });
    connect(calendar, &QCalendarWidget::activated, this, [this, calendar](const QDate& date) {
        pickDate(date);
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

void TCalendarEdit::pickDate(const QDate& date) {
    // Set through QLineEdit::setText, so the edit's own text-change handling runs as for typing.
    m_edit->setText(fw::util::FormatDate(date.startOfDay()));
    m_edit->setFocus(Qt::OtherFocusReason);
}

}  // namespace fw::controls
