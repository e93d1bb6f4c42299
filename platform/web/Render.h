// Writing pages: the full HTML render and the per-control patches of an
// asynchronous reply. Internal to the framework.
#pragma once

#include "platform/web/Page.h"
#include "platform/web/WebApplication.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>

namespace plat::web::detail {

// base: the session's address, "/EXEC/<id>/".
std::string RenderPage(const Page& page, const std::string& base, const PendingReplies& pending);

// The properties of `props` (Prop bits) as the runtime patches them, held
// in `storage` (the reply's, so nothing is copied into it).
boost::json::object ControlPatch(const Control& control, std::uint32_t props, const std::string& base,
                                 boost::json::storage_ptr storage = {});

// JSON text made safe inside a <script> element.
std::string ScriptSafeJson(const boost::json::value& value);

boost::json::array WindowsJson(const std::vector<NewWindowRequest>& windows);
boost::json::array StringsJson(const std::vector<std::string>& texts);

}  // namespace plat::web::detail
