#include "platform/http/Multipart.h"

#include "platform/http/Escape.h"
#include "platform/http/HeaderText.h"

namespace plat::http {

namespace {

// Parameters of a header value such as `form-data; name="a"; filename="b.txt"`.
// Quoted values are taken literally up to the closing quote: browsers
// percent-escape quotes and line breaks in names, and older ones send
// Windows paths whose backslashes must survive.
NameValues HeaderParams(std::string_view value) {
    NameValues params;
    std::size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i;
        std::size_t eq = value.find('=', i);
        std::size_t semi = value.find(';', i);
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            i = semi;
            continue;
        }
        std::string name(Trim(value.substr(i, eq - i)));
        for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        std::size_t v = eq + 1;
        while (v < value.size() && (value[v] == ' ' || value[v] == '\t')) ++v;
        std::string text;
        if (v < value.size() && value[v] == '"') {
            std::size_t close = value.find('"', v + 1);
            if (close == std::string_view::npos) close = value.size();
            text = value.substr(v + 1, close - v - 1);
            i = value.find(';', close);
        } else {
            semi = value.find(';', v);
            text = Trim(value.substr(v, semi == std::string_view::npos ? std::string_view::npos : semi - v));
            i = semi;
        }
        params.emplace_back(std::move(name), std::move(text));
    }
    return params;
}

const std::string* Param(const NameValues& params, std::string_view name) {
    for (const auto& [n, v] : params)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace

std::optional<std::string> MultipartBoundary(std::string_view contentType) {
    std::size_t semi = contentType.find(';');
    if (!SameNoCase(Trim(contentType.substr(0, semi)), "multipart/form-data")) return std::nullopt;
    NameValues params = HeaderParams(contentType);
    const std::string* boundary = Param(params, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 70) return std::nullopt;
    for (char c : *boundary)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    return *boundary;
}

MultipartForm ParseMultipart(std::string_view body, std::string_view boundary, std::size_t maxFileSize) {
    MultipartForm form;
    auto fail = [&](MultipartStatus status) {
        form.status = status;
        return std::move(form);
    };
    const std::string delimiter = "--" + std::string(boundary);
    const std::string separator = "\r\n" + delimiter;

    std::size_t pos;
    if (body.substr(0, delimiter.size()) == delimiter) {
        pos = delimiter.size();
    } else {
        pos = body.find(separator);  // a preamble before the first part
        if (pos == std::string_view::npos) return fail(MultipartStatus::Malformed);
        pos += separator.size();
    }

    for (;;) {
        if (body.substr(pos, 2) == "--") return form;  // closing delimiter
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
        if (body.substr(pos, 2) != "\r\n") return fail(MultipartStatus::Malformed);
        pos += 2;

        std::size_t headEnd = body.find("\r\n\r\n", pos);
        if (body.substr(pos, 2) == "\r\n")
            headEnd = pos - 2;  // a part without headers
        else if (headEnd == std::string_view::npos)
            return fail(MultipartStatus::Malformed);
        std::string_view head = body.substr(pos, headEnd - std::min(headEnd, pos));
        std::size_t contentStart = headEnd + 4;
        std::size_t contentEnd = body.find(separator, contentStart);
        if (contentEnd == std::string_view::npos) return fail(MultipartStatus::Malformed);
        std::string_view content = body.substr(contentStart, contentEnd - contentStart);
        pos = contentEnd + separator.size();

        NameValues disposition;
        std::string contentType;
        while (!head.empty()) {
            std::size_t eol = head.find("\r\n");
            std::string_view line = head.substr(0, eol);
            head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 2);
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            std::string_view name = Trim(line.substr(0, colon));
            std::string_view value = Trim(line.substr(colon + 1));
            if (SameNoCase(name, "content-disposition"))
                disposition = HeaderParams(value);
            else if (SameNoCase(name, "content-type"))
                contentType = value;
        }
        const std::string* fieldName = Param(disposition, "name");
        if (!fieldName) continue;
        if (const std::string* fileName = Param(disposition, "filename")) {
            if (content.size() > maxFileSize) return fail(MultipartStatus::FileTooLarge);
            form.files.push_back({*fieldName, *fileName, contentType, std::string(content)});
        } else {
            form.fields.emplace_back(ValidUtf8(std::string(*fieldName)), ValidUtf8(std::string(content)));
        }
    }
}

}  // namespace plat::http
