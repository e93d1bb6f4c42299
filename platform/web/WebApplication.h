// What page code asks of the framework during a request: alerts, scripts,
// windows, redirects, downloads, cookies, addresses and folders. One per
// session; App() is the one of the session being served.
#pragma once

#include "platform/http/Message.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::web {

class Session;

using NameValues = std::vector<std::pair<std::string, std::string>>;

struct NewWindowRequest {
    std::string url;
    std::string name;
    std::string features;  // "width=..,height=..,scrollbars=yes" as window.open takes it
};

struct Download {
    std::string data;
    bool attachment = true;
    std::string contentType;
    std::string fileName;
};

// Replies waiting for the browser: drained by the next reply (an async
// reply, or the render that follows a full submit).
struct PendingReplies {
    std::vector<std::string> alerts;        // in call order
    std::vector<std::string> scripts;       // start-up scripts
    std::vector<NewWindowRequest> windows;
    std::vector<plat::http::SetCookie> cookies;
    std::optional<std::string> redirect;
    std::optional<Download> download;
    std::optional<Download> stashed;        // sent by an async event, fetched by the browser next
    bool Empty() const;
};

class WebApplication {
public:
    explicit WebApplication(Session& session);

    // A browser alert; several are shown one after another in call order.
    void ShowMessage(std::string text);
    // Script run in the browser once the reply has loaded.
    void AddToInitProc(std::string script);
    // Opens url in the window `name`; -1 leaves a size or place to the browser.
    // options: window features such as "scrollbars=yes,resizable=yes".
    void NewWindow(std::string url, std::string name, int width = -1, int height = -1,
                   std::string options = "scrollbars=yes,resizable=yes", int left = -1, int top = -1);
    // After this request the browser loads url; the session lives on.
    void Redirect(std::string url);
    // Ends the session now and sends the browser to url.
    void TerminateAndRedirect(std::string url);
    // The reply is this stream as a download (attachment) or shown (inline).
    void SendStream(std::string data, bool attachment, std::string contentType, std::string fileName);
    // Path "/", empty domain, not secure; no expiry: a browser-session cookie.
    // Ignored when the request's cookies were too large to read: the browser
    // holds cookies this reply cannot see, and would keep a mix of both.
    void SetCookie(std::string name, std::string value,
                   std::optional<std::chrono::system_clock::time_point> expires = std::nullopt);
    // The cookies of the request being served, decoded, in order.
    const NameValues& RequestCookies() const;
    std::optional<std::string> RequestCookie(std::string_view name) const;
    // The request came without its cookies: they were too large to read.
    bool RequestCookiesDropped() const;

    std::string ApplicationURL() const;             // start address, "http://host/"
    std::filesystem::path AppPath() const;          // program folder
    std::string FilesURL() const;                   // "/Files/"
    std::filesystem::path FilesDir() const;
    std::filesystem::path UserCacheDir();           // created on demand
    std::string UserCacheURL() const;               // "/EXEC/<id>/cache/"
    std::string AppTitle() const;                   // program file name without extension
    std::string SessionId() const;

    // Bytes of the file uploaded through that file control in this request.
    const plat::http::UploadedFile* UploadedFile(std::string_view control) const;
    // Largest file an upload carries (bytes). The browser runtime sends a larger
    // one's name instead of its bytes, so the page can say so and stay.
    static std::size_t UploadLimit();
    // The name of a file too large to upload that the user chose in that control.
    std::optional<std::string> OversizedUpload(std::string_view control) const;
    // Event parameters posted with an asynchronous event ("Which": key code).
    std::string EventParam(std::string_view name) const;

    // Framework side.
    PendingReplies& Pending() { return pending_; }
    void BeginRequest(const plat::http::Request* request, NameValues params);
    void EndRequest();

private:
    Session* session_;
    const plat::http::Request* request_ = nullptr;
    NameValues params_;
    PendingReplies pending_;
};

// The WebApplication of the session being served; throws std::logic_error
// outside a request.
WebApplication& App();

}  // namespace plat::web
