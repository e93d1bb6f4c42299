// The server's settings and the two session events. The program derives its
// own controller and sets the values it needs in its constructor.
#pragma once

#include "platform/http/ClientAddress.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

namespace plat::web {

class Session;

struct ServerSettings {
    unsigned short port = 8788;
    std::string execCmd = "EXEC";                       // path word of application requests
    std::chrono::minutes sessionTimeout{39};            // idle time after which a session closes
    std::chrono::minutes cacheExpiry{60};               // age after which cache files are purged
    std::string sessionTimeoutURL = "/Files/Timeout.htm";
    bool browserCheck = true;                           // refuse browsers outside the supported list
    std::chrono::minutes unusedSessionTimeout{5};       // idle time-out of a session that has had no event yet
    std::size_t maxSessions = 5000;                     // live sessions; more get a clear error
    std::size_t maxSessionsPerAddress = 50;             // live sessions of one client address
    std::string clientAddressHeader;                    // set behind a proxy: its header naming the client
    // The proxies whose client address header is taken; from any other peer it counts for nothing.
    std::vector<plat::http::AddressRange> trustedProxies = plat::http::LoopbackRanges();
    std::filesystem::path appPath;                      // program folder (default: the program's)
    std::filesystem::path filesDir;                     // served as /Files (default: appPath/Files)
    std::filesystem::path cacheDir;                     // one folder per session below it (default: temp)
    // The names of the files the program writes in a session's cache folder:
    // the purge and the session's end remove those only. Empty: any file.
    std::function<bool(std::string_view fileName)> isCacheDocument;
    // Documents made at once across the server (Wait::DocumentSlot); 0: half the cores, at least one.
    // Each slot has a thread of its own that makes only documents.
    std::size_t documentSlots = 0;
    // Run once on each document thread as it starts, before its first document:
    // what documents use is then warm on the threads that use it.
    std::function<void()> documentThreadStart;
    // Requests of one session that may wait behind its running one; more get 503 with Retry-After.
    std::size_t maxQueuedPerSession = 8;
    // How long a request may wait for its session or a document slot; then 503 with Retry-After.
    std::chrono::milliseconds queueDeadline{std::chrono::seconds(30)};
    std::string appName = "OnlineOrvix";
    std::string appTitle;                               // default: program file name without extension
};

class ServerController {
public:
    ServerController();
    virtual ~ServerController();

    // After the session is made, before its main page is created.
    virtual void OnNewSession(Session& session) {}
    // When the session ends (time-out, terminate, shut-down). Runs with no
    // current session (on the sweep thread for a time-out); must not need one.
    virtual void OnCloseSession(Session& session) {}

    ServerSettings settings;
};

}  // namespace plat::web
