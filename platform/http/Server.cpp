#include "platform/http/Server.h"

#include "platform/http/ClientAddress.h"
#include "platform/http/CookielessHead.h"
#include "platform/http/Cookies.h"
#include "platform/http/Forms.h"
#include "platform/http/HeaderText.h"
#include "platform/http/Multipart.h"
#include "platform/http/ServerPlaces.h"
#include "platform/http/Escape.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <list>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/socket.h>
#include <utility>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plat::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

using detail::BodyBudget;
using detail::ConnectionCounts;
using detail::ConnectionSlot;
using detail::Deadlines;
using detail::Timed;

namespace {

constexpr std::size_t kMaxLingerBytes = 4 * 1024 * 1024;
constexpr auto kLingerTime = std::chrono::seconds(2);
// Cookie bytes read and dropped from one head at most.
constexpr std::size_t kMaxDroppedCookieBytes = 1024 * 1024;
// A file reply is written in pieces of this size: large, so that few wait on
// each other, and bounded, so that a large file costs no more memory.
constexpr std::size_t kFilePiece = 256 * 1024;

bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos))
            return false;
    }
    return true;
}

Response TextResponse(int status, std::string text) {
    Response response;
    response.status = status;
    response.body = std::move(text);
    response.SetHeader("Content-Type", "text/plain; charset=utf-8");
    return response;
}

// A request body as a string that grows with the bytes that arrive; Beast's
// string_body reserves the declared length as soon as the head is read.
struct ReceivedBody {
    using value_type = std::string;

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(bhttp::header<isRequest, Fields>&, value_type& body) : body_(body) {}
        void init(const boost::optional<std::uint64_t>&, beast::error_code& ec) { ec = {}; }
        template <class ConstBufferSequence>
        std::size_t put(const ConstBufferSequence& buffers, beast::error_code& ec) {
            std::size_t n = 0;
            for (net::const_buffer b : beast::buffers_range_ref(buffers)) {
                body_.append(static_cast<const char*>(b.data()), b.size());
                n += b.size();
            }
            ec = {};
            return n;
        }
        void finish(beast::error_code& ec) { ec = {}; }

    private:
        value_type& body_;
    };
};

using RequestParser = bhttp::request_parser<ReceivedBody>;
using RequestMessage = bhttp::request<ReceivedBody>;

}  // namespace

struct Server::Impl {
    ServerSettings settings;
    AsyncHandler handler;
    Deadlines deadlines;  // before the context: connections it still holds leave it when it goes
    std::unique_ptr<net::io_context> ioc = std::make_unique<net::io_context>();
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<net::steady_timer> acceptRetry;
    std::vector<std::unique_ptr<net::steady_timer>> tasks;
    std::unique_ptr<net::signal_set> signals;
    std::vector<std::thread> threads;
    unsigned short port = 0;
    ConnectionCounts connections;
    BodyBudget bodies;

    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool stopped = false;
    bool signalled = false;

    void Accept();
    void ScheduleTask(net::steady_timer& timer, std::chrono::milliseconds interval, std::function<void()> fn);
};

namespace {

// One accepted socket: reads a request, hands it to the handler, writes the
// reply, then waits for the next request or closes. All its work runs on the
// socket's strand.
class Connection : public Timed, public std::enable_shared_from_this<Connection> {
public:
    Connection(const ServerSettings& settings, const AsyncHandler& handler, Deadlines& deadlines, BodyBudget& bodies,
               tcp::socket socket, std::string remoteAddress, std::unique_ptr<ConnectionSlot> slot)
        : Timed(slot->Key()), settings_(settings), handler_(handler), deadlines_(deadlines), bodies_(bodies),
          fd_(socket.native_handle()), stream_(std::move(socket)), remoteAddress_(std::move(remoteAddress)),
          slot_(std::move(slot)) {}
    ~Connection() override {
        LetGoOfBody();
        if (entry_) deadlines_.Remove(*entry_);
    }

    void Start() {
        entry_ = deadlines_.Add(shared_from_this());
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
    }

