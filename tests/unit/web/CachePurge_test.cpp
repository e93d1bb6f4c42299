// The cache purge and the clean-up at start: only the program's documents,
// only inside folders named as sessions, never through a link; whatever
// else shares the cache folder stays.
#include "TestPages.h"

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "platform/web/WebServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plat::web::Event;
using plat::web::testing::TestBrowser;

struct CachePurge : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("webfw-purge-" + plat::web::NewSessionId());
    fs::path cache = root / "cache";
    fs::path outside = root / "outside";
    std::unique_ptr<plat::web::Application> app = testapp::MakeTestApplication();

    void SetUp() override {
        fs::create_directories(cache);
        fs::create_directories(outside);
        auto& s = app->Controller().settings;
        s.cacheDir = cache;
        s.isCacheDocument = [](std::string_view name) { return name.starts_with("Doc") && name.ends_with(".pdf"); };
    }
    void TearDown() override { fs::remove_all(root); }

    // A file of `age` (written now when zero).
    static fs::path File(const fs::path& path, std::chrono::minutes age = 0min) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        if (age > 0min) fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }
};

TEST_F(CachePurge, RemovesOnlyOldDocumentsInsideSessionFoldersAndFollowsNoLink) {
    TestBrowser a(*app);
    ASSERT_EQ(a.Open().status, 302);
    const fs::path mine = cache / a.SessionId();
    const fs::path oldDoc = File(mine / "Doc1.pdf", 61min);
    const fs::path keep[] = {
        File(mine / "Doc2.pdf"),                         // not expired
        File(mine / "notes.txt", 120min),                // not a document of the program
        File(cache / "notes.txt", 120min),               // beside the session folders
        File(cache / "projects" / "2025" / "plan.pdf", 120min),
        File(cache / "Doc9.pdf", 120min),                // a document's name, but not in a session folder
        File(cache / std::string(32, 'A') / "Doc5.pdf", 120min),  // not a session identifier
        File(outside / "Doc3.pdf", 120min),
        File(outside / "Doc4.pdf", 120min),
    };
    // A link named as a session folder, and one named as a document.
    fs::create_directory_symlink(outside, cache / plat::web::NewSessionId());
    fs::create_symlink(outside / "Doc4.pdf", mine / "Doc6.pdf");
    fs::last_write_time(outside, fs::file_time_type::clock::now() - 120min);

    app->PurgeCache();
    EXPECT_FALSE(fs::exists(oldDoc));
    for (const fs::path& p : keep) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_symlink(mine / "Doc6.pdf"));

    // The session's end takes its documents; a foreign file keeps its folder.
    a.Async("EndButton", Event::AsyncClick);
    EXPECT_FALSE(fs::exists(mine / "Doc2.pdf"));
    EXPECT_TRUE(fs::exists(mine / "notes.txt"));
    for (const fs::path& p : keep) EXPECT_TRUE(fs::exists(p) || p.parent_path() == mine) << p;
}

TEST_F(CachePurge, AStartingServerRemovesTheSessionFoldersAKilledOneLeft) {
    TestBrowser live(*app);
    ASSERT_EQ(live.Open().status, 302);
    const fs::path liveDoc = File(cache / live.SessionId() / "Doc1.pdf");
    const fs::path reserved = cache / plat::web::NewSessionId() / "Doc2.pdf";
    fs::create_directories(reserved.parent_path());
    std::ofstream{reserved};  // a name reserved, nothing written yet
    const fs::path empty = cache / plat::web::NewSessionId();
    fs::create_directories(empty);
    const fs::path shared = cache / plat::web::NewSessionId();
    File(shared / "Doc3.pdf");
    const fs::path foreign = File(shared / "plan.txt");
    const fs::path notes = File(cache / "notes.txt");

    plat::http::ServerSettings http;
    http.address = "127.0.0.1";
    http.port = 0;
    plat::web::WebServer server(*app, http);
    server.Start();
    EXPECT_FALSE(fs::exists(reserved.parent_path()));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_FALSE(fs::exists(shared / "Doc3.pdf"));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(liveDoc));  // a session of this server keeps its own
}

}  // namespace
