/*
 * Builds and sizes the information-check window: a top strip, a message row with one of four icons
 * beside a scrollable plain or HTML label, and a button row. setMessage picks the label, applies
 * the sum's icon, buttons and preselection, and measures the text at the preferred or default
 * width. resizeClient then clamps every size to the screen and lays out each panel. When shown,
 * the window loads its icons, fits its buttons, widens until the text wraps into no more lines
 * than measured, centres itself and focuses the preselected button. ShowModal plays the default
 * sound, dims other windows and returns the clicked button's code.
 */
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "framework/forms/dialogs/SoundHelper.h"
#include "framework/forms/dialogs/WindowDimmer.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/forms/messages/StandardCaptions.h"
#include "framework/forms/window/ModalLoop.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

constexpr int TopHeight = 5;
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int TextGap = 10;
constexpr int RowMargin = 4;
// Space the text row keeps below the text.
constexpr int TextPadding = 10;
constexpr int ButtonRowHeight = 45;
constexpr int ButtonWidth = 98;
constexpr int ButtonHeight = 28;
constexpr int ButtonSpacing = 12;
// Height the text is measured in: more than any message needs.
constexpr int MeasureHeight = 100000;
// Widening two pixels at a time stops here, should a text never wrap into fewer lines.
constexpr int MaxWidening = 200;
// Room kept on the screen for the window's frame and title bar.
constexpr int FrameAllowance = 48;

// The icon resources, in the order of InfoCheckIcon.
constexpr const char16_t* IconResources[] = {u"P14_ICON_INFO", u"P14_ICON_WARN", u"P14_ICON_ERROR",
                                             u"P14_ICON_QUESTION"};

QString FontFamily() {
    return u"Microsoft Sans Serif"_s;
}

// Example: a text 300 wide needs 300 + 10 + 2 × 12 + 32 = 366.
int ClientWidthFor(int textWidth) {
    return textWidth + TextGap + 2 * Margin + IconSize;
}

}  // namespace

// m_textPage has no parent when made; setWidget below hands it to the scroll area.
TFrMsgInfoCheck::TFrMsgInfoCheck(QWidget* parent)
    : TFrGenericForm(u"FrMsgInfoCheck"_s, QSize(ClientWidthFor(DefaultTextWidth), 100), parent),
      m_pMensaje(new QWidget(this)),
      m_pnInferior(new QWidget(this)),
      m_textArea(new QScrollArea(m_pMensaje)),
      m_textPage(new QWidget),
      m_stMensaje(new QLabel(m_textPage)),
      m_htmlMensaje(new QLabel(m_textPage)),
      m_btYes(nullptr),
      m_btNo(nullptr),
      m_btCancel(nullptr) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(u"Confirmación"_s);
    setFont(QFont(FontFamily(), 10));
    m_pMensaje->setObjectName(u"PMensaje"_s);
    m_pnInferior->setObjectName(u"PnInferior"_s);

    // In the order of InfoCheckIcon.
    m_images = {addImage(u"ImgInfo"_s), addImage(u"ImgWarning"_s), addImage(u"ImgError"_s),
                addImage(u"ImgQuestion"_s)};

    // The text scrolls when the screen has no room for all of it.
    m_textArea->setObjectName(u"SbMensaje"_s);
    m_textArea->setFrameShape(QFrame::NoFrame);
    m_textArea->setWidgetResizable(false);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textArea->setWidget(m_textPage);
    m_textArea->viewport()->setAutoFillBackground(false);
    m_textPage->setAutoFillBackground(false);
    m_stMensaje->setObjectName(u"StMensaje"_s);
    m_stMensaje->setTextFormat(Qt::PlainText);
    m_htmlMensaje->setObjectName(u"HtmlMensaje"_s);
    m_htmlMensaje->setTextFormat(Qt::RichText);
    for (QLabel* label : {m_stMensaje, m_htmlMensaje}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    m_btYes = addButton(u"BtYes"_s, AnswerYes);
    m_btNo = addButton(u"BtNo"_s, AnswerNo);
    m_btCancel = addButton(u"BtCancel"_s, AnswerCancel);
    // An empty message with sum 0 gives the window a valid look and size before any caller's
    // setMessage.
    setMessage(windowTitle(), QString(), false, 0, 0);
}

