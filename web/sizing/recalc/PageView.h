// The page as the source and the sink of a pass's buffered view, for every
// valve family's pass.
#pragma once

#include <string>

#include "platform/web/Control.h"
#include "web/sizing/recalc/ControlView.h"

class Ttalvernform;

class TFormSource : public recalc::IControlSource {
public:
    explicit TFormSource(Ttalvernform& page) : page_(page) {}
    std::string Text(std::string_view name) const override;
    bool Checked(std::string_view name) const override;
    bool Visible(std::string_view name) const override;
    int ItemIndex(std::string_view name) const override;
    std::vector<std::string> Items(std::string_view name) const override;

private:
    Ttalvernform& page_;
};

class TFormSink : public recalc::IControlSink {
public:
    explicit TFormSink(Ttalvernform& page) : page_(page) {}
    void Apply(std::string_view name, const recalc::TControlChange& change) override;
    void ApplyCell(std::string_view grid, int col, int row, const recalc::TCellChange& change) override;

private:
    Ttalvernform& page_;
    plat::web::Control* grid_ = nullptr;
    std::string gridName_;
};
