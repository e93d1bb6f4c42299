// The product tables compiled into the program: parsed and checked once, shared by all.
#include <cctype>
#include <map>

#include "platform/table/EmbeddedTables.h"
#include "platform/table/Table.h"

namespace plat::table {

namespace {

struct Expected {
    const char* name;
    int rows;
};

// Every table the program may carry, in the order the names are listed, with its
// row count: a truncated or padded file stops start-up.
constexpr Expected kExpected[] = {
    {"GlobeDataSet", 10},
    {"AnkrelCDataSet", 5},
    {"AnkrelSDataSet", 4},
    {"CavTrimDataSet", 12},
    {"MkNubrinTrimDataSet", 59},
    {"MkPavletTrimDataSet", 42},
    {"MkLurpenTrimDataSet", 10},
    {"MkRovakEqTrimDataSet", 29},
    {"MkRovakLinTrimDataSet", 20},
    {"MkMondrekEqTrimDataSet", 36},
    {"MkMondrekLinTrimDataSet", 35},
    {"MkWendraYarbinTrimDataSet", 19},
    {"MkKelmotEqTrimDataSet", 24},
    {"MkKelmotLinTrimDataSet", 24},
    {"EQCvDataSet", 26},
    {"CvDataSet", 150},
    {"GasBraxel_15DataSet", 17},
    {"GasBraxel_20DataSet", 17},
    {"GasCendro_15DataSet", 17},
    {"GasCendro_20DataSet", 17},
    {"SteamDataSet", 67},
    {"WaterPropsDataSet", 33},
    {"AirPropsDataSet", 33},
    {"LiqDataSet", 39},
    {"GasDataSet", 33},
    {"PressureDataSet", 10},
    {"LiqFlowDataSet", 9},
    {"GasFlowDataSet", 24},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Registry {
    std::vector<std::string> names;
    std::map<std::string, std::shared_ptr<const TableData>> byName;  // key lower case
};

Registry Load() {
    std::map<std::string_view, const detail::EmbeddedTable*> embedded;
    for (const detail::EmbeddedTable& t : detail::EmbeddedTables()) embedded[t.name] = &t;

    Registry reg;
    for (const Expected& e : kExpected) {
        auto it = embedded.find(e.name);
        if (it == embedded.end()) continue;
        const detail::EmbeddedTable& t = *it->second;
        auto data = TableData::Parse(std::string(t.name), t.csv, t.source);
        detail::CheckRowCount(*data, t.source);
        reg.names.emplace_back(t.name);
        reg.byName.emplace(Lower(t.name), std::move(data));
        embedded.erase(it);
    }
    if (!embedded.empty())
        throw TableError(std::string(embedded.begin()->second->source) +
                         ": not a known product table");
    return reg;
}

const Registry& Tables() {
    static const Registry reg = Load();
    return reg;
}

}  // namespace

void detail::CheckRowCount(const TableData& data, std::string_view source) {
    for (const Expected& e : kExpected) {
        if (data.Name() != e.name) continue;
        if (data.RowCount() != e.rows)
            throw TableError(std::string(source) + ":" + std::to_string(data.LastLine()) + ": " +
                             std::to_string(data.RowCount()) + " rows, expected " +
                             std::to_string(e.rows));
        return;
    }
    throw TableError(std::string(source) + ": not a known product table");
}

std::shared_ptr<const TableData> ProductTable(std::string_view name) {
    const Registry& reg = Tables();
    auto it = reg.byName.find(Lower(name));
    if (it == reg.byName.end())
        throw TableError("No product table named \"" + std::string(name) + "\"");
    return it->second;
}

const std::vector<std::string>& ProductTableNames() { return Tables().names; }

}  // namespace plat::table
