#pragma once

#include <QString>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace fw::office {

// One new office document and the visibility of its window. Letting go of it leaves the document
// open in the office for the user.
class OfficeDocument {
public:
    // A new document from the factory URL ("private:factory/swriter") in the office the
    // program connects to, hidden unless visible; the document held before is disposed first.
    // Raises fw::Error with `noOffice` when the office cannot be reached and with `noDocument`
    // when it makes no document.
    void Create(const QString& factoryUrl, bool visible, const QString& noOffice,
                const QString& noDocument);
    bool IsOpen() const { return m_component.is(); }
    const css::uno::Reference<css::lang::XComponent>& Component() const { return m_component; }
    css::uno::Reference<css::frame::XFrame> Frame() const;

    // Shows or hides the document's window when that changes its state.
    void ShowDocument(bool visible);
    // Saves a copy with the filter ("writer8", "calc8") and closes the document. Raises fw::Error.
    void StoreTo(const QString& path, const QString& filter);

private:
    css::uno::Reference<css::lang::XComponent> m_component;
    bool m_visible = false;
};

}  // namespace fw::office