    void Expire() override {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            if (self->Expired(Clock::now())) self->Close();
        });
    }

    bool PeerClosed() const override {
        char byte;
        return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

private:
    void GiveRoom() override {
        slot_->Release();
        net::post(stream_.get_executor(), [self = shared_from_this()] { self->Close(); });
    }

    const ServerSettings& Settings() const { return settings_; }

    void NewParser() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(Settings().headLimit));
        parser_->body_limit(Settings().bodyLimit);
    }

    void WaitForRequest() {
        NewParser();
        if (buffer_.size() > 0) {  // a pipelined request is already here
            Reading();
            ReadHeader();
            return;
        }
        // An idle connection should not keep the room a large body needed.
        if (buffer_.capacity() > 64 * 1024) buffer_.shrink_to_fit();
        // A new connection gets the header time for its first byte; a
        // kept-alive one may wait longer, costing only its socket.
        LimitAfter(first_ ? Settings().headerTimeout : Settings().idleTimeout);
        Idle();
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (!self->Woke() || ec) return self->Close();
                                    self->buffer_.commit(n);
                                    self->Reading();
                                    self->Received(n);
                                    self->ReadHeader();
                                });
    }

    // Feeds the bytes already buffered to the parser as Beast's reads do, so a
    // request that came whole costs no round through the executor. True when
    // the step is over: the head (or the whole message) parsed, or ec set.
    bool ParseBuffered(bool headOnly, beast::error_code& ec) {
        for (;;) {
            if (headOnly ? parser_->is_header_done() : parser_->is_done()) return true;
            if (buffer_.size() == 0) return false;
            const std::size_t used = parser_->put(buffer_.data(), ec);
            buffer_.consume(used);
            if (!headOnly) bodyBytes_ += used;
            if (ec == bhttp::error::need_more) {
                ec = {};
                return false;
            }
            if (ec) return true;
            if (used == 0) return false;
        }
    }

    void ReadHeader() {
        beast::error_code ec;
        if (ParseBuffered(/*headOnly=*/true, ec)) return OnHeader(ec);
        LimitAfter(Settings().headerTimeout);
        ReadHeaderSome();
    }

    // Reads the head as its bytes come, counting them: a full server closes
    // the slowest reader first.
    void ReadHeaderSome() {
        stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            if (ec) return self->Close();
            self->buffer_.commit(n);
            self->Received(n);
            beast::error_code parseEc;
            if (self->ParseBuffered(/*headOnly=*/true, parseEc)) return self->OnHeader(parseEc);
            self->ReadHeaderSome();
        });
    }

    // Answers a failed read: parse errors and limits get a reply, I/O errors
    // and timeouts just close. Returns true when the error was handled.
    bool OnReadError(beast::error_code ec) {
        if (!ec) return false;
        if (ec == bhttp::error::header_limit)
            SendError(431, "Request header fields too large.");
        else if (ec == bhttp::error::body_limit)
            SendError(413, "Request body too large.");
        else if (ec.category() == bhttp::make_error_code(bhttp::error::end_of_stream).category() && ec != bhttp::error::end_of_stream &&
                 ec != bhttp::error::partial_message)
            SendError(400, "Bad request.");
        else
            Close();
        return true;
    }

    // A head over the limit because of its cookies is read on without them.
    bool StartDroppingCookies() {
        // The parser has taken the request line and the whole fields it met
        // from the buffer; the rest is still there.
        const auto& started = parser_->get();
        if (started.target().empty()) return false;
        auto data = buffer_.data();
        std::string_view read(static_cast<const char*>(data.data()), data.size());
        std::string_view head = read.substr(0, std::min(read.size(), Settings().headLimit + 2));
        bool hasCookie = SameNoCase(head.substr(0, 7), "cookie:");
        for (std::size_t at = head.find('\n'); at != std::string_view::npos && !hasCookie; at = head.find('\n', at + 1))
            hasCookie = SameNoCase(head.substr(at + 1, 7), "cookie:");
        if (!hasCookie) return false;
        const unsigned version = started.version();
        std::string before = std::string(started.method_string()) + " " + std::string(started.target()) + " HTTP/" +
                             std::to_string(version / 10) + "." + std::to_string(version % 10);
        for (const auto& field : started)
            if (field.name() != bhttp::field::cookie)
                before += "\r\n" + std::string(field.name_string()) + ": " + std::string(field.value());
        cookieless_.emplace(Settings().headLimit, before);
        cookiesDropped_ = true;
        dropped_ = 0;
        DropCookies();
        return true;
    }

    void DropCookies() {
        auto data = buffer_.data();
        std::size_t used =
            cookieless_->Feed(std::string_view(static_cast<const char*>(data.data()), data.size()));
        buffer_.consume(used);
        dropped_ += used;
        switch (cookieless_->GetState()) {
        case CookielessHead::State::TooLarge:
            return SendError(431, "Request header fields too large.");
        case CookielessHead::State::Bad:
            return SendError(400, "Bad request.");
        case CookielessHead::State::Done: {
            // The rebuilt head goes before what followed it, and is parsed as if it had come so.
            std::string rest(static_cast<const char*>(buffer_.data().data()), buffer_.size());
            std::string bytes = cookieless_->Head() + rest;
            cookieless_.reset();
            buffer_.clear();
            net::buffer_copy(buffer_.prepare(bytes.size()), net::buffer(bytes));
            buffer_.commit(bytes.size());
            NewParser();
            return ReadHeader();
        }
        case CookielessHead::State::More:
            break;
        }
        if (dropped_ > kMaxDroppedCookieBytes) return SendError(431, "Request header fields too large.");
        // The header time set for this head still runs.
        stream_.async_read_some(buffer_.prepare(64 * 1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return self->Close();
                                    self->buffer_.commit(n);
                                    self->Received(n);
                                    self->DropCookies();
                                });
    }

    // RFC 9112: a coding other than chunked cannot be framed, and HTTP/1.1
    // requires Host; no request may carry two.
    static bool FramedAsTheStandardSays(const RequestParser::value_type& head) {
        auto hosts = head.equal_range(bhttp::field::host);
        const auto hostCount = std::distance(hosts.first, hosts.second);
        if (hostCount > 1 || (head.version() >= 11 && hostCount == 0)) return false;
        auto codings = head.equal_range(bhttp::field::transfer_encoding);
        if (codings.first == codings.second) return true;
        return std::next(codings.first) == codings.second && SameNoCase(Trim(codings.first->value()), "chunked");
    }

    void OnHeader(beast::error_code ec) {
        if (ec == bhttp::error::header_limit && StartDroppingCookies()) return;
        if (OnReadError(ec)) return;
        auto& head = parser_->get();
        if (!FramedAsTheStandardSays(head)) return SendError(400, "Bad request.");
        if (auto length = parser_->content_length(); length && *length > Settings().bodyLimit)
            return SendError(413, "Request body too large.");
        // A body holds what has come of it, and a byte for its head, so that
        // a spent budget refuses it before its client sends the rest.
        if (!parser_->is_done() && !HoldBody(std::max<std::size_t>(1, parser_->get().body().size())))
            return SendBusy();
        auto expect = head[bhttp::field::expect];
        if (!parser_->is_done() && SameNoCase(expect, "100-continue")) {
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            LimitAfter(Settings().writeTimeout);
            net::async_write(stream_, net::buffer(kContinue),
                             [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                 if (ec) return self->Close();
                                 self->ReadBody();
                             });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        bodyStart_ = std::chrono::steady_clock::now();
        bodyBytes_ = 0;
        ReadBodySome();
    }

    // A body must keep up the minimum rate after its grace, so a client that
    // trickles cannot hold a connection and its buffer for long.
    void ReadBodySome() {
        beast::error_code ec;
        const bool over = ParseBuffered(/*headOnly=*/false, ec);
        if (!ec && !HoldBody(parser_->get().body().size())) return SendBusy();
        if (over) {
            if (OnReadError(ec)) return;
            return Handle();
        }
        auto deadline = bodyStart_ + Settings().bodyTimeout;
        if (Settings().minBodyRate > 0) {
            auto earned = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(static_cast<double>(bodyBytes_) / static_cast<double>(Settings().minBodyRate)));
            deadline = std::min(deadline, bodyStart_ + Settings().bodyGrace + earned);
        }
        if (deadline <= std::chrono::steady_clock::now()) return Close();
        LimitAt(deadline);
        bhttp::async_read_some(stream_, buffer_, *parser_,
                               [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                   if (self->OnReadError(ec)) return;
                                   self->bodyBytes_ += n;
                                   self->Received(n);
                                   self->ReadBodySome();
                               });
    }

    void Handle() {
        if (!Read()) return;  // taken for room: it is closing
        NoLimit();  // a handler takes the time it needs
        RequestMessage message = parser_->release();
        parser_.reset();
        const bool keepAlive = message.keep_alive();
        const bool isHead = message.method() == bhttp::verb::head;
        Request request;
        std::optional<Response> refused;
        try {
            refused = Dispatch(message, request);
        } catch (...) {
            refused = TextResponse(500, "Internal server error.");
        }
        if (refused) return Reply(std::move(*refused), keepAlive, isHead);
        // The reply may come from another thread: it is written on the strand.
        // Meanwhile a full server may close the connection to make room.
        Waiting();
        auto answered = std::make_shared<std::atomic<bool>>(false);
        Respond respond = [self = shared_from_this(), keepAlive, isHead, answered](Response response) {
            if (answered->exchange(true)) return;
            net::dispatch(self->stream_.get_executor(), [self, keepAlive, isHead, response = std::move(response)]() mutable {
                self->Reply(std::move(response), keepAlive, isHead);
            });
        };
        try {
            handler_(request, respond);
        } catch (...) {
            respond(TextResponse(500, "Internal server error."));
        }
    }

    void Reply(Response response, bool keepAlive, bool isHead) {
        if (!Answered()) return;  // closed for room: nobody waits for it
        cookiesDropped_ = false;
        LetGoOfBody();
        if (const std::string* connection = response.Header("Connection"); connection && SameNoCase(*connection, "close"))
            keepAlive = false;
        Write(std::move(response), keepAlive, isHead);
    }

    // Fills request from the message; a reply when the message is refused.
    std::optional<Response> Dispatch(RequestMessage& message, Request& request) {
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        auto target = ParseTarget(request.target);
        if (!target) return TextResponse(400, "Bad request target.");
        request.path = std::move(target->path);
        request.query = std::move(target->query);

        for (const auto& field : message) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            auto [it, inserted] = request.headers.emplace(name, std::string(field.value()));
            if (!inserted) {
                it->second += name == "cookie" ? "; " : ", ";
                it->second += field.value();
            }
        }
        if (const std::string* cookie = request.Header("cookie")) request.cookies = ParseCookieHeader(*cookie);
        request.cookiesDropped = std::exchange(cookiesDropped_, false);

        request.remoteAddress = remoteAddress_;

        request.body = std::move(message.body());
        if (const std::string* type = request.Header("content-type"); type && !request.body.empty()) {
            std::string_view mime = std::string_view(*type).substr(0, type->find(';'));
            while (!mime.empty() && mime.back() == ' ') mime.remove_suffix(1);
            if (SameNoCase(mime, "application/x-www-form-urlencoded")) {
                auto form = ParseUrlEncoded(request.body);
                if (!form) return TextResponse(400, "Bad form data.");
                request.form = std::move(*form);
            } else if (auto boundary = MultipartBoundary(*type)) {
                MultipartForm form = ParseMultipart(request.body, *boundary, Settings().uploadFileLimit);
                if (form.status == MultipartStatus::FileTooLarge)
                    return TextResponse(413, "The uploaded file is larger than " +
                                                 std::to_string(Settings().uploadFileLimit / 1024) + " KB.");
                if (form.status != MultipartStatus::Ok) return TextResponse(400, "Bad form data.");
                request.form = std::move(form.fields);
                request.files = std::move(form.files);
            }
        }
        return std::nullopt;
    }

    // The handler's headers (made safe), its cookies and the connection's
    // own, as every reply sends them.
    template <class Put>
    static void Fields(const Response& response, bool keepAlive, Put put) {
        for (const auto& [name, value] : response.headers) {
            if (!IsToken(name) || SameNoCase(name, "Content-Length") || SameNoCase(name, "Transfer-Encoding") ||
                SameNoCase(name, "Connection"))
                continue;
            put(name, HeaderSafe(value));
        }
        for (const auto& cookie : response.cookies) put("Set-Cookie", FormatSetCookie(cookie));
        put("Connection", keepAlive ? "keep-alive" : "close");
    }

    static bhttp::response_header<> Head(const Response& response, bool keepAlive) {
        bhttp::response_header<> head;
        head.version(11);
        head.result(static_cast<unsigned>(response.status));
        Fields(response, keepAlive, [&head](std::string_view name, std::string_view value) { head.insert(name, value); });
        return head;
    }

    // The same head as text, for a reply whose body is in memory: written
    // with its body in one go, without Beast's serializer.
    static std::string HeadText(const Response& response, bool keepAlive, std::size_t length) {
        std::string head = "HTTP/1.1 ";
        head += std::to_string(response.status);
        head += ' ';
        head += bhttp::obsolete_reason(bhttp::int_to_status(static_cast<unsigned>(response.status)));
        head += "\r\n";
        auto field = [&head](std::string_view name, std::string_view value) {
            head += name;
            head += ": ";
            head += value;
            head += "\r\n";
        };
        Fields(response, keepAlive, field);
        field("Content-Length", std::to_string(length));
        head += "\r\n";
        return head;
    }

    void Write(Response response, bool keepAlive, bool isHead) {
        if (response.filePath) {
            auto out = std::make_shared<FileOut>();
            beast::error_code ec;
            out->file.open(response.filePath->c_str(), beast::file_mode::scan, ec);
            std::uint64_t size = ec ? 0 : out->file.size(ec);
            if (ec) return Write(TextResponse(404, "Not found"), keepAlive, isHead);
            if (isHead) return SendHead(Head(response, keepAlive), size, keepAlive);
            out->head = HeadText(response, keepAlive, size);
            out->left = size;
            out->piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, kFilePiece)));
            return SendFilePiece(std::move(out), keepAlive);
        }
        if (isHead) return SendHead(Head(response, keepAlive), response.body.size(), keepAlive);
        struct Wire {
            std::string head, body;
        };
        auto held = std::make_shared<Wire>();
        held->head = HeadText(response, keepAlive, response.body.size());
        held->body = std::move(response.body);
        LimitAfter(Settings().writeTimeout);
        net::async_write(stream_, std::array<net::const_buffer, 2>{net::buffer(held->head), net::buffer(held->body)},
                         [self = shared_from_this(), held, keepAlive](beast::error_code ec, std::size_t) {
                             self->Sent(ec, keepAlive);
                         });
    }

    // A file being sent: its head goes with the first piece.
    struct FileOut {
        beast::file file;
        std::string head;
        std::uint64_t left = 0;
        std::vector<char> piece;
    };

    void SendFilePiece(std::shared_ptr<FileOut> out, bool keepAlive) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(out->left, out->piece.size()));
        std::size_t got = 0;
        beast::error_code ec;
        while (got < n && !ec) {
            const std::size_t read = out->file.read(out->piece.data() + got, n - got, ec);
            if (read == 0) break;
            got += read;
        }
        // A file that shrank meanwhile cannot give the length the head promised.
        if (ec || got < n) return Close();
        out->left -= n;
        LimitAfter(Settings().writeTimeout);
        const std::array<net::const_buffer, 2> wire{net::buffer(out->head), net::buffer(out->piece.data(), n)};
        net::async_write(stream_, wire, [self = shared_from_this(), out, keepAlive](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            out->head.clear();
            if (out->left == 0) return self->Sent(ec, keepAlive);
            self->SendFilePiece(out, keepAlive);
        });
    }

    void Sent(beast::error_code ec, bool keepAlive) {
        if (ec) return Close();
        if (!keepAlive) return Linger();
        first_ = false;
        WaitForRequest();
    }

    void SendHead(bhttp::response_header<> head, std::uint64_t size, bool keepAlive) {
        bhttp::response<bhttp::empty_body> message(std::move(head));
        // An empty body here is a page's HEAD that rendered nothing: its length is not known.
        if (size > 0) message.content_length(size);
        Send(std::move(message), keepAlive);
    }

    void SendError(int status, std::string text) {
        Read();
        parser_.reset();
        LetGoOfBody();
        Write(TextResponse(status, std::move(text)), false, false);
    }

    void SendBusy() {
        Read();
        parser_.reset();
        LetGoOfBody();
        Response busy = TextResponse(503, "The server is receiving too much at once. Please try again shortly.");
        busy.SetHeader("Retry-After", "5");
        Write(std::move(busy), false, false);
    }

    // Counts the body's buffer, `size` bytes now, against the server's budget.
    bool HoldBody(std::size_t size) {
        if (size <= bodyHeld_) return true;
        if (!bodies_.Take(Key(), size - bodyHeld_, Settings().maxBodyBuffer, Settings().maxBodyBufferPerAddress))
            return false;
        bodyHeld_ = size;
        return true;
    }

    void LetGoOfBody() {
        bodies_.Give(Key(), bodyHeld_);
        bodyHeld_ = 0;
    }

    template <class Body>
    void Send(bhttp::response<Body>&& message, bool keepAlive) {
        auto held = std::make_shared<bhttp::response<Body>>(std::move(message));
        LimitAfter(Settings().writeTimeout);
        bhttp::async_write(stream_, *held,
                           [self = shared_from_this(), held, keepAlive](beast::error_code ec, std::size_t) {
                               self->Sent(ec, keepAlive);
                           });
    }

    // Closing with unread request data makes the kernel reset the connection,
    // which can destroy the reply before the client reads it; so stop sending,
    // read and drop what the client still sends for a short while, then close.
    void Linger() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        if (ec) return Close();
        LimitAfter(kLingerTime);
        Idle(/*finished=*/true);
        DrainSome();
    }

    void DrainSome() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(64 * 1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->drained_ += n;
                                    if (ec || self->drained_ > kMaxLingerBytes) return self->Close();
                                    self->DrainSome();
                                });
    }

    void Close() {
        NoLimit();
        LetGoOfBody();
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.close();
        // Its place is free now, though a late answer may still hold the object.
        Gone();
        slot_->Release();
    }

    const ServerSettings& settings_;
    const AsyncHandler& handler_;
    Deadlines& deadlines_;
    BodyBudget& bodies_;
    std::size_t bodyHeld_ = 0;  // of the budget
    const int fd_;              // for PeerClosed, which may not touch the stream
    std::optional<Deadlines::Entry> entry_;
    beast::tcp_stream stream_;
    std::string remoteAddress_;  // known at accept: asking again costs a system call per request
    beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    bool first_ = true;
    std::size_t drained_ = 0;
    std::optional<CookielessHead> cookieless_;
    std::size_t dropped_ = 0;
    bool cookiesDropped_ = false;  // the head being read lost its cookies
    std::chrono::steady_clock::time_point bodyStart_;
    std::size_t bodyBytes_ = 0;
    std::unique_ptr<ConnectionSlot> slot_;
};

}  // namespace

