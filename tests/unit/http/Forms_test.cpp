#include "platform/http/Forms.h"

#include <gtest/gtest.h>

namespace plat::http {
namespace {

TEST(Forms, UrlEncodedPairsInOrderAndDecoded) {
    auto pairs = ParseUrlEncoded("a=1&b=x+y&c&&d=%26%3D&e=%C3%A9&a=2&=v&f=");
    ASSERT_TRUE(pairs);
    NameValues expected = {{"a", "1"}, {"b", "x y"}, {"c", ""}, {"d", "&="}, {"e", "é"},
                           {"a", "2"}, {"", "v"},    {"f", ""}};
    EXPECT_EQ(*pairs, expected);
    EXPECT_EQ(ParseUrlEncoded(""), NameValues{});
}

// Values go on into pages and JSON replies: bytes that are not UTF-8 arrive
// as U+FFFD, one per byte that begins no valid sequence.
TEST(Forms, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<const char*, std::string> cases[] = {
        {"Flowedit=%FF%FE", r + r},
        {"v=12%E9", "12" + r},                      // Windows-1252 e acute
        {"v=%C3%A9%C3", "\xC3\xA9" + r},            // a sequence cut short
        {"v=%C0%AF", r + r},                        // overlong '/'
        {"v=%ED%A0%80", r + r + r},                 // a surrogate
        {"v=%F0%9F%98%80x", "\xF0\x9F\x98\x80x"},  // four bytes, valid
        {"v=%F4%90%80%80", r + r + r + r},          // U+110000, past the last code point
        {"v=%F4%8F%BF%BF", "\xF4\x8F\xBF\xBF"},     // U+10FFFF, the last one
        {"v=%F5%80%80%80", r + r + r + r},          // lead bytes F5..FF begin nothing
        {"v=%F7%BF%BF%BF%F8%FC", r + r + r + r + r + r},
        {"v=%E0%80%AF", r + r + r},                 // overlong '/' in three bytes
        {"v=%F0%8F%BF%BF", r + r + r + r},          // overlong U+FFFF in four
        {"v=%ED%BF%BF", r + r + r},                 // the last low surrogate
        {"v=%ED%9F%BF%EE%80%80", "\xED\x9F\xBF\xEE\x80\x80"},  // U+D7FF, U+E000 around them
        {"v=a+%F4%90%80%80+b", "a " + r + r + r + r + " b"},
        {"v=\xF4\x90\x80\x80&w=1", r + r + r + r},  // raw, not escaped
        {"v=x\xC3\xA9=\xC3", "x\xC3\xA9=" + r},
    };
    for (const auto& [text, value] : cases) {
        auto pairs = ParseUrlEncoded(text);
        ASSERT_TRUE(pairs) << text;
        EXPECT_EQ(pairs->at(0).second, value) << text;
    }
    EXPECT_EQ(ParseUrlEncoded("%FF=1")->at(0).first, r);
    EXPECT_EQ(ParseTarget("/x?q=%FF")->query.at(0).second, r);
}

TEST(Forms, MalformedEscapeRejectsTheWholeForm) {
    for (const char* text : {"a=%G1", "a=1&b=%", "%zz=1", "a=%4"}) EXPECT_EQ(ParseUrlEncoded(text), std::nullopt) << text;
}

TEST(Forms, TargetSplitsDecodedPathAndQuery) {
    auto t = ParseTarget("/EXEC/abc/x%20y+z?q=1&r=a+b%2Bc#frag");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, "/EXEC/abc/x y+z");
    EXPECT_EQ(t->query, (NameValues{{"q", "1"}, {"r", "a b+c"}}));

    t = ParseTarget("/Files/%2e%2e/secret");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, "/Files/../secret");  // decoded here, refused by the file resolver

    t = ParseTarget("/p#x?y=1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, "/p");
    EXPECT_TRUE(t->query.empty());
}

TEST(Forms, TargetRejectsWhatIsNeitherACleanOriginNorAbsoluteForm) {
    for (const char* target : {"", "*", "ftp://host/x", "http:///x", "host/x", "/a%zz", "/a%00b", "/x?a=%", "http://h/a%zz"})
        EXPECT_FALSE(ParseTarget(target).has_value()) << target;
}

TEST(Forms, AnAbsoluteFormTargetIsReadForItsPathAndQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8788/EXEC/x%20y?q=1", "/EXEC/x y"},
        {"HTTPS://example.test/Files/a.pdf", "/Files/a.pdf"},
        {"http://example.test", "/"},
        {"http://example.test?q=1", "/"},
    };
    for (const auto& [target, path] : cases) {
        auto t = ParseTarget(target);
        ASSERT_TRUE(t) << target;
        EXPECT_EQ(t->path, path) << target;
    }
    EXPECT_EQ(ParseTarget("http://example.test?q=1")->query, (NameValues{{"q", "1"}}));
}

}  // namespace
}  // namespace plat::http
