// The request and reply that the HTTP layer hands to and takes from the
// application; no sockets here, so pages can be driven in-process.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::http {

struct UploadedFile {
    std::string fieldName;    // name of the form field
    std::string fileName;     // as the browser sent it (untrusted)
    std::string contentType;
    std::string data;
};

struct Request {
    std::string method;                                   // "GET", "POST", ...
    std::string target;                                   // raw request target
    std::string path;                                     // percent-decoded path, no query
    std::vector<std::pair<std::string, std::string>> query;   // decoded query parameters, in order
    std::vector<std::pair<std::string, std::string>> form;    // decoded form fields (urlencoded or multipart), in order
    std::vector<UploadedFile> files;                      // multipart file parts
    std::vector<std::pair<std::string, std::string>> cookies; // decoded Cookie header, in order
    bool cookiesDropped = false;  // the Cookie header was past the head limit and was left out
    std::map<std::string, std::string> headers;           // lower-case names
    std::string body;                                     // raw body
    std::string remoteAddress;

    const std::string* Header(const std::string& lowerName) const;
    const std::string* Query(const std::string& name) const;
    const std::string* Form(const std::string& name) const;
};

struct SetCookie {
    std::string name;
    std::string value;
    std::string path = "/";
    std::string domain;                                   // empty: host only
    std::optional<std::chrono::system_clock::time_point> expires;
    bool secure = false;
    bool httpOnly = false;
};

struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Set-Cookie
    std::vector<SetCookie> cookies;
    std::string body;
    // When set, the body is this file's content (static and cache files).
    std::optional<std::string> filePath;

    void SetHeader(const std::string& name, const std::string& value);
    const std::string* Header(const std::string& name) const;  // case-insensitive
};

}  // namespace plat::http