void Server::Impl::Accept() {
    acceptor->async_accept(net::make_strand(*ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
        if (ec) {
            // Out of descriptors and the like: try again shortly rather than spin.
            acceptRetry->expires_after(std::chrono::milliseconds(50));
            acceptRetry->async_wait([this](beast::error_code waitEc) {
                if (!waitEc) Accept();
            });
            return;
        }
        beast::error_code peerEc;
        auto peer = socket.remote_endpoint(peerEc);
        const std::string address = peerEc ? std::string() : peer.address().to_string();
        std::unique_ptr<ConnectionSlot> slot;
        if (!peerEc) {
            const std::string key = AddressKey(address);
            // At its own cap an address gets back the places of connections
            // its clients have closed and the server has not yet seen closed;
            // it cannot push others out. A full server makes room.
            for (int attempt = 0; attempt < 3 && !slot; ++attempt) {
                ConnectionSlot::Refusal refusal;
                slot = ConnectionSlot::Take(connections, settings, key, refusal);
                if (!slot && !(refusal == ConnectionSlot::Refusal::Address ? deadlines.ReleaseGone(key)
                                                                           : deadlines.MakeRoom(key)))
                    break;
            }
        }
        if (!slot) {
            socket.close(peerEc);  // over a cap: closing costs the least
        } else {
            // Replies go out as written: a reply's last small piece must not
            // wait for the client's delayed acknowledgement of the one before.
            socket.set_option(tcp::no_delay(true), peerEc);
            std::make_shared<Connection>(settings, handler, deadlines, bodies, std::move(socket), address,
                                         std::move(slot))
                ->Start();
        }
        Accept();
    });
}

