#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The English names of the common languages, by language tag.
class LanguageNames {
public:
    // "en" and "en-US" give "English"; a language not listed gives the tag itself.
    static std::string EnglishName(std::string_view tag);
};

}  // namespace Engine
