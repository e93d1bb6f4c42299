#include "platform/http/Cookies.h"

#include <gtest/gtest.h>

namespace plat::http {
namespace {

using namespace std::chrono;

TEST(Cookies, HeaderParsedInOrderAndDecoded) {
    NameValues cookies = ParseCookieHeader("a=1; b=x%3By;c=hello+world;  d=\"q\"; flag; e=%zz; =nameless; f=");
    NameValues expected = {{"a", "1"}, {"b", "x;y"}, {"c", "hello world"}, {"d", "q"}, {"e", "%zz"}, {"f", ""}};
    EXPECT_EQ(cookies, expected);
    EXPECT_TRUE(ParseCookieHeader("").empty());
}

TEST(Cookies, SetCookieEncodesValuesThatWouldBreakTheHeader) {
    SetCookie cookie;
    cookie.name = "last unit";
    cookie.value = "a; b, c é\r\nX: y";
    std::string line = FormatSetCookie(cookie);
    EXPECT_EQ(line, "last+unit=a%3B+b%2C+c+%C3%A9%0D%0AX%3A+y; Path=/");
    // What a browser sends back reads as what was set.
    NameValues back = ParseCookieHeader(line.substr(0, line.find(';')));
    EXPECT_EQ(back, (NameValues{{cookie.name, cookie.value}}));
}

TEST(Cookies, SetCookieAttributes) {
    SetCookie cookie;
    cookie.name = "n";
    cookie.value = "v";
    cookie.expires = sys_days(1994y / November / 6) + 8h + 49min + 37s;
    cookie.secure = true;
    cookie.httpOnly = true;
    EXPECT_EQ(FormatSetCookie(cookie), "n=v; Path=/; Expires=Sun, 06 Nov 1994 08:49:37 GMT; Secure; HttpOnly");

    cookie = SetCookie{};
    cookie.name = "n";
    cookie.path = "/a;b\r\n";
    cookie.domain = "example.org; x";
    EXPECT_EQ(FormatSetCookie(cookie), "n=; Path=/ab; Domain=example.org x");
}

TEST(Cookies, HttpDateIsImfFixdate) {
    EXPECT_EQ(HttpDate(sys_days(2038y / January / 19) + 3h + 14min + 8s), "Tue, 19 Jan 2038 03:14:08 GMT");
    EXPECT_EQ(HttpDate(sys_days(2000y / February / 29)), "Tue, 29 Feb 2000 00:00:00 GMT");
}

}  // namespace
}  // namespace plat::http
