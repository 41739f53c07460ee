#include "framework/garnisher/orvex_selector/OrvexSelectorText.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/text/CompositeFormat.h"

namespace Lumora::Advertisements::Selectors {

std::string OrvexSelectorText::TimeSinceStartup() {
    const Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    return Engine::TextFormat::FormatComposite("Time since startup {0:F3}s", scheduler != nullptr ? scheduler->Now() : 0.0);
}

std::string OrvexSelectorText::Message(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
    return {};
}

}  // namespace Lumora::Advertisements::Selectors
