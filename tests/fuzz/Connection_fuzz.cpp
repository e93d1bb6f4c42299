// Raw bytes through the server's own read path: each input goes to a live
// server on loopback over a fresh connection, which the client then half
// closes. Whatever comes, the server answers with whole replies or closes,
// never hangs, and gives back every connection slot and body byte it took:
// its caps are small, so a leak soon turns the probe away.
#include "platform/http/Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

plat::http::Server* server = nullptr;  // kept for the process's life

unsigned short StartServer() {
    plat::http::ServerSettings settings;
    settings.address = "127.0.0.1";
    settings.port = 0;
    settings.threads = 2;
    // Small limits, so that inputs of a few KB reach every over-the-limit path.
    settings.headLimit = 512;
    settings.bodyLimit = 2048;
    settings.uploadFileLimit = 256;
    settings.maxConnections = 32;
    settings.maxConnectionsPerAddress = 32;
    settings.maxBodyBuffer = 8192;
    server = new plat::http::Server(settings, [](plat::http::Request& r) {
        plat::http::Response response;
        response.body = r.method + " " + r.path + " q" + std::to_string(r.query.size()) + " f" +
                        std::to_string(r.form.size()) + " c" + std::to_string(r.cookies.size()) + " b" +
                        std::to_string(r.body.size());
        return response;
    });
    server->Start();
    return server->Port();
}

// Sends the bytes, half closes, and reads until the server closes.
std::string Exchange(unsigned short port, std::string_view bytes) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) std::abort();
    timeval wait{10, 0};  // far beyond any reply; the server's own limits are shorter
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) std::abort();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may close before it has read it all
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            std::fprintf(stderr, "the server neither answered nor closed\n");
            std::abort();
        }
        break;  // closed or reset
    }
    ::close(fd);
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const unsigned short port = StartServer();
    static unsigned runs = 0;
    std::string reply = Exchange(port, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply.empty() && reply.rfind("HTTP/1.1 ", 0) != 0) std::abort();

    // Now and then a plain request with a body must still be served.
    if (++runs % 64 == 0) {
        std::string probe = Exchange(port, "POST /probe HTTP/1.1\r\nHost: x\r\nContent-Length: 1500\r\n\r\n" +
                                               std::string(1500, 'p'));
        if (probe.rfind("HTTP/1.1 200 ", 0) != 0) {
            std::fprintf(stderr, "probe refused: %.80s\n", probe.c_str());
            std::abort();
        }
    }
    return 0;
}
