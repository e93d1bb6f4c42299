// Texts of saved sizings: fields, the file's code page, the preset escapes.
#include <array>
#include <cctype>
#include <cstdint>

#include "web/sizing/saved/SavedSizing.h"

namespace saved {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character (those
// bytes are read as the C1 controls of the same number, as Windows does).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; 0 when it is not valid UTF-8 (overlong
// forms and surrogates included).
std::size_t NextUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    if (len == 1) {
        cp = c;
        return 1;
    }
    cp = c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool ValidUtf8(std::string_view text) {
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = NextUtf8(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// The Windows-1252 byte of a code point; -1 when it has none.
int AnsiByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] != 0 && kHigh[k] == cp) return static_cast<int>(0x80 + k);
    return -1;
}

}  // namespace

std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) return {std::string(text)};
    std::size_t start = 0;
    for (std::size_t p = text.find(separator); p != std::string_view::npos; p = text.find(separator, start)) {
        out.emplace_back(text.substr(start, p - start));
        start = p + separator.size();
    }
    out.emplace_back(text.substr(start));
    return out;
}

std::string EncodeFileText(std::string_view utf8) {
    if (!ValidUtf8(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        i += NextUtf8(utf8, i, cp);
        int byte = AnsiByte(cp);
        if (byte < 0) return std::string(utf8);
        out += static_cast<char>(byte);
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    if (ValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0) cp = kHigh[c - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

namespace {

constexpr std::string_view kTextCodes[][2] = {{"%", "%25"}, {";", "%3B"}, {"~", "%7E"}};

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        bool coded = false;
        for (const auto& code : kTextCodes)
            if (code[0][0] == c) {
                out += code[1];
                coded = true;
            }
        if (!coded) out += c;
    }
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        for (const auto& code : kTextCodes)
            if (SameNoCase(text.substr(i, 3), code[1])) {
                out += code[0];
                i += 3;
                decoded = true;
                break;
            }
        if (!decoded) out += text[i++];
    }
    return out;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string out = "\"";
    std::size_t chars = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        if (++chars > kShown) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        std::size_t len = NextUtf8(text, i, cp);
        if (len == 0) len = 1;
        out.append(text.substr(i, len));
        i += len;
    }
    return out + "\"";
}

std::string CutName(std::string_view name) {
    char32_t cp;
    std::size_t i = 0;
    for (std::size_t chars = 0; i < name.size() && chars < kNameLength; ++chars) {
        std::size_t len = NextUtf8(name, i, cp);
        i += len ? len : 1;
    }
    return std::string(name.substr(0, i));
}

bool BlankName(std::string_view name) { return name.find_first_not_of(" \t") == std::string_view::npos; }

std::string QqEscape(std::string_view text, std::string_view codes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "qq") {
            out += "qqe";
            ++i;
            continue;
        }
        std::size_t k = 0;
        while (k + 1 < codes.size() && codes[k] != text[i]) k += 2;
        if (k + 1 < codes.size()) {
            out += "qq";
            out += codes[k + 1];
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string QqUnescape(std::string_view text, std::string_view codes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "qq" && i + 2 < text.size()) {
            const char letter = text[i + 2];
            if (letter == 'e') {
                out += "qq";
                i += 3;
                continue;
            }
            std::size_t k = 0;
            while (k + 1 < codes.size() && codes[k + 1] != letter) k += 2;
            if (k + 1 < codes.size()) {
                out += codes[k];
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string PresetFromRecord(std::string_view record) { return QqEscape(record, ";d"); }

std::string RecordFromPreset(std::string_view preset) { return QqUnescape(preset, ";d"); }

}  // namespace saved
