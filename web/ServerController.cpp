#include "web/ServerController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/web/Application.h"
#include "platform/web/Session.h"
#include "reports/ReportOutput.h"
#include "web/UserSessionUnit.h"
#include "web/documents/DocumentOutput.h"

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A whole unsigned number up to `most`, else the fallback.
unsigned long NumberSetting(const char* name, unsigned long fallback, unsigned long most) {
    std::string v = Env(name);
    unsigned long n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n > most) return fallback;
    return n;
}

}  // namespace

TIWServerController::TIWServerController(const std::filesystem::path& programPath) {
    settings.port = static_cast<unsigned short>(NumberSetting("ORVIX_PORT", 8788, 65535));
    if (unsigned long cap = NumberSetting("ORVIX_MAX_SESSIONS", settings.maxSessions, 1000000); cap > 0)
        settings.maxSessions = cap;
    if (unsigned long cap = NumberSetting("ORVIX_MAX_SESSIONS_PER_ADDRESS", settings.maxSessionsPerAddress, 1000000);
        cap > 0)
        settings.maxSessionsPerAddress = cap;
    settings.clientAddressHeader = Env("ORVIX_CLIENT_ADDRESS_HEADER");
    // A list that does not read keeps the default: loopback only.
    if (auto proxies = plat::http::ParseAddressRanges(Env("ORVIX_TRUSTED_PROXIES")); proxies && !proxies->empty())
        settings.trustedProxies = std::move(*proxies);
    settings.execCmd = "EXEC";
    settings.sessionTimeout = std::chrono::minutes(39);
    settings.cacheExpiry = std::chrono::minutes(60);
    settings.sessionTimeoutURL = "/Files/Timeout.htm";
    settings.browserCheck = true;
    settings.appName = "OnlineOrvix";
    settings.appPath = programPath.parent_path();
    std::string files = Env("ORVIX_FILES");
    settings.filesDir = files.empty() ? settings.appPath / "Files" : std::filesystem::path(files);
    std::string cache = Env("ORVIX_CACHE");
    settings.cacheDir = cache.empty() ? settings.appPath / "cache" : std::filesystem::path(cache);
    settings.isCacheDocument = reports::IsDocumentFileName;
    settings.documentSlots = static_cast<std::size_t>(DocumentSlots());
    settings.appTitle = programPath.stem().string();
}

plat::http::ServerSettings HttpSettings(unsigned short port) {
    plat::http::ServerSettings http;
    http.port = port;
    if (std::string address = Env("ORVIX_ADDRESS"); !address.empty()) http.address = address;
    if (unsigned long cap = NumberSetting("ORVIX_MAX_CONNECTIONS", http.maxConnections, 1000000); cap > 0)
        http.maxConnections = cap;
    if (unsigned long bytes = NumberSetting("ORVIX_MAX_BODY_BUFFER", http.maxBodyBuffer, 1ul << 40); bytes > 0)
        http.maxBodyBuffer = bytes;
    const unsigned long perAddress = std::max<unsigned long>(1, http.maxConnections / 16);
    http.maxConnectionsPerAddress = NumberSetting("ORVIX_MAX_CONNECTIONS_PER_ADDRESS", perAddress, 1000000);
    if (http.maxConnectionsPerAddress == 0) http.maxConnectionsPerAddress = perAddress;
    return http;
}

void TIWServerController::OnNewSession(plat::web::Session& session) {
    session.SetData(std::make_unique<TIWUserSession>());
}

void TIWServerController::OnCloseSession(plat::web::Session& session) {
    IWServerControllerBaseCloseSession(settings.filesDir, session.Id());
}

void IWServerControllerBaseCloseSession(const std::filesystem::path& filesDir, const std::string& sessionId) {
    if (!plat::web::IsWellFormedSessionId(sessionId)) return;
    std::error_code ec;
    const std::filesystem::path folder = filesDir / sessionId;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_directory(ec)) std::filesystem::remove(entry.path(), ec);
    }
    std::filesystem::remove(folder, ec);
}

TIWUserSession* GetUserSession() {
    plat::web::Session* s = plat::web::CurrentSession();
    return s ? s->DataAs<TIWUserSession>() : nullptr;
}
