// Client addresses as the caps count them, and the proxies whose word on a
// client's address is taken. Addresses are texts as the socket layer writes
// them ("127.0.0.1", "2001:db8::1").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::http {

// The key a client is counted under for the per-address caps: an IPv4
// address as it is, an IPv6 address by its /64 (what one subscriber is
// usually given, so varying the rest gains nothing), an IPv4-mapped IPv6
// address as its IPv4 one. A text that is no address is its own key.
std::string AddressKey(std::string_view address);

// An address block: IPv4 blocks are held as IPv4-mapped IPv6 ones.
struct AddressRange {
    std::array<unsigned char, 16> bytes{};
    unsigned prefix = 128;  // leading bits that must match
};

// A comma-separated list of addresses and address/prefix blocks; nullopt
// when an entry is neither.
std::optional<std::vector<AddressRange>> ParseAddressRanges(std::string_view list);

bool InRanges(std::string_view address, const std::vector<AddressRange>& ranges);

// 127.0.0.0/8 and ::1.
std::vector<AddressRange> LoopbackRanges();

}  // namespace plat::http
