#include "framework/export/libreoffice/OfficeDocument.h"

#include <QUrl>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

css::uno::Sequence<css::beans::PropertyValue> oneProperty(const QString& name,
                                                          const css::uno::Any& value) {
    css::uno::Sequence<css::beans::PropertyValue> properties(1);
    properties.getArray()[0].Name = ToUno(name);
    properties.getArray()[0].Value = value;
    return properties;
}

}  // namespace

void OfficeDocument::Create(const QString& factoryUrl, bool visible, const QString& noOffice,
                            const QString& noDocument) {
    Reference<css::uno::XComponentContext> context;
    try {
        context = LibreOfficeConnection::Context();
    } catch (const fw::Error&) {
        throw fw::Error(noOffice);
    }
    try {
        if (m_component.is()) {
            m_component->dispose();
            m_component.clear();
        }
        const auto desktop = css::frame::Desktop::create(context);
        m_component =
            desktop->loadComponentFromURL(ToUno(factoryUrl), ToUno(u"_blank"_s), 0,
                                          oneProperty(u"Hidden"_s, css::uno::Any(!visible)));
    } catch (const css::uno::Exception&) {
        throw fw::Error(noDocument);
    }
    if (!m_component.is())
        throw fw::Error(noDocument);
    m_visible = visible;
}

Reference<css::frame::XFrame> OfficeDocument::Frame() const {
    const Reference<css::frame::XModel> model(m_component, UNO_QUERY_THROW);
    return model->getCurrentController()->getFrame();
}

void OfficeDocument::ShowDocument(bool visible) {
    if (!m_component.is() || visible == m_visible)
        return;
    try {
        Frame()->getContainerWindow()->setVisible(visible);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    m_visible = visible;
}

void OfficeDocument::StoreTo(const QString& path, const QString& filter) {
    if (!m_component.is())
        throw fw::Error(u"No hay documento que guardar."_s);
    try {
        const Reference<css::frame::XStorable> storable(m_component, UNO_QUERY_THROW);
        storable->storeToURL(ToUno(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)),
                             oneProperty(u"FilterName"_s, css::uno::Any(ToUno(filter))));
        const Reference<css::util::XCloseable> closeable(m_component, UNO_QUERY_THROW);
        closeable->close(true);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    m_component.clear();
}

}  // namespace fw::office
