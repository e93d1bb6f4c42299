// A sizing page whose documents come from the real report project file, and
// what the active report was filled with.
#pragma once

#include <cstdlib>
#include <string>

#include "../sizing/PageFixture.h"

// Page set-up takes the report project file from the document folder.
struct RealFilesFolder {
    RealFilesFolder() { ::setenv("ORVIX_FILES", ORVIX_SOURCE_FILES, 1); }
};

inline constexpr const char* kUnset = "<unset>";

class ReportPageTest : private RealFilesFolder, public PageTest {
protected:
    plat::report::TRvProject& Project() { return Session().RvProject1; }
    // A report parameter's value, kUnset when the run set none.
    std::string Param(const char* name) {
        const std::string* v = Project().FindParam(name);
        return v ? *v : kUnset;
    }
    plat::report::TRaveComponent& Component(const char* name) {
        plat::report::TRvProject& p = Project();
        return p.FindPage(p.ActiveReport() + ".Page1").FindComponent(name);
    }
};
