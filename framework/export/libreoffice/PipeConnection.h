#pragma once

#include <sys/types.h>

#include <atomic>
#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>

namespace fw::office {

// The bridge's connection over a socket already connected to the office (OfficePipe). Its
// reads and writes wait in short slices and end the bridge, by an IOException, when OfficeWait
// says so: on a termination signal, or when the office has stopped answering.
class PipeConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    // Takes the socket over.
    PipeConnection(int fd, pid_t office);
    ~PipeConnection() override;

    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override;
    void SAL_CALL flush() override {}
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;

private:
    // Waits until the socket is ready for `events`; raises the IOException that ends the bridge.
    void await(short events);

    int m_fd;
    pid_t m_office;
    std::atomic<bool> m_closed{false};
};

}  // namespace fw::office
