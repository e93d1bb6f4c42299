#include "platform/http/Forms.h"

#include "platform/http/Escape.h"
#include "platform/http/HeaderText.h"

#include <array>

namespace plat::http {

namespace {

// What a byte is to the form scan: most bytes are nothing but themselves.
enum ByteRole : unsigned char { kPlain, kPairEnd, kNameEnd, kEncoded };

constexpr std::array<unsigned char, 256> kByteRoles = [] {
    std::array<unsigned char, 256> roles{};
    roles['&'] = kPairEnd;
    roles['='] = kNameEnd;
    roles['%'] = roles['+'] = kEncoded;
    for (std::size_t b = 0x80; b < 256; ++b) roles[b] = kEncoded;  // may need U+FFFD
    return roles;
}();

int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A name or value holding '%', '+' or a byte >= 0x80. Nullopt on a bad escape.
std::optional<std::string> DecodeField(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    bool high = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            if (raw.size() - i < 3) return std::nullopt;
            const int hi = HexDigit(static_cast<unsigned char>(raw[i + 1]));
            const int lo = HexDigit(static_cast<unsigned char>(raw[i + 2]));
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<unsigned char>(hi * 16 + lo);
            i += 2;
        }
        high |= c >= 0x80;
        out += static_cast<char>(c);
    }
    return high ? ValidUtf8(std::move(out)) : out;
}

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

// One pass: each byte is looked at once to find the pair's end, its '=' and
// whether the name or value needs decoding at all; most fields of a posted
// page are plain ASCII and are copied as they are.
std::optional<NameValues> ParseUrlEncoded(std::string_view text) {
    NameValues pairs;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t begin = i;
        std::size_t eq = std::string_view::npos;
        bool encodedName = false, encodedValue = false;
        for (; i < n; ++i) {
            const unsigned char role = kByteRoles[static_cast<unsigned char>(text[i])];
            if (role == kPlain) continue;
            if (role == kPairEnd) break;
            if (role == kNameEnd && eq == std::string_view::npos)
                eq = i;
            else if (role == kEncoded)
                (eq == std::string_view::npos ? encodedName : encodedValue) = true;
        }
        const std::string_view piece = text.substr(begin, i - begin);
        ++i;  // past the '&'
        if (piece.empty()) continue;
        const std::string_view rawName = piece.substr(0, eq == std::string_view::npos ? piece.size() : eq - begin);
        const std::string_view rawValue =
            eq == std::string_view::npos ? std::string_view() : piece.substr(eq - begin + 1);
        if (!encodedName && !encodedValue) {
            pairs.emplace_back(rawName, rawValue);
            continue;
        }
        std::optional<std::string> name = encodedName ? DecodeField(rawName) : std::string(rawName);
        std::optional<std::string> value = encodedValue ? DecodeField(rawValue) : std::string(rawValue);
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(std::move(*name), std::move(*value));
    }
    return pairs;
}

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
