/*
 * Builds the start-up time line and turns a captured exception into text for the log.
 */
#include "framework/garnisher/orvex_selector/OrvexSelectorText.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/text/CompositeFormat.h"

namespace Lumora::Advertisements::Selectors {

const std::string& OrvexSelectorText::TimeSinceStartup() {
    // Clearing keeps the string's buffer for reuse, so a caller that needs the text after another
    // call must copy it.
    thread_local std::string text;
    const Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    text.clear();
    Engine::TextFormat::FormatCompositeInto(text, "Time since startup {0:F3}s", scheduler != nullptr ? scheduler->Now() : 0.0);
    return text;
}

std::string OrvexSelectorText::Message(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the captured object's type is reached; a null pointer skips it and
        // gives an empty text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
    return {};
}

}  // namespace Lumora::Advertisements::Selectors
