// Routines the case harness can run, by name. A routine reads its inputs from the
// case's "args" (or "calc") object and writes its results into `out`; the harness
// adds "id" and prints the line. Register from any source file of the harness:
//
//   static engine_cases::Registrar reg("SteamK", [](const auto& in, auto& session, auto& out) {
//       engine_cases::Put(out, "Result", SteamK(engine_cases::Num(in, "P")));
//   });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "tests/engine_cases/CaseSession.h"

namespace engine_cases {

using Routine =
    std::function<void(const boost::json::object& in, CaseSession& session, boost::json::object& out)>;

std::map<std::string, Routine, std::less<>>& Routines();

struct Registrar {
    Registrar(std::string name, Routine routine);
};

// Inputs by name; a missing key gives the default. Numbers may be given as JSON
// numbers or numeric texts; booleans as true/false, numbers or "-1"/"0".
double Num(const boost::json::object& in, std::string_view key, double def = 0);
int Int(const boost::json::object& in, std::string_view key, int def = 0);
bool Bool(const boost::json::object& in, std::string_view key, bool def = false);
std::string Str(const boost::json::object& in, std::string_view key, std::string def = {});
bool Has(const boost::json::object& in, std::string_view key);

// A result number; a non-finite value is written as null.
void Put(boost::json::object& out, std::string_view key, double value);

}  // namespace engine_cases
