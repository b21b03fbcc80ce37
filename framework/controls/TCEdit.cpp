/*
 * Implements the framework's edit box on top of QLineEdit. Each printable keystroke goes through
 * checkTypedCharacter. It rebuilds a CharacterFilter from the box's current switches and limit,
 * and lets ScannerDetector time the keystroke with the injectable clock to tell a bar-code burst
 * from typing. Enter goes to handleEnter, and completeInput validates a national code and emits
 * OnAutoLook. Entering the focus resets the per-visit state; leaving it commits the input and
 * takes the focus back when commitInput refuses. Text the box writes itself goes through
 * setOwnText so textChangedByUser ignores it.
 */
#include "framework/controls/TCEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include "framework/controls/NationalCodeInput.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/CurrencyDisplay.h"
#include "framework/util/CurrencyHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::controls {

namespace {

// Length of a bar code: the text limit during a scanner burst, the longest text handleEnter takes
// as scanned, and the length at which scanner-mode input counts as complete.
constexpr int BarcodeLength = 13;
// A scanned Enter completes only an all-digit text of at least this many characters; shorter scans
// are swallowed without completing.
constexpr int MinimumBarcodeDigits = 8;
// Typed Enter completes only a text longer than this, so from six characters on.
constexpr int LongEnoughForEnter = 5;
// Pixels between the contents edge and the painted text for left and right alignment; centred text
// ignores it.
constexpr int LeftMargin = 2;
// Enough for the display format of every number box that has none.
constexpr int PlainNumberFormat = 6;

// The function-local timer starts on its first call, so the default clock counts from then;
// scanner detection uses only differences between readings.
qint64 MonotonicMilliseconds() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

// Handed to ValidateCode as its question callback, answered through the yes/no message helper.
bool AskNewSeries(const QString& title, const QString& text) {
    return fw::forms::AskYesNo(title, text);
}

}  // namespace

// The design colour starts as the palette's Base colour, so updateCurrencyLook has a colour to
// fall back to before setColor is called.
TCEdit::TCEdit(QWidget* parent)
    : QLineEdit(parent),
      m_designColour(palette().color(QPalette::Base)),
      m_clock(MonotonicMilliseconds) {
    connect(this, &QLineEdit::textChanged, this, &TCEdit::textChangedByUser);
}

void TCEdit::setAlignment(TAlignment alignment) {
    m_alignment = alignment;
    update();
}

void TCEdit::setCharType(TCharType type) {
    m_charType = type;
    update();
}

void TCEdit::SetDisplayFormat(const QString& format) {
    m_displayFormat = format;
    update();
}

// Refused for non-amount boxes, for no change, and when commitInput refuses the input, which has
// then already restored the text at entry. Turning it on converts the shown text to the other
// currency. Turning it off restores the stored currency's text only when the inversion gives one
// back. Either way the colour and money format follow, and the whole text is selected.
void TCEdit::SetMonedaInversa(bool on) {
    if (!isAmount() || on == m_monedaInversa || !commitInput())
        return;
    m_monedaInversa = on;
    if (on)
        setOwnText(m_inversion.invert(text(), storesEuros()));
    else if (const std::optional<QString> restored = m_inversion.restore(text(), storesEuros()))
        setOwnText(*restored);
    updateCurrencyLook();
    selectAll();
}

void TCEdit::SetMonedaInversaBase(bool on) {
    if (on == m_monedaInversaBase)
        return;
    m_monedaInversaBase = on;
    updateCurrencyLook();
}

void TCEdit::SetInEuros(bool on) {
    m_inEuros = on;
    updateCurrencyLook();
}

void TCEdit::SetInCode61(bool on) {
    m_inCode61 = on;
    update();
}

// Negative lengths become 0, no limit; focusInEvent sets the limit in force again on the next
// entry.
void TCEdit::setMaxLength(int length) {
    m_maxLength = std::max(0, length);
    applyTextLimit(m_maxLength);
}

void TCEdit::setColor(const QColor& colour) {
    m_designColour = colour;
    updateCurrencyLook();
}

// Outside inverted amounts the text is parsed as it stands; an inverted amount is converted back
// from the shown currency to the stored one.
double TCEdit::Value() const {
    if (!isAmount() || !m_monedaInversa)
        return fw::util::StrToFloatZero(text());
    return m_inversion.storedValue(text(), storesEuros());
}

