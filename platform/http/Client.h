// One plain HTTP GET (no TLS) with a total deadline over name resolution,
// connecting, sending and reading.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace plat::http {

struct GetResult {
    int status = 0;        // 0 when no reply arrived
    std::string body;
    std::string error;     // empty on a 2xx reply
    bool Ok() const { return error.empty(); }
};

// url: "http://host[:port]/path?query". Bodies over 1 MB are an error.
GetResult HttpGet(std::string_view url, std::chrono::milliseconds totalDeadline);

}  // namespace plat::http
