// Runs the cases of a JSON file through the engine and prints one JSON line per
// case: {"id": ..., results...} or {"id": ..., "error": "<message>"}. A case with an
// "expect" object is checked against it (numbers within "tol", absolute, or
// "rtol", relative; default a relative 1e-9); failures go to stderr, followed by a
// closing line, and make the exit code 1.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <boost/json.hpp>

#include "engine/EngineError.h"
#include "tests/engine_cases/Registry.h"

namespace json = boost::json;
using namespace engine_cases;

namespace {

bool AsNumber(const json::value& v, double& d) {
    if (v.is_double()) d = v.get_double();
    else if (v.is_int64()) d = static_cast<double>(v.get_int64());
    else if (v.is_uint64()) d = static_cast<double>(v.get_uint64());
    else return false;
    return true;
}

// JSON text with numbers in their shortest round-trip form ("62.18", not "6.218E1").
void Write(std::string& o, const json::value& v) {
    switch (v.kind()) {
        case json::kind::double_: {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, v.get_double());
            o.append(buf, r.ptr);
            break;
        }
        case json::kind::array: {
            o += '[';
            bool first = true;
            for (const json::value& e : v.get_array()) {
                if (!first) o += ',';
                first = false;
                Write(o, e);
            }
            o += ']';
            break;
        }
        case json::kind::object: {
            o += '{';
            bool first = true;
            for (const auto& [k, e] : v.get_object()) {
                if (!first) o += ',';
                first = false;
                o += json::serialize(json::string(k));
                o += ':';
                Write(o, e);
            }
            o += '}';
            break;
        }
        default: o += json::serialize(v);
    }
}

std::string Text(const json::value& v) {
    std::string o;
    Write(o, v);
    return o;
}

bool Matches(const json::value& got, const json::value& want, double tol, double rtol) {
    double g, w;
    if (AsNumber(want, w)) {
        if (!AsNumber(got, g)) return false;
        return std::fabs(g - w) <= std::max(tol, rtol * std::fabs(w));
    }
    if (want.is_array()) {
        if (!got.is_array() || got.get_array().size() != want.get_array().size()) return false;
        for (std::size_t i = 0; i < want.get_array().size(); ++i)
            if (!Matches(got.get_array()[i], want.get_array()[i], tol, rtol)) return false;
        return true;
    }
    return got == want;
}

json::object RunCase(const json::object& c) {
    json::object out;
    out["id"] = c.contains("id") ? c.at("id") : json::value(nullptr);
    const std::string routine = Str(c, "routine", "CalculateCv");
    static const json::object empty;
    const json::object* in = &empty;
    for (const char* key : {"args", "calc"})
        if (auto it = c.find(key); it != c.end() && it->value().is_object()) {
            in = &it->value().get_object();
            break;
        }
    CaseSession session;
    if (auto it = c.find("session"); it != c.end() && it->value().is_object()) session.Load(it->value().get_object());
    try {
        const auto r = Routines().find(routine);
        if (r == Routines().end()) throw EEngineError("Unknown routine " + routine);
        r->second(*in, session, out);
    } catch (const std::exception& e) {
        json::object err;
        err["id"] = out["id"];
        err["error"] = e.what();
        return err;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: engine_cases <cases.json>\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "engine_cases: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    boost::system::error_code ec;
    const json::value doc = json::parse(text.str(), ec);
    if (ec || !doc.is_array()) {
        std::cerr << "engine_cases: " << argv[1] << " is not a JSON array of cases"
                  << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 2;
    }

    int cases = 0, checked = 0, failed = 0;
    for (const json::value& v : doc.get_array()) {
        if (!v.is_object()) continue;
        const json::object& c = v.get_object();
        ++cases;
        const json::object out = RunCase(c);
        std::cout << Text(out) << "\n";

        const auto ex = c.find("expect");
        if (ex == c.end() || !ex->value().is_object()) continue;
        ++checked;
        const double tol = Num(c, "tol", 0), rtol = Num(c, "rtol", 1e-9);
        bool ok = true;
        for (const auto& [key, want] : ex->value().get_object()) {
            const auto got = out.find(key);
            if (got == out.end() || !Matches(got->value(), want, tol, rtol)) {
                ok = false;
                std::cerr << "FAIL " << Text(out.at("id")) << " " << std::string_view(key) << ": got "
                          << (got == out.end() ? std::string("(missing)") : Text(got->value()))
                          << ", expected " << Text(want) << "\n";
            }
        }
        if (!ok) ++failed;
    }
    std::cout.flush();
    std::cerr << "engine_cases: " << cases << " cases, " << checked << " checked, " << failed << " failed\n";
    return failed ? 1 : 0;
}
