#pragma once

#include <QList>

#include "framework/forms/dialogs/InfoCheckSwitches.h"
#include "framework/forms/window/TFrGenericForm.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace fw::forms {

// The message window that sizes itself to its text: one of four icons, one to three buttons
// and, while it is open, every other window of the process dimmed. It never grows beyond the
// screen's available area: a text too long for it scrolls. A sum of InfoCheckSwitch
// values selects icon, buttons and the preselected button.
class TFrMsgInfoCheck : public TFrGenericForm {
    Q_OBJECT

public:
    // Answers of ShowModal.
    static constexpr int AnswerNone = 0;
    static constexpr int AnswerCancel = 2;
    static constexpr int AnswerYes = 6;
    static constexpr int AnswerNo = 7;

    // Text width used when the caller gives none.
    static constexpr int DefaultTextWidth = 380;

    explicit TFrMsgInfoCheck(QWidget* parent = nullptr);

    // Caption, text (HTML markup when `html`), preferred text width (0 or less: none) and the
    // switch sum; sizes the window to the text.
    void setMessage(const QString& caption, const QString& text, bool html, int width, int sum);

    // Sounds, dims the other windows, shows the window modally and answers 6 for Yes or
    // Aceptar, 7 for No, 2 for Cancelar and 0 when the window was closed otherwise.
    int ShowModal();

    InfoCheckIcon icon() const { return m_icon; }
    // The label showing the text: the HTML label or the static text.
    QLabel* textLabel() const;
    QPushButton* yesButton() const { return m_btYes; }
    QPushButton* noButton() const { return m_btNo; }
    QPushButton* cancelButton() const { return m_btCancel; }
    QPushButton* preselectedButton() const { return m_preselected; }
    // The visible buttons, left to right.
    QList<QPushButton*> visibleButtons() const;
    // Lines of the text as measured when the message was set.
    int lineCount() const { return m_lines; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addImage(const QString& name);
    void loadIcons();
    QPushButton* addButton(const QString& name, int answer);
    void applySwitches(int sum);
    void measureText(const QString& text, int preferredWidth);
    int wrappedLines() const;
    int lineHeight() const;
    void resizeClient(int width, int messageHeight);
    QSize largestClient() const;
    void placeText();
    void placeButtons();
    void fitText();
    void moveFocus(int step);
    void answer(int code);

    QWidget* m_pMensaje;
    QWidget* m_pnInferior;
    QScrollArea* m_textArea;
    QWidget* m_textPage;
    QList<QLabel*> m_images;
    QLabel* m_stMensaje;
    QLabel* m_htmlMensaje;
    QPushButton* m_btYes;
    QPushButton* m_btNo;
    QPushButton* m_btCancel;
    QPushButton* m_preselected = nullptr;
    bool m_html = false;
    InfoCheckIcon m_icon = InfoCheckIcon::Question;
    int m_messageHeight = 0;
    int m_lines = 1;
    int m_answer = AnswerNone;
};

}  // namespace fw::forms
