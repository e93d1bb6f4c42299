#include "platform/web/ServerController.h"

namespace plat::web {

ServerController::ServerController() = default;
ServerController::~ServerController() = default;

}  // namespace plat::web