void TCEdit::setValue(double value) {
    if (!isAmount()) {
        const TCharType type = effectiveCharType();
        // Whole-number types show the value rounded, e.g. 2.5 as "3"; the others use up to 15
        // significant digits, with the point replaced by the configured decimal separator.
        const bool whole = type == TCharType::ctInteger || type == TCharType::ctIntegerPositive;
        QString number = whole ? QString::number(qRound64(value)) : QString::number(value, 'g', 15);
        setOwnText(number.replace(u'.', fw::util::DecimalSeparator()));
        return;
    }
    // Rounded to the base currency's decimals first; then formatted directly, or converted to the
    // shown currency when inverted.
    const double amount = fw::util::RoundBaseCurrency(value);
    if (!m_monedaInversa) {
        setOwnText(CurrencyInversion::formatted(amount, !storesEuros()));
        return;
    }
    setOwnText(m_inversion.invertAmount(amount, storesEuros()));
}

QString TCEdit::paintedText() const {
    // The display form is built in steps. National codes get their screen form. Numeric texts that
    // parse once thousands separators are removed are formatted with the display format, or the
    // global default when none is set. Amount boxes then add the shown currency's symbol.
    QString shown = text();
    if (m_inCode61) {
        shown = fw::util::ScreenCode(shown);
    } else if (IsNumericType(m_charType)) {
        const QString plain = fw::util::RemoveThousands(shown);
        if (fw::util::IsNumber(plain)) {
            const QString format = !m_displayFormat.isEmpty()
                                       ? m_displayFormat
                                       : fw::util::GlobalFormat()[PlainNumberFormat];
            shown = fw::util::FormatFloat(format, fw::util::StrToFloatZero(plain));
        }
    }
    if (isAmount())
        shown += currency().symbol();
    // The echo mode applies to the display form: the password modes paint one mask character per
    // displayed character, symbol and separators included.
    switch (echoMode()) {
        case QLineEdit::Normal:
            return shown;
        case QLineEdit::NoEcho:
            return QString();
        default: {
            QStyleOptionFrame option;
            initStyleOption(&option);
            const QChar mask(
                style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, this));
            return QString(shown.size(), mask);
        }
    }
}

bool TCEdit::ShowsPesetas() const {
    return currency().shownInPesetas();
}

fw::util::CurrencyDisplay TCEdit::currency() const {
    return fw::util::CurrencyDisplay(m_monedaInversaBase, m_monedaInversa);
}

void TCEdit::setClock(Clock clock) {
    m_clock = std::move(clock);
}

void TCEdit::keyPressEvent(QKeyEvent* event) {
    // Stripping the keypad modifier lets keypad keys count as unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier) {
        // F5 and F6 are taken only when something is connected to the signal; otherwise they fall
        // through to the normal handling.
        if (key == Qt::Key_F5 &&
            isSignalConnected(QMetaMethod::fromSignal(&TCEdit::OnActionSearch))) {
            emit OnActionSearch();
            return;
        }
        if (key == Qt::Key_F6 && isSignalConnected(QMetaMethod::fromSignal(&TCEdit::OnActionNew))) {
            emit OnActionNew();
            return;
        }
        if (key == Qt::Key_F3 && isAmount()) {
            SetMonedaInversa(!m_monedaInversa);
            return;
        }
    }
    // Enter is handled whatever modifiers are held.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        handleEnter(event);
        return;
    }
    const QString typed = event->text();
    // Printable means one character, code 32 or above, not DEL, with no Ctrl, Alt or Meta;
    // anything else goes straight to QLineEdit.
    const bool character =
        typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127 &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        QChar c = typed.at(0);
        if (!checkTypedCharacter(c))
            return;
        // checkTypedCharacter may have replaced the character by the decimal separator; the
        // replacement is inserted instead of the key's own text.
        if (c != typed.at(0)) {
            insert(QString(c));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TCEdit::focusInEvent(QFocusEvent* event) {
    // Starts a visit of the focus. The designed limit is kept for amount input, and a
    // national-code box takes the length of a code for its text as its limit. The text at entry is
    // kept so refused scanner input can be undone.
    m_scanner.reset();
    m_focusMaxLength = m_maxLength;
    if (m_inCode61)
        m_maxLength = fw::util::CodedLength(text());
    applyTextLimit(m_maxLength);
    m_textAtEntry = text();
    m_lastLength = int(text().size());
    QLineEdit::focusInEvent(event);
    // Selecting after the base handler leaves the whole text selected whatever the base did with
    // the cursor.
    selectAll();
    update();
}

void TCEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another application or a menu taking the focus is no leaving of the box.
    const Qt::FocusReason reason = event->reason();
    // Refused input takes the focus back; the refocus is queued so it runs after the focus change
    // in progress, not before it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !commitInput()) {
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
    update();
}

