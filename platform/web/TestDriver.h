// Drives an Application in-process as a browser would: opens a session,
// posts every control value with an event, reads the reply. No socket.
#pragma once

#include "platform/http/Message.h"
#include "platform/web/Application.h"

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::web::testing {

inline constexpr std::string_view kChromeAgent =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36";

// A parsed asynchronous reply.
struct AsyncReply {
    plat::http::Response response;
    boost::json::object json;
    // Properties sent for one control; empty when the control was not sent.
    boost::json::object Control(std::string_view name) const;
    bool Has(std::string_view control) const;
    std::vector<std::string> ControlNames() const;
    std::vector<std::string> Alerts() const;
    std::vector<std::string> Scripts() const;
    std::vector<std::string> Windows() const;  // urls
    std::optional<std::string> Redirect() const;
    bool Reload() const;
};

class TestBrowser {
public:
    explicit TestBrowser(Application& app, std::string userAgent = std::string(kChromeAgent));

    // GET the start address; on success the browser has a session and has
    // loaded its page. Returns the start reply.
    plat::http::Response Open();
    const std::string& SessionId() const { return sessionId_; }
    std::shared_ptr<Session> GetSession() const;
    Page& ActivePage() const;   // of the server session (tests run single-threaded)

    // GET the session's page (full render); keeps its sequence number.
    plat::http::Response Load();
    const std::string& Html() const { return html_; }

    plat::http::Response Get(const std::string& target);
    plat::http::Response Fetch(std::string method, const std::string& target);
    // The address the requests come from, and a header every request carries.
    void SetRemoteAddress(std::string address) { remoteAddress_ = std::move(address); }
    void SetHeader(const std::string& lowerName, std::string value) { headers_[lowerName] = std::move(value); }
    plat::http::Response Post(const std::string& target, NameValues form,
                              std::vector<plat::http::UploadedFile> files = {});

    // The values the runtime would post for the active page, overridden by
    // `values` (control name -> text, item index, "1"/"0", or for "rg:<group>"
    // the radio value).
    NameValues FormValues(const std::map<std::string, std::string>& values = {}) const;

    AsyncReply Async(std::string_view control, Event event, const std::map<std::string, std::string>& values = {},
                     const NameValues& params = {});
    // A full submit; follows the redirect with a GET like the browser does,
    // unless the POST answers with something else (a download).
    plat::http::Response Submit(std::string_view control, Event event,
                                const std::map<std::string, std::string>& values = {},
                                std::vector<plat::http::UploadedFile> files = {});

    // The bytes of a full submit of `control` on the active page, as the browser
    // sends them over a socket to a served application.
    std::string SubmitBytes(std::string_view control) const;

    // The cookie jar (name -> value), fed by every reply's Set-Cookie.
    std::map<std::string, std::string>& Cookies() { return cookies_; }
    // Requests go as the server passes on a head whose cookies were too large
    // to read: without them, and saying so.
    void SetCookiesTooLarge(bool tooLarge) { cookiesTooLarge_ = tooLarge; }
    void SetSequence(std::uint32_t seq) { sequence_ = seq; }
    std::uint32_t Sequence() const { return sequence_; }

private:
    plat::http::Request MakeRequest(std::string method, const std::string& target) const;
    plat::http::Response Send(plat::http::Request request);

    Application& app_;
    std::string userAgent_;
    std::string sessionId_;
    std::string html_;
    int pageId_ = 0;
    std::uint32_t sequence_ = 0;
    std::map<std::string, std::string> cookies_;
    bool cookiesTooLarge_ = false;
    std::string remoteAddress_ = "127.0.0.1";
    std::map<std::string, std::string> headers_;
};

}  // namespace plat::web::testing
