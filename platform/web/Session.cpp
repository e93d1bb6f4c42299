#include "platform/web/Session.h"

#include "platform/web/Application.h"

#include <algorithm>

namespace plat::web {

namespace {
thread_local Session* tCurrent = nullptr;
}

Session* CurrentSession() { return tCurrent; }

CurrentSessionGuard::CurrentSessionGuard(Session* session) : previous_(tCurrent) { tCurrent = session; }
CurrentSessionGuard::~CurrentSessionGuard() { tCurrent = previous_; }

Session::Session(Application& app, std::string id)
    : app_(&app), id_(std::move(id)), lastAccess_(app.Now()), webApp_(*this) {}

Session::~Session() { ReleaseAllPages(); }

void Session::Adopt(std::unique_ptr<Page> page) { pages_.push_back(std::move(page)); }

void Session::Show(Page& page) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &page), shown_.end());
    shown_.push_back(&page);
}

void Session::Hide(Page& page) {
    // The last shown page stays: a session always has a page to render.
    if (shown_.size() <= 1) return;
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &page), shown_.end());
}

Page* Session::ActivePage() const { return shown_.empty() ? nullptr : shown_.back(); }

Page* Session::FindPage(int id) const {
    for (const auto& p : pages_)
        if (p->Id() == id) return p.get();
    return nullptr;
}

void Session::FreePage(Page& page) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &page), shown_.end());
    auto it = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == &page; });
    if (it == pages_.end()) return;
    freed_.push_back(std::move(*it));
    pages_.erase(it);
}

void Session::ReleaseFreedPages() { freed_.clear(); }

void Session::ReleaseAllPages() {
    shown_.clear();
    freed_.clear();
    // Newest first: a later page may refer to an earlier one.
    while (!pages_.empty()) pages_.pop_back();
}

}  // namespace plat::web
