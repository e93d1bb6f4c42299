// The CSV texts of data/tables, compiled into the program by the build.
#pragma once

#include <span>
#include <string_view>

#include "platform/table/Table.h"

namespace plat::table::detail {

struct EmbeddedTable {
    std::string_view name;    // file name without ".csv"
    std::string_view source;  // path for messages
    std::string_view csv;
};

// Generated at build time, sorted by name.
std::span<const EmbeddedTable> EmbeddedTables();

// Throws TableError naming `source` when `data` is not a known product table or
// does not hold that table's number of rows.
void CheckRowCount(const TableData& data, std::string_view source);

}  // namespace plat::table::detail
