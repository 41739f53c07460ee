/*
 * Checks that a struct's listed fields can be counted at compile time and visited in order by name
 * and value.
 */
#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sample {
    int level = 0;
    double cash = 0;
    std::string name;
    ENGINE_FIELDS(Sample, level, cash, name)
};

TEST(Fields, ListsFieldsInDeclarationOrderWithTheirValues) {
    static_assert(Engine::FieldCount<Sample>() == 3);
    Sample s{4, 2.5, "Burger"};
    std::vector<std::string> names;
    // The value is a reference into s, so writing 7 to the int replaces the 4 it was built with.
    Engine::ForEachFieldValue(s, [&](std::string_view name, auto& value) {
        names.emplace_back(name);
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) value = 7;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"level", "cash", "name"}));
    EXPECT_EQ(s.level, 7);
}

}  // namespace
