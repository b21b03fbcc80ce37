/*
 * Checks the number, date and hour range dialogs for their designed layout, for an end field that
 * follows the start, for an accept button enabled only while the range is valid, and for the
 * answers read back after a modal run. Tests that run a dialog modally queue their clicks with
 * OnNextDialog first, because ShowModal or SelectTimeRange blocks until the dialog closes.
 * TypedByHand gives each edit a fake clock so QTest's fast keystrokes count as typing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "framework/controls/TCEdit.h"
#include "framework/controls/TCalendarEdit.h"
#include "framework/controls/TGroupButtons.h"
#include "framework/forms/dialogs/TFrSelFechas.h"
#include "framework/forms/dialogs/TFrSelHoras.h"
#include "framework/forms/dialogs/TFrSelNumeros.h"
#include "framework/util/DateHelpers.h"

using namespace Qt::StringLiterals;
using namespace fw::forms;
using fw::controls::TNavigateBtnText;

namespace {

// Both buttons are looked up in the dialog's button group by their navigate-button ids, so the
// tests press the buttons a user would.
QAbstractButton* AcceptButton(TFrNewResizableFormBD& dialog) {
    return dialog.GBNewResizable()->button(TNavigateBtnText::nbtPost);
}

QAbstractButton* CancelButton(TFrNewResizableFormBD& dialog) {
    return dialog.GBNewResizable()->button(TNavigateBtnText::nbtCancel);
}

// Runs `action` on the dialog of that class once it is shown modally.
template <class Dialog>
void OnNextDialog(std::function<void(Dialog&)> action, int attempts = 0) {
    // The timer fires from the event loop, so a try can run only while the caller's modal loop is
    // spinning. Each try waits at least 10 ms, and after 300 tries the action is dropped.
    QTimer::singleShot(10, [action = std::move(action), attempts]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A dialog of another class, or one not yet visible, counts as a miss and schedules the
        // next try with the count raised by one.
        if (dialog != nullptr && dialog->isVisible())
            action(*dialog);
        else if (attempts < 300)
            OnNextDialog<Dialog>(std::move(action), attempts + 1);
    });
}

// Replaces the edit's text by typing.
void Retype(QLineEdit* edit, const QString& keys) {
    // Selecting all first makes the typed keys replace the old text instead of being inserted at
    // the cursor.
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// Keystrokes a second apart, so a burst of test keys is never taken for a scanner.
void TypedByHand(fw::controls::TCEdit* edit) {
    // Each call returns 1000 ms more than the last (1000, 2000, 3000), so consecutive keys always
    // read as a second apart, however fast they are sent.
    edit->setClock([now = qint64(0)]() mutable { return now += 1000; });
}

// A missing label gives an empty string here and (-1, -1) in LabelPosition, so the expectation
// fails on a wrong value instead of dereferencing null.
QString LabelText(QWidget& dialog, const QString& name) {
    auto* label = dialog.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString();
}

QPoint LabelPosition(QWidget& dialog, const QString& name) {
    auto* label = dialog.findChild<QLabel*>(name);
    return label != nullptr ? label->pos() : QPoint(-1, -1);
}

TEST(TFrSelNumerosTest, LayoutOfTheValueRange) {
    TFrSelNumeros dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Rango de Valores"_s);
    EXPECT_EQ(dialog.size(), QSize(239, 143));
    EXPECT_EQ(LabelText(dialog, u"Label1"_s), u"Valor &Inicial"_s);
    EXPECT_EQ(LabelPosition(dialog, u"Label1"_s), QPoint(14, 13));
    EXPECT_EQ(LabelText(dialog, u"Label2"_s), u"Valor &Final"_s);
    EXPECT_EQ(LabelPosition(dialog, u"Label2"_s), QPoint(124, 13));
    EXPECT_EQ(dialog.CEDesde()->geometry().topLeft(), QPoint(14, 29));
    EXPECT_EQ(dialog.CEDesde()->width(), 88);
    EXPECT_EQ(dialog.CEHasta()->geometry().topLeft(), QPoint(124, 29));
    EXPECT_EQ(dialog.CEHasta()->width(), 88);
    EXPECT_EQ(dialog.CBExcluir()->text(), u"&Excluir rango"_s);
    EXPECT_EQ(dialog.CBExcluir()->pos(), QPoint(16, 61));
    EXPECT_EQ(dialog.CEDesde()->parentWidget(), dialog.PnGeneral());
    EXPECT_TRUE(dialog.CEHasta()->InEuros());
    EXPECT_EQ(dialog.CEHasta()->DisplayFormat(), u"#,###,##0.00"_s);
    EXPECT_EQ(dialog.focusWidget(), dialog.CEHasta());
}

TEST(TFrSelNumerosTest, TheEndFollowsTheStartAndMayNotBeSmaller) {
    TFrSelNumeros dialog;
    TypedByHand(dialog.CEDesde());
    TypedByHand(dialog.CEHasta());
    QTest::keyClicks(dialog.CEDesde(), u"10"_s);
    // Typing 10 into the start copies it into the end, shown with two decimals and a decimal
    // comma: 10,00.
    EXPECT_EQ(dialog.CEHasta()->text(), u"10,00"_s);
    EXPECT_TRUE(AcceptButton(dialog)->isEnabled());

    // The typed dot arrives as the decimal comma, so 9.99 shows as 9,99. That is below the start
    // of 10 and disables accept; retyping 10 makes the range valid again.
    Retype(dialog.CEHasta(), u"9.99"_s);
    EXPECT_EQ(dialog.CEHasta()->text(), u"9,99"_s);
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());
    Retype(dialog.CEHasta(), u"10"_s);
    EXPECT_TRUE(AcceptButton(dialog)->isEnabled());

    // A start that is no number gives the end 0 and no accept.
    Retype(dialog.CEDesde(), u"-"_s);
    EXPECT_EQ(dialog.CEHasta()->text(), u"0,00"_s);
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());
}

TEST(TFrSelNumerosTest, PlainWholeNumbersAndTheAnswers) {
    TFrSelNumeros dialog;
    TypedByHand(dialog.CEHasta());
    // The display format governs only the painted text, so text() keeps 1500 while the painting
    // shows 1.500 with a thousands dot.
    dialog.SetCurrency(false);
    dialog.SetWholeNumbers(true);
    dialog.SetDisplayFormat(u"#,##0"_s);
    EXPECT_FALSE(dialog.CEDesde()->InEuros());
    dialog.SetStartValue(1500);
    EXPECT_EQ(dialog.CEDesde()->text(), u"1500"_s);
    EXPECT_EQ(dialog.CEHasta()->text(), u"1500"_s);
    EXPECT_EQ(dialog.CEHasta()->paintedText(), u"1.500"_s);

    OnNextDialog<TFrSelNumeros>([](TFrSelNumeros& shown) {
        // In whole-number mode the comma is not a decimal separator: typing 2000,5 gives the 20005
        // that EndValue returns below.
        Retype(shown.CEHasta(), u"2000,5"_s);
        QTest::mouseClick(shown.CBExcluir(), Qt::LeftButton);
        AcceptButton(shown)->click();
    });
    // ShowModal returns true only when the dialog was closed with accept; the later run, closed
    // with cancel, returns false.
    ASSERT_TRUE(dialog.ShowModal());
    EXPECT_DOUBLE_EQ(dialog.StartValue(), 1500);
    EXPECT_DOUBLE_EQ(dialog.EndValue(), 20005);
    EXPECT_TRUE(dialog.Exclude());

    OnNextDialog<TFrSelNumeros>([](TFrSelNumeros& shown) { CancelButton(shown)->click(); });
    EXPECT_FALSE(dialog.ShowModal());
}

TEST(TFrSelFechasTest, OpensOnTodayAndTheEndFollowsTheStart) {
    TFrSelFechas dialog;
    TypedByHand(dialog.CEDesde()->edit());
    TypedByHand(dialog.CEHasta()->edit());
    EXPECT_EQ(dialog.windowTitle(), u"Rango de Fechas"_s);
    EXPECT_EQ(dialog.size(), QSize(241, 138));
    EXPECT_EQ(LabelText(dialog, u"Label1"_s), u"Fecha &Inicial"_s);
    EXPECT_EQ(LabelPosition(dialog, u"Label1"_s), QPoint(14, 13));
    EXPECT_EQ(LabelText(dialog, u"Label2"_s), u"Fecha &Final"_s);
    EXPECT_EQ(LabelPosition(dialog, u"Label2"_s), QPoint(123, 13));
    EXPECT_EQ(dialog.CEDesde()->geometry(),
              QRect(QPoint(14, 29), QSize(93, dialog.CEDesde()->height())));
    EXPECT_EQ(dialog.CEHasta()->geometry().topLeft(), QPoint(123, 29));
    EXPECT_EQ(dialog.CBExcluir()->pos(), QPoint(16, 59));
    EXPECT_EQ(dialog.CEDesde()->calendarButton()->toolTip(),
              u"Muestra calendario para selección de fecha"_s);
    EXPECT_EQ(dialog.focusWidget(), dialog.CEHasta()->edit());

    // A new date dialog fills both ends with today's date in the program's own format, so the
    // range is valid at once.
    const QString today = fw::util::FormatDate(QDateTime::currentDateTime());
    EXPECT_EQ(dialog.CEDesde()->text(), today);
    EXPECT_EQ(dialog.CEHasta()->text(), today);
    EXPECT_TRUE(AcceptButton(dialog)->isEnabled());

    // An end before the start, or no date at all, cannot be accepted.
    Retype(dialog.CEHasta()->edit(), u"01/01/2000"_s);
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());
    Retype(dialog.CEHasta()->edit(), u"99/99"_s);
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());

    // Any change of the start overwrites the end.
    Retype(dialog.CEDesde()->edit(), u"15/03/2021"_s);
    EXPECT_EQ(dialog.CEHasta()->text(), u"15/03/2021"_s);
    EXPECT_TRUE(AcceptButton(dialog)->isEnabled());
}

TEST(TFrSelFechasTest, AcceptHandsBackTheDatesAndCancelNothing) {
    TFrSelFechas dialog;
    TypedByHand(dialog.CEHasta()->edit());
    // Six digits are read as day, month and two-digit year, so 010221 becomes 1 February 2021. The
    // end, typed with dots, is read as 28 February 2021.
    dialog.SetStartText(u"010221"_s);
    OnNextDialog<TFrSelFechas>([](TFrSelFechas& shown) {
        Retype(shown.CEHasta()->edit(), u"28.02.2021"_s);
        AcceptButton(shown)->click();
    });
    ASSERT_TRUE(dialog.ShowModal());
    EXPECT_EQ(dialog.StartDate(), QDate(2021, 2, 1));
    EXPECT_EQ(dialog.EndDate(), QDate(2021, 2, 28));
    EXPECT_FALSE(dialog.Exclude());

    OnNextDialog<TFrSelFechas>([](TFrSelFechas& shown) { CancelButton(shown)->click(); });
    EXPECT_FALSE(dialog.ShowModal());
}

TEST(TFrSelFechasTest, ADatePickedInTheCalendarIsWrittenAsText) {
    fw::controls::TCalendarEdit edit;
    edit.setText(u"15/03/2021"_s);
    edit.show();
    edit.showCalendar();
    auto* calendar = edit.findChild<QWidget*>(u"Calendario"_s);
    ASSERT_NE(calendar, nullptr);
    // The calendar's clicked signal is raised through the meta-object, as a click on 20 March
    // would raise it, and the edit writes that date as text.
    QMetaObject::invokeMethod(calendar, "clicked", Q_ARG(QDate, QDate(2021, 3, 20)));
    EXPECT_EQ(edit.text(), u"20/03/2021"_s);
}

TEST(SelectTimeRangeTest, AStartWithoutEndFillsBothAndTheAnswerIsRead) {
    QString startShown;
    QString endShown;
    bool acceptAtStart = false;
    // The action stores what the dialog shows into the test's locals. They outlive it because
    // SelectTimeRange returns only after the dialog closes.
    OnNextDialog<TFrSelHoras>([&](TFrSelHoras& shown) {
        startShown = shown.MEHoraInicial()->text();
        endShown = shown.MEHoraFinal()->text();
        acceptAtStart = AcceptButton(shown)->isEnabled();
        EXPECT_EQ(shown.windowTitle(), u"Rango Horario"_s);
        // The designed size is the least; the labels of this system's font do not run
        // together: the second field keeps its place or moves right, keeping the gap.
        EXPECT_GE(shown.width(), 173);
        EXPECT_GE(shown.height(), 132);
        EXPECT_EQ(LabelText(shown, u"Label1"_s), u"&Hora Inicial"_s);
        EXPECT_EQ(LabelText(shown, u"Label2"_s), u"H&ora Final"_s);
        const QRect first = shown.findChild<QLabel*>(u"Label1"_s)->geometry();
        const QRect second = shown.findChild<QLabel*>(u"Label2"_s)->geometry();
        // The second label starts at its designed x of 82, or further right when the first label
        // is wider, keeping an 11-pixel gap (82 − 71). A first label ending at x = 79 puts the
        // second at 91 or beyond.
        EXPECT_GE(second.left(), std::max(82, first.right() + 1 + 82 - 71));
        EXPECT_EQ(shown.MEHoraFinal()->geometry().topLeft(), QPoint(second.left(), 26));
        EXPECT_TRUE(shown.rect().contains(
            QRect(shown.MEHoraFinal()->mapTo(&shown, QPoint(0, 0)), shown.MEHoraFinal()->size())));
        EXPECT_EQ(shown.CBExcluir()->pos(), QPoint(13, 58));
        // The narrowest of the three still shows both buttons whole.
        for (QAbstractButton* button : {AcceptButton(shown), CancelButton(shown)}) {
            const QRect onDialog(button->mapTo(&shown, QPoint(0, 0)), button->size());
            EXPECT_TRUE(shown.rect().contains(onDialog)) << button->text().toStdString();
        }

        // A half-typed end cannot be accepted.
        shown.MEHoraFinal()->selectAll();
        // Deleting the selected text leaves an incomplete time, which keeps accept disabled.
        // Typing 1745 fills it as 17:45, the end hour and minute read back below.
        QTest::keyClick(shown.MEHoraFinal(), Qt::Key_Delete);
        EXPECT_FALSE(AcceptButton(shown)->isEnabled());
        Retype(shown.MEHoraFinal(), u"1745"_s);
        EXPECT_TRUE(AcceptButton(shown)->isEnabled());
        QTest::mouseClick(shown.CBExcluir(), Qt::LeftButton);
        AcceptButton(shown)->click();
    });
    // A start of just 9 is completed to 09:00 and, with no end given, copied into the end. The
    // call returns an empty optional unless the dialog is accepted.
    const std::optional<TimeRange> range = SelectTimeRange(u"9"_s, QString());
    EXPECT_EQ(startShown, u"09:00"_s);
    EXPECT_EQ(endShown, u"09:00"_s);
    EXPECT_TRUE(acceptAtStart);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->startHour, 9);
    EXPECT_EQ(range->startMinute, 0);
    EXPECT_EQ(range->endHour, 17);
    EXPECT_EQ(range->endMinute, 45);
    EXPECT_TRUE(range->exclude);
}

TEST(SelectTimeRangeTest, CancelAnswersNothing) {
    QString endShown;
    OnNextDialog<TFrSelHoras>([&](TFrSelHoras& shown) {
        endShown = shown.MEHoraFinal()->text();
        CancelButton(shown)->click();
    });
    // Given both ends, the end field opens with 20:30, not a copy of the start.
    EXPECT_FALSE(SelectTimeRange(u"8:05"_s, u"20:30"_s).has_value());
    EXPECT_EQ(endShown, u"20:30"_s);
}

TEST(SelectTimeRangeTest, BlankEditsCannotBeAccepted) {
    TFrSelHoras dialog;
    // With nothing filled in, and after prefilling text that is no time, accept stays disabled.
    // The hour edit holds at most five characters, as in 09:00.
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());
    dialog.Prefill(u"x"_s, u"y"_s);
    EXPECT_FALSE(AcceptButton(dialog)->isEnabled());
    EXPECT_EQ(dialog.MEHoraInicial()->maxLength(), 5);
}

}  // namespace
