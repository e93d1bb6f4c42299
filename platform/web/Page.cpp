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

void Page::Bind(std::string_view control, Event event, Handler handler) {
    int i = layout_->Find(control);
    if (i < 0) throw std::out_of_range("page " + layout_->name + " has no control \"" + std::string(control) + "\"");
    for (Binding& b : bindings_)
        if (b.control == i && b.event == event) {
            b.handler = std::move(handler);
            return;
        }
    bindings_.push_back({static_cast<std::uint16_t>(i), event, std::move(handler)});
}

const Handler* Page::FindHandler(int control, Event event) const {
    for (const Binding& b : bindings_)
        if (b.control == control && b.event == event) return &b.handler;
    return nullptr;
}

void Page::ClearDirty() {
    for (std::uint16_t i : dirty_) controls_[i].ClearDirty();
    dirty_.clear();
}

}  // namespace plat::web
