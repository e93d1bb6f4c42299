#include "engine/TesselUnit.h"

#include <gtest/gtest.h>

// A flow rated for a trim, sized back at 99.9 %, lands on that trim within its
// tested Cv: both directions take the laminar factor at the flow that passes.
// Flows and capacities worked by hand from the trim table, the factor curves and
// the steam fits (5 psig: 19.696 psia, 0.012 cP; 100 psig: 0.015 cP).
TEST(TesselUnit, RatedFlowSizesBackToItsTrim) {
    struct Case {
        const char* what;
        int fluid;
        float P1, P2, SG, Visc, SpecHeat, VP, CP, ListCv;
        double superheat;
        double flow;  // rated, base unit
        const char* trim;
        double capacity;  // % of the trim's tested Cv at 99.9 % of the rated flow
    } cases[] = {
        {"saturated steam, 5 to 2 psig", 3, 5, 2, 1, 1, 1, 0, 0, 0.0001f, 1, 0.0003248636, "D", 99.80},
        // 500 °F over the 227.05 °F of saturation at 5 psig.
        {"steam at 500 °F, 5 to 2 psig", 3, 5, 2, 1, 1, 1, 0, 0, 0.0001f, 1.177416, 0.0001862408, "D", 99.98},
        {"superheat 1.1, trim G", 3, 5, 2, 1, 1, 1, 0, 0, 0.001f, 1.1, 0.01063034, "G", 99.83},
        {"superheat 1.2, 100 to 80 psig, trim K", 3, 100, 80, 1, 1, 1, 0, 0, 0.02f, 1.2, 1.988305, "K", 99.80},
        {"superheat 1.3, trim D", 3, 5, 2, 1, 1, 1, 0, 0, 0.0001f, 1.3, 0.0001283298, "D", 99.91},
        {"superheat 1.5, trim G", 3, 5, 2, 1, 1, 1, 0, 0, 0.001f, 1.5, 0.005488091, "G", 99.68},
        {"air, 0.018 cP, 100 to 50 psig, trim D", 2, 100, 50, 1, 0.018f, 1.4, 0, 0, 0.0001f, 1, 1.178985, "D", 99.55},
        {"oil of 10 cP, 100 to 50 psig, trim I", 1, 100, 50, 1, 10, 0, 0.26f, 3206, 0.005f, 1, 0.005435571, "I", 99.81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTesseldata rated;
        CalcSmallFlow(false, c.fluid, rated, 1, 60, c.SpecHeat, c.ListCv, c.SG, 0, c.P1, c.P2, c.VP, c.CP, c.Visc, 1,
                      1, c.superheat);
        EXPECT_NEAR(rated.flow, c.flow, c.flow * 1e-6);
        EXPECT_EQ(rated.FlowWarning, "");

        TTesseldata sized;
        CalcSmallFlow(true, c.fluid, sized, 1, 60, c.SpecHeat, c.ListCv, c.SG, static_cast<float>(0.999 * rated.flow),
                      c.P1, c.P2, c.VP, c.CP, c.Visc, 1, 1, c.superheat);
        EXPECT_EQ(sized.TrimCode, c.trim);
        EXPECT_FLOAT_EQ(static_cast<float>(sized.CvNominal), c.ListCv);
        EXPECT_NEAR(sized.CalcCv / sized.CvTested * 100, c.capacity, 0.005);
    }
}

// Choked, rating takes sizing's expansion factor (0.667): the rated flow is the
// figure at 0.67 times 0.667 / 0.67, and 99.9 % of it sizes back to the same trim
// (at 0.67 it needed the next larger one).
TEST(TesselUnit, AChokedRatedFlowSizesBackToItsTrim) {
    struct Case {
        const char* what;
        int fluid;
        float P1, P2, SG, Visc, SpecHeat, ListCv;
        double flow;  // rated, base unit
        const char* trim;
    } cases[] = {
        {"steam, 100 to 0 psig, trim K", 3, 100, 0, 1, 1, 1, 0.02f, 3.881282804, "K"},
        {"natural gas, 100 to 11 psig, trim J", 2, 100, 11, 0.6f, 0.011f, 1.4f, 0.01f, 51.7023817, "J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTesseldata rated;
        CalcSmallFlow(false, c.fluid, rated, 1, 60, c.SpecHeat, c.ListCv, c.SG, 0, c.P1, c.P2, 0, 0, c.Visc, 1, 1, 1);
        EXPECT_NEAR(rated.flow, c.flow, c.flow * 1e-6);
        EXPECT_EQ(rated.FlowWarning, "Choked Flow");

        TTesseldata sized;
        CalcSmallFlow(true, c.fluid, sized, 1, 60, c.SpecHeat, c.ListCv, c.SG, static_cast<float>(0.999 * rated.flow),
                      c.P1, c.P2, 0, 0, c.Visc, 1, 1, 1);
        EXPECT_EQ(sized.TrimCode, c.trim);
        EXPECT_FLOAT_EQ(static_cast<float>(sized.CvNominal), c.ListCv);
        EXPECT_LE(sized.CalcCv / sized.CvTested, 1.0);
    }
}
