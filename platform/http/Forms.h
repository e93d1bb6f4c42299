// Request targets, query strings and urlencoded form bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::http {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x+y&c": pairs in order, names and values form-decoded, empty pieces
// skipped, a piece without '=' has an empty value, bytes that are not UTF-8
// replaced by U+FFFD. Nullopt on a bad %-escape.
std::optional<NameValues> ParseUrlEncoded(std::string_view text);

struct Target {
    std::string path;   // percent-decoded, starts with '/'
    NameValues query;
};

// An origin-form request target ("/path?query"). Nullopt when it does not
// start with '/' or holds a malformed escape or an encoded NUL.
std::optional<Target> ParseTarget(std::string_view target);

}  // namespace plat::http
