// A page: a server object owned by its session, with its controls built from
// its layout file and the handlers bound to their events.
//
//   class TSplashForm : public plat::web::Page {
//   public:
//       explicit TSplashForm(plat::web::Session& s) : Page(s, "TSplashForm") {}
//       void OnCreate() override { Bind("Talvernlogo", Event::Click, &TSplashForm::TalvernlogoClick); }
//   private:
//       void TalvernlogoClick(plat::web::Control&) {
//           auto& page = GetSession().CreatePage<Ttalvernform>();
//           GetSession().Show(page);
//       }
//   };
#pragma once

#include "platform/web/Control.h"
#include "platform/web/Events.h"
#include "platform/web/Layout.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat::web {

class Session;
class Page;

// A member-function handler of a page class, kept once per method for every
// page of the class: a page holds a pointer to it, not a bound copy.
struct MethodHandler {
    void (*call)(Page& page, const MethodHandler& self, Control& sender);
    alignas(void*) unsigned char method[2 * sizeof(void*)];
};

template <class P>
const MethodHandler* InternMethod(void (P::*method)(Control&)) {
    using Method = void (P::*)(Control&);
    static_assert(sizeof(Method) <= sizeof(MethodHandler::method));
    static std::mutex lock;
    static std::map<std::array<unsigned char, sizeof(Method)>, MethodHandler> store;
    std::array<unsigned char, sizeof(Method)> key;
    std::memcpy(key.data(), &method, sizeof(Method));
    std::lock_guard<std::mutex> guard(lock);
    auto [it, added] = store.try_emplace(key);
    if (added) {
        it->second.call = [](Page& page, const MethodHandler& self, Control& sender) {
            Method m;
            std::memcpy(&m, self.method, sizeof(Method));
            (static_cast<P&>(page).*m)(sender);
        };
        std::memcpy(it->second.method, &method, sizeof(Method));
    }
    return &it->second;
}

class Page {
public:
    // layoutName: the layout file data/layouts/<layoutName>.json.
    Page(Session& session, std::string_view layoutName);
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Once, right after Session::CreatePage constructed the page.
    virtual void OnCreate() {}
    // Before every full render of the page.
    virtual void OnRender() {}

    Session& GetSession() const { return *session_; }
    const Layout& GetLayout() const { return *layout_; }
    int Id() const { return id_; }          // unique within the session

    // The control of that name; throws std::out_of_range for an unknown one.
    Control& C(std::string_view name);
    const Control& C(std::string_view name) const;
    Control* Find(std::string_view name);
    std::vector<Control>& Controls() { return controls_; }

    // The state of every control, to put the page back whole when an operation
    // fails half-way. Putting it back keeps every control changed since marked,
    // so the next reply carries the old state to the browser.
    std::vector<Control> CopyControls() const;
    void PutBackControls(std::vector<Control> saved);
    const std::vector<Control>& Controls() const { return controls_; }

    const std::string& Title() const;
    void SetTitle(std::string title);

    // One handler per control and event; binding again replaces it. `wait`:
    // what the handler may wait for (a document, another server).
    // Throws std::out_of_range for an unknown control.
    void Bind(std::string_view control, Event event, Handler handler, Wait wait = Wait::Never);
    template <class P>
    void Bind(std::string_view control, Event event, void (P::*method)(Control&), Wait wait = Wait::Never) {
        BindMethod(control, event, InternMethod<P>(method), wait);
    }
    // A handler whose wait depends on the page's state: waitOf is asked as
    // each request for it comes, before the handler runs, with the session's
    // lock held and the session current.
    template <class P>
    void Bind(std::string_view control, Event event, void (P::*method)(Control&), Wait (P::*waitOf)() const) {
        BindMethod(control, event, InternMethod<P>(method), Wait::Never);
        const auto index = static_cast<std::uint16_t>(GetLayout().Find(control));
        waitRules_.push_back(WaitRule{index, event, [waitOf](const Page& page) {
                                          return (static_cast<const P&>(page).*waitOf)();
                                      }});
    }
    // What the handler that Fire would run may wait for; Never when none would run.
    Wait WaitOf(int control, Event event) const;
    // Runs the handler bound to the control's event; false when there is none,
    // or when the user cannot reach the control (see Reachable).
    bool Fire(int control, Event event, Control& sender);
    // Whether the user can act on the control: it, and every parent up to the
    // page, is visible and enabled. A browser can post an event for any
    // control; one the page hides or disables runs no handler.
    bool Reachable(const Control& control) const;

    struct Binding {
        std::uint16_t control;
        Event event;
        Wait wait;
        std::uint32_t lambda;          // 1 + index into the page's own handlers; 0: method
        const MethodHandler* method;   // the class's handler, or null
    };
    const std::vector<Binding>& Bindings() const { return bindings_; }

    // Increases with every full render; posts carrying another number come
    // from an outdated copy of the page and are ignored.
    std::uint32_t Sequence() const { return sequence_; }
    void NextSequence() { ++sequence_; }

    // Controls changed since the last reply, in the order they first changed.
    const std::vector<std::uint16_t>& DirtyControls() const { return dirty_; }
    void ClearDirty();

private:
    friend class Control;
    friend class Session;

    void BindMethod(std::string_view control, Event event, const MethodHandler* method, Wait wait);
    Binding& BindingFor(std::string_view control, Event event);

    Session* session_;
    const Layout* layout_;
    int id_;
    std::uint32_t sequence_ = 0;
    std::vector<Control> controls_;
    std::vector<Binding> bindings_;
    std::vector<Handler> lambdas_;
    struct WaitRule {
        std::uint16_t control;
        Event event;
        std::function<Wait(const Page&)> of;
    };
    std::vector<WaitRule> waitRules_;  // the few bindings whose wait the page decides
    std::vector<std::uint16_t> dirty_;
    std::string title_;
    bool titleSet_ = false;
};

}  // namespace plat::web
