#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/web/Application.h"
#include "web/ServerController.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/fluids/FluidRules.h"

namespace fs = std::filesystem;

TEST(UserSession, StartsEmptyWithAllProductTables) {
    TIWUserSession s;
    EXPECT_EQ(s.Identity, 0);
    EXPECT_EQ(s.ValveID, 0);
    EXPECT_FALSE(s.AutoloadFluids);
    EXPECT_EQ(s.LiqMatData.Name.GetCount(), 0);
    EXPECT_EQ(s.SteamDataSet.RecordCount(), 67);
    EXPECT_EQ(s.CvDataSet.RecordCount(), 150);
    EXPECT_EQ(&s.DataSet("GasFlowDataSet"), &s.GasFlowDataSet);
    EXPECT_THROW(s.DataSet("NoSuchDataSet"), plat::table::TableError);
}

TEST(UserSession, TwoSessionsKeepTheirOwnStateAndCursors) {
    TIWUserSession a, b;
    a.ValveID = 2;
    a.LiqMatData.Name.Add("Water");
    a.CvDataSet.SetRecNo(5);
    b.CvDataSet.SetRecNo(9);
    EXPECT_EQ(b.ValveID, 0);
    EXPECT_EQ(b.LiqMatData.Name.GetCount(), 0);
    EXPECT_EQ(a.CvDataSet.RecNo(), 5);
}

TEST(UserSession, NoSessionOutsideARequest) { EXPECT_EQ(GetUserSession(), nullptr); }

class CloseSessionFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orvix-close-" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(CloseSessionFolder, EmptiesAndRemovesTheSessionFolder) {
    const std::string id = plat::web::NewSessionId();
    fs::create_directories(root / id);
    std::ofstream(root / id / "a.pdf") << "x";
    std::ofstream(root / id / ".hidden") << "x";
    fs::permissions(root / id / "a.pdf", fs::perms::owner_read);
    IWServerControllerBaseCloseSession(root, id);
    EXPECT_FALSE(fs::exists(root / id));
}

TEST_F(CloseSessionFolder, MissingFolderOrForeignNameIsLeftAlone) {
    EXPECT_NO_THROW(IWServerControllerBaseCloseSession(root, plat::web::NewSessionId()));
    fs::create_directories(root / "keep");
    std::ofstream(root / "keep" / "f") << "x";
    IWServerControllerBaseCloseSession(root, "../keep");
    IWServerControllerBaseCloseSession(root, "keep");
    EXPECT_TRUE(fs::exists(root / "keep" / "f"));
}

// Every session shows the same listed fluids; the rows one session adds or
// changes stay in that session.
TEST(UserSession, ListedFluidsAreCommonAndUserRowsStayInTheirSession) {
    TIWUserSession a, b;
    a.FillListedFluids();
    b.FillListedFluids();
    const std::vector<std::string> listed = b.LiqMatData.Name.Items();
    ASSERT_EQ(listed.size(), 39u);
    TMatRow row;
    row.fill("-1");
    row[0] = "(USR) Brine";
    for (int i = 0; i <= kMaxUserRows; ++i) EXPECT_EQ(PlaceUserRow(a.LiqMatData, row), 0) << i;
    for (int i = 0; i <= kMaxUserRows; ++i) {
        row[0] = "(USR) Brine " + std::to_string(i);
        PlaceUserRow(a.LiqMatData, row);  // past the most kept, the oldest goes
    }
    a.LiqMatData.SG.Put(kMaxUserRows + 1, "9.99");  // a listed row's value
    a.GasMatData.Name.Clear();
    EXPECT_EQ(a.LiqMatData.Name.Count(), 39 + kMaxUserRows);
    EXPECT_EQ(a.LiqMatData.Name[0], "(USR) Brine " + std::to_string(kMaxUserRows));
    EXPECT_EQ(a.LiqMatData.Name[kMaxUserRows], listed[0]);
    EXPECT_EQ(b.LiqMatData.Name.Items(), listed);
    EXPECT_EQ(b.LiqMatData.SG[1], "1.05");
    EXPECT_EQ(b.GasMatData.Name.Count(), 33);
    // A session filled afterwards starts from the listed rows alone.
    TIWUserSession c;
    c.FillListedFluids();
    EXPECT_EQ(c.LiqMatData.Name.Items(), listed);
    EXPECT_EQ(c.LiqMatData.SG[1], "1.05");
    EXPECT_EQ(c.GasMatData.Compress.Count(), 33);
    EXPECT_EQ(c.LiqMatData.Compress.Count(), 0);
}
