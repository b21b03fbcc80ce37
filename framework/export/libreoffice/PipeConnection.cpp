/*
 * Implements the bridge's byte transport over an already connected non-blocking socket, waiting in
 * 100 ms polls so each slice can ask OfficeWait whether to give up. Reads and writes report
 * traffic to OfficeWait. Any failure or forced end is raised as an IOException that ends the
 * bridge. close only shuts the socket down, and the destructor closes the descriptor.
 */
#include "framework/export/libreoffice/PipeConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <com/sun/star/io/IOException.hpp>

#include "framework/export/libreoffice/OfficeWait.h"

namespace fw::office {

namespace {

// How often a wait looks for a signal and at the office.
constexpr int SliceMs = 100;

[[noreturn]] void broken(const char* what) {
    throw css::io::IOException(rtl::OUString::createFromAscii(what));
}

}  // namespace

PipeConnection::PipeConnection(int fd, pid_t office) : m_fd(fd), m_office(office) {}

PipeConnection::~PipeConnection() {
    ::close(m_fd);
}

void PipeConnection::await(short events) {
    for (;;) {
        // Checked on every slice, so a close from another thread ends this wait within one slice.
        if (m_closed)
            broken("connection closed");
        pollfd ready{m_fd, events, 0};
        const int result = ::poll(&ready, 1, SliceMs);
        // Readiness returns at once; a timeout (0) or EINTR falls through to the check below.
        if (result > 0)
            return;
        if (result < 0 && errno != EINTR)
            broken("poll failed");
        // The office's pid lets MustEnd count its processor time as life.
        if (OfficeWait::MustEnd(m_office)) {
            close();
            broken("the wait for the office ended");
        }
    }
}

sal_Int32 PipeConnection::read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) {
    // The buffer is sized for the full count and shrunk to what arrived when the office closes
    // early.
    bytes.realloc(count);
    sal_Int32 got = 0;
    while (got < count) {
        await(POLLIN);
        const ssize_t read = ::recv(m_fd, bytes.getArray() + got, size_t(count - got), 0);
        // 0 means the office closed its end; the bytes so far are returned.
        if (read == 0)
            break;
        if (read < 0) {
            // EAGAIN can follow a ready poll on a non-blocking socket; the loop polls again.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            broken("read failed");
        }
        got += sal_Int32(read);
        OfficeWait::Activity();
    }
    if (got < count)
        bytes.realloc(got);
    return got;
}

void PipeConnection::write(const css::uno::Sequence<sal_Int8>& bytes) {
    const sal_Int8* data = bytes.getConstArray();
    size_t left = size_t(bytes.getLength());
    // Counted as activity before the first byte, so the wait's clock starts from the write.
    OfficeWait::Activity();
    while (left > 0) {
        await(POLLOUT);
        // MSG_NOSIGNAL makes a closed peer fail with an error instead of raising SIGPIPE.
        const ssize_t written = ::send(m_fd, data, left, MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            broken("write failed");
        }
        data += written;
        left -= size_t(written);
        OfficeWait::Activity();
    }
}

void PipeConnection::close() {
    // The descriptor stays until the object goes, so that no other file takes its number
    // while the bridge's other thread still uses it.
    if (!m_closed.exchange(true))
        ::shutdown(m_fd, SHUT_RDWR);
}

rtl::OUString PipeConnection::getDescription() {
    return rtl::OUString::createFromAscii("quorvial-pipe");
}

}  // namespace fw::office
