#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::Advertisements::AppLovinMAX {

// One mediation adapter packaged with the build.
struct AlMaxAdapterVersionInfo {
    static constexpr const char* ResourcePath = "Core/ApplovinMaxAdapterVersionInfo";
    static constexpr const char* FileName = "ApplovinMaxAdapterVersionInfo";
    static constexpr const char* Extension = ".json";

    std::string name;
    std::string version;

    // The build's adapters from the packaged resource; empty when it is
    // missing, empty or unreadable (the last one logged).
    static std::vector<AlMaxAdapterVersionInfo> AdapterList();
    // Writes the list, as indented JSON, to the resource's source file under
    // the application's data folder (used when a build is made).
    static void SetAdapterList(const std::vector<AlMaxAdapterVersionInfo>& list);

    ENGINE_FIELDS(AlMaxAdapterVersionInfo, name, version)
};

}  // namespace Lumora::Advertisements::AppLovinMAX
