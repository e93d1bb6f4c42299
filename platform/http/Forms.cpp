#include "platform/http/Forms.h"

#include "platform/http/Escape.h"
#include "platform/http/HeaderText.h"

namespace plat::http {

std::optional<NameValues> ParseUrlEncoded(std::string_view text) {
    NameValues pairs;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (piece.empty()) continue;
        std::size_t eq = piece.find('=');
        auto name = FormDecode(piece.substr(0, eq));
        auto value = FormDecode(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(ValidUtf8(std::move(*name)), ValidUtf8(std::move(*value)));
    }
    return pairs;
}

namespace {

// The path and query of an absolute-form target ("http://host/p?q"), which
// RFC 9112 has a server accept; the authority is left to the Host field's
// checks; "/" stands for an empty path. nullopt when the target is not of that form.
std::optional<std::string> AbsoluteFormPath(std::string_view target) {
    std::size_t colon = target.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view scheme = target.substr(0, colon);
    if (!SameNoCase(scheme, "http") && !SameNoCase(scheme, "https")) return std::nullopt;
    std::string_view rest = target.substr(colon + 3);
    std::size_t pathAt = rest.find_first_of("/?#");
    if (pathAt == 0) return std::nullopt;  // no authority
    if (pathAt == std::string_view::npos) return "/";
    const std::string_view path = rest.substr(pathAt);
    return path.front() == '/' ? std::string(path) : "/" + std::string(path);
}

}  // namespace

std::optional<Target> ParseTarget(std::string_view target) {
    const std::optional<std::string> origin = AbsoluteFormPath(target);
    if (origin) target = *origin;
    if (target.empty() || target.front() != '/') return std::nullopt;
    std::size_t end = target.find_first_of("?#");
    auto path = PercentDecode(target.substr(0, end));
    if (!path) return std::nullopt;
    Target result;
    result.path = std::move(*path);
    if (end != std::string_view::npos && target[end] == '?') {
        std::string_view query = target.substr(end + 1);
        query = query.substr(0, query.find('#'));
        auto params = ParseUrlEncoded(query);
        if (!params) return std::nullopt;
        result.query = std::move(*params);
    }
    return result;
}

}  // namespace plat::http
