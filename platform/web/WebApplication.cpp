#include "platform/web/WebApplication.h"

#include "platform/http/Server.h"

#include "platform/web/Application.h"
#include "platform/web/Session.h"

#include <cctype>
#include <stdexcept>

namespace plat::web {

bool PendingReplies::Empty() const {
    return alerts.empty() && scripts.empty() && windows.empty() && cookies.empty() && !redirect && !download;
}

WebApplication::WebApplication(Session& session) : session_(&session) {}

WebApplication& App() {
    Session* s = CurrentSession();
    if (!s) throw std::logic_error("App() called outside a request");
    return s->WebApp();
}

void WebApplication::ShowMessage(std::string text) { pending_.alerts.push_back(std::move(text)); }

void WebApplication::AddToInitProc(std::string script) { pending_.scripts.push_back(std::move(script)); }

void WebApplication::NewWindow(std::string url, std::string name, int width, int height, std::string options,
                               int left, int top) {
    std::string features;
    auto add = [&](std::string_view key, int v) {
        if (v < 0) return;
        if (!features.empty()) features += ',';
        features += key;
        features += '=';
        features += std::to_string(v);
    };
    add("width", width);
    add("height", height);
    add("left", left);
    add("top", top);
    if (!options.empty()) {
        if (!features.empty()) features += ',';
        features += options;
    }
    pending_.windows.push_back({std::move(url), std::move(name), std::move(features)});
}

void WebApplication::Redirect(std::string url) { pending_.redirect = std::move(url); }

void WebApplication::TerminateAndRedirect(std::string url) {
    pending_.redirect = std::move(url);
    session_->Terminate();
}

void WebApplication::SendStream(std::string data, bool attachment, std::string contentType, std::string fileName) {
    pending_.download = Download{std::move(data), attachment, std::move(contentType), std::move(fileName)};
}

void WebApplication::SetCookie(std::string name, std::string value,
                               std::optional<std::chrono::system_clock::time_point> expires) {
    if (RequestCookiesDropped()) return;
    plat::http::SetCookie c;
    c.name = std::move(name);
    c.value = std::move(value);
    c.expires = expires;
    for (auto& existing : pending_.cookies)
        if (existing.name == c.name) {
            existing = std::move(c);
            return;
        }
    pending_.cookies.push_back(std::move(c));
}

const NameValues& WebApplication::RequestCookies() const {
    static const NameValues none;
    return request_ ? request_->cookies : none;
}

bool WebApplication::RequestCookiesDropped() const { return request_ && request_->cookiesDropped; }

std::optional<std::string> WebApplication::RequestCookie(std::string_view name) const {
    for (const auto& [n, v] : RequestCookies())
        if (n == name) return v;
    return std::nullopt;
}

std::string WebApplication::ApplicationURL() const {
    // The Host header is the browser's; only a plain host[:port] is used.
    if (request_) {
        if (const std::string* host = request_->Header("host"); host && !host->empty() && host->size() < 256) {
            bool plain = true;
            for (char c : *host)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
                    plain = false;
            if (plain) return "http://" + *host + "/";
        }
    }
    return "/";
}

std::filesystem::path WebApplication::AppPath() const { return session_->GetApplication().Settings().appPath; }
std::string WebApplication::FilesURL() const { return "/Files/"; }
std::filesystem::path WebApplication::FilesDir() const { return session_->GetApplication().Settings().filesDir; }

std::filesystem::path WebApplication::UserCacheDir() {
    std::filesystem::path dir = session_->GetApplication().CacheDirOf(session_->Id());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string WebApplication::UserCacheURL() const {
    return session_->GetApplication().ExecPrefix() + session_->Id() + "/cache/";
}

std::string WebApplication::AppTitle() const { return session_->GetApplication().Settings().appTitle; }
std::string WebApplication::SessionId() const { return session_->Id(); }

const plat::http::UploadedFile* WebApplication::UploadedFile(std::string_view control) const {
    if (!request_) return nullptr;
    for (const auto& f : request_->files)
        if (f.fieldName == control) return &f;
    return nullptr;
}

std::size_t WebApplication::UploadLimit() { return plat::http::ServerSettings{}.uploadFileLimit; }

std::optional<std::string> WebApplication::OversizedUpload(std::string_view control) const {
    if (!request_) return std::nullopt;
    const std::string key = "_big:" + std::string(control);
    for (const auto& [n, v] : request_->form)
        if (n == key) return v;
    return std::nullopt;
}

std::string WebApplication::EventParam(std::string_view name) const {
    for (const auto& [n, v] : params_)
        if (n == name) return v;
    return {};
}

void WebApplication::BeginRequest(const plat::http::Request* request, NameValues params) {
    request_ = request;
    params_ = std::move(params);
}

void WebApplication::EndRequest() {
    request_ = nullptr;
    params_.clear();
}

}  // namespace plat::web
