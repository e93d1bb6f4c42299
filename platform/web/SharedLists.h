// Item lists shared by every control that shows the same one: a few
// hundred sessions list the same units and materials, and keep one copy.
// Thread-safe; a list lives as long as some control holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace plat::web {

using SharedList = std::shared_ptr<const std::vector<std::string>>;

// The shared copy of a list equal to `items`, made when there is none.
SharedList ShareList(std::vector<std::string> items);

}  // namespace plat::web