void Server::Impl::ScheduleTask(net::steady_timer& timer, std::chrono::milliseconds interval,
                                std::function<void()> fn) {
    timer.expires_after(interval);
    timer.async_wait([this, &timer, interval, fn = std::move(fn)](beast::error_code ec) mutable {
        if (ec) return;
        try {
            fn();
        } catch (...) {
        }
        ScheduleTask(timer, interval, std::move(fn));
    });
}

Server::Server(ServerSettings settings, Handler handler)
    : Server(std::move(settings), [handler = std::move(handler)](Request& request, const Respond& respond) {
          respond(handler(request));
      }) {}

Server::Server(ServerSettings settings, AsyncHandler handler) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    if (impl_->settings.maxConnectionsPerAddress == 0)
        impl_->settings.maxConnectionsPerAddress = std::max<std::size_t>(1, impl_->settings.maxConnections / 16);
    // A share that holds one body of the largest size at least.
    if (impl_->settings.maxBodyBufferPerAddress == 0)
        impl_->settings.maxBodyBufferPerAddress =
            std::max(impl_->settings.maxBodyBuffer / 16, std::min(impl_->settings.bodyLimit, impl_->settings.maxBodyBuffer));
    impl_->handler = std::move(handler);
}

Server::~Server() { Stop(); }