// All four images share one place; applySwitches shows only one of them.
QLabel* TFrMsgInfoCheck::addImage(const QString& name) {
    auto* image = new QLabel(m_pMensaje);
    image->setObjectName(name);
    image->setGeometry(Margin, RowMargin, IconSize, IconSize);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// Loaded at first show. A pixmap already set is not reloaded, and the index matches IconResources
// because m_images was built in InfoCheckIcon order.
void TFrMsgInfoCheck::loadIcons() {
    for (int i = 0; i < m_images.size(); ++i) {
        if (m_images[i]->pixmap().isNull()) {
            m_images[i]->setPixmap(QPixmap(u":/"_s + QString::fromUtf16(IconResources[i])));
        }
    }
}

QPushButton* TFrMsgInfoCheck::addButton(const QString& name, int answer) {
    auto* button = new QPushButton(m_pnInferior);
    button->setObjectName(name);
    button->setFont(QFont(FontFamily(), 12));
    button->resize(ButtonWidth, ButtonHeight);
    button->installEventFilter(this);
    // Each button closes the window with its own answer code.
    connect(button, &QPushButton::clicked, this, [this, answer] { this->answer(answer); });
    return button;
}

void TFrMsgInfoCheck::setMessage(const QString& caption, const QString& text, bool html, int width,
                                 int sum) {
    setWindowTitle(caption);
    m_html = html;
    m_htmlMensaje->setVisible(html);
    m_stMensaje->setVisible(!html);
    // Plain text is shown as given, its CR line breaks included; only the HTML label reads
    // markup.
    const QString shown = html ? text : MessageDisplayText(text);
    // Set before measuring, since placeText reads the label through textLabel().
    textLabel()->setText(shown);
    applySwitches(sum);
    measureText(shown, width);
}

QLabel* TFrMsgInfoCheck::textLabel() const {
    return m_html ? m_htmlMensaje : m_stMensaje;
}

QList<QPushButton*> TFrMsgInfoCheck::visibleButtons() const {
    QList<QPushButton*> visible;
    for (QPushButton* button : {m_btYes, m_btNo, m_btCancel}) {
        if (!button->isHidden()) {
            visible.append(button);
        }
    }
    return visible;
}

void TFrMsgInfoCheck::applySwitches(int sum) {
    const InfoCheckLook look = LookOfSwitches(sum);
    m_icon = look.icon;
    for (int i = 0; i < m_images.size(); ++i) {
        m_images[i]->setVisible(i == static_cast<int>(m_icon));
    }
    if (look.buttons == 1) {
        // With one button only Yes shows, captioned for acceptance; No and Cancel keep their old
        // texts but are hidden below.
        m_btYes->setText(QString::fromUtf16(AcceptCaption));
    } else {
        m_btYes->setText(u"&Si"_s);
        m_btNo->setText(u"&No"_s);
        m_btCancel->setText(u"&Cancelar"_s);
    }
    m_btNo->setVisible(look.buttons > 1);
    m_btCancel->setVisible(look.buttons > 2);
    // The index counts visible buttons, and LookOfSwitches always returns preselected below
    // buttons.
    m_preselected = visibleButtons().at(look.preselected);
    for (QPushButton* button : {m_btYes, m_btNo, m_btCancel}) {
        button->setDefault(button == m_preselected);
    }
}

int TFrMsgInfoCheck::lineHeight() const {
    // The height of a line of the text's font, as the letter "A" is drawn in it.
    return std::max(1, QFontMetrics(textLabel()->font()).height());
}

void TFrMsgInfoCheck::measureText(const QString& text, int preferredWidth) {
    // Zero or a negative width means the default wrap width.
    const int wrapWidth = preferredWidth > 0 ? preferredWidth : DefaultTextWidth;
    QSize measured;
    if (m_html) {
        QTextDocument document;
        document.setDefaultFont(textLabel()->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        document.setTextWidth(wrapWidth);
        // For HTML, idealWidth can be narrower than the wrap width when every line is short.
        measured = QSize(static_cast<int>(std::ceil(document.idealWidth())),
                         static_cast<int>(std::ceil(document.size().height())));
    } else {
        measured = QFontMetrics(textLabel()->font())
                       .boundingRect(QRect(0, 0, wrapWidth, MeasureHeight),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
                       .size();
    }
    // The measured line count, which fitText later tries to keep. Example: 60 px of text at 15 px
    // a line gives 4.
    m_lines = std::max(1, static_cast<int>(std::lround(double(measured.height()) / lineHeight())));
    // A preferred width is kept as given; without one, the window narrows to the measured text.
    const int textWidth = preferredWidth > 0 ? preferredWidth : measured.width();
    // The row is at least as tall as the icon. Example: a text 40 high gives max(32, 50) + 8 = 58.
    resizeClient(ClientWidthFor(textWidth),
                 std::max(IconSize, measured.height() + TextPadding) + 2 * RowMargin);
}

QSize TFrMsgInfoCheck::largestClient() const {
    // The owner window's screen, else the primary one; with no screen at all there is no limit.
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    const QSize available = screen->availableGeometry().size();
    return QSize(available.width() - FrameAllowance, available.height() - FrameAllowance);
}

// Every size change goes through here, so screen limits and panel geometry always agree.
// m_messageHeight is kept so that later widenings keep the row's height.
void TFrMsgInfoCheck::resizeClient(int width, int messageHeight) {
    const QSize largest = largestClient();
    width = std::min(width, largest.width());
    // The row gets what the screen leaves after the top strip and the button row; text beyond that
    // scrolls.
    messageHeight = std::min(messageHeight, largest.height() - TopHeight - ButtonRowHeight);
    m_messageHeight = messageHeight;
    setFixedSize(width, TopHeight + messageHeight + ButtonRowHeight);
    m_pMensaje->setGeometry(0, TopHeight, width, messageHeight);
    m_textArea->setGeometry(Margin + IconSize + TextGap, RowMargin, width - ClientWidthFor(0),
                            messageHeight - 2 * RowMargin);
    m_pnInferior->setGeometry(0, TopHeight + messageHeight, width, ButtonRowHeight);
    placeText();
}

void TFrMsgInfoCheck::placeText() {
    // The text takes the area's width (a run too long for a line breaks anywhere) and the height
    // it wraps into there; what does not fit scrolls down.
    QLabel* label = textLabel();
    const QSize area = m_textArea->size();
    int width = area.width();
    // The scroll bar's width is taken only when the text does not fit at full width, and the label
    // then rewraps, possibly taller.
    if (label->heightForWidth(width) > area.height()) {
        width -= m_textArea->verticalScrollBar()->sizeHint().width();
    }
    // The page is never shorter than the area, so short text sits at the top.
    const int height = std::max(label->heightForWidth(width), area.height());
    m_textPage->resize(width, height);
    // Both labels are sized, as a later setMessage may show either.
    m_stMensaje->setGeometry(0, 0, width, height);
    m_htmlMensaje->setGeometry(0, 0, width, height);
}

// Lines at the label's current width, compared with m_lines in fitText.
int TFrMsgInfoCheck::wrappedLines() const {
    const QLabel* label = textLabel();
    const int height = label->heightForWidth(label->width());
    return std::max(1, static_cast<int>(std::lround(double(height) / lineHeight())));
}

void TFrMsgInfoCheck::placeButtons() {
    const QList<QPushButton*> buttons = visibleButtons();
    // Example: three buttons of 98 with gaps of 12 need 3 × 98 + 2 × 12 = 318; a narrower row
    // widens the window by the difference.
    int total = ButtonSpacing * (static_cast<int>(buttons.size()) - 1);
    for (const QPushButton* button : buttons) {
        total += button->width();
    }
    const int rowWidth = width() - 2 * Margin;
    if (rowWidth < total) {
        resizeClient(width() + total - rowWidth, m_messageHeight);
    }
    // Centred in the row. Example: width 400 gives 12 + (376 − 318) / 2 = 41.
    int left = Margin + (width() - 2 * Margin - total) / 2;
    for (QPushButton* button : buttons) {
        button->move(left, (ButtonRowHeight - button->height()) / 2);
        left += button->width() + ButtonSpacing;
    }
}

void TFrMsgInfoCheck::fitText() {
    const int widest = largestClient().width();
    // Widens two pixels at a time while the label wraps into more lines than measured, for at most
    // 200 steps (400 px) and never past the screen.
    for (int step = 0; step < MaxWidening && wrappedLines() > m_lines && width() < widest; ++step) {
        resizeClient(width() + 2, m_messageHeight);
    }
    const QLabel* label = textLabel();
    // Text still taller than the area grows the row; resizeClient caps it at the screen, and
    // beyond that the text scrolls.
    const int missing = label->heightForWidth(label->width()) - m_textArea->height();
    if (missing > 0) {
        resizeClient(width(), m_messageHeight + missing);
    }
}

int TFrMsgInfoCheck::ShowModal() {
    CurrentSoundHelper().playDefault();
    // Held for the whole modal run.
    const WindowDimmer dimmer(this);
    // Reset so that closing without a button returns AnswerNone.
    m_answer = AnswerNone;
    fw::forms::RunModal(*this);
    return m_answer;
}

void TFrMsgInfoCheck::showEvent(QShowEvent* event) {
    TFrGenericForm::showEvent(event);
    // Shows that come from the window system are skipped; only Qt's own show lays the window out.
    if (event->spontaneous()) {
        return;
    }
    loadIcons();
    // Buttons first, as they may widen the window; fitText works from that width, and centring
    // waits for the final size.
    placeButtons();
    fitText();
    CenterWindow();
    m_preselected->setFocus();
}

bool TFrMsgInfoCheck::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the buttons' keys first, as Left and Right move between the buttons
    // rather than doing what a button would do with them.
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
                moveFocus(-1);
                return true;
            case Qt::Key_Right:
                moveFocus(1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Return and Enter click the focused button itself, not the default one.
                if (auto* button = qobject_cast<QPushButton*>(watched)) {
                    button->click();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return TFrGenericForm::eventFilter(watched, event);
}

void TFrMsgInfoCheck::moveFocus(int step) {
    const QList<QPushButton*> buttons = visibleButtons();
    const auto count = static_cast<int>(buttons.size());
    if (count < 2) {
        return;
    }
    // When focus is on no visible button, the move starts from the preselected one.
    auto current = static_cast<int>(buttons.indexOf(qobject_cast<QPushButton*>(focusWidget())));
    if (current < 0) {
        current = static_cast<int>(buttons.indexOf(m_preselected));
    }
    // Wraps around. Example: with three buttons, Right from the last (index 2) gives (2 + 1 + 3) %
    // 3 = 0.
    QPushButton* next = buttons[(current + step + count) % count];
    for (QPushButton* button : buttons) {
        // The default follows focus.
        button->setDefault(button == next);
    }
    next->setFocus();
}

void TFrMsgInfoCheck::answer(int code) {
    // ShowModal returns this code once the modal loop ends.
    m_answer = code;
    close();
}

}  // namespace fw::forms
