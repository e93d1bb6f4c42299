#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/web/Application.h"
#include "web/ServerController.h"
#include "web/UserSessionUnit.h"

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
