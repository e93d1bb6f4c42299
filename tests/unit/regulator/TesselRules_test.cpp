#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "web/sizing/smallflow/SmallFlowText.h"

namespace {

TEST(TesselFlowDecimals, NearestIntegerPlusFiveNeverNegative) {
    struct Case {
        double flow;
        int decimals;
    };
    const Case cases[] = {
        {0.05, 6}, {1, 5}, {12, 4}, {0.0002, 9}, {31622, 1}, {31700, 0}, {40000, 0}, {1e9, 0},
        // -log10 of 10^-0.5 * 10^-k rounds halves to the even neighbour
        {std::pow(10.0, -2.5), 7}, {std::pow(10.0, -3.5), 9},
        {0, 5}, {-1, 5}, {std::numeric_limits<double>::quiet_NaN(), 5},
    };
    for (const Case& c : cases) EXPECT_EQ(TesselFlowDecimals(c.flow), c.decimals) << c.flow;
}

TEST(TesselTexts, FlowNominalCvAndCapacity) {
    EXPECT_EQ(TesselFlowText(0.012437, TesselFlowDecimals(0.012437)), "0.012437");
    EXPECT_EQ(TesselFlowText(40000, TesselFlowDecimals(40000)), "40000");
    EXPECT_EQ(TesselFlowText(12.5, TesselFlowDecimals(12.5)), "12.5");
    EXPECT_EQ(TesselNominalCvText(0.002f), "0.002");
    EXPECT_EQ(TesselNominalCvText(0.00001f), "0.00001");
    EXPECT_EQ(TesselCapacityText(0.0040857, 0.00468), "87.3%");
    EXPECT_EQ(TesselCapacityText(0.04, 0.05), "80.%");
    EXPECT_EQ(TesselCapacityText(0.3, 0), "Undetermined");
    EXPECT_EQ(TesselCapacityText(std::numeric_limits<double>::infinity(), 0.2), "Undetermined");
}

}  // namespace
