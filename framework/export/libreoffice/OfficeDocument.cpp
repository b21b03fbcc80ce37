/*
 * Creates one LibreOffice document over the process's bridge, shows or hides its window, and
 * stores it by streaming the office's output back into memory before the program writes the file.
 * Create gets the component context first, then loads a blank document from the factory URL,
 * disposing any document held before. ShowDocument and StoreTo work on that component:
 * ShowDocument does nothing when none is held, and StoreTo raises. Each office call runs inside an
 * OfficeWait, so a silent office ends the call. Each failure joins the caller's message with the
 * connection's failure text when there is one.
 */
#include "framework/export/libreoffice/OfficeDocument.h"

#include <QRegularExpression>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/XOutputStream.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficeWait.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/Errors.h"
#include "framework/util/Termination.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

// Builds the one-entry property list that loadComponentFromURL takes; Create passes only Hidden
// through it.
css::uno::Sequence<css::beans::PropertyValue> oneProperty(const QString& name,
                                                          const css::uno::Any& value) {
    css::uno::Sequence<css::beans::PropertyValue> properties(1);
    properties.getArray()[0].Name = ToUno(name);
    properties.getArray()[0].Value = value;
    return properties;
}

// The stored document comes back to the program, which writes the file itself: the office never
// opens the user's path, so the program's own rules for replacing files hold.
class CollectedStream : public cppu::WeakImplHelper1<css::io::XOutputStream> {
public:
    // Appends each chunk in the order the office sends it, so the whole stored document sits in
    // memory before anything touches the disk.
    void SAL_CALL writeBytes(const css::uno::Sequence<sal_Int8>& bytes) override {
        m_content.append(reinterpret_cast<const char*>(bytes.getConstArray()), bytes.getLength());
    }
    // Nothing to push out or release: the bytes are already in m_content, and content() is read
    // only after storeToURL returns.
    void SAL_CALL flush() override {}
    void SAL_CALL closeOutput() override {}
    const QByteArray& content() const { return m_content; }

private:
    QByteArray m_content;
};

// What the office's error code (its class, as its text names it) says went wrong.
QString storeReason(const QString& officeText) {
    // Takes the first word after "Class:" in the office's message. A message without it gives an
    // empty kind, which matches no case and falls through to the general reason; a text containing
    // Class:Locking gives the locked-by-another-program reason.
    const QRegularExpressionMatch found = QRegularExpression(u"Class:(\\w+)"_s).match(officeText);
    const QString kind = found.hasMatch() ? found.captured(1) : QString();
    if (kind == u"Access"_s)
        return u"LibreOffice no tiene permiso para escribirlo"_s;
    if (kind == u"Space"_s)
        return u"no queda espacio en el disco"_s;
    if (kind == u"Locking"_s)
        return u"otro programa lo tiene bloqueado"_s;
    if (kind == u"NotExists"_s || kind == u"Path"_s)
        return u"la carpeta no existe"_s;
    if (kind == u"Write"_s || kind == u"Create"_s)
        return u"LibreOffice no ha podido escribirlo"_s;
    if (kind == u"Parameter"_s || kind == u"NotSupported"_s || kind == u"Export"_s ||
        kind == u"Format"_s)
        return u"LibreOffice no ha podido guardarlo en ese formato"_s;
    return u"LibreOffice no ha podido guardarlo"_s;
}

}  // namespace

