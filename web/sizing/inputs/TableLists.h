// Lists read off a product table as a cursor walks it, built once per table,
// order and range for the whole process and never changed after: every session
// and request thread reads the same lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/table/Table.h"

enum class TTableListKind { SizeTexts, CvTexts };

// The list of `kind` for what `table` walks now (its data, index and range);
// `build` makes it the first time and may throw, which caches nothing. The
// reference stays valid for the life of the process.
const std::vector<std::string>& CachedTableList(TTableListKind kind, const plat::table::Table& table,
                                                const std::function<std::vector<std::string>()>& build);
