// Document files: where they go, that each gets a name of its own, and that a
// session keeps only its newest ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

#include "reports/ReportOutput.h"
#include "web/documents/DocumentOutput.h"
#include "web/ServerController.h"

namespace {

namespace fs = std::filesystem;

class DocumentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("orvix-documents-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder_;
};

TEST(CacheSetting, DefaultsBesideTheProgramAndFollowsOrvixCache) {
    ::unsetenv("ORVIX_CACHE");
    EXPECT_EQ(TIWServerController("/opt/orvix/OnlineOrvixEXE").settings.cacheDir, fs::path("/opt/orvix/cache"));
    ::setenv("ORVIX_CACHE", "/var/cache/orvix", 1);
    EXPECT_EQ(TIWServerController("/opt/orvix/OnlineOrvixEXE").settings.cacheDir, fs::path("/var/cache/orvix"));
    ::unsetenv("ORVIX_CACHE");
}

TEST_F(DocumentFolder, EveryDocumentGetsANameOfItsOwnAndNothingIsOverwritten) {
    // Nine tenths of the numbers taken already: their files must stay as they are.
    for (int n = 0; n < 9000; ++n) std::ofstream(folder_ / reports::DocumentFileName(reports::SizingReportDoc, n)) << "old";
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.insert(reports::CreateDocument(folder_, reports::SizingReportDoc,
                                             [](const std::string& path) { std::ofstream(path) << "new"; }));
    EXPECT_EQ(names.size(), 300u);
    for (int n = 0; n < 9000; ++n)
        ASSERT_EQ(Read(folder_ / reports::DocumentFileName(reports::SizingReportDoc, n)), "old") << n;
    for (const std::string& name : names) EXPECT_EQ(Read(folder_ / name), "new") << name;
}

TEST_F(DocumentFolder, AFailedWriteLeavesNoFileAndNamesTheCause) {
    try {
        reports::CreateDocument(folder_, reports::MNMReportDoc,
                                [](const std::string&) { throw std::runtime_error("layout broken"); });
        FAIL() << "no error";
    } catch (const reports::EDocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("layout broken"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_THROW(reports::CreateDocument(folder_ / "missing", reports::MNMReportDoc, [](const std::string&) {}),
                 reports::EDocumentError);
}

TEST_F(DocumentFolder, OnlyTheNewestDocumentsStay) {
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 30; ++i) {
        const fs::path p = folder_ / ("doc" + std::to_string(i) + ".pdf");
        std::ofstream(p) << i;
        fs::last_write_time(p, now - std::chrono::seconds(100 - i));  // doc29 the newest
    }
    std::ofstream(folder_ / "notes.txt") << "not a document";
    TrimDocuments(folder_, KeptDocuments);
    int left = 0;
    for (const auto& e : fs::directory_iterator(folder_)) {
        if (e.path().extension() != ".pdf") continue;
        ++left;
        EXPECT_GE(std::stoi(e.path().stem().string().substr(3)), 10) << e.path();
    }
    EXPECT_EQ(left, 20);
    EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));
}

}  // namespace
