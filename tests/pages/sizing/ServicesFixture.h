// Helpers for the service tests of the sizing page: the start-up data of a
// full render, and environment settings restored after each test.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <boost/json.hpp>

// The data the rendered page passes to the browser runtime (alerts, scripts,
// windows, timers).
inline boost::json::object RenderedInit(const std::string& html) {
    const std::string start = "Orvix.start(";
    auto a = html.rfind(start);
    auto b = html.rfind(");</script>");
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    a += start.size();
    return boost::json::parse(html.substr(a, b - a)).as_object();
}

inline std::vector<std::string> RenderedAlerts(const std::string& html) {
    std::vector<std::string> out;
    boost::json::object init = RenderedInit(html);
    if (const auto* v = init.if_contains("alerts"); v && v->is_array())
        for (const auto& a : v->as_array()) out.emplace_back(a.as_string());
    return out;
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [name, old] : saved_) {
            if (old)
                ::setenv(name.c_str(), old->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::string& value) {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        if (saved_.count(name)) return;
        const char* v = std::getenv(name.c_str());
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};
