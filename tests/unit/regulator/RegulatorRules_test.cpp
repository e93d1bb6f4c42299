#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <utility>

#include "web/sizing/regulator/RegulatorRules.h"

namespace {

double Num(const std::string& s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

TEST(RegulatorInletLimit, CorrectionsPerModel) {
    struct Case {
        bool braxel;
        double size, p1, pmf;
        bool corrected;
        double p1After;
        const char* edit;
        const char* firstLine;
    };
    const Case cases[] = {
        {true, 0.75, 20, 1, true, 1.26455, "1.26455", "Pressure exceeds valve rating of 1.26455 psig"},
        {true, 2, 1.26455, 1, false, 1.26455, "", ""},
        {true, 1.5, 0.05, 1, true, 0.08, "0.08", "Inlet pressure must be >= 0.07226 psig"},
        {true, 1, 0.07226, 1, false, 0.07226, "", ""},
        {false, 2, 70, 1, true, 60, "60", "Pressure exceeds valve rating of 60 psig"},
        {false, 1.5, 0.05, 1, true, 0.08, "0.08", "Inlet pressure must be >= 0.07226 psig"},
        {false, 0.75, 70, 1, false, 70, "", ""},
        {false, 1.25, 0.01, 1, false, 0.01, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.braxel << " " << c.size << " " << c.p1);
        TInletLimit r = RegulatorInletLimit(c.braxel, c.size, c.p1, c.pmf);
        EXPECT_EQ(r.Corrected, c.corrected);
        EXPECT_DOUBLE_EQ(r.P1, c.p1After);
        EXPECT_EQ(r.EditText, c.edit);
        if (c.corrected) {
            EXPECT_EQ(r.Message, std::string(c.firstLine) +
                                     "\r\nInlet Pressure has been temporarily adjusted\r\nPlease re-enter");
        }
    }
}

// A corrected entry read back in its unit must pass the same limits, or the alert
// would come back on every pass for an entry the user never changed.
TEST(RegulatorInletLimit, CorrectedEntryPassesNextTimeInEveryUnit) {
    const double factors[] = {1, 0.036, 0.49, 0.00142, 14.5, 14.2, 0.000145, 0.145, 145, 0.0145};
    for (double pmf : factors)
        for (bool braxel : {true, false})
            for (double p1 : {500.0, 0.001}) {
                SCOPED_TRACE(testing::Message() << pmf << " " << braxel << " " << p1);
                TInletLimit r = RegulatorInletLimit(braxel, 2, p1, pmf);
                ASSERT_TRUE(r.Corrected);
                EXPECT_FALSE(RegulatorInletLimit(braxel, 2, Num(r.EditText) * pmf, pmf).Corrected) << r.EditText;
            }
    // bar: 1.26455 / 14.5 = 0.08721034482... is written below the rating, not as
    // 0.087210345 (1.2645500025 psi).
    EXPECT_EQ(RegulatorInletLimit(true, 0.75, 29, 14.5).EditText, "0.0872103448");
    EXPECT_DOUBLE_EQ(RegulatorInletLimit(true, 0.75, 29, 14.5).P1, 1.26455);
}

TEST(BraxelSetPointBand, HalfOpenBandsAndOutside) {
    struct Case {
        double s;
        int selrange, multiRange;
    };
    const Case cases[] = {
        {0.05, 0, 0},  {0.0719, 1, 0}, {0.1, 1, 0},   {0.144, 0, 1}, {0.17, 0, 1},  {0.18, 2, 0},
        {0.288, 4, 0}, {0.3, 4, 0},    {0.361, 0, 2}, {0.54, 0, 3},  {0.6, 0, 3},   {0.612, 0, 4},
        {0.75, 0, 5},  {0.9, 0, 5},    {1.0, 12, 0},  {1.26, 12, 0}, {1.5, 0, 6},   {2.0, 14, 0},
        {2.99, 14, 0}, {3.0, 0, 0},    {10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        TSetPointBand b = BraxelSetPointBand(c.s);
        EXPECT_EQ(b.Selrange, c.selrange);
        EXPECT_EQ(b.MultiRange, c.multiRange);
    }
}

// Every band's outcome holds the set point: the range it fixes, or each candidate it
// offers, reaches from at most the band's lower edge.
TEST(BraxelSetPointBand, EdgesLieInTheirRanges) {
    const double wc = BraxelWCperPsi;
    auto low = [&](int range) {
        switch (range) {
        case 1: return 2 / wc;
        case 2: return 4 / wc;
        case 4: return 8 / wc;
        case 6: return 10 / wc;
        case 8: return 14 / wc;
        case 10: return 0.75;
        case 12: return 1.0;
        default: return 1.5;
        }
    };
    for (double edge : {0.144, 0.18, 0.288, 0.361, 0.54, 0.612, 0.75, 1.0, 1.5, 2.0}) {
        SCOPED_TRACE(edge);
        TSetPointBand b = BraxelSetPointBand(edge);
        if (b.Selrange) {
            EXPECT_LE(low(b.Selrange), edge + 1e-9);
        } else {
            for (int r : RangeCandidates(b.MultiRange)) {
                if (r) {
                    EXPECT_LE(low(r), edge + 1e-9) << r;
                }
            }
        }
    }
}

TEST(RangeCandidates, EveryCodeWithItsCaptions) {
    struct Case {
        int code;
        std::array<const char*, 3> captions;
    };
    const Case cases[] = {
        {1, {"2.0 - 5.0 in. WC", "4.0 - 8.0 in. WC", ""}},
        {2, {"8.0 - 28.0 in. WC", "10.0 - 17.0 in. WC", ""}},
        {3, {"8.0 - 28.0 in. WC", "10.0 - 17.0 in. WC", "14.0 - 28.0 in. WC"}},
        {4, {"8.0 - 28.0 in. WC", "14.0 - 28.0 in. WC", ""}},
        {5, {"8.0 - 28.0 in. WC", "14.0 - 28.0 in. WC", "0.75 - 1 psi"}},
        {6, {"1 - 2 psi", "1.5 - 3 psi", ""}},
        {7, {"10.0 - 17.0 in. WC", "14.0 - 28.0 in. WC", ""}},
        {8, {"14.0 - 28.0 in. WC", "0.75 - 1 psi", ""}},
        {0, {"1 - 2 psi", "1.5 - 3 psi", ""}},
        {42, {"1 - 2 psi", "1.5 - 3 psi", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::array<int, 3> r = RangeCandidates(c.code);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(RangeCaption(r[i]), c.captions[i]) << i;
    }
}

// Three significant digits at least, whole numbers from 100 up; a rounding that
// reaches the next power of ten drops a decimal.
TEST(CapacityText, SignificantDigitsOfTheUnit) {
    const std::pair<double, const char*> cases[] = {
        {10480.148, "10480"}, {296.888, "297"}, {100.26, "100"}, {99.96, "100"}, {32.167, "32.2"},
        {6.6442, "6.64"},     {0.53612, "0.536"}, {0.9996, "1.00"}, {0.0012345, "0.00123"}, {0, "0"},
    };
    for (const auto& [flow, text] : cases) EXPECT_EQ(CapacityText(flow), text) << flow;
    EXPECT_EQ(CapacityText(std::numeric_limits<double>::quiet_NaN()), "");
}

// From 10^8 up the capacity keeps its eight significant digits and is written
// out whole, never in exponent form.
TEST(CapacityText, WholeNumbersPastEightDigits) {
    const std::pair<double, const char*> cases[] = {
        {81663520.4, "81663520"},        {115144792.4, "115144790"}, {99999999.6, "100000000"},
        {296888062.87, "296888060"},     {1.5e12, "1500000000000"},  {-123456789, "-123456790"},
    };
    for (const auto& [flow, text] : cases) EXPECT_EQ(CapacityText(flow), text) << flow;
}

TEST(RegulatorDocuments, FollowTheSize) {
    EXPECT_EQ(BraxelDocument(0.75), "MKBraxel_0.pdf#page=3");
    EXPECT_EQ(BraxelDocument(1.25), "MKBraxel_0.pdf#page=3");
    EXPECT_EQ(BraxelDocument(1.5), "MKBraxel_0.pdf#page=6");
    EXPECT_EQ(BraxelDocument(2), "MKBraxel_0.pdf#page=7");
    EXPECT_EQ(CendroDocument(0.75), "Cendro_075_Flowdata.pdf");
    EXPECT_EQ(CendroDocument(1), "Cendro_100_Flowdata.pdf");
    EXPECT_EQ(CendroDocument(1.25), "Cendro_125_Flowdata.pdf");
}

}  // namespace
