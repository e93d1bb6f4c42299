// Small text helpers for header values, shared by the parsers of this library.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace plat::http {

// The value without the spaces and tabs around it (HTTP's optional whitespace).
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Case-insensitive equality of header names and tokens; every byte counts,
// NUL included.
inline bool SameNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace plat::http
