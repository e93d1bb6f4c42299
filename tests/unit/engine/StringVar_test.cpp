#include "engine/StringVar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(StringList, CopyTakenBeforeFirstUseGetsItsOwnList) {
    StringList a;
    StringList b = a;
    a.Add("x");
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(b.GetCount(), 0);
}

TEST(StringList, CopyTakenAfterFirstUseSharesTheList) {
    StringList a;
    a.Add("x");
    StringList b = a;
    b.Add("y");
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.Get(1), "y");
    EXPECT_EQ(a.RefCount(), 2);
}

TEST(StringList, FreshCountIsZeroAndCreatesTheList) {
    StringList a;
    EXPECT_EQ(a.RefCount(), 0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.RefCount(), 1);
}

TEST(StringList, OverwritingDropsTheOldList) {
    StringList a, b;
    a.Add("old");
    StringList keep = a;
    EXPECT_EQ(keep.RefCount(), 2);
    b.Add("new");
    a = b;
    EXPECT_EQ(keep.RefCount(), 1);
    EXPECT_EQ(a.Get(0), "new");
}

TEST(StringList, IndexOfIgnoresCase) {
    StringList a;
    a.Add("Water");
    a.Add("Steam");
    EXPECT_EQ(a.IndexOf("steam"), 1);
    EXPECT_EQ(a.IndexOf("air"), -1);
}

TEST(StringList, IndexOutsideTheListThrows) {
    StringList a;
    a.Add("x");
    EXPECT_THROW(a.Get(1), EListError);
    EXPECT_THROW(a.Put(-1, "y"), EListError);
    EXPECT_THROW(a.Insert(3, "y"), EListError);
    EXPECT_NO_THROW(a.Insert(1, "y"));
}

TEST(StringList, NamesAndValues) {
    StringList a;
    a.Add("UserPreference=1;0");
    a.Add("novalue");
    EXPECT_EQ(a.GetName(0), "UserPreference");
    EXPECT_EQ(a.GetValueFromIndex(0), "1;0");
    EXPECT_EQ(a.GetName(1), "");
    EXPECT_EQ(a.GetValueFromIndex(1), "");
}

TEST(StringList, DelimitedText) {
    struct Case {
        const char* text;
        char delim;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a;;b", ';', {"a", "", "b"}},
        {"a;b;", ';', {"a", "b", ""}},
        {"", ';', {}},
        {"two words;x", ';', {"two", "words", "x"}},  // blanks split outside quotes
        {"\"two words\";x", ';', {"two words", "x"}},
        {"\"say \"\"hi\"\"\",y", ',', {"say \"hi\"", "y"}},
        {"  a , b ", ',', {"a", "b"}},
    };
    for (const Case& c : cases) {
        StringList l;
        l.SetDelimiter(c.delim);
        l.SetDelimitedText(c.text);
        EXPECT_EQ(l.AsStrings(), c.want) << c.text;
    }
}

// A list over shared items behaves, step by step, as a list holding those items
// itself, and no step changes the shared items other lists read.
TEST(StringList, SharedItemsBehaveAsTheListsOwnAndStayUnchanged) {
    using Strings = std::vector<std::string>;
    const Strings listed{"Water", "Oil", "Air"};
    struct Step {
        const char* what;
        std::function<void(StringList&)> apply;
    };
    const Step steps[] = {
        {"insert in front", [](StringList& l) { l.Insert(0, "(USR) A"); }},
        {"insert after own", [](StringList& l) { l.Insert(1, "(USR) B"); }},
        {"put own", [](StringList& l) { l.Put(0, "(USR) C"); }},
        {"delete own", [](StringList& l) { l.Delete(1); }},
        {"put shared", [](StringList& l) { l.Put(2, "Brine"); }},
        {"insert inside shared", [](StringList& l) { l.Insert(3, "Glycol"); }},
        {"delete shared", [](StringList& l) { l.Delete(2); }},
        {"add", [](StringList& l) { l.Add("Steam"); }},
        {"change every item", [](StringList& l) { l.AsStrings().back() = "Vapor"; }},
        {"clear", [](StringList& l) { l.Clear(); }},
        {"assign", [](StringList& l) { l.Assign(Strings{"x", "y"}); }},
        {"delimited text", [](StringList& l) { l.SetDelimitedText("p,q"); }},
    };
    // Each step from a fresh list over the shared items, and all steps in turn.
    for (bool inTurn : {false, true}) {
        auto shared = std::make_shared<const Strings>(listed);
        StringList chained, plain;
        auto fresh = [&] {
            chained.AssignShared(shared);
            plain.Assign(listed);
        };
        fresh();
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.what) + (inTurn ? " (in turn)" : ""));
            if (!inTurn) fresh();
            s.apply(chained);
            s.apply(plain);
            ASSERT_EQ(chained.GetCount(), plain.GetCount());
            for (int i = 0; i < plain.GetCount(); ++i) EXPECT_EQ(chained[i], plain[i]) << i;
            EXPECT_EQ(chained.Items(), plain.AsStrings());
            for (const std::string& item : plain.AsStrings())
                EXPECT_EQ(chained.IndexOf(item), plain.IndexOf(item)) << item;
            EXPECT_EQ(chained.IndexOf("AIR"), plain.IndexOf("AIR"));
            EXPECT_THROW(chained.Get(plain.GetCount()), EListError);
            EXPECT_EQ(*shared, listed);
        }
    }
}

// A copy made with Assign keeps reading the shared items without copying them,
// and its own later changes stay its own.
TEST(StringList, AssignedCopyOfSharedItemsIsIndependent) {
    auto shared = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Water", "Oil"});
    StringList a;
    a.AssignShared(shared);
    a.Insert(0, "(USR) Mine");
    StringList b;
    b.Assign(a);
    b.Insert(0, "(USR) Other");
    b.Put(2, "Brine");
    EXPECT_EQ(a.Items(), (std::vector<std::string>{"(USR) Mine", "Water", "Oil"}));
    EXPECT_EQ(b.Items(), (std::vector<std::string>{"(USR) Other", "(USR) Mine", "Brine", "Oil"}));
    EXPECT_EQ(shared.use_count(), 2);  // a's handle and this one: b owns its items now
}
