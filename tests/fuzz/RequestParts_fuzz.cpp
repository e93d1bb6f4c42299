// The parts of a request the server reads itself: the target, a form body,
// the Cookie header, and a head rebuilt without its cookies.
#include "FuzzInput.h"
#include "platform/http/CookielessHead.h"
#include "platform/http/Cookies.h"
#include "platform/http/Forms.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::Pieces(data, size, 3);
    if (auto target = plat::http::ParseTarget(in[0]); target && (target->path.empty() || target->path[0] != '/'))
        std::abort();
    plat::http::ParseUrlEncoded(in[0]);
    plat::http::ParseCookieHeader(in[1]);

    // Fed in pieces of varying size, the head must come out the same and hold no Cookie field.
    plat::http::CookielessHead whole(4096), pieces(4096);
    std::size_t used = whole.Feed(in[2]);
    std::size_t at = 0, step = 1;
    while (at < in[2].size() && pieces.GetState() == plat::http::CookielessHead::State::More) {
        at += pieces.Feed(in[2].substr(at, step));
        step = step * 3 % 17 + 1;
    }
    if (whole.GetState() != pieces.GetState()) std::abort();
    if (whole.GetState() == plat::http::CookielessHead::State::Done) {
        if (at != used || whole.Head() != pieces.Head() || whole.Head().size() > 4096 + 2) std::abort();
        if (whole.Head().find("\ncookie:") != std::string::npos || whole.Head().find("\nCookie:") != std::string::npos)
            std::abort();
    }
    return 0;
}
