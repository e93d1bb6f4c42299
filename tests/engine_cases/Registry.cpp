#include "tests/engine_cases/Registry.h"

#include <charconv>
#include <cmath>

namespace engine_cases {

std::map<std::string, Routine, std::less<>>& Routines() {
    static std::map<std::string, Routine, std::less<>> routines;
    return routines;
}

Registrar::Registrar(std::string name, Routine routine) { Routines()[std::move(name)] = std::move(routine); }

namespace {

const boost::json::value* Find(const boost::json::object& in, std::string_view key) {
    const auto it = in.find(key);
    return it == in.end() ? nullptr : &it->value();
}

}  // namespace

bool Has(const boost::json::object& in, std::string_view key) { return Find(in, key) != nullptr; }

double Num(const boost::json::object& in, std::string_view key, double def) {
    const boost::json::value* v = Find(in, key);
    if (!v) return def;
    if (v->is_double()) return v->get_double();
    if (v->is_int64()) return static_cast<double>(v->get_int64());
    if (v->is_uint64()) return static_cast<double>(v->get_uint64());
    if (v->is_bool()) return v->get_bool() ? 1 : 0;
    if (v->is_string()) {
        const boost::json::string& s = v->get_string();
        double d = def;
        std::from_chars(s.data(), s.data() + s.size(), d);
        return d;
    }
    return def;
}

int Int(const boost::json::object& in, std::string_view key, int def) {
    return static_cast<int>(std::lround(Num(in, key, def)));
}

bool Bool(const boost::json::object& in, std::string_view key, bool def) {
    const boost::json::value* v = Find(in, key);
    if (!v) return def;
    if (v->is_bool()) return v->get_bool();
    if (v->is_string()) {
        const std::string_view s = v->get_string();
        return s == "-1" || s == "true" || s == "True" || s == "1";
    }
    return Num(in, key, def ? 1 : 0) != 0;
}

std::string Str(const boost::json::object& in, std::string_view key, std::string def) {
    const boost::json::value* v = Find(in, key);
    if (!v) return def;
    if (v->is_string()) return std::string(v->get_string());
    return boost::json::serialize(*v);
}

void Put(boost::json::object& out, std::string_view key, double value) {
    if (std::isfinite(value))
        out[key] = value;
    else
        out[key] = nullptr;
}

}  // namespace engine_cases
