#include "BareServer.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <algorithm>
#include <optional>
#include <pthread.h>
#include <thread>
#include <vector>

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, const std::string& body) : stream_(std::move(socket)), body_(body) {}

    void Read() {
        request_ = {};
        http::async_read(stream_, buffer_, request_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec) self->Write();
                         });
    }

private:
    void Write() {
        response_ = {};
        response_.result(http::status::ok);
        response_.version(request_.version());
        response_.set(http::field::content_type, "application/json; charset=utf-8");
        response_.set(http::field::cache_control, "no-store");
        response_.keep_alive(request_.keep_alive());
        response_.body() = body_;
        response_.prepare_payload();
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec && self->response_.keep_alive()) self->Read();
        });
    }

    beast::tcp_stream stream_;
    const std::string& body_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

}  // namespace

struct BareServer::Impl {
    std::string body;
    asio::io_context io;
    std::optional<tcp::acceptor> acceptor;
    std::vector<std::thread> threads;

    void Accept() {
        acceptor->async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            std::make_shared<Connection>(std::move(socket), body)->Read();
            Accept();
        });
    }
};

BareServer::BareServer(std::string body) : impl_(std::make_unique<Impl>()) { impl_->body = std::move(body); }

BareServer::~BareServer() { Stop(); }

void BareServer::Start() {
    Impl& s = *impl_;
    s.acceptor.emplace(asio::make_strand(s.io), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    s.Accept();
    // As many I/O threads as the application's server runs by default.
    const unsigned count = std::max(4u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i)
        s.threads.emplace_back([&s] {
            pthread_setname_np(pthread_self(), "bare-io");
            s.io.run();
        });
}

unsigned short BareServer::Port() const { return impl_->acceptor->local_endpoint().port(); }

void BareServer::Stop() {
    if (impl_->threads.empty()) return;
    impl_->io.stop();
    for (auto& t : impl_->threads) t.join();
    impl_->threads.clear();
}

}  // namespace bench
