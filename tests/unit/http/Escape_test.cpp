#include "platform/http/Escape.h"

#include <gtest/gtest.h>

namespace plat::http {
namespace {

struct Case {
    std::string input;
    std::string expected;
};

TEST(Escape, HtmlEscapeCoversTextAndAttributes) {
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>\"x\" & 'y'</b>", "&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;"},
        {"&amp;", "&amp;amp;"},
        {"Durchfluß ³√", "Durchfluß ³√"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.input), c.expected) << c.input;
}

TEST(Escape, JsStringIsSafeInsideScript) {
    const Case cases[] = {
        {"", "\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\r\nnext\ttab", "\"line\\r\\nnext\\ttab\""},
        {"</script><!--", "\"\\u003C\\u002Fscript\\u003E\\u003C!--\""},
        {"it's & more", "\"it\\u0027s \\u0026 more\""},
        {"\x01\x7f", "\"\\u0001\\u007F\""},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "\"sep\\u2028par\\u2029\""},
        {"°F é", "\"°F é\""},
        {"bad\xFF\xC3", "\"bad\\uFFFD\\uFFFD\""},
        {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},  // an encoded surrogate is not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(JsString(c.input), c.expected) << c.input;
}

TEST(Escape, HeaderSafeDropsLineBreaksAndControls) {
    const Case cases[] = {
        {"text/html; charset=utf-8", "text/html; charset=utf-8"},
        {"a\r\nSet-Cookie: x=1", "aSet-Cookie: x=1"},
        {"tab\tkept\x00\x1f", "tab\tkept"},
        {"ü", "ü"},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderSafe(c.input), c.expected);
}

TEST(Escape, FormEncodingRoundTrips) {
    const Case cases[] = {
        {"abc-._~XYZ09", "abc-._~XYZ09"},
        {"a b+c", "a+b%2Bc"},
        {"x=1&y;z,", "x%3D1%26y%3Bz%2C"},
        {"é\r\n", "%C3%A9%0D%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormEncode(c.input), c.expected);
        EXPECT_EQ(FormDecode(c.expected), c.input);
    }
    EXPECT_EQ(FormDecode("a+b%20c"), "a b c");
    EXPECT_EQ(FormDecode("%zz"), std::nullopt);
    EXPECT_EQ(FormDecode("%4"), std::nullopt);
    EXPECT_EQ(UrlEncode("a b/é"), "a%20b%2F%C3%A9");
}

TEST(Escape, PercentDecodeIsStrict) {
    EXPECT_EQ(PercentDecode("/a%20b+c"), "/a b+c");
    EXPECT_EQ(PercentDecode("%2e%2E"), "..");
    EXPECT_EQ(PercentDecode("bad%"), std::nullopt);
    EXPECT_EQ(PercentDecode("bad%g0"), std::nullopt);
    EXPECT_EQ(PercentDecode("nul%00"), std::nullopt);
}

TEST(Escape, ContentDispositionKeepsHeaderIntactAndNameReadable) {
    struct DCase {
        std::string name;
        bool attachment;
        std::string expected;
    } cases[] = {
        {"report.pdf", true, "attachment; filename=\"report.pdf\""},
        {"report.pdf", false, "inline; filename=\"report.pdf\""},
        {"a\"b\r\n.pdf", true, "attachment; filename=\"a_b.pdf\"; filename*=UTF-8''a%22b.pdf"},
        {"Ventil ø.pdf", true, "attachment; filename=\"Ventil _.pdf\"; filename*=UTF-8''Ventil%20%C3%B8.pdf"},
        {"../x/y.txt", true, "attachment; filename=\".._x_y.txt\""},
        {"100%.txt", true, "attachment; filename=\"100_.txt\"; filename*=UTF-8''100%25.txt"},
        {"\r\n", true, "attachment; filename=\"download\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentDisposition(c.name, c.attachment), c.expected) << c.name;
}

}  // namespace
}  // namespace plat::http
