/*
 * Asks for a time range with two masked line edits. Every edit of either text rereads both times,
 * keeps the last valid pair in m_range and enables accept only while both read. Range returns that
 * pair with the exclude flag read at call time; SelectTimeRange builds the dialog, prefills it and
 * returns nullopt when ShowModal gives zero.
 */
#include "framework/forms/dialogs/TFrSelHoras.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include "framework/util/DateHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

const QSize ClientSize(173, 132);

// An hour of one or two digits and two-digit minutes, the colon kept with the text, blanks
// shown as "_".
QLineEdit* TimeEdit(QWidget* panel, const QString& name) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setFont(QFont(u"MS Sans Serif"_s, 10));
    edit->setInputMask(u"09:99;_"_s);
    edit->setMaxLength(5);
    edit->clear();
    return edit;
}

// The time a mask's text holds; blanks of the optional hour digit do not count.
bool ReadTime(const QLineEdit& edit, int& hour, int& minute) {
    // Spaces are removed before parsing, so a text of " 9:30" is read as "9:30".
    return fw::util::ParseTime(edit.text().remove(u' '), hour, minute);
}

QString TwoDigitTime(int hour, int minute) {
    // Zero-pads both parts to fill the mask's five places: hour 9, minute 5 gives "09:05".
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

}  // namespace

TFrSelHoras::TFrSelHoras(QWidget* owner)
    : RangeDialog(u"FrSelHoras"_s, u"Rango Horario"_s, ClientSize, owner),
      m_meHoraInicial(TimeEdit(PnGeneral(), u"MEHoraInicial"_s)),
      m_meHoraFinal(TimeEdit(PnGeneral(), u"MEHoraFinal"_s)) {
    placeExclude(13, 58);
    placeField(u"Label1"_s, u"&Hora Inicial"_s, 13, 10, 26, m_meHoraInicial, 58);
    placeField(u"Label2"_s, u"H&ora Final"_s, 82, 10, 26, m_meHoraFinal, 58);

    connect(m_meHoraInicial, &QLineEdit::textChanged, this, &TFrSelHoras::updateAcceptState);
    connect(m_meHoraFinal, &QLineEdit::textChanged, this, &TFrSelHoras::updateAcceptState);
    updateAcceptState();
    // The buttons come first in the tab order; the user starts with the time.
    m_meHoraInicial->setFocus();
}

void TFrSelHoras::Prefill(const QString& startText, const QString& endText) {
    int hour = 0;
    int minute = 0;
    if (fw::util::ParseTime(startText, hour, minute))
        m_meHoraInicial->setText(TwoDigitTime(hour, minute));
    if (fw::util::ParseTime(endText, hour, minute))
        m_meHoraFinal->setText(TwoDigitTime(hour, minute));
    else
        m_meHoraFinal->setText(m_meHoraInicial->text());
}

TimeRange TFrSelHoras::Range() const {
    TimeRange range = m_range;
    range.exclude = Exclude();
    return range;
}

void TFrSelHoras::updateAcceptState() {
    TimeRange read;
    const bool valid = ReadTime(*m_meHoraInicial, read.startHour, read.startMinute) &&
                       ReadTime(*m_meHoraFinal, read.endHour, read.endMinute);
    // An unreadable edit keeps the previous times in m_range; accept is disabled meanwhile, but
    // Range may still return them.
    if (valid)
        m_range = read;
    setAcceptEnabled(valid);
}

std::optional<TimeRange> SelectTimeRange(const QString& startText, const QString& endText,
                                         QWidget* owner) {
    TFrSelHoras dialog(owner);
    dialog.Prefill(startText, endText);
    if (!dialog.ShowModal())
        return std::nullopt;
    return dialog.Range();
}

}  // namespace fw::forms
