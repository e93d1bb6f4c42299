#include "web/documents/DocumentOutput.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/http/Escape.h"
#include "platform/web/Application.h"
#include "platform/web/Session.h"
#include "platform/web/WebApplication.h"

namespace {

// The session's folder, private to the server's user.
std::filesystem::path SessionFolder() {
    plat::web::Session* session = plat::web::CurrentSession();
    if (!session) throw reports::EDocumentError("No session");
    const std::filesystem::path folder = session->GetApplication().CacheDirOf(session->Id());
    std::filesystem::create_directories(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw reports::EDocumentError("Cannot create " + folder.string() + ": " + std::strerror(errno));
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder)))
        throw reports::EDocumentError(folder.string() + " is not a folder");
    return folder;
}

}  // namespace

std::string CappedUserText(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == UserTextCap) return text.substr(0, i);
    return text;
}

int DocumentSlots() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2)); }

void TrimDocuments(const std::filesystem::path& folder, int keep) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> docs;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".pdf" && e.is_regular_file(ec)) docs.emplace_back(e.last_write_time(ec), e.path());
    if (static_cast<int>(docs.size()) <= keep) return;
    std::sort(docs.begin(), docs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = static_cast<std::size_t>(keep); i < docs.size(); ++i) std::filesystem::remove(docs[i].second, ec);
}

bool PublishDocument(const reports::TDocumentKind& kind,
                     const std::function<std::string(const std::filesystem::path& folder)>& make) {
    plat::web::WebApplication& app = plat::web::App();
    std::string fileName;
    try {
        const std::filesystem::path folder = SessionFolder();
        fileName = make(folder);
        TrimDocuments(folder, KeptDocuments);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "document %s not created: %s\n", kind.Prefix, e.what());
        app.ShowMessage(DocumentFailedText);
        return false;
    }
    OpenDocumentWindow(app.UserCacheURL() + fileName, kind.WindowName);
    return true;
}

std::string NewWindowCall(std::string_view address, std::string_view windowName, const char* features) {
    using plat::http::JsString;
    return "NewWindow(" + JsString(address) + ", " + JsString(windowName) + "," + JsString(features) + ");";
}

void OpenDocumentWindow(const std::string& address, const std::string& windowName, const char* features) {
    plat::web::App().AddToInitProc(NewWindowCall(address, windowName, features));
}
