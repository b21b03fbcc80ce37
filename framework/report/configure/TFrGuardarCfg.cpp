/*
 * Builds the fixed-size save-layout dialog. It has a description field with its label, and OK and
 * Cancel buttons at the lower right. OK stays disabled while the trimmed description is empty, and
 * this is re-checked on every edit. Pressing OK hands the typed text to the save callback inside
 * ShowLayoutErrorsOf. The window closes as accepted only when that answers true; Cancel closes it
 * as rejected.
 */
#include "framework/report/configure/TFrGuardarCfg.h"

#include <QLabel>
#include <QLineEdit>

#include "framework/controls/TGroupButtons.h"
#include "framework/report/configure/LayoutErrors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

using fw::controls::TNavigateBtnText;

namespace {

constexpr int Margin = 8;

}  // namespace

TFrGuardarCfg::TFrGuardarCfg(const QString& description, SaveLayout save, QWidget* parent)
    : TFrModalForm(u"FrGuardarCfg"_s, QSize(290, 117), parent),
      m_save(std::move(save)),
      m_description(new QLineEdit(description, this)),
      m_buttons(new fw::controls::TGroupButtons(this)) {
    setWindowTitle(u"Guardar Configuración"_s);
    setFixedSize(290, 117);

    auto* label = new QLabel(u"&Descripción"_s, this);
    label->setObjectName(u"Label1"_s);
    label->setGeometry(Margin, 12, 200, 16);
    label->setBuddy(m_description);
    m_description->setObjectName(u"EdDescripcion"_s);
    // The field spans the width less a margin on each side: 290 - 2 * 8 = 274 pixels.
    m_description->setGeometry(Margin, 30, width() - 2 * Margin, 21);

    m_buttons->setObjectName(u"GBGuardarCfg"_s);
    m_buttons->Loaded();
    m_buttons->setOrientation(fw::controls::TSentido::tsHorizontal);
    m_buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    m_buttons->releaseCloseEvent();
    // Pinned to the lower-right corner, Margin in from both edges, using the button group's own
    // size.
    m_buttons->move(width() - Margin - m_buttons->width(), height() - Margin - m_buttons->height());
    m_buttons->setHandler(TNavigateBtnText::nbtPost, [this] { accept(); });
    m_buttons->setHandler(TNavigateBtnText::nbtCancel, [this] { rejectModal(); });

    // A layout without a name could not be told from the others in the list.
    const auto updateAccept = [this] {
        m_buttons->setForcedDisabled(TNavigateBtnText::nbtPost,
                                     m_description->text().trimmed().isEmpty());
    };
    connect(m_description, &QLineEdit::textChanged, this, updateAccept);
    // Run once so that a dialog opened with an empty or blank description starts with OK disabled.
    updateAccept();
    m_description->setFocus();
}

void TFrGuardarCfg::accept() {
    if (ShowLayoutErrorsOf([this] { m_save(m_description->text()); }))
        acceptModal();
}

}  // namespace fw::report
