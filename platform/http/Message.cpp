#include "platform/http/Message.h"

#include "platform/http/HeaderText.h"

namespace plat::http {

namespace {

const std::string* Find(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace

const std::string* Request::Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? nullptr : &it->second;
}

const std::string* Request::Query(const std::string& name) const { return Find(query, name); }

const std::string* Request::Form(const std::string& name) const { return Find(form, name); }

void Response::SetHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headers) {
        if (SameNoCase(n, name)) {
            v = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

const std::string* Response::Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (SameNoCase(n, name)) return &v;
    return nullptr;
}

}  // namespace plat::http
