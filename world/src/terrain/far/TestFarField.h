#pragma once
// Far fields made in memory for the far terrain's tests: a grid of nodes with heights from a
// function, a cover raster of one class, placed with no offset into the world.
#include <cstdint>
#include <functional>
#include <memory>

#include "course/FarField.h"

namespace vw::terrain::far::test_fields {

struct TestFarField {
    farfield::FarFieldData data;
    farfield::FarField field;
};

inline std::unique_ptr<TestFarField> farFieldOf(uint32_t columns, uint32_t rows, float cell, float x0, float z0,
                                                const std::function<float(uint32_t, uint32_t)> &height,
                                                uint32_t split = 1, uint8_t cover = 1) {
    auto f = std::make_unique<TestFarField>();
    farfield::FarFieldData &d = f->data;
    d.columns = columns;
    d.rows = rows;
    d.cell = cell;
    d.origin = {x0, z0};
    d.coverSplit = split;
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c) d.heights.push_back(height(c, r));
    d.cover.assign(size_t(columns - 1) * split * (rows - 1) * split, cover);
    f->field = farfield::FarField(d, 0, 0);
    return f;
}

} // namespace vw::terrain::far::test_fields
