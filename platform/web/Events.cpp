#include "platform/web/Events.h"

namespace plat::web {

namespace {
constexpr std::pair<Event, std::string_view> kNames[] = {
    {Event::Click, "click"},           {Event::Change, "change"},
    {Event::AsyncClick, "asyncclick"}, {Event::AsyncChange, "asyncchange"},
    {Event::AsyncKeyDown, "asynckeydown"}, {Event::AsyncTimer, "asynctimer"},
    {Event::AsyncDoubleClick, "asyncdblclick"},
};
}  // namespace

bool IsAsync(Event event) { return event != Event::Click && event != Event::Change; }

std::string_view EventName(Event event) {
    for (const auto& [e, n] : kNames)
        if (e == event) return n;
    return "";
}

std::optional<Event> EventFromName(std::string_view name) {
    for (const auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace plat::web
