#include "platform/web/SharedLists.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace plat::web {

namespace {

std::size_t Hash(const std::vector<std::string>& items) {
    std::size_t h = items.size();
    for (const auto& s : items) h = h * 1000003u ^ std::hash<std::string>{}(s);
    return h;
}

struct Pool {
    std::mutex lock;
    std::unordered_multimap<std::size_t, std::weak_ptr<const std::vector<std::string>>> lists;
    std::size_t purgeAt = 256;

    // Lists no control holds any more leave the pool now and then.
    void Purge() {
        for (auto it = lists.begin(); it != lists.end();) it = it->second.expired() ? lists.erase(it) : std::next(it);
        purgeAt = std::max<std::size_t>(256, lists.size() * 2);
    }
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives every session, even at exit
    return *pool;
}

}  // namespace

SharedList ShareList(std::vector<std::string> items) {
    const std::size_t h = Hash(items);
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto [first, last] = pool.lists.equal_range(h);
    for (auto it = first; it != last; ++it)
        if (SharedList held = it->second.lock(); held && *held == items) return held;
    if (pool.lists.size() >= pool.purgeAt) pool.Purge();
    SharedList made = std::make_shared<const std::vector<std::string>>(std::move(items));
    pool.lists.emplace(h, made);
    return made;
}

}  // namespace plat::web
