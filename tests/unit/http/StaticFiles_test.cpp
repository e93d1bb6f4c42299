#include "platform/http/StaticFiles.h"

#include "platform/http/Forms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace plat::http {
namespace {

namespace fs = std::filesystem;

// base/Files is the served folder; base/outside holds what must never leave.
class StaticFiles : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("orvix_static_" + std::to_string(std::random_device{}()));
        root_ = base_ / "Files";
        fs::create_directories(root_ / "css");
        fs::create_directories(root_ / "sub");
        fs::create_directories(base_ / "outside");
        fs::create_directories(base_ / "Files-evil");
        Write(root_ / "Timeout.htm", "<html>timeout</html>");
        Write(root_ / "css" / "site.css", "body{}");
        Write(base_ / "outside" / "secret.txt", "secret");
        Write(base_ / "Files-evil" / "x.txt", "sibling");
        fs::create_symlink("../outside/secret.txt", root_ / "link.txt");
        fs::create_directory_symlink("../outside", root_ / "linkdir");
        fs::create_symlink("../Files-evil/x.txt", root_ / "sibling.txt");
        fs::create_symlink("Timeout.htm", root_ / "inside.htm");
    }
    void TearDown() override { fs::remove_all(base_); }

    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path base_, root_;
};

TEST_F(StaticFiles, OnlyRegularFilesBelowTheRoot) {
    struct Case {
        const char* path;
        bool served;
    } cases[] = {
        {"Timeout.htm", true},
        {"/css/site.css", true},
        {"css//site.css", true},
        {"inside.htm", true},  // a link that stays inside
        {"../outside/secret.txt", false},
        {"css/../../outside/secret.txt", false},
        {"css/../Timeout.htm", false},  // no ".." at all
        {"./Timeout.htm", false},
        {"link.txt", false},
        {"linkdir/secret.txt", false},
        {"sibling.txt", false},  // "Files-evil" only shares a prefix with "Files"
        {"sub", false},
        {"", false},
        {"/", false},
        {"missing.txt", false},
        {"css\\..\\Timeout.htm", false},
    };
    for (const auto& c : cases) {
        Response response;
        EXPECT_EQ(ServeFile(root_, c.path, response), c.served) << c.path;
        EXPECT_EQ(response.status, c.served ? 200 : 404) << c.path;
        EXPECT_EQ(response.filePath.has_value(), c.served) << c.path;
    }
    auto absolute = (base_ / "outside" / "secret.txt").string();
    Response response;
    EXPECT_FALSE(ServeFile(root_, absolute, response));
}

TEST_F(StaticFiles, EncodedTraversalIsRefusedAfterDecoding) {
    for (const char* target : {"/Files/%2e%2e/outside/secret.txt", "/Files/css/%2E%2E/%2e%2e/outside/secret.txt",
                               "/Files/..%2foutside%2fsecret.txt"}) {
        auto t = ParseTarget(target);
        ASSERT_TRUE(t) << target;
        EXPECT_FALSE(ResolveBelow(root_, std::string_view(t->path).substr(7))) << target;
    }
}

TEST_F(StaticFiles, ServedFileCarriesItsType) {
    Response response;
    ASSERT_TRUE(ServeFile(root_, "Timeout.htm", response));
    EXPECT_EQ(*response.Header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(fs::path(*response.filePath), fs::canonical(root_ / "Timeout.htm"));
}

TEST(ContentType, ByExtension) {
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {
        {"a.htm", "text/html; charset=utf-8"},   {"A.HTML", "text/html; charset=utf-8"},
        {"s.css", "text/css; charset=utf-8"},    {"r.js", "text/javascript; charset=utf-8"},
        {"t.txt", "text/plain; charset=utf-8"},  {"d.json", "application/json; charset=utf-8"},
        {"p.png", "image/png"},                  {"p.JPG", "image/jpeg"},
        {"p.jpeg", "image/jpeg"},                {"g.gif", "image/gif"},
        {"doc.pdf", "application/pdf"},          {"i.svg", "image/svg+xml"},
        {"favicon.ico", "image/x-icon"},         {"orvixtestTZKCv.rav", "application/octet-stream"},
        {"noext", "application/octet-stream"},   {"dir.d/noext", "application/octet-stream"},
        {"setup.exe", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentTypeFor(c.name), c.type) << c.name;
}

}  // namespace
}  // namespace plat::http
