// What the load generator and the soak send as a browser would: one keep-alive
// connection to 127.0.0.1, plain GETs and form posts (asynchronous unless told),
// and the page fields a full render hands the runtime.
#pragma once

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/json.hpp>

#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bench {

inline constexpr const char* kAgent = "Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36";

class LoopbackClient {
public:
    explicit LoopbackClient(unsigned short port) {
        socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }

    // A body makes the request a form post.
    boost::beast::http::response<boost::beast::http::string_body> Send(boost::beast::http::verb verb,
                                                                       const std::string& target,
                                                                       std::string body = {}, bool async = true) {
        namespace http = boost::beast::http;
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::user_agent, kAgent);
        req.keep_alive(true);
        if (!body.empty()) {
            req.set(http::field::content_type, "application/x-www-form-urlencoded");
            if (async) req.set("X-Orvix-Async", "1");
        }
        req.body() = std::move(body);
        req.prepare_payload();
        http::write(socket_, req);
        http::response<http::string_body> res;
        http::read(socket_, buffer_, res);
        return res;
    }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_{io_};
    boost::beast::flat_buffer buffer_;
};

// "_page=<id>&_seq=<n>" of a full render; empty when the text is no page.
inline std::string PageFields(const std::string& html) {
    auto at = html.rfind("Orvix.start(");
    if (at == std::string::npos) return {};
    auto json = boost::json::parse(std::string_view(html).substr(at + 12, html.rfind(");</script>") - at - 12));
    return "_page=" + std::to_string(json.at("page").to_number<long>()) +
           "&_seq=" + std::to_string(json.at("seq").to_number<long>());
}

inline long RssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace bench
