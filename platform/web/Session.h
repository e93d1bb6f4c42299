// A browser session: its id, its pages, its data and its pending replies.
// The application holds the session's lock for the whole of each request.
#pragma once

#include "platform/web/Page.h"
#include "platform/web/WebApplication.h"
#include "platform/web/RequestQueues.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace plat::web {

class Application;

// Base of the program's per-session data.
class SessionData {
public:
    virtual ~SessionData() = default;
};

class Session {
public:
    Session(Application& app, std::string id);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& Id() const { return id_; }
    Application& GetApplication() const { return *app_; }
    WebApplication& WebApp() { return webApp_; }

    void SetData(std::unique_ptr<SessionData> data) { data_ = std::move(data); }
    SessionData* Data() const { return data_.get(); }
    template <class T>
    T* DataAs() const { return dynamic_cast<T*>(data_.get()); }

    // Creates a page owned by the session, runs its OnCreate, returns it. The
    // page is not shown until Show.
    template <class P, class... A>
    P& CreatePage(A&&... args) {
        auto page = std::make_unique<P>(*this, std::forward<A>(args)...);
        P& ref = *page;
        Adopt(std::move(page));
        ref.OnCreate();
        return ref;
    }
    // Shows the page (the next reply renders it).
    void Show(Page& page);
    // Hides the page: the page shown before it shows again.
    void Hide(Page& page);
    Page* ActivePage() const;
    // Frees the page (at the end of the request that asks for it).
    void FreePage(Page& page);
    Page* FindPage(int id) const;

    // Ends the session after this request.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // The client address the session was started from.
    const std::string& ClientAddress() const { return clientAddress_; }
    void SetClientAddress(std::string address) { clientAddress_ = std::move(address); }
    // Whether the browser has sent any event: a session only landed on costs
    // little to make, so it is the first to go when room is short.
    bool HadEvent() const { return hadEvent_.load(); }
    void NoteEvent() { hadEvent_ = true; }

    std::mutex& Lock() { return lock_; }
    // The session's requests waiting for their turn, off the I/O threads.
    SessionQueue& Requests() { return requests_; }
    std::chrono::steady_clock::time_point LastAccess() const { return lastAccess_.load(); }
    void Touch(std::chrono::steady_clock::time_point now) { lastAccess_ = now; }

    // Pages freed during the request; released by the application afterwards.
    void ReleaseFreedPages();
    void ReleaseAllPages();
    int NextPageId() { return ++lastPageId_; }

private:
    void Adopt(std::unique_ptr<Page> page);

    Application* app_;
    std::string id_;
    std::mutex lock_;
    SessionQueue requests_;
    std::atomic<std::chrono::steady_clock::time_point> lastAccess_;
    std::string clientAddress_;
    std::atomic<bool> hadEvent_{false};
    std::unique_ptr<SessionData> data_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Page>> freed_;
    std::vector<Page*> shown_;  // show order; the last one is active
    WebApplication webApp_;
    int lastPageId_ = 0;
    bool terminated_ = false;
};

// The session whose request the current thread serves; nullptr outside a
// request (the sweep, start-up).
Session* CurrentSession();

// Sets the current session for the guard's lifetime.
class CurrentSessionGuard {
public:
    explicit CurrentSessionGuard(Session* session);
    ~CurrentSessionGuard();
    CurrentSessionGuard(const CurrentSessionGuard&) = delete;
    CurrentSessionGuard& operator=(const CurrentSessionGuard&) = delete;

private:
    Session* previous_;
};

}  // namespace plat::web
