#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

#include "framework/controls/AmountInput.h"
#include "framework/controls/CharacterFilter.h"
#include "framework/controls/CurrencyInversion.h"
#include "framework/controls/ScannerDetector.h"
#include "framework/controls/TCharType.h"
#include "framework/util/CurrencyDisplay.h"

namespace fw::controls {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The framework's edit box: limits what may be typed, holds amounts in euros or pesetas (F3
// shows them in the other currency), tells bar-code scanner input from typing and, holding a
// national code, checks the code as it is typed. Without the focus it paints a display form of
// its text; with the focus it edits the raw text.
class TCEdit : public QLineEdit {
    Q_OBJECT

public:
    // Milliseconds from any fixed origin; scanner detection measures keystroke gaps with it.
    using Clock = std::function<qint64()>;

    explicit TCEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    bool AutoScanner() const { return m_autoScanner; }
    void setAutoScanner(bool on) { m_autoScanner = on; }
    bool AutoLook() const { return m_autoLook; }
    void setAutoLook(bool on) { m_autoLook = on; }
    TCharType CharType() const { return m_charType; }
    void setCharType(TCharType type);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    bool MonedaInversa() const { return m_monedaInversa; }
    void SetMonedaInversa(bool on);
    bool MonedaInversaBase() const { return m_monedaInversaBase; }
    void SetMonedaInversaBase(bool on);
    // The box holds a currency amount.
    bool InEuros() const { return m_inEuros; }
    void SetInEuros(bool on);
    // The box holds a national code.
    bool InCode61() const { return m_inCode61; }
    void SetInCode61(bool on);
    bool AutoSearch() const { return m_autoSearch; }
    void setAutoSearch(bool on) { m_autoSearch = on; }
    // The limit of the text, 0 for none. A national-code box overwrites it with the length of
    // a code (on entering and while typing); scanner input only lifts the limit in force while
    // it lasts, and an amount box takes its digits from the value it had when the focus came.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    // The design colour; amount boxes in the other currency show the currency tints instead.
    void setColor(const QColor& colour);

    // The amount in the stored currency (0 for a text that is no number).
    double Value() const;
    // Amounts are rounded to the base currency's decimals and shown in the shown currency.
    void setValue(double value);

    // The text as painted while the box does not have the focus.
    QString paintedText() const;
    // Set when the shown currency is pesetas.
    bool ShowsPesetas() const;

    void setClock(Clock clock);

signals:
    // The input is complete (AutoLook).
    void OnAutoLook();
    // F5, or a search started by typing into an empty box (AutoSearch).
    void OnActionSearch();
    // F6.
    void OnActionNew();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isAmount() const { return m_inEuros; }
    bool storesEuros() const;
    // The currency rule of this box's two switches.
    fw::util::CurrencyDisplay currency() const;
    TCharType effectiveCharType() const;
    // The character rules as they stand now.
    CharacterFilter filter() const;
    // Answers false when the character is refused; `c` may be replaced by the decimal
    // separator.
    bool checkTypedCharacter(QChar& c);
    bool countKeystroke();
    void handleEnter(QKeyEvent* event);
    // Commits the input on leaving or before an inversion; false when it was refused.
    bool commitInput();
    void completeInput(bool fromScanner);
    bool inputComplete(bool fromScanner) const;
    void textChangedByUser(const QString& text);
    void applyTextLimit(int limit);
    void setOwnText(const QString& text);
    void updateCurrencyLook();

    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_autoScanner = false;
    bool m_autoLook = false;
    TCharType m_charType = TCharType::ctAll;
    QString m_displayFormat;
    bool m_monedaInversa = false;
    bool m_monedaInversaBase = false;
    bool m_inEuros = false;
    bool m_inCode61 = false;
    bool m_autoSearch = false;
    int m_maxLength = 0;
    QColor m_designColour;
    Clock m_clock;

    // The state of one visit of the focus.
    int m_focusMaxLength = 0;
    int m_textLimit = 0;
    int m_lastLength = 0;
    AmountInput m_amountInput;
    ScannerDetector m_scanner;
    QString m_textAtEntry;
    CurrencyInversion m_inversion;
    bool m_changingOwnText = false;
    bool m_completing = false;
};

}  // namespace fw::controls
