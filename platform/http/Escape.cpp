#include "platform/http/Escape.h"

#include <boost/url/encode.hpp>
#include <boost/url/grammar/lut_chars.hpp>
#include <boost/url/pct_string_view.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

#include <cstdint>

namespace plat::http {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are invalid).
std::size_t Utf8Length(std::string_view text, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    std::size_t len;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void AppendU(std::string& out, unsigned code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string JsString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t len = Utf8Length(text, i, cp);
        if (len == 0) {
            AppendU(out, 0xFFFD);
            ++i;
            continue;
        }
        if (len > 1) {
            if (cp == 0x2028 || cp == 0x2029)
                AppendU(out, static_cast<unsigned>(cp));
            else
                out.append(text.substr(i, len));
            i += len;
            continue;
        }
        char c = text[i++];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\'': case '<': case '>': case '&': case '/':
            AppendU(out, static_cast<unsigned char>(c));
            break;
        default:
            if (IsControl(static_cast<unsigned char>(c)))
                AppendU(out, static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

std::string HeaderSafe(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c == '\t' || !IsControl(static_cast<unsigned char>(c))) out += c;
    return out;
}

std::string FormEncode(std::string_view text) {
    boost::urls::encoding_opts opt;
    opt.space_as_plus = true;
    return boost::urls::encode(text, boost::urls::unreserved_chars, opt);
}

std::optional<std::string> FormDecode(std::string_view text) {
    auto pct = boost::urls::make_pct_string_view(text);
    if (!pct) return std::nullopt;
    boost::urls::encoding_opts opt;
    opt.space_as_plus = true;
    return pct->decode(opt);
}

std::string ValidUtf8(std::string text) {
    std::size_t i = 0;
    char32_t cp;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = Utf8Length(text, i, cp);
        if (len == 0) break;
        i += len;
    }
    if (i == text.size()) return text;  // the usual case: no copy
    std::string out(text, 0, i);
    while (i < text.size()) {
        const std::size_t len = Utf8Length(text, i, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, len);
            i += len;
        }
    }
    return out;
}

std::string UrlEncode(std::string_view text) {
    return boost::urls::encode(text, boost::urls::unreserved_chars);
}

std::optional<std::string> PercentDecode(std::string_view text) {
    auto pct = boost::urls::make_pct_string_view(text);
    if (!pct) return std::nullopt;
    std::string decoded = pct->decode();
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    return decoded;
}

std::string ContentDisposition(std::string_view fileName, bool asAttachment) {
    // attr-char of RFC 5987: what filename* may carry unescaped.
    static constexpr boost::urls::grammar::lut_chars attrChars =
        boost::urls::grammar::lut_chars("!#$&+-.^_`|~") + boost::urls::grammar::lut_chars(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

    std::string clean;  // valid UTF-8 without control characters or path separators
    std::string ascii;
    for (std::size_t i = 0; i < fileName.size();) {
        char32_t cp;
        std::size_t len = Utf8Length(fileName, i, cp);
        if (len == 0 || IsControl(static_cast<unsigned char>(fileName[i]))) {
            i += len == 0 ? 1 : len;
            continue;
        }
        char c = fileName[i];
        if (len == 1 && (c == '/' || c == '\\')) {
            clean += '_';
            ascii += '_';
        } else {
            clean.append(fileName.substr(i, len));
            ascii += (len > 1 || c == '"' || c == '%') ? '_' : c;
        }
        i += len;
    }
    if (clean.empty()) clean = ascii = "download";

    std::string out = asAttachment ? "attachment" : "inline";
    out += "; filename=\"" + ascii + "\"";
    if (ascii != clean) out += "; filename*=UTF-8''" + boost::urls::encode(clean, attrChars);
    return out;
}

}  // namespace plat::http
