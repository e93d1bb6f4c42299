// The process-wide lists of the product tables. Entries are only ever added, so
// a found list is read without a lock held; the tables they were read from are
// kept alive with them, so no other table can take their address.
#include "web/sizing/inputs/TableLists.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <tuple>

namespace {

using Key = std::tuple<TTableListKind, const plat::table::TableData*, std::vector<int>, int, int>;

struct Entry {
    std::shared_ptr<const plat::table::TableData> data;
    std::vector<std::string> list;
};

std::shared_mutex& Lock() {
    static std::shared_mutex lock;
    return lock;
}

std::map<Key, Entry>& Lists() {
    static std::map<Key, Entry> lists;
    return lists;
}

}  // namespace

const std::vector<std::string>& CachedTableList(TTableListKind kind, const plat::table::Table& table,
                                                const std::function<std::vector<std::string>()>& build) {
    Key key{kind, table.Shared().get(), table.IndexColumns(), table.Ranged() ? table.RangeFirst() : -1,
            table.RecordCount()};
    {
        std::shared_lock read(Lock());
        auto found = Lists().find(key);
        if (found != Lists().end()) return found->second.list;
    }
    Entry entry{table.Shared(), build()};
    std::unique_lock write(Lock());
    // Another thread may have built it meanwhile: the same list, keep the first.
    return Lists().try_emplace(std::move(key), std::move(entry)).first->second.list;
}
