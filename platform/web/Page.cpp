#include "platform/web/Page.h"

#include "platform/web/Session.h"

#include <stdexcept>

namespace plat::web {

Page::Page(Session& session, std::string_view layoutName)
    : session_(&session), layout_(&plat::web::GetLayout(layoutName)), id_(session.NextPageId()) {
    controls_.reserve(layout_->controls.size());
    for (const ControlDef& def : layout_->controls) controls_.emplace_back(*this, def);
}

Page::~Page() = default;

Control* Page::Find(std::string_view name) {
    int i = layout_->Find(name);
    return i < 0 ? nullptr : &controls_[i];
}

Control& Page::C(std::string_view name) {
    int i = layout_->Find(name);
    if (i < 0) throw std::out_of_range("page " + layout_->name + " has no control \"" + std::string(name) + "\"");
    return controls_[i];
}

const Control& Page::C(std::string_view name) const { return const_cast<Page*>(this)->C(name); }

const std::string& Page::Title() const { return titleSet_ ? title_ : layout_->title; }

void Page::SetTitle(std::string title) {
    title_ = std::move(title);
    titleSet_ = true;
}

Page::Binding& Page::BindingFor(std::string_view control, Event event) {
    int i = layout_->Find(control);
    if (i < 0) throw std::out_of_range("page " + layout_->name + " has no control \"" + std::string(control) + "\"");
    // Binding again replaces the wait with the handler.
    std::erase_if(waitRules_, [&](const WaitRule& r) { return r.control == i && r.event == event; });
    for (Binding& b : bindings_)
        if (b.control == i && b.event == event) return b;
    return bindings_.emplace_back(Binding{static_cast<std::uint16_t>(i), event, Wait::Never, 0, nullptr});
}

void Page::Bind(std::string_view control, Event event, Handler handler, Wait wait) {
    Binding& b = BindingFor(control, event);
    b.wait = wait;
    if (b.lambda) {
        lambdas_[b.lambda - 1] = std::move(handler);
    } else {
        lambdas_.push_back(std::move(handler));
        b.lambda = static_cast<std::uint32_t>(lambdas_.size());
    }
    b.method = nullptr;
}

void Page::BindMethod(std::string_view control, Event event, const MethodHandler* method, Wait wait) {
    Binding& b = BindingFor(control, event);
    b.wait = wait;
    if (b.lambda) lambdas_[b.lambda - 1] = nullptr;  // its slot stays; nothing refers to it
    b.lambda = 0;
    b.method = method;
}

bool Page::Reachable(const Control& control) const {
    for (const Control* c = &control; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

Wait Page::WaitOf(int control, Event event) const {
    if (control < 0 || static_cast<std::size_t>(control) >= controls_.size() || !Reachable(controls_[control]))
        return Wait::Never;
    for (const Binding& b : bindings_) {
        if (b.control != control || b.event != event) continue;
        for (const WaitRule& r : waitRules_)
            if (r.control == control && r.event == event) return r.of(*this);
        return b.wait;
    }
    return Wait::Never;
}

bool Page::Fire(int control, Event event, Control& sender) {
    if (!Reachable(controls_[control])) return false;
    for (const Binding& b : bindings_) {
        if (b.control != control || b.event != event) continue;
        if (b.method) {
            b.method->call(*this, *b.method, sender);
        } else {
            // A copy: the handler may bind again and replace itself.
            Handler h = lambdas_[b.lambda - 1];
            if (h) h(sender);
        }
        return true;
    }
    return false;
}

std::vector<Control> Page::CopyControls() const {
    std::vector<Control> out;
    out.reserve(controls_.size());
    for (const Control& c : controls_) out.push_back(c.Copy());
    return out;
}

void Page::PutBackControls(std::vector<Control> saved) {
    for (std::size_t i = 0; i < controls_.size() && i < saved.size(); ++i) controls_[i].PutBack(std::move(saved[i]));
}

void Page::ClearDirty() {
    for (std::uint16_t i : dirty_) controls_[i].ClearDirty();
    dirty_.clear();
}

}  // namespace plat::web
