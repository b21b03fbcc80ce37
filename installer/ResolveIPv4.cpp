/*
 * Looks up a host name with getaddrinfo, limited to IPv4 stream addresses, and turns the first
 * answer into dotted text with inet_ntop. An empty name, a failed lookup and a failed conversion
 * each give an empty string.
 */
#include "installer/ResolveIPv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <memory>

namespace pendrako {

namespace {

struct AddressListFree {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

}  // namespace

QString ResolveIPv4(const QString& hostName) {
    if (hostName.isEmpty())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(hostName.toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    // From here on, AddressListFree frees the list on every return, including the failed
    // conversion below.
    const std::unique_ptr<addrinfo, AddressListFree> list(found);
    const auto* address = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (!::inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()))
        return {};
    return QString::fromLatin1(text.data());
}

}  // namespace pendrako