// Without the focus the box paints the style's panel and then the display text itself, placed
// inside the contents rectangle.
void TCEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const QString shown = paintedText();
    const int textWidth = fontMetrics().horizontalAdvance(shown);
    int left = contents.left() + LeftMargin;
    // With contents at x 0, 100 wide, and text 40 wide: left alignment starts at 2, right at 100 -
    // 40 - 2 - 1 = 57, centred at 30.
    if (m_alignment == TAlignment::taRightJustify)
        left = contents.left() + contents.width() - textWidth - LeftMargin - 1;
    else if (m_alignment == TAlignment::taCenter)
        left = contents.left() + (contents.width() - textWidth) / 2;
    // Clipping keeps text wider than the box inside the contents rectangle.
    painter.setClipRect(contents);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(left, contents.top(), textWidth + 1, contents.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
}

bool TCEdit::storesEuros() const {
    return !currency().storedInPesetas();
}

TCharType TCEdit::effectiveCharType() const {
    // An amount box turns its designed type into the shown currency's, e.g. ctIntegerPositive
    // showing euros becomes ctFloatPositive.
    return isAmount() ? AmountCharType(m_charType, ShowsPesetas()) : m_charType;
}

CharacterFilter TCEdit::filter() const {
    // Rebuilt on every call, so a limit changed between two calls is seen by the second.
    return CharacterFilter({.type = effectiveCharType(),
                            .nationalCode = m_inCode61,
                            .textLimit = m_textLimit,
                            .amount = isAmount() ? std::optional(m_amountInput) : std::nullopt});
}

bool TCEdit::checkTypedCharacter(QChar& c) {
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    // With AutoSearch, a letter or one of * . / typed at the start starts a search instead of
    // being inserted.
    if (m_autoSearch && position == 0 && (c.isLetter() || c == u'*' || c == u'.' || c == u'/')) {
        // The grid opened by the search goes on with what was typed.
        fw::util::GlobalMiscelanea().pendingKeys += c;
        emit OnActionSearch();
        return false;
    }
    if (isReadOnly()) {
        QApplication::beep();
        return false;
    }
    if (isAmount()) {
        // An amount box derives its limit on each keystroke from its length at focus entry and the
        // shown currency.
        m_amountInput = AmountInput(m_focusMaxLength, ShowsPesetas());
        applyTextLimit(m_amountInput.textLimit());
    }
    if (m_inCode61 && fw::util::CodingOn() && !m_scanner.scannerMode()) {
        m_maxLength = fw::util::CodedLength(text());
        applyTextLimit(m_maxLength);
    }
    // This first test runs before countKeystroke, so refused characters never enter the scanner
    // timing.
    if (!filter().accepts(c, position)) {
        QApplication::beep();
        return false;
    }
    // countKeystroke can lift the limit to the bar-code length, which is why filter() is built
    // again for the final check.
    if (!countKeystroke())
        return false;
    const int selection = hasSelectedText() ? int(selectedText().size()) : 0;
    return filter().allows(c, {text(), position, selection}, fw::util::DecimalSeparator());
}

// Answers false when the keystroke is refused as scanner input into an amount.
bool TCEdit::countKeystroke() {
    // The scanner interval is read from global settings on each keystroke. The first keystroke of
    // a burst puts back the designed limit for non-amount boxes, undoing the bar-code limit of an
    // earlier burst.
    switch (m_scanner.press(m_clock(), fw::util::GlobalMiscelanea().scannerIntervalMs,
                            m_autoScanner, isAmount())) {
        case ScannerDetector::Keystroke::FirstOfBurst:
            if (!isAmount())
                applyTextLimit(m_maxLength);
            return true;
        case ScannerDetector::Keystroke::Typed:
            return true;
        case ScannerDetector::Keystroke::Scanner:
            applyTextLimit(BarcodeLength);
            return true;
        case ScannerDetector::Keystroke::RefusedInAmount:
            return false;
    }
    return true;
}

