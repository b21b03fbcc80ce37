/*
 * Builds a fixed-size modal window listing the layouts stored under a key, with Delete, Post and
 * Cancel buttons. The listing puts names in the combo box and "key;number" ids in m_ids in the
 * same order, so the combo's index finds the id. Post runs the load step and accepts the window.
 * Delete runs the remove step and rejects it. Either closes only when its step succeeded. Post and
 * Delete are disabled while nothing is selected.
 */
#include "framework/report/configure/TFrCargarCfg.h"

#include <QComboBox>
#include <QLabel>

#include "framework/controls/TGroupButtons.h"
#include "framework/report/configure/LayoutErrors.h"
#include "framework/report/layouts/TxConfiguracion.h"

using namespace Qt::StringLiterals;

namespace fw::report {

using fw::controls::TNavigateBtnText;

namespace {

constexpr int Margin = 8;

}  // namespace

TFrCargarCfg::TFrCargarCfg(const QString& key, LayoutStep load, LayoutStep remove, QWidget* parent)
    : TFrModalForm(u"FrCargarCfg"_s, QSize(278, 120), parent),
      m_load(std::move(load)),
      m_remove(std::move(remove)),
      m_layouts(new QComboBox(this)),
      m_buttons(new fw::controls::TGroupButtons(this)) {
    setWindowTitle(u"Cargar Configuración"_s);
    setFixedSize(278, 120);

    auto* label = new QLabel(u"&Descripción del informe"_s, this);
    label->setObjectName(u"Label1"_s);
    label->setGeometry(Margin, 12, 220, 16);
    label->setBuddy(m_layouts);
    m_layouts->setObjectName(u"CBInformes"_s);
    // The combo spans the width inside the margins: 278 - 16 = 262.
    m_layouts->setGeometry(Margin, 30, width() - 2 * Margin, 21);

    m_buttons->setObjectName(u"GroupButtons1"_s);
    m_buttons->Loaded();
    m_buttons->setOrientation(fw::controls::TSentido::tsHorizontal);
    m_buttons->setVisibleButtons(
        {TNavigateBtnText::nbtDelete, TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    m_buttons->releaseCloseEvent();
    // The buttons sit in the bottom-right corner, inside the margin.
    m_buttons->move(width() - Margin - m_buttons->width(), height() - Margin - m_buttons->height());
    m_buttons->setHandler(TNavigateBtnText::nbtPost, [this] { runOnSelected(m_load, true); });
    m_buttons->setHandler(TNavigateBtnText::nbtDelete, [this] { runOnSelected(m_remove, false); });
    m_buttons->setHandler(TNavigateBtnText::nbtCancel, [this] { rejectModal(); });

    // A failed listing is shown and the window opens with an empty list. `key` is captured by
    // reference because the step runs at once.
    ShowLayoutErrorsOf([this, &key] {
        QStringList names;
        TxConfiguracion::ListConfigurations(key, names, m_ids);
        m_layouts->addItems(names);
    });
    // The first layout is preselected when there is any.
    if (m_layouts->count() > 0)
        m_layouts->setCurrentIndex(0);
    connect(m_layouts, &QComboBox::currentIndexChanged, this, &TFrCargarCfg::updateButtons);
    updateButtons();
}

void TFrCargarCfg::updateButtons() {
    const bool selected = m_layouts->currentIndex() >= 0;
    m_buttons->setForcedDisabled(TNavigateBtnText::nbtPost, !selected);
    m_buttons->setForcedDisabled(TNavigateBtnText::nbtDelete, !selected);
}

void TFrCargarCfg::runOnSelected(const LayoutStep& step, bool accepted) {
    const QString id = m_ids.value(m_layouts->currentIndex());
    // The last ';' is used, so "A;B;3" gives key "A;B" and number 3. With no selection the id is
    // empty and nothing runs.
    const qsizetype separator = id.lastIndexOf(u';');
    if (separator < 0)
        return;
    const QString key = id.left(separator);
    const int number = id.mid(separator + 1).toInt();
    // When the step fails the window stays open.
    if (!ShowLayoutErrorsOf([&] { step(number, key); }))
        return;
    if (accepted)
        acceptModal();
    else
        rejectModal();
}

}  // namespace fw::report
