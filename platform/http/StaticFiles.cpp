#include "platform/http/StaticFiles.h"

#include <algorithm>
#include <cctype>

namespace plat::http {

namespace fs = std::filesystem;

std::string ContentTypeFor(std::string_view fileName) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"htm", "text/html; charset=utf-8"},
        {"html", "text/html; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"json", "application/json; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"},
        {"xml", "text/xml; charset=utf-8"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"ico", "image/x-icon"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"xls", "application/vnd.ms-excel"},
        {"zip", "application/zip"},
    };
    std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    if (dot != std::string_view::npos) {
        std::string ext(base.substr(dot + 1));
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [e, type] : kTypes)
            if (e == ext) return std::string(type);
    }
    return "application/octet-stream";
}

std::optional<fs::path> ResolveBelow(const fs::path& root, std::string_view relativePath) {
    fs::path candidate = root;
    std::size_t pos = 0;
    while (pos <= relativePath.size()) {
        std::size_t slash = relativePath.find('/', pos);
        std::string_view segment =
            relativePath.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        pos = slash == std::string_view::npos ? relativePath.size() + 1 : slash + 1;
        if (segment.empty()) continue;
        if (segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos ||
            segment.find('\0') != std::string_view::npos)
            return std::nullopt;
        candidate /= segment;
    }

    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    fs::path real = fs::canonical(candidate, ec);  // follows every link
    if (ec) return std::nullopt;
    auto [rootEnd, realIt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd != realRoot.end() || realIt == real.end()) return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

bool ServeFile(const fs::path& root, std::string_view relativePath, Response& response) {
    auto file = ResolveBelow(root, relativePath);
    if (!file) {
        response.status = 404;
        response.filePath.reset();
        response.body = "Not found";
        response.SetHeader("Content-Type", "text/plain; charset=utf-8");
        return false;
    }
    response.status = 200;
    response.body.clear();
    response.filePath = file->string();
    response.SetHeader("Content-Type", ContentTypeFor(relativePath));
    response.SetHeader("X-Content-Type-Options", "nosniff");
    return true;
}

}  // namespace plat::http
