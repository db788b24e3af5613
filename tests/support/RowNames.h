// Rows of a table test that carry their own name (a `Name` field) are shown by it: in the
// test's name and in GoogleTest's messages.
//
//   namespace {
//   struct TCase { const char* Name; ... };
//   using TestSupport::PrintTo;    // "GetParam() = <Name>" in messages
//   }
//   INSTANTIATE_TEST_SUITE_P(Table, CaseTest, testing::ValuesIn(Cases), TestSupport::RowName());
//                                  // Table/CaseTest.<test>/<Name>
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace TestSupport {

template <class TRow>
concept NamedRow = requires(const TRow& row, std::ostream& out) {
    out << row.Name;
};

// Names each test of a table after its row; a name holds only letters, digits and '_'.
struct RowName {
    template <NamedRow TRow>
    std::string operator()(const testing::TestParamInfo<TRow>& info) const {
        return std::string(info.param.Name);
    }
};

// GoogleTest prints a row through argument-dependent lookup, so the namespace of the rows
// brings this in with `using TestSupport::PrintTo;`.
template <NamedRow TRow> void PrintTo(const TRow& row, std::ostream* out) {
    *out << row.Name;
}

} // namespace TestSupport
