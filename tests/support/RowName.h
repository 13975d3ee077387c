#pragma once

// Names each row of a table-driven test after its `name` field, so failures
// and test listings say which case broke.

#include <gtest/gtest.h>
#include <string>

struct RowName
{
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};
