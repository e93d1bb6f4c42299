// Event kinds a page binds handlers to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace plat::web {

class Control;

enum class Event : std::uint8_t {
    Click,             // full submit
    Change,            // full submit
    AsyncClick,
    AsyncChange,
    AsyncKeyDown,      // parameter "Which": the key code
    AsyncTimer,
    AsyncDoubleClick,
};

using Handler = std::function<void(Control& sender)>;

bool IsAsync(Event event);
std::string_view EventName(Event event);            // "click", "asynckeydown", ...
std::optional<Event> EventFromName(std::string_view name);

}  // namespace plat::web