void OfficeDocument::Create(const QString& factoryUrl, bool visible, const QString& noOffice,
                            const QString& noDocument) {
    Reference<css::uno::XComponentContext> context;
    try {
        context = LibreOfficeConnection::Context();
    } catch (const fw::InterruptedError&) {
        // An interruption passes through unchanged, so a termination is not reported as an
        // unreachable office.
        throw;
    } catch (const fw::Error&) {
        // An office that stopped answering says so after the message.
        const QString failure = LibreOfficeConnection::Failure();
        // Two carriage returns put a blank line between the caller's message and the connection's
        // reason.
        throw fw::Error(failure.isEmpty() ? noOffice : noOffice + u"\r\r"_s + failure);
    }
    // The wait covers both the dispose and the load, so a hung office ends these calls after the
    // limit instead of blocking them.
    const OfficeWait wait;
    try {
        // A second Create replaces the document: the old one is disposed before the new load, and
        // m_visible changes only once the new one exists.
        if (m_component.is()) {
            m_component->dispose();
            m_component.clear();
        }
        const auto desktop = css::frame::Desktop::create(context);
        // _blank asks for a new frame; Hidden is the inverse of visible, so Create(url, false,
        // ...) loads with Hidden true.
        m_component =
            desktop->loadComponentFromURL(ToUno(factoryUrl), ToUno(u"_blank"_s), 0,
                                          oneProperty(u"Hidden"_s, css::uno::Any(!visible)));
    } catch (const css::uno::Exception&) {
        // Termination is checked before the failure is reported as noDocument.
        fw::util::Termination::Check();
        const QString failure = LibreOfficeConnection::Failure();
        throw fw::Error(failure.isEmpty() ? noDocument : noDocument + u"\r\r"_s + failure);
    }
    // A load that returns no component without raising also ends with noDocument.
    if (!m_component.is())
        throw fw::Error(noDocument);
    m_visible = visible;
}

Reference<css::frame::XFrame> OfficeDocument::Frame() const {
    // UNO_QUERY_THROW raises a UNO exception when the component is no model; ShowDocument turns
    // that into fw::Error.
    const Reference<css::frame::XModel> model(m_component, UNO_QUERY_THROW);
    return model->getCurrentController()->getFrame();
}

void OfficeDocument::ShowDocument(bool visible) {
    // No office call is made when nothing is held or the state would not change; m_visible starts
    // false, matching a document created hidden.
    if (!m_component.is() || visible == m_visible)
        return;
    const OfficeWait wait;
    try {
        Frame()->getContainerWindow()->setVisible(visible);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    // Recorded only after the window call succeeds, so a failure leaves the state as it was.
    m_visible = visible;
}

void OfficeDocument::StoreTo(const QString& path, const QString& filter) {
    if (!m_component.is())
        throw fw::Error(u"No hay documento que guardar."_s);
    // rtl::Reference keeps the stream alive through the office's use of it, so content() can still
    // be read after the try block.
    const rtl::Reference<CollectedStream> stream(new CollectedStream());
    try {
        // The wait covers only the store and the close; writing the file afterwards is no office
        // wait.
        const OfficeWait wait;
        css::uno::Sequence<css::beans::PropertyValue> properties(2);
        properties.getArray()[0].Name = ToUno(u"FilterName"_s);
        properties.getArray()[0].Value <<= ToUno(filter);
        properties.getArray()[1].Name = ToUno(u"OutputStream"_s);
        properties.getArray()[1].Value <<= Reference<css::io::XOutputStream>(stream.get());
        const Reference<css::frame::XStorable> storable(m_component, UNO_QUERY_THROW);
        // private:stream together with OutputStream makes the office write into CollectedStream
        // instead of a path.
        storable->storeToURL(ToUno(u"private:stream"_s), properties);
        const Reference<css::util::XCloseable> closeable(m_component, UNO_QUERY_THROW);
        // The document is closed in the office only after a successful store; a failed store
        // leaves it open and still held.
        closeable->close(true);
    } catch (const css::uno::Exception& error) {
        fw::util::Termination::Check();
        const QString failure = LibreOfficeConnection::Failure();
        const QString officeText = FromUno(error.Message);
        // The message names the path, then the connection's failure when there is one, else the
        // reason read from the office's text, then the office text itself.
        throw fw::Error(u"No se ha podido guardar el documento \"%1\": %2.\r\r%3"_s.arg(
            path, failure.isEmpty() ? storeReason(officeText) : failure, officeText));
    }
    // The reference is dropped before the write, so IsOpen is false afterwards even when writing
    // the file fails.
    m_component.clear();
    fw::util::WholeFileWriter::write(path, stream->content());
}

}  // namespace fw::office