void Server::Start() {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        if (s.started) return;
        s.started = true;
    }
    beast::error_code ec;
    auto address = net::ip::make_address(s.settings.address, ec);
    if (ec) throw std::system_error(std::error_code(ec), "HTTP server address " + s.settings.address);
    tcp::endpoint endpoint(address, s.settings.port);
    s.acceptor = std::make_unique<tcp::acceptor>(net::make_strand(*s.ioc));
    s.acceptRetry = std::make_unique<net::steady_timer>(s.acceptor->get_executor());
    s.acceptor->open(endpoint.protocol(), ec);
    if (!ec) s.acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor->bind(endpoint, ec);
    if (!ec) s.acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::system_error(std::error_code(ec), "HTTP server on " + s.settings.address + ":" +
                                                          std::to_string(s.settings.port));
    s.port = s.acceptor->local_endpoint().port();
    {
        std::lock_guard lock(s.mutex);
        s.tasks.push_back(std::make_unique<net::steady_timer>(*s.ioc));
        s.ScheduleTask(*s.tasks.back(), s.settings.sweepInterval, [&s] { s.deadlines.Sweep(); });
    }
    net::dispatch(s.acceptor->get_executor(), [&s] { s.Accept(); });

    // A handler that may wait answers later from its own thread; the I/O
    // threads only read, write and dispatch, one per core at least four.
    unsigned count = s.settings.threads ? s.settings.threads : std::max(4u, std::thread::hardware_concurrency());
    s.work.emplace(s.ioc->get_executor());
    for (unsigned i = 0; i < count; ++i)
        s.threads.emplace_back([&s] {
            // Named, so top -H and profilers tell the server's threads from others.
            pthread_setname_np(pthread_self(), "http-io");
            s.ioc->run();
        });
}

unsigned short Server::Port() const { return impl_->port; }

void Server::Every(std::chrono::milliseconds interval, std::function<void()> fn) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopped) return;
    impl_->tasks.push_back(std::make_unique<net::steady_timer>(*impl_->ioc));
    impl_->ScheduleTask(*impl_->tasks.back(), interval, std::move(fn));
}

void Server::Stop() {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped) return;
        s.stopped = true;
    }
    s.changed.notify_all();
    s.work.reset();
    s.ioc->stop();
    for (auto& thread : s.threads) thread.join();
    s.threads.clear();
    // Dropping the context releases every connection and timer still waiting.
    s.signals.reset();
    s.tasks.clear();
    s.acceptRetry.reset();
    s.acceptor.reset();
    s.ioc.reset();
}

void Server::WaitForSignal() {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped) return;
        s.signals = std::make_unique<net::signal_set>(*s.ioc, SIGINT, SIGTERM);
        s.signals->async_wait([&s](beast::error_code ec, int) {
            if (ec) return;
            {
                std::lock_guard lock(s.mutex);
                s.signalled = true;
            }
            s.changed.notify_all();
        });
    }
    {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&s] { return s.signalled || s.stopped; });
    }
    Stop();
}

}  // namespace plat::http
