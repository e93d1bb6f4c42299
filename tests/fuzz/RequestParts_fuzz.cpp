// The parts of a request the server reads itself: the target, a form body
// (read in one pass as it reads piece by piece), the Cookie header, and a
// head rebuilt without its cookies.
#include "FuzzInput.h"
#include "platform/http/CookielessHead.h"
#include "platform/http/Cookies.h"
#include "platform/http/Escape.h"
#include "platform/http/Forms.h"

#include <cstdlib>

namespace {

// The form read the slow way, piece by piece, as the one-pass reader must read it.
std::optional<plat::http::NameValues> FormPieceByPiece(std::string_view text) {
    plat::http::NameValues pairs;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (piece.empty()) continue;
        const std::size_t eq = piece.find('=');
        auto name = plat::http::FormDecode(piece.substr(0, eq));
        auto value = plat::http::FormDecode(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(plat::http::ValidUtf8(std::move(*name)), plat::http::ValidUtf8(std::move(*value)));
    }
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::Pieces(data, size, 3);
    if (auto target = plat::http::ParseTarget(in[0]); target && (target->path.empty() || target->path[0] != '/'))
        std::abort();
    if (plat::http::ParseUrlEncoded(in[0]) != FormPieceByPiece(in[0])) std::abort();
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
