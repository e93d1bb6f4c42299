#include "engine/StringVar.h"

#include <gtest/gtest.h>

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
