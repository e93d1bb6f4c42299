// A raw client connection for the server tests: sends bytes as given and
// reads replies, every step bounded by a timeout so a fault fails instead of
// hanging the test.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <chrono>
#include <string>

namespace plat::http::test {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;

class TestConnection {
public:
    // from: the source address to connect from (127.0.0.x), empty for any.
    explicit TestConnection(unsigned short port, std::chrono::milliseconds timeout = std::chrono::seconds(5),
                            const std::string& from = {})
        : stream_(ioc_), timeout_(timeout) {
        if (!from.empty()) {
            auto& socket = stream_.socket();
            socket.open(net::ip::tcp::v4(), error);
            if (!error) socket.bind(net::ip::tcp::endpoint(net::ip::make_address(from), 0), error);
            if (error) return;
        }
        error = Run([&](auto done) {
            stream_.async_connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port),
                                  [done](beast::error_code ec) { done(ec); });
        });
    }

    beast::error_code Send(const std::string& bytes) {
        return Run([&](auto done) {
            net::async_write(stream_, net::buffer(bytes), [done](beast::error_code ec, std::size_t) { done(ec); });
        });
    }

    // Reads one reply; error set when none arrived (closed, reset, timed out).
    bhttp::response<bhttp::string_body> Read(bool headRequest = false) {
        bhttp::response_parser<bhttp::string_body> parser;
        parser.body_limit(128 * 1024 * 1024);
        parser.skip(headRequest);
        error = Run([&](auto done) {
            bhttp::async_read(stream_, buffer_, parser, [done](beast::error_code ec, std::size_t) { done(ec); });
        });
        return parser.release();
    }

    bhttp::response<bhttp::string_body> Get(const std::string& target) {
        Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return Read();
    }

    unsigned short LocalPort() const {
        beast::error_code ec;
        return stream_.socket().local_endpoint(ec).port();
    }

    // True when the server closed the connection (end of stream or reset).
    bool ClosedByServer() {
        char byte;
        beast::error_code ec = Run([&](auto done) {
            stream_.async_read_some(net::buffer(&byte, 1), [done](beast::error_code e, std::size_t) { done(e); });
        });
        return ec == net::error::eof || ec == net::error::connection_reset;
    }

    // True when the server has sent something, or closed, without waiting.
    bool ServerSpoke() {
        char byte;
        return ::recv(stream_.socket().native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0;
    }

    beast::error_code error;

private:
    template <class Start>
    beast::error_code Run(Start start) {
        beast::error_code result;
        ioc_.restart();
        stream_.expires_after(timeout_);
        start([&result](beast::error_code ec) { result = ec; });
        ioc_.run();
        return result;
    }

    net::io_context ioc_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::chrono::milliseconds timeout_;
};

}  // namespace plat::http::test
