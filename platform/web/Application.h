// The application: dispatches every request with no socket involved. Start
// address -> browser check -> new session with its main page; /EXEC/<id>/...
// -> the session, locked for the request; /Files/... -> static files.
#pragma once

#include "platform/http/Message.h"
#include "platform/web/ServerController.h"
#include "platform/web/Session.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::web {

using PageFactory = std::function<Page&(Session&)>;

// Idle this long, a used session may give its place to a newcomer when the
// table or its address's share is full.
inline constexpr std::chrono::minutes kIdleBeforeRoom{3};

class Application {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = std::function<Clock::time_point()>;

    // now: the clock for idle time-outs (tests pass their own).
    Application(std::unique_ptr<ServerController> controller, PageFactory mainPage, NowFn now = {});
    ~Application();  // closes every session
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    template <class P>
    static PageFactory MainPage() {
        return [](Session& s) -> Page& { return s.CreatePage<P>(); };
    }

    plat::http::Response Handle(const plat::http::Request& request);
    // A request of a live session (as SessionOf finds it), whose lock the
    // caller holds for the call.
    plat::http::Response HandleLocked(const std::shared_ptr<Session>& session, const plat::http::Request& request);
    // What the handler the request runs may wait for (Page::Bind), decided
    // before it runs; the caller holds the session's lock.
    Wait WaitOf(Session& session, const plat::http::Request& request) const;

    // Closes the sessions idle for the time-out, or for the shorter one of a
    // session that has had no event (each runs OnCloseSession); when any
    // session ended since the last sweep, gives the freed memory back.
    void Sweep();
    // Deletes the cache documents older than the cache expiry (file times),
    // looking only into session folders (named as session identifiers) and
    // following no link.
    void PurgeCache();
    // Removes the session folders found in the cache folder with the
    // documents in them: a server killed before its sessions ended left them.
    void RemoveLeftoverFolders();
    // Ends every session (shut-down) and gives the freed memory back.
    void CloseAll();

    std::size_t SessionCount() const;
    std::vector<std::shared_ptr<Session>> Sessions() const;  // the live ones
    std::shared_ptr<Session> FindSession(std::string_view id) const;
    // The live session whose address the request names, if any.
    std::shared_ptr<Session> SessionOf(const plat::http::Request& request) const;
    ServerController& Controller() { return *controller_; }
    const ServerSettings& Settings() const { return controller_->settings; }
    Clock::time_point Now() const { return now_(); }

    std::string ExecPrefix() const;                    // "/EXEC/"
    std::filesystem::path CacheDirOf(std::string_view sessionId) const;

private:
    struct Impl;
    plat::http::Response Dispatch(const plat::http::Request& request);
    std::chrono::minutes IdleLimit(const Session& session) const;
    std::unique_ptr<ServerController> controller_;
    PageFactory mainPage_;
    NowFn now_;
    mutable std::shared_mutex registryLock_;
    std::unordered_map<std::string, std::shared_ptr<Session>> sessions_;
    std::unordered_map<std::string, std::size_t> perAddress_;  // live sessions per client address
    std::atomic<bool> proxyNoted_{false};  // a refusal behind an unnamed proxy was logged
    friend struct Impl;
};

// Accepted: Internet Explorer (MSIE, Trident), Gecko (Firefox), Opera,
// Safari, Chrome (also HeadlessChrome).
bool IsSupportedBrowser(std::string_view userAgent);

// Whether the request comes from a page's runtime (an asynchronous event or
// a fetch it makes), not from a page load or a full submit.
bool IsAsyncRequest(const plat::http::Request& request);
// The headers every reply of the application carries: no referrer, no
// sniffing, no framing by another site.
void SecurityHeaders(plat::http::Response& response);

// 32 hex digits from the operating system's random generator.
std::string NewSessionId();
bool IsWellFormedSessionId(std::string_view id);

// The client's address as the per-address caps count it (plat::http::AddressKey):
// the connection's, or, when the connection comes from a trusted proxy, the
// last entry of the header the proxy sets (headerName; empty: none is trusted).
std::string ClientAddress(const plat::http::Request& request, std::string_view headerName,
                          const std::vector<plat::http::AddressRange>& trustedProxies);

}  // namespace plat::web
