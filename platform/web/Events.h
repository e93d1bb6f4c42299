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

// What a handler may wait for. Most answer the user's typing and run at once
// on the I/O thread that read the request; a handler that makes a document
// or asks another server can wait for a worker, and a document also for one
// of the document slots. None of them holds an I/O thread while it waits.
enum class Wait : std::uint8_t {
    Never,         // runs at once (a recalculation, a render)
    Worker,        // runs on a worker thread
    DocumentSlot,  // runs on a worker thread once a document slot is free
};

bool IsAsync(Event event);
std::string_view EventName(Event event);            // "click", "asynckeydown", ...
std::optional<Event> EventFromName(std::string_view name);

}  // namespace plat::web
