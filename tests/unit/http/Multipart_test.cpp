#include "platform/http/Multipart.h"

#include <gtest/gtest.h>

namespace plat::http {
namespace {

const std::string kBoundary = "----WebKitFormBoundaryX1y2";

std::string Part(const std::string& disposition, const std::string& content, const std::string& type = "") {
    std::string part = "--" + kBoundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    if (!type.empty()) part += "Content-Type: " + type + "\r\n";
    return part + "\r\n" + content + "\r\n";
}

std::string Close() { return "--" + kBoundary + "--\r\n"; }

TEST(Multipart, BoundaryFromContentType) {
    EXPECT_EQ(MultipartBoundary("multipart/form-data; boundary=" + kBoundary), kBoundary);
    EXPECT_EQ(MultipartBoundary("Multipart/Form-Data;boundary=\"a b;c\""), "a b;c");
    EXPECT_EQ(MultipartBoundary("multipart/form-data; charset=utf-8; boundary=xyz"), "xyz");
    EXPECT_EQ(MultipartBoundary("text/plain; boundary=xyz"), std::nullopt);
    EXPECT_EQ(MultipartBoundary("multipart/form-data"), std::nullopt);
    EXPECT_EQ(MultipartBoundary("multipart/form-data; boundary=" + std::string(71, 'a')), std::nullopt);
}

TEST(Multipart, FieldsAndFileWithBoundaryLookalikesInData) {
    // Data may hold the boundary text anywhere but right after a line break.
    std::string tricky = "x--" + kBoundary + "y\r\n--" + kBoundary.substr(0, 10) + "\r\n\r\n";
    std::string binary("\0\xff\r\n--", 7);
    std::string body = "preamble is ignored\r\n" + Part("name=\"flow\"", "12.5") +
                       Part("name=\"unit\"", tricky) +
                       Part("name=\"upload\"; filename=\"C:\\dir\\valve.dat\"", binary, "application/octet-stream") +
                       Close();
    MultipartForm form = ParseMultipart(body, kBoundary, 64 * 1024);
    ASSERT_EQ(form.status, MultipartStatus::Ok);
    EXPECT_EQ(form.fields, (NameValues{{"flow", "12.5"}, {"unit", tricky}}));
    ASSERT_EQ(form.files.size(), 1u);
    EXPECT_EQ(form.files[0].fieldName, "upload");
    EXPECT_EQ(form.files[0].fileName, "C:\\dir\\valve.dat");
    EXPECT_EQ(form.files[0].contentType, "application/octet-stream");
    EXPECT_EQ(form.files[0].data, binary);
}

TEST(Multipart, FieldValuesThatAreNotUtf8AreReplacedFileDataIsNot) {
    const std::string binary("\xff\xfe", 2);
    std::string body = Part("name=\"Flowedit\"", binary) + Part("name=\"up\"; filename=\"a\"", binary) + Close();
    MultipartForm form = ParseMultipart(body, kBoundary, 64 * 1024);
    ASSERT_EQ(form.status, MultipartStatus::Ok);
    EXPECT_EQ(form.fields, (NameValues{{"Flowedit", "\xEF\xBF\xBD\xEF\xBF\xBD"}}));
    ASSERT_EQ(form.files.size(), 1u);
    EXPECT_EQ(form.files[0].data, binary);
}

TEST(Multipart, EmptyFileInputAndNamelessPart) {
    std::string body = Part("name=\"upload\"; filename=\"\"", "", "application/octet-stream") +
                       Part("filename=\"x\"", "ignored") + Part("name=\"a\"", "") + Close();
    MultipartForm form = ParseMultipart(body, kBoundary, 10);
    ASSERT_EQ(form.status, MultipartStatus::Ok);
    ASSERT_EQ(form.files.size(), 1u);
    EXPECT_EQ(form.files[0].fileName, "");
    EXPECT_EQ(form.fields, (NameValues{{"a", ""}}));
}

TEST(Multipart, TruncatedOrForeignBodiesAreMalformed) {
    std::string whole = Part("name=\"a\"", "1") + Part("name=\"b\"", "2") + Close();
    for (std::size_t cut : {std::size_t(0), std::size_t(5), whole.size() / 2, whole.size() - Close().size() - 1})
        EXPECT_EQ(ParseMultipart(whole.substr(0, cut), kBoundary, 1024).status, MultipartStatus::Malformed) << cut;
    EXPECT_EQ(ParseMultipart("a=1&b=2", kBoundary, 1024).status, MultipartStatus::Malformed);
    std::string noHeadEnd = "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n";
    EXPECT_EQ(ParseMultipart(noHeadEnd, kBoundary, 1024).status, MultipartStatus::Malformed);
}

TEST(Multipart, FileOverTheLimitIsRefused) {
    auto body = [](std::size_t size) {
        return Part("name=\"f\"; filename=\"big.bin\"", std::string(size, 'z')) + Close();
    };
    EXPECT_EQ(ParseMultipart(body(64 * 1024), kBoundary, 64 * 1024).status, MultipartStatus::Ok);
    EXPECT_EQ(ParseMultipart(body(64 * 1024 + 1), kBoundary, 64 * 1024).status, MultipartStatus::FileTooLarge);
}

}  // namespace
}  // namespace plat::http
