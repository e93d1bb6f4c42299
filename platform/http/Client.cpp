#include "platform/http/Client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/parse.hpp>

#include <charconv>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace plat::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kMaxBody = 1024 * 1024;

struct Resolution {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    beast::error_code ec;
    tcp::resolver::results_type results;
};

// Name resolution cannot be cancelled, so it runs on a thread of its own that
// is left behind when the deadline passes; it ends when the lookup does.
std::shared_ptr<Resolution> StartResolve(std::string host, std::string port) {
    auto state = std::make_shared<Resolution>();
    std::thread([state, host = std::move(host), port = std::move(port)] {
        net::io_context ioc;
        tcp::resolver resolver(ioc);
        beast::error_code ec;
        auto results = resolver.resolve(host, port, ec);
        {
            std::lock_guard lock(state->mutex);
            state->ec = ec;
            state->results = std::move(results);
            state->finished = true;
        }
        state->done.notify_all();
    }).detach();
    return state;
}

GetResult Failure(std::string error) {
    GetResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

GetResult HttpGet(std::string_view url, std::chrono::milliseconds totalDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + totalDeadline;

    auto parsed = boost::urls::parse_uri(url);
    if (!parsed) return Failure("invalid address");
    const boost::urls::url_view& u = *parsed;
    if (u.scheme_id() != boost::urls::scheme::http) return Failure("only http addresses are supported");
    std::string host = u.host_address();
    if (host.empty()) return Failure("invalid address");
    std::string port = u.has_port() ? std::string(u.port()) : "80";
    std::string target = u.encoded_path().empty() ? "/" : std::string(u.encoded_path());
    if (u.has_query()) target += "?" + std::string(u.encoded_query());

    std::vector<tcp::endpoint> endpoints;
    beast::error_code ec;
    auto literal = net::ip::make_address(host, ec);
    if (!ec) {
        unsigned number = 0;
        auto [end, parseEc] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (parseEc != std::errc() || end != port.data() + port.size() || number == 0 || number > 65535)
            return Failure("invalid port");
        endpoints.emplace_back(literal, static_cast<unsigned short>(number));
    } else {
        auto resolution = StartResolve(host, port);
        std::unique_lock lock(resolution->mutex);
        if (!resolution->done.wait_until(lock, deadline, [&] { return resolution->finished; }))
            return Failure("timed out");
        if (resolution->ec) return Failure(resolution->ec.message());
        for (const auto& entry : resolution->results) endpoints.push_back(entry.endpoint());
    }

    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.expires_at(deadline);  // one expiry for every step below

    bhttp::request<bhttp::empty_body> request(bhttp::verb::get, target, 11);
    request.set(bhttp::field::host, u.has_port() ? host + ":" + port : host);
    request.set(bhttp::field::user_agent, "OnlineOrvix");
    request.set(bhttp::field::connection, "close");
    beast::flat_buffer buffer;
    bhttp::response_parser<bhttp::string_body> parser;
    parser.body_limit(kMaxBody);

    beast::error_code failure;
    stream.async_connect(endpoints, [&](beast::error_code connectEc, const tcp::endpoint&) {
        if (connectEc) {
            failure = connectEc;
            return;
        }
        bhttp::async_write(stream, request, [&](beast::error_code writeEc, std::size_t) {
            if (writeEc) {
                failure = writeEc;
                return;
            }
            bhttp::async_read(stream, buffer, parser, [&](beast::error_code readEc, std::size_t) {
                failure = readEc;
            });
        });
    });
    ioc.run();

    if (failure == beast::error::timeout) return Failure("timed out");
    if (failure) return Failure(failure.message());
    GetResult result;
    result.status = static_cast<int>(parser.get().result_int());
    result.body = std::move(parser.get().body());
    if (result.status < 200 || result.status > 299) result.error = "HTTP status " + std::to_string(result.status);
    return result;
}

}  // namespace plat::http
