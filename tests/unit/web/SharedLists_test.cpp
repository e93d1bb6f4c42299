// Combo lists: equal lists held once across sessions, each control's own
// changes never reaching another.
#include "TestPages.h"

#include "platform/web/TestDriver.h"

#include <gtest/gtest.h>

namespace {

using plat::web::testing::TestBrowser;
using Items = std::vector<std::string>;

struct SharedListsTest : ::testing::Test {
    std::unique_ptr<plat::web::Application> app = testapp::MakeTestApplication();
    TestBrowser a{*app}, b{*app};
    void SetUp() override {
        a.Open();
        b.Open();
    }
    plat::web::Control& A() { return a.ActivePage().C("UnitCombo"); }
    plat::web::Control& B() { return b.ActivePage().C("UnitCombo"); }
};

TEST_F(SharedListsTest, EqualListsOfTwoSessionsAreOneCopy) {
    A().SetItems({"psig", "bar", "kPa"});
    B().SetItems({"psig", "bar", "kPa"});
    EXPECT_EQ(&A().Items(), &B().Items());
    B().SetItems({"psig", "bar"});
    EXPECT_NE(&A().Items(), &B().Items());
    EXPECT_EQ(A().Items(), (Items{"psig", "bar", "kPa"}));
}

TEST_F(SharedListsTest, ChangingOneControlsListLeavesTheOthersAsTheyWere) {
    struct Case {
        const char* name;
        void (*change)(plat::web::Control&);
        Items changed;
    };
    const Case cases[] = {
        {"add", [](plat::web::Control& c) { c.AddItem("MPa"); }, {"psig", "bar", "MPa"}},
        {"clear", [](plat::web::Control& c) { c.ClearItems(); }, {}},
        {"set", [](plat::web::Control& c) { c.SetItems({"bar"}); }, {"bar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A().SetItems({"psig", "bar"});
        B().SetItems({"psig", "bar"});
        c.change(B());
        EXPECT_EQ(B().Items(), c.changed);
        EXPECT_EQ(A().Items(), (Items{"psig", "bar"}));
        // A page's saved state and the page itself do not share changes either.
        auto saved = a.ActivePage().CopyControls();
        c.change(A());
        EXPECT_EQ(saved[A().Def().index].Items(), (Items{"psig", "bar"}));
        A().AddItem("x");
        EXPECT_EQ(saved[A().Def().index].Items(), (Items{"psig", "bar"}));
    }
}

}  // namespace