void TCEdit::handleEnter(QKeyEvent* event) {
    const QString current = text();
    const int length = int(current.size());
    // A text longer than the code length for it and at most 13 characters counts as scanned; Enter
    // is swallowed whether or not it completes.
    if (m_scanner.scannerMode() && length > fw::util::CodedLength(current) &&
        length <= BarcodeLength) {
        if (fw::util::IsAllDigits(current) && length >= MinimumBarcodeDigits)
            completeInput(true);
        return;
    }
    // Only a box that completes its input takes Enter for itself; elsewhere Enter reaches the
    // window (its default button).
    if (!m_scanner.scannerMode() && length > LongEnoughForEnter && (m_autoLook || m_inCode61)) {
        completeInput(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TCEdit::commitInput() {
    // A lone minus in an integer or float box is committed as 0.
    if ((m_charType == TCharType::ctInteger || m_charType == TCharType::ctFloat) &&
        text() == u"-"_s)
        setOwnText(u"0"_s);
    // Scanner input into an amount is refused: the user is warned, the text at entry comes back
    // and the burst is dropped.
    if (isAmount() && m_scanner.scannerInAmount()) {
        fw::forms::ShowWarning(QString(),
                               u"No se permite la lectura con scanner en campos de importes."_s);
        setOwnText(m_textAtEntry);
        m_scanner.abandonBurst();
        selectAll();
        return false;
    }
    return true;
}

void TCEdit::completeInput(bool fromScanner) {
    // Keeps the warning dialog or signal handlers from re-entering while this runs; the scope
    // guard clears the flag on every return.
    if (m_completing)
        return;
    m_completing = true;
    const auto done = qScopeGuard([this] { m_completing = false; });
    if (m_inCode61 && !m_scanner.scannerMode() && !m_changingOwnText &&
        !fw::util::ValidateCode(fw::util::CodeForStorage(text()), AskNewSeries)) {
        // The wrong part is selected when its range is known (start 0 or above).
        const fw::util::CodeErrorRange range = fw::util::LastCodeErrorRange();
        if (range.start >= 0)
            setSelection(range.start, range.length);
        // The box is red with white text only while the warning is shown; an invalid code never
        // emits OnAutoLook.
        const QPalette normal = palette();
        QPalette alarm = normal;
        alarm.setColor(QPalette::Base, Qt::red);
        alarm.setColor(QPalette::Text, Qt::white);
        setPalette(alarm);
        if (!fw::util::LastCodeMessage().isEmpty())
            fw::forms::ShowWarning(u"Codificación 6+1"_s, fw::util::LastCodeMessage());
        setPalette(normal);
        return;
    }
    if (m_autoLook && inputComplete(fromScanner))
        emit OnAutoLook();
}

bool TCEdit::inputComplete(bool fromScanner) const {
    const QString current = text();
    const int length = int(current.size());
    // A scan counts as complete, as does 13 characters in scanner mode. Otherwise a plain box is
    // complete exactly when a limit is set and reached, e.g. limit 6 with 6 characters, and never
    // with limit 0.
    if (fromScanner || (m_scanner.scannerMode() && length == BarcodeLength))
        return true;
    if (!m_inCode61)
        return m_maxLength > 0 && length == m_maxLength;
    return NationalCodeInput::complete(current);
}

void TCEdit::textChangedByUser(const QString& current) {
    if (m_changingOwnText)
        return;
    const int length = int(current.size());
    if (!m_inCode61) {
        m_lastLength = length;
        // A plain box completes once the limit in force is reached or passed.
        if (m_textLimit > 0 && length >= m_textLimit)
            completeInput(false);
        return;
    }
    // In a national-code box a deletion neither changes the limit nor completes. A growing text
    // takes the code length as its limit, unless scanning, and may complete while typing.
    const bool shortened = length < m_lastLength;
    m_lastLength = length;
    if (shortened)
        return;
    if (!m_scanner.scannerMode())
        applyTextLimit(fw::util::CodedLength(current));
    if (NationalCodeInput::completesWhileTyping(current, m_scanner.scannerMode()))
        completeInput(false);
}

// The limit is checked as characters are typed, so a text set by the program or held before
// the limit came is never cut.
void TCEdit::applyTextLimit(int limit) {
    m_textLimit = limit;
}

void TCEdit::setOwnText(const QString& newText) {
    // The flag is up while setText emits textChanged, so textChangedByUser skips it; m_lastLength
    // is reset so the next edit is measured against the new text.
    m_changingOwnText = true;
    setText(newText);
    m_changingOwnText = false;
    m_lastLength = int(newText.size());
    update();
}

void TCEdit::updateCurrencyLook() {
    // Starting from the design colour each time brings it back when a tint is dropped. An amount
    // box's money format replaces any format set through SetDisplayFormat.
    QColor colour = m_designColour;
    if (isAmount()) {
        const fw::util::CurrencyDisplay display = currency();
        m_displayFormat = fw::util::CurrencyDisplay::moneyFormat(display.shownInPesetas());
        if (const QColor tint = display.tint(); tint.isValid())
            colour = tint;
    }
    QPalette look = palette();
    look.setColor(QPalette::Base, colour);
    setPalette(look);
    update();
}

}  // namespace fw::controls
