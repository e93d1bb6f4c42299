#include "platform/web/Application.h"

#include "platform/http/ClientAddress.h"
#include "platform/http/Escape.h"
#include "platform/http/HeaderText.h"
#include "platform/http/Room.h"
#include "platform/http/StaticFiles.h"
#include "platform/web/Embedded.h"
#include "platform/web/Render.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/random.h>

namespace plat::web {

namespace json = boost::json;
using plat::http::Request;
using plat::http::Response;

namespace {

// glibc keeps what ended sessions freed in its arenas, so the process would
// stay the size of its busiest hour; trimming hands it back to the system.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Sessions ended since freed memory was last given back: the heap is the
// process's, so is the count.
std::atomic<std::size_t> gEndedSinceGiveBack{0};

// Tries to make room for a new session this many times before refusing; each
// try ends one session, and other starts may take the room meanwhile.
constexpr int kRoomTries = 8;

// A session's class when room is made, in the order they give their place.
enum SessionClass { kUnusedSession, kIdleUsedSession, kUsedSession };

// When the table, or the newcomer's address's share, is full: first a
// session that has had no event, from the address holding the most of them
// (the newcomer counted with its own address, which wins a tie), its oldest:
// a landing costs little to make again, and a flood from a few addresses
// ends its own. Then a used session idle kIdleBeforeRoom or more, the one
// idle longest. Only then a used session of an address holding two or more
// and the most used sessions, its least recently used, so that a crowd kept
// in use gives way to others; when that address is the newcomer's own, the
// newcomer is refused rather than end its own sessions in use. Else the
// newcomer gets "Too many sessions".
constexpr plat::http::RoomStep kSessionRoom[] = {
    {.gives = plat::http::RoomClass(kUnusedSession), .counts = plat::http::RoomClass(kUnusedSession)},
    {.gives = plat::http::RoomClass(kIdleUsedSession)},
    {.gives = plat::http::RoomClass(kIdleUsedSession) | plat::http::RoomClass(kUsedSession),
     .counts = plat::http::RoomClass(kIdleUsedSession) | plat::http::RoomClass(kUsedSession),
     .minHeld = 2,
     .newcomerGives = true},
};

int RoomClassOf(const Session& s, Application::Clock::time_point now) {
    if (!s.HadEvent()) return kUnusedSession;
    return now - s.LastAccess() >= kIdleBeforeRoom ? kIdleUsedSession : kUsedSession;
}

void NoStore(Response& r) { r.SetHeader("Cache-Control", "no-store"); }

Response TextPage(int status, std::string_view title, std::string_view message) {
    Response r;
    r.status = status;
    r.SetHeader("Content-Type", "text/html; charset=utf-8");
    NoStore(r);
    r.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + plat::http::HtmlEscape(title) +
             "</title></head><body><h1>" + plat::http::HtmlEscape(title) + "</h1><p>" +
             plat::http::HtmlEscape(message) + "</p></body></html>";
    return r;
}

Response RedirectTo(const std::string& url, int status = 303) {
    Response r;
    r.status = status;
    r.SetHeader("Location", plat::http::HeaderSafe(url));
    NoStore(r);
    return r;
}

// Serialized as it is: turning the object into a value would copy it whole.
Response JsonReply(const json::object& o) {
    Response r;
    r.SetHeader("Content-Type", "application/json; charset=utf-8");
    NoStore(r);
    r.body = json::serialize(o);
    return r;
}

Response DownloadReply(const Download& d) {
    Response r;
    r.SetHeader("Content-Type", plat::http::HeaderSafe(d.contentType.empty() ? "application/octet-stream" : d.contentType));
    r.SetHeader("Content-Disposition", plat::http::ContentDisposition(d.fileName, d.attachment));
    NoStore(r);
    r.body = d.data;
    return r;
}

bool ParseInt(std::string_view s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

std::string_view RuntimeScript() {
    for (const EmbeddedFile& f : OrvixBuiltInScripts())
        if (f.name == "runtime") return f.text;
    return {};
}

const std::string* FormField(const Request& r, std::string_view name) {
    for (const auto& [n, v] : r.form)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace

bool IsSupportedBrowser(std::string_view ua) {
    for (std::string_view token : {"MSIE ", "Trident/", "Gecko/", "Firefox/", "Opera", "OPR/", "Safari/", "Chrome/",
                                   "HeadlessChrome/", "Chromium/"})
        if (ua.find(token) != std::string_view::npos) return true;
    return false;
}

std::string NewSessionId() {
    // The kernel's generator; std::random_device would take the CPU's
    // RDSEED/RDRAND instead where the processor has them.
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "No random session identifier");
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

bool IsWellFormedSessionId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string ClientAddress(const Request& request, std::string_view headerName,
                          const std::vector<plat::http::AddressRange>& trustedProxies) {
    if (headerName.empty() || !plat::http::InRanges(request.remoteAddress, trustedProxies))
        return plat::http::AddressKey(request.remoteAddress);
    std::string lower(headerName);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string* value = request.Header(lower);
    if (!value) return plat::http::AddressKey(request.remoteAddress);
    std::string_view last = *value;
    if (auto comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
    last = plat::http::Trim(last);
    return plat::http::AddressKey(last.empty() ? std::string_view(request.remoteAddress) : last);
}

void SecurityHeaders(Response& r) {
    r.SetHeader("Referrer-Policy", "no-referrer");
    r.SetHeader("X-Content-Type-Options", "nosniff");
    // No other site may frame the pages to trick a click.
    r.SetHeader("X-Frame-Options", "DENY");
    r.SetHeader("Content-Security-Policy", "frame-ancestors 'none'");
}

bool IsAsyncRequest(const Request& r) {
    if (const std::string* h = r.Header("x-orvix-async"); h && *h == "1") return true;
    const std::string* evt = FormField(r, "_evt");
    if (!evt) return false;
    auto e = EventFromName(*evt);
    return e && IsAsync(*e);
}

struct Application::Impl {
    static Response Timeout(Application& app, bool async) {
        const std::string& url = app.Settings().sessionTimeoutURL;
        if (async) {
            json::object o;
            o["scripts"] = json::array{json::string("window.location.href=" + plat::http::JsString(url) + ";")};
            return JsonReply(o);
        }
        return RedirectTo(url);
    }

    // Removes the session from the registry and ends it. The caller holds the
    // session's lock.
    static void Close(Application& app, const std::shared_ptr<Session>& s) {
        {
            std::unique_lock g(app.registryLock_);
            if (app.sessions_.erase(s->Id())) {
                auto it = app.perAddress_.find(s->ClientAddress());
                if (it != app.perAddress_.end() && --it->second == 0) app.perAddress_.erase(it);
            }
        }
        s->Terminate();
        gEndedSinceGiveBack.fetch_add(1, std::memory_order_relaxed);
        {
            CurrentSessionGuard none(nullptr);
            try {
                app.controller_->OnCloseSession(*s);
            } catch (...) {
                // A failing close handler must not keep the session alive.
            }
        }
        s->ReleaseAllPages();
        s->SetData(nullptr);
        RemoveDocuments(app, app.CacheDirOf(s->Id()), std::nullopt);
        std::error_code ec;
        std::filesystem::remove(app.CacheDirOf(s->Id()), ec);  // only when nothing else is left in it
    }

    // Removes the program's documents from a session folder, those last
    // written before `before` (all when none); no link is followed.
    static void RemoveDocuments(Application& app, const std::filesystem::path& folder,
                                std::optional<std::filesystem::file_time_type> before) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const auto& isDocument = app.Settings().isCacheDocument;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileEc;
            if (!fs::is_regular_file(it->symlink_status(fileEc)) || fileEc) continue;
            if (isDocument && !isDocument(it->path().filename().string())) continue;
            if (before && !(it->last_write_time(fileEc) < *before && !fileEc)) continue;
            fs::remove(it->path(), fileEc);
        }
    }

    // Calls fn with every session folder of the cache: a folder, not a link,
    // named as a session identifier.
    template <class Fn>
    static void ForEachSessionFolder(Application& app, Fn fn) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (fs::directory_iterator it(app.Settings().cacheDir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code folderEc;
            if (!IsWellFormedSessionId(it->path().filename().string())) continue;
            if (!fs::is_directory(it->symlink_status(folderEc)) || folderEc) continue;
            fn(it->path());
        }
    }

    // The session that gives its place to a newcomer from `address`, as
    // kSessionRoom says, returned locked; none when the newcomer is refused.
    // When the address's share is full, only its own sessions are looked at.
    // A session serving a request cannot give. The caller holds the registry
    // lock; trying a session's lock never waits, so no lock order is broken.
    static std::pair<std::shared_ptr<Session>, std::unique_lock<std::mutex>> GivesRoom(
        Application& app, const std::string& address, bool addressFull, Clock::time_point now) {
        std::vector<std::shared_ptr<Session>> sessions;
        std::vector<plat::http::RoomMember> members;
        sessions.reserve(app.sessions_.size());
        members.reserve(app.sessions_.size());
        for (const auto& [id, s] : app.sessions_) {
            if (addressFull && s->ClientAddress() != address) continue;
            sessions.push_back(s);
            members.push_back({s->ClientAddress(), RoomClassOf(*s, now),
                               static_cast<double>(s->LastAccess().time_since_epoch().count())});
        }
        for (int attempt = 0; attempt < kRoomTries; ++attempt) {
            const plat::http::RoomChoice choice = plat::http::ChooseRoom(members, address, kSessionRoom);
            if (choice.kind != plat::http::RoomChoice::Kind::Member) break;
            const std::shared_ptr<Session>& s = sessions[choice.member];
            std::unique_lock lock(s->Lock(), std::try_to_lock);
            if (lock && !s->Terminated() && RoomClassOf(*s, now) == members[choice.member].cls)
                return {s, std::move(lock)};
            members[choice.member].mayGive = false;  // busy, or used meanwhile
        }
        return {};
    }

    // Refused for its address's cap while its requests name a forwarded
    // client: every user behind that proxy shares one cap. Said once.
    static void NoteProxyWithoutHeader(Application& app, const Request& req, const std::string& address) {
        if (app.proxyNoted_ || !app.Settings().clientAddressHeader.empty() || !req.Header("x-forwarded-for")) return;
        {
            std::shared_lock g(app.registryLock_);
            auto mine = app.perAddress_.find(address);
            if (mine == app.perAddress_.end() || mine->second < app.Settings().maxSessionsPerAddress) return;
        }
        if (app.proxyNoted_.exchange(true)) return;
        std::fprintf(stderr,
                     "Sessions refused for the per-address cap of %s, whose requests carry X-Forwarded-For: "
                     "behind a reverse proxy, set ORVIX_CLIENT_ADDRESS_HEADER.\n",
                     address.c_str());
    }

    // A new registered session, returned locked; or nullptr when the caps
    // leave no room and no session gives its place.
    static std::shared_ptr<Session> Admit(Application& app, const std::string& address) {
        const ServerSettings& settings = app.Settings();
        const Clock::time_point now = app.Now();
        for (int attempt = 0; attempt < kRoomTries; ++attempt) {
            std::shared_ptr<Session> giving;
            std::unique_lock<std::mutex> givingLock;
            {
                std::unique_lock g(app.registryLock_);
                auto mine = app.perAddress_.find(address);
                const bool addressFull = mine != app.perAddress_.end() && mine->second >= settings.maxSessionsPerAddress;
                const bool tableFull = app.sessions_.size() >= settings.maxSessions;
                if (!addressFull && !tableFull) {
                    std::string id;
                    do id = NewSessionId();
                    while (app.sessions_.count(id));
                    auto s = std::make_shared<Session>(app, id);
                    s->SetClientAddress(address);
                    s->Lock().lock();  // nobody may end it before it has started
                    app.sessions_.emplace(id, s);
                    ++app.perAddress_[address];
                    return s;
                }
                std::tie(giving, givingLock) = GivesRoom(app, address, addressFull, now);
            }
            if (!giving) return nullptr;
            Close(app, giving);
        }
        return nullptr;
    }

    static Response Start(Application& app, const Request& req) {
        const std::string* ua = req.Header("user-agent");
        if (app.Settings().browserCheck && !IsSupportedBrowser(ua ? *ua : std::string()))
            return TextPage(403, "Browser not supported",
                            "This application supports Internet Explorer, Firefox and other Gecko-based browsers, "
                            "Opera, Safari and Chrome. Please open it in one of these browsers.");
        const std::string address =
            ClientAddress(req, app.Settings().clientAddressHeader, app.Settings().trustedProxies);
        std::shared_ptr<Session> s = Admit(app, address);
        if (!s) {
            NoteProxyWithoutHeader(app, req, address);
            return TextPage(503, "Too many sessions",
                            "The server has reached its limit of open sessions. Please try again later.");
        }
        std::unique_lock lock(s->Lock(), std::adopt_lock);
        CurrentSessionGuard current(s.get());
        WebApplication& web = s->WebApp();
        web.BeginRequest(&req, {});
        try {
            app.controller_->OnNewSession(*s);
            Page& main = app.mainPage_(*s);
            if (!s->ActivePage()) s->Show(main);
        } catch (const std::exception& e) {
            web.EndRequest();
            Close(app, s);
            return TextPage(500, "The session could not be started", e.what());
        }
        web.EndRequest();
        Response r = RedirectTo(app.ExecPrefix() + s->Id() + "/", 302);
        r.cookies = std::move(web.Pending().cookies);
        web.Pending().cookies.clear();
        s->Touch(app.Now());
        return r;
    }

    static void TakeCookies(WebApplication& web, Response& r) {
        for (auto& c : web.Pending().cookies) r.cookies.push_back(std::move(c));
        web.Pending().cookies.clear();
    }

    static Response Render(Application& app, Session& s, const std::string& base) {
        WebApplication& web = s.WebApp();
        Page* page = s.ActivePage();
        if (!page) return TextPage(500, "No page", "The session has no page to show.");
        try {
            page->OnRender();
        } catch (const std::exception& e) {
            web.ShowMessage(e.what());
        } catch (...) {
            web.ShowMessage("Unknown error");
        }
        Response r;
        TakeCookies(web, r);
        PendingReplies& p = web.Pending();
        if (s.Terminated() || p.redirect) {
            Response red = RedirectTo(p.redirect.value_or(web.ApplicationURL()), 302);
            red.cookies = std::move(r.cookies);
            p.redirect.reset();
            return red;
        }
        if (s.ActivePage() != page) return RedirectTo(base, 302);  // the render showed another page
        page->NextSequence();
        r.body = detail::RenderPage(*page, base, p);
        r.SetHeader("Content-Type", "text/html; charset=utf-8");
        NoStore(r);
        p.alerts.clear();
        p.scripts.clear();
        p.windows.clear();
        page->ClearDirty();
        return r;
    }

    // Applies the posted values to the page: controls by name, radio groups
    // by "rg:<group>". Values outside a list are ignored; a missing value
    // leaves its control as it is.
    static void ApplyValues(Page& page, const Request& req) {
        const Layout& L = page.GetLayout();
        for (const auto& [name, value] : req.form) {
            if (name.empty() || name[0] == '_' || name.rfind("p:", 0) == 0) continue;
            if (name.rfind("rg:", 0) == 0) {
                auto g = L.radioGroups.find(std::string_view(name).substr(3));
                if (g == L.radioGroups.end()) continue;
                bool known = false;
                for (int i : g->second)
                    if (L.controls[i].value == value) known = true;
                if (!known) continue;
                for (int i : g->second) {
                    Control& radio = page.Controls()[i];
                    bool on = radio.Value() == value;
                    if (radio.Checked() != on) radio.ApplyPostedChecked(on);
                }
                continue;
            }
            if (Control* c = page.Find(name)) c->ApplyPosted(value);
        }
    }

    static Response Event(Application& app, const std::shared_ptr<Session>& sp, const Request& req,
                          const std::string& base) {
        Session& s = *sp;
        WebApplication& web = s.WebApp();
        const std::string* evtName = FormField(req, "_evt");
        const std::optional<plat::web::Event> parsed = evtName ? EventFromName(*evtName) : std::nullopt;
        const bool hasEvent = parsed.has_value();
        const plat::web::Event evt = parsed.value_or(plat::web::Event::Click);
        const bool async = hasEvent ? IsAsync(evt) : IsAsyncRequest(req);
        long long pageId = -1, seq = -1;
        if (const std::string* v = FormField(req, "_page")) ParseInt(*v, pageId);
        if (const std::string* v = FormField(req, "_seq")) ParseInt(*v, seq);
        Page* page = s.ActivePage();
        // A post from a page that is no longer shown, or from an older render
        // of it, changes nothing: the browser loads the current page.
        if (!page || page->Id() != pageId || page->Sequence() != seq) {
            if (async) return JsonReply(json::object{{"reload", true}});
            return RedirectTo(base);
        }
        ApplyValues(*page, req);

        NameValues params;
        for (const auto& [n, v] : req.form)
            if (n.rfind("p:", 0) == 0) params.emplace_back(n.substr(2), v);
        web.BeginRequest(&req, std::move(params));
        const std::string* ctlName = FormField(req, "_ctl");
        Control* sender = ctlName ? page->Find(*ctlName) : nullptr;
        if (sender && hasEvent) {
            // Only an event that ran a handler makes the session a used one.
            try {
                if (page->Fire(sender->Def().index, evt, *sender)) s.NoteEvent();
            } catch (const std::exception& e) {
                s.NoteEvent();
                web.ShowMessage(e.what());
            } catch (...) {
                s.NoteEvent();
                web.ShowMessage("Unknown error");
            }
        }
        PendingReplies& p = web.Pending();
        Response r;
        TakeCookies(web, r);

        if (s.Terminated()) {
            std::string url = p.redirect.value_or(web.ApplicationURL());
            web.EndRequest();
            Close(app, sp);
            Response out = async ? JsonReply(json::object{{"redirect", url}}) : RedirectTo(url);
            out.cookies = std::move(r.cookies);
            return out;
        }
        web.EndRequest();
        if (!async) {
            Response out;
            if (p.download) {
                out = DownloadReply(*p.download);
                p.download.reset();
            } else if (p.redirect) {
                out = RedirectTo(*p.redirect);
                p.redirect.reset();
            } else {
                out = RedirectTo(base);  // post/redirect/get: the render shows what is pending
            }
            out.cookies = std::move(r.cookies);
            return out;
        }

        // The whole reply in one arena: built, written, dropped at once.
        unsigned char arena[16 * 1024];
        json::monotonic_resource resource(arena, sizeof arena);
        const json::storage_ptr arenaStorage(&resource);
        json::object o(arenaStorage);
        if (p.redirect) {
            o["redirect"] = *p.redirect;
            p.redirect.reset();
        }
        if (s.ActivePage() != page) {
            o["reload"] = true;  // another page shows: the render carries what is pending
        } else {
            json::object controls(arenaStorage);
            for (std::uint16_t i : page->DirtyControls()) {
                const Control& c = page->Controls()[i];
                controls.insert_or_assign(c.Name(), detail::ControlPatch(c, c.Dirty(), base, arenaStorage));
            }
            page->ClearDirty();
            o["controls"] = std::move(controls);
            o["alerts"] = detail::StringsJson(p.alerts);
            o["scripts"] = detail::StringsJson(p.scripts);
            o["windows"] = detail::WindowsJson(p.windows);
            p.alerts.clear();
            p.scripts.clear();
            p.windows.clear();
            if (p.download) {
                p.stashed = std::move(p.download);
                p.download.reset();
                o["download"] = base + "download";
                o["attachment"] = p.stashed->attachment;
            }
        }
        Response out = JsonReply(o);
        out.cookies = std::move(r.cookies);
        return out;
    }

    static Response Picture(Session& s, std::string_view rest) {
        // rest: "<page id>/<control>"
        auto slash = rest.find('/');
        long long id = 0;
        if (slash == std::string_view::npos || !ParseInt(rest.substr(0, slash), id))
            return TextPage(404, "Not found", "No such picture.");
        Page* page = s.FindPage(static_cast<int>(id));
        Control* c = page ? page->Find(rest.substr(slash + 1)) : nullptr;
        if (!c || !c->PictureData()) return TextPage(404, "Not found", "No such picture.");
        Response r;
        r.SetHeader("Content-Type", "image/jpeg");
        r.SetHeader("Cache-Control", "private, max-age=3600");
        r.body = *c->PictureData();
        return r;
    }

    static Response InSession(Application& app, const Request& req, std::string_view id, std::string_view rest) {
        if (!IsWellFormedSessionId(id)) return Timeout(app, IsAsyncRequest(req));
        std::shared_ptr<Session> s = app.FindSession(id);
        if (!s) return Timeout(app, IsAsyncRequest(req));
        std::lock_guard lock(s->Lock());
        return Locked(app, s, req, rest);
    }

    // What follows the session's part of the path ("event", "cache/...").
    static std::string_view RestOf(const Application& app, const Request& req) {
        std::string_view rest = std::string_view(req.path).substr(std::min(req.path.size(), app.ExecPrefix().size()));
        auto slash = rest.find('/');
        return slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }

    // The request of a session whose lock the caller holds.
    static Response Locked(Application& app, const std::shared_ptr<Session>& s, const Request& req,
                           std::string_view rest) {
        if (s->Terminated()) return Timeout(app, IsAsyncRequest(req));
        s->Touch(app.Now());
        CurrentSessionGuard current(s.get());
        const std::string base = app.ExecPrefix() + s->Id() + "/";
        Response r;
        if (rest.empty() && req.method == "HEAD") {
            // Says what a GET would send, without running the page.
            r.SetHeader("Content-Type", "text/html; charset=utf-8");
            NoStore(r);
        } else if (rest.empty() && req.method == "GET") {
            s->WebApp().BeginRequest(&req, {});
            r = Render(app, *s, base);
            s->WebApp().EndRequest();
            if (s->Terminated()) Close(app, s);
        } else if (rest == "event" && req.method == "POST") {
            r = Event(app, s, req, base);
        } else if (rest == "download" && req.method == "GET") {
            PendingReplies& p = s->WebApp().Pending();
            if (!p.stashed) return TextPage(404, "Not found", "The download is no longer available.");
            r = DownloadReply(*p.stashed);
            p.stashed.reset();
        } else if (rest.rfind("cache/", 0) == 0 && req.method == "GET") {
            plat::http::ServeFile(app.CacheDirOf(s->Id()), rest.substr(6), r);
            NoStore(r);
        } else if (rest.rfind("img/", 0) == 0 && req.method == "GET") {
            r = Picture(*s, rest.substr(4));
        } else {
            r = TextPage(404, "Not found", "The address is not part of this application.");
        }
        s->ReleaseFreedPages();
        s->Touch(app.Now());
        return r;
    }
};

Application::Application(std::unique_ptr<ServerController> controller, PageFactory mainPage, NowFn now)
    : controller_(std::move(controller)), mainPage_(std::move(mainPage)), now_(std::move(now)) {
    if (!now_) now_ = [] { return Clock::now(); };
    ServerSettings& s = controller_->settings;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (s.appPath.empty() && !ec) s.appPath = exe.parent_path();
    if (s.appTitle.empty() && !ec) s.appTitle = exe.stem().string();
    if (s.filesDir.empty()) s.filesDir = s.appPath / "Files";
    if (s.cacheDir.empty()) s.cacheDir = std::filesystem::temp_directory_path() / (s.appName + "-cache");
    if (s.documentSlots == 0) s.documentSlots = std::max(1u, std::thread::hardware_concurrency() / 2);
}

Application::~Application() { CloseAll(); }

std::string Application::ExecPrefix() const { return "/" + Settings().execCmd + "/"; }

std::filesystem::path Application::CacheDirOf(std::string_view sessionId) const {
    return Settings().cacheDir / std::string(sessionId);
}


std::size_t Application::SessionCount() const {
    std::shared_lock g(registryLock_);
    return sessions_.size();
}

std::vector<std::shared_ptr<Session>> Application::Sessions() const {
    std::shared_lock g(registryLock_);
    std::vector<std::shared_ptr<Session>> all;
    all.reserve(sessions_.size());
    for (const auto& [id, s] : sessions_) all.push_back(s);
    return all;
}

std::shared_ptr<Session> Application::FindSession(std::string_view id) const {
    std::shared_lock g(registryLock_);
    auto it = sessions_.find(std::string(id));
    return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<Session> Application::SessionOf(const Request& req) const {
    const std::string exec = ExecPrefix();
    if (req.path.size() <= exec.size() || req.path.compare(0, exec.size(), exec) != 0) return nullptr;
    std::string_view id = std::string_view(req.path).substr(exec.size());
    id = id.substr(0, id.find('/'));
    return IsWellFormedSessionId(id) ? FindSession(id) : nullptr;
}

Response Application::Handle(const Request& req) {
    try {
        return Dispatch(req);
    } catch (const std::exception& e) {
        // Handlers' own failures become alerts; this is the framework's last guard.
        Response r = TextPage(500, "Server error", e.what());
        SecurityHeaders(r);
        return r;
    }
}

Response Application::HandleLocked(const std::shared_ptr<Session>& session, const Request& req) {
    Response r;
    try {
        r = Impl::Locked(*this, session, req, Impl::RestOf(*this, req));
    } catch (const std::exception& e) {
        r = TextPage(500, "Server error", e.what());
    }
    SecurityHeaders(r);
    return r;
}

Wait Application::WaitOf(Session& s, const Request& req) const {
    if (s.Terminated() || req.method != "POST" || Impl::RestOf(*this, req) != "event")
        return Wait::Never;
    const std::string* evtName = FormField(req, "_evt");
    const std::string* ctlName = FormField(req, "_ctl");
    const std::optional<Event> evt = evtName ? EventFromName(*evtName) : std::nullopt;
    Page* page = s.ActivePage();
    long long pageId = -1, seq = -1;
    if (const std::string* v = FormField(req, "_page")) ParseInt(*v, pageId);
    if (const std::string* v = FormField(req, "_seq")) ParseInt(*v, seq);
    // A post that will run no handler need not wait for anything.
    if (!evt || !ctlName || !page || page->Id() != pageId || page->Sequence() != seq) return Wait::Never;
    const int control = page->GetLayout().Find(*ctlName);
    if (control < 0) return Wait::Never;
    // A page may decide from its session's state, as its handler would read it.
    CurrentSessionGuard current(&s);
    try {
        return page->WaitOf(control, *evt);
    } catch (...) {
        // Its handler will meet the same fault and answer it; it may run wherever anything may.
        return Wait::DocumentSlot;
    }
}

Response Application::Dispatch(const Request& req) {
    Response r;
    const std::string& path = req.path;
    const std::string exec = ExecPrefix();
    if (path == "/" || path + "/" == exec || path == exec) {
        // HEAD is answered as GET, without the body (the server leaves it out).
        r = req.method == "GET" || req.method == "HEAD" ? Impl::Start(*this, req)
                                                        : TextPage(405, "Method not allowed", "Use GET.");
    } else if (path == "/js/runtime.js") {
        r.SetHeader("Content-Type", "text/javascript; charset=utf-8");
        r.SetHeader("Cache-Control", "no-cache");
        r.body = std::string(RuntimeScript());
    } else if (path.rfind("/Files/", 0) == 0) {
        if (req.method != "GET" && req.method != "HEAD") r = TextPage(405, "Method not allowed", "Use GET.");
        else if (!plat::http::ServeFile(Settings().filesDir, std::string_view(path).substr(7), r))
            r = TextPage(404, "Not found", "The file does not exist.");
    } else if (path.rfind(exec, 0) == 0) {
        std::string_view rest = std::string_view(path).substr(exec.size());
        auto slash = rest.find('/');
        std::string_view id = rest.substr(0, slash);
        std::string_view sub = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        r = Impl::InSession(*this, req, id, sub);
    } else {
        r = TextPage(404, "Not found", "The address is not part of this application.");
    }
    SecurityHeaders(r);
    return r;
}

std::chrono::minutes Application::IdleLimit(const Session& s) const {
    return s.HadEvent() ? Settings().sessionTimeout : Settings().unusedSessionTimeout;
}

void Application::Sweep() {
    const Clock::time_point now = now_();
    std::vector<std::shared_ptr<Session>> idle;
    {
        std::shared_lock g(registryLock_);
        for (const auto& [id, s] : sessions_)
            if (now - s->LastAccess() >= IdleLimit(*s)) idle.push_back(s);
    }
    for (const auto& s : idle) {
        std::unique_lock lock(s->Lock(), std::try_to_lock);
        if (!lock || s->Terminated()) continue;  // busy: it is not idle
        if (now - s->LastAccess() < IdleLimit(*s)) continue;
        Impl::Close(*this, s);
    }
    // Sessions also end inside requests (time limit, room for a newcomer):
    // what they freed is given back here, on the sweep's thread, not theirs.
    if (gEndedSinceGiveBack.exchange(0, std::memory_order_relaxed) > 0) GiveBackFreedMemory();
}

void Application::PurgeCache() {
    const auto limit = std::filesystem::file_time_type::clock::now() - Settings().cacheExpiry;
    Impl::ForEachSessionFolder(*this, [&](const std::filesystem::path& folder) {
        Impl::RemoveDocuments(*this, folder, limit);
    });
}

void Application::RemoveLeftoverFolders() {
    Impl::ForEachSessionFolder(*this, [&](const std::filesystem::path& folder) {
        if (FindSession(folder.filename().string())) return;
        Impl::RemoveDocuments(*this, folder, std::nullopt);
        std::error_code ec;
        std::filesystem::remove(folder, ec);  // only when nothing else is left in it
    });
}

void Application::CloseAll() {
    std::vector<std::shared_ptr<Session>> all;
    {
        std::shared_lock g(registryLock_);
        for (const auto& [id, s] : sessions_) all.push_back(s);
    }
    for (const auto& s : all) {
        std::lock_guard lock(s->Lock());
        if (!s->Terminated()) Impl::Close(*this, s);
    }
    all.clear();
    gEndedSinceGiveBack.store(0, std::memory_order_relaxed);
    GiveBackFreedMemory();
}

}  // namespace plat::web
