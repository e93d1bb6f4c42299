#include "platform/http/ClientAddress.h"

#include <gtest/gtest.h>

namespace plat::http {
namespace {

TEST(AddressKey, IPv6ClientsCountByTheirSlash64) {
    const std::pair<const char*, const char*> cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::ffff:198.51.100.9", "198.51.100.9"},
        {"::1", "::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, key] : cases) EXPECT_EQ(AddressKey(address), key) << address;
}

TEST(AddressRanges, AddressesAndBlocksOfBothFamilies) {
    auto ranges = ParseAddressRanges(" 10.1.0.0/16, 192.0.2.9 ,2001:db8:ff00::/40,::1");
    ASSERT_TRUE(ranges);
    const std::pair<const char*, bool> cases[] = {
        {"10.1.0.1", true},         {"10.1.255.254", true},  {"10.2.0.1", false},
        {"192.0.2.9", true},        {"192.0.2.10", false},   {"::ffff:10.1.3.4", true},
        {"2001:db8:ff12::5", true}, {"2001:db8:fe00::5", false}, {"::1", true},
        {"127.0.0.1", false},       {"", false},             {"garbage", false},
    };
    for (const auto& [address, in] : cases) EXPECT_EQ(InRanges(address, *ranges), in) << address;

    for (const char* bad : {"10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/8x", "host.example", "10.0.0.0/8, x"})
        EXPECT_FALSE(ParseAddressRanges(bad)) << bad;
    EXPECT_TRUE(ParseAddressRanges("")->empty());

    auto loopback = LoopbackRanges();
    for (const char* address : {"127.0.0.1", "127.255.0.3", "::1", "::ffff:127.0.0.1"})
        EXPECT_TRUE(InRanges(address, loopback)) << address;
    for (const char* address : {"128.0.0.1", "::2", "10.0.0.1"}) EXPECT_FALSE(InRanges(address, loopback)) << address;
}

}  // namespace
}  // namespace plat::http
