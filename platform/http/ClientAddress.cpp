#include "platform/http/ClientAddress.h"

#include "platform/http/HeaderText.h"

#include <boost/asio/ip/address.hpp>

#include <charconv>

namespace plat::http {

namespace {

namespace ip = boost::asio::ip;

std::optional<std::array<unsigned char, 16>> AsV6Bytes(std::string_view text, bool* wasV4 = nullptr) {
    boost::system::error_code ec;
    ip::address a = ip::make_address(std::string(text), ec);
    if (ec) return std::nullopt;
    if (wasV4) *wasV4 = a.is_v4();
    if (a.is_v4()) return ip::make_address_v6(ip::v4_mapped, a.to_v4()).to_bytes();
    return a.to_v6().to_bytes();
}

}  // namespace

std::string AddressKey(std::string_view address) {
    boost::system::error_code ec;
    ip::address a = ip::make_address(std::string(address), ec);
    if (ec) return std::string(address);
    if (a.is_v4()) return a.to_string();
    ip::address_v6 v6 = a.to_v6();
    if (v6.is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    auto bytes = v6.to_bytes();
    for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return ip::address_v6(bytes).to_string() + "/64";
}

std::optional<std::vector<AddressRange>> ParseAddressRanges(std::string_view list) {
    std::vector<AddressRange> ranges;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view entry = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (entry.empty()) continue;
        std::string_view addressText = entry;
        std::optional<unsigned> prefix;
        if (std::size_t slash = entry.find('/'); slash != std::string_view::npos) {
            addressText = entry.substr(0, slash);
            std::string_view bits = entry.substr(slash + 1);
            unsigned n = 0;
            auto [end, ec] = std::from_chars(bits.data(), bits.data() + bits.size(), n);
            if (bits.empty() || ec != std::errc() || end != bits.data() + bits.size()) return std::nullopt;
            prefix = n;
        }
        bool v4 = false;
        auto bytes = AsV6Bytes(addressText, &v4);
        if (!bytes) return std::nullopt;
        const unsigned most = v4 ? 32 : 128;
        if (prefix && *prefix > most) return std::nullopt;
        AddressRange range;
        range.bytes = *bytes;
        range.prefix = (v4 ? 96 : 0) + prefix.value_or(most);
        ranges.push_back(range);
    }
    return ranges;
}

bool InRanges(std::string_view address, const std::vector<AddressRange>& ranges) {
    auto bytes = AsV6Bytes(address);
    if (!bytes) return false;
    for (const AddressRange& r : ranges) {
        unsigned bits = r.prefix;
        std::size_t i = 0;
        for (; bits >= 8; bits -= 8, ++i)
            if ((*bytes)[i] != r.bytes[i]) break;
        if (bits >= 8) continue;
        const auto mask = static_cast<unsigned char>(0xff00u >> bits);
        if (bits == 0 || (((*bytes)[i] ^ r.bytes[i]) & mask) == 0) return true;
    }
    return false;
}

std::vector<AddressRange> LoopbackRanges() { return *ParseAddressRanges("127.0.0.0/8, ::1"); }

}  // namespace plat::http
