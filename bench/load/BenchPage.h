// A page the size of the sizing page (about 350 controls over four tab
// pages) for measuring what one open session costs.
#pragma once

#include "platform/web/Page.h"

namespace bench {

// Registers the "BenchSizing" layout (built in code) once.
void RegisterBenchLayout();

class BenchPage : public plat::web::Page {
public:
    explicit BenchPage(plat::web::Session& session);
    void OnCreate() override;

private:
    void EditAsyncKeyDown(plat::web::Control& sender);
};

}  // namespace bench
