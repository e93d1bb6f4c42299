// The system's server settings and its two session events.
#pragma once

#include <filesystem>

#include "platform/http/Server.h"
#include "platform/web/ServerController.h"

class TIWServerController : public plat::web::ServerController {
public:
    // programPath: the program file; its folder holds "Files" unless ORVIX_FILES says otherwise.
    explicit TIWServerController(const std::filesystem::path& programPath);

    void OnNewSession(plat::web::Session& session) override;
    void OnCloseSession(plat::web::Session& session) override;
};

// The per-session folder below the files folder, emptied and removed when the
// session closes; nothing when the id is not one of ours.
void IWServerControllerBaseCloseSession(const std::filesystem::path& filesDir, const std::string& sessionId);

// The HTTP server's settings: the listening address and the connection caps
// from the environment, the port as given.
plat::http::ServerSettings HttpSettings(unsigned short port);
