/*
 * Checks how the list of mediation adapters is read from a JSON resource under Core. For each row
 * the file is removed or rewritten, the framework is started again and the list is compared as
 * "name version" strings. A missing, empty or malformed file must give an empty list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/modules/applovin_max_provider/AlMaxAdapterVersionInfo.h"
#include "framework/modules/foundation/FileUtility.h"
#include "tests/framework/applovin_max_provider/MaxTestSupport.h"

namespace MaxTests {
namespace {

using Lumora::Advertisements::AppLovinMAX::AlMaxAdapterVersionInfo;

class AlMaxAdapterVersionInfoTest : public MaxFramework {};

TEST_F(AlMaxAdapterVersionInfoTest, TheAdapterListComesFromThePackagedResource) {
    struct Row {
        const char* name;
        const char* text;  // null: no resource
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows{
        {"missing", nullptr, {}},
        {"empty", "", {}},
        {"two adapters", R"([{"name":"google","version":"23.1.0.0"},{"name":"unity","version":"4.9.2.1"}])",
         {"google 23.1.0.0", "unity 4.9.2.1"}},
        {"malformed", "[{\"name\":", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path file = root / "Core" / "ApplovinMaxAdapterVersionInfo.json";
        // The folder is shared by the rows, so the file of the row before has to go; removing one
        // that is not there is no error.
        std::filesystem::remove(file);
        // Null and "" are different cases: the first leaves no file, the second writes an empty
        // one.
        if (row.text != nullptr)
            Lumora::Utility::FileUtility::WriteTextFile(file.string(), row.text, Lumora::Utility::TargetDirectory::Global);
        // Started after the file is in place, so that this row's content is what the framework
        // finds.
        Start({});
        std::vector<std::string> found;
        for (const auto& adapter : AlMaxAdapterVersionInfo::AdapterList()) found.push_back(adapter.name + " " + adapter.version);
        EXPECT_EQ(found, row.expected);
    }
}

}  // namespace
}  // namespace MaxTests
