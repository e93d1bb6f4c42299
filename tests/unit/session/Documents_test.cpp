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

#include <boost/json.hpp>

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
    reports::TDocumentNumbers numbers;
    for (int i = 0; i < 300; ++i)
        names.insert(reports::CreateDocument(folder_, reports::SizingReportDoc, numbers,
                                             [](const std::string& path) { std::ofstream(path) << "new"; }));
    EXPECT_EQ(names.size(), 300u);
    for (int n = 0; n < 9000; ++n)
        ASSERT_EQ(Read(folder_ / reports::DocumentFileName(reports::SizingReportDoc, n)), "old") << n;
    for (const std::string& name : names) EXPECT_EQ(Read(folder_ / name), "new") << name;
}

// The folder keeps the newest documents only; a trimmed document's number is
// still never given again in the session, so an older window's link never
// opens a newer document.
TEST_F(DocumentFolder, NumbersNeverRepeatInASessionEvenAfterTrimming) {
    reports::TDocumentNumbers numbers;
    std::set<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.insert(reports::CreateDocument(folder_, reports::SizingReportDoc, numbers,
                                             [](const std::string& path) { std::ofstream(path) << "doc"; }));
        TrimDocuments(folder_, KeptDocuments);
    }
    EXPECT_EQ(names.size(), 600u);
    // Every number once, then a clear refusal.
    for (int i = 600; i < reports::TDocumentNumbers::Count; ++i) numbers.Draw();
    EXPECT_THROW(numbers.Draw(), reports::EDocumentError);
}

// The project file of the documents as shipped, with one component of one
// report taken out: the start-up check names it, so the server does not start
// and then fail every document of that kind.
TEST_F(DocumentFolder, TheStartUpCheckNamesAComponentALayoutLacks) {
    const std::string shipped = Read(fs::path(ORVIX_SOURCE_FILES) / "orvixtestTZKCv.rav");
    const fs::path checked = folder_ / "orvixtestTZKCv.rav";
    std::ofstream(checked) << shipped;
    // The letterheads lie beside the project file.
    for (const auto& e : fs::directory_iterator(ORVIX_SOURCE_FILES))
        if (e.path().extension() == ".png") fs::copy_file(e.path(), folder_ / e.path().filename());
    EXPECT_NO_THROW(reports::CheckProjectFile(checked.string()));

    const struct {
        const char* report;
        const char* component;
    } cases[] = {{"Report1", "Userlabel"}, {"Report1", "Memo2"},       {"Report1", "MaxVlabel"},
                 {"TesselReport", "Trimlabel"}, {"MNMreport", "flowcondnorm"}, {"MNMreport", "ItemNote5"},
                 {"Datasheet", "Revapp5"},  {"Datasheet", "Cvmax"},     {"Datasheet", "QuenzaLH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.component);
        boost::json::value project = boost::json::parse(shipped);
        bool removed = false;
        for (boost::json::value& r : project.at("reports").as_array()) {
            if (r.at("name").as_string() != c.report) continue;
            boost::json::array& components = r.at("page").at("components").as_array();
            for (auto it = components.begin(); it != components.end(); ++it) {
                const boost::json::object& o = it->as_object();
                if (o.contains("name") && o.at("name").as_string() == c.component) {
                    components.erase(it);
                    removed = true;
                    break;
                }
            }
        }
        ASSERT_TRUE(removed);
        std::ofstream(checked, std::ios::trunc) << boost::json::serialize(project);
        try {
            reports::CheckProjectFile(checked.string());
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.component + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(DocumentFolder, AFailedWriteLeavesNoFileAndNamesTheCause) {
    try {
        reports::TDocumentNumbers numbers;
        reports::CreateDocument(folder_, reports::MNMReportDoc, numbers,
                                [](const std::string&) { throw std::runtime_error("layout broken"); });
        FAIL() << "no error";
    } catch (const reports::EDocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("layout broken"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    reports::TDocumentNumbers numbers;
    EXPECT_THROW(reports::CreateDocument(folder_ / "missing", reports::MNMReportDoc, numbers, [](const std::string&) {}),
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
