/*
 * Lets Java code ask for the screen's size and density: the window manager hands out a display,
 * and the display's getMetrics writes into a metrics object that the caller made. The values are
 * read from the world's device and the settings at each getMetrics call, so an object already
 * filled does not follow later changes.
 */
#include "platform/android/DisplayStandIn.h"

#include <memory>

#include "engine/core/World.h"
#include "platform/android/DisplayMetricsSettings.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

DisplayMetricsStandIn::DisplayMetricsStandIn() {
    AddConstructor({}, [](const std::vector<Java::JavaValue>&) {
        auto metrics = std::make_shared<Java::JavaInstance>(JavaName);
        // The fields exist from the start with their final types, float densities and int sizes,
        // so reading them before getMetrics gives 0.
        metrics->SetField("xdpi", Java::JavaValue(0.0f));
        metrics->SetField("ydpi", Java::JavaValue(0.0f));
        metrics->SetField("widthPixels", Java::JavaValue(std::int32_t{0}));
        metrics->SetField("heightPixels", Java::JavaValue(std::int32_t{0}));
        return metrics;
    });
}

WindowManagerStandIn::WindowManagerStandIn() {
    AddMethod("getDefaultDisplay", {}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>&) {
        return Java::JavaValue(std::make_shared<Java::JavaInstance>(DisplayStandIn::JavaName));
    });
}

DisplayStandIn::DisplayStandIn(Engine::World& world) {
    AddMethod("getMetrics", {Java::JavaType::Object},
              [&world](Java::JavaInstance&, const std::vector<Java::JavaValue>& arguments) {
                  const std::shared_ptr<Java::JavaInstance> metrics = arguments[0].AsObject();
                  // The signature asks only for some object, so the class is checked here, after
                  // the null test that ClassName() needs.
                  if (metrics == nullptr || metrics->ClassName() != DisplayMetricsStandIn::JavaName)
                      throw Java::JavaException("java.lang.NullPointerException: getMetrics needs a DisplayMetrics");
                  const Engine::Device& device = world.device();
                  const auto& settings = world.GetSystem<DisplayMetricsSettings>();
                  // A set value wins even when it is 0: with a device dpi of 420, xdpi unset and
                  // ydpi 0 give 420 and 0.
                  metrics->SetField("xdpi", Java::JavaValue(settings.xdpi.value_or(device.Dpi())));
                  metrics->SetField("ydpi", Java::JavaValue(settings.ydpi.value_or(device.Dpi())));
                  metrics->SetField("widthPixels", Java::JavaValue(std::int32_t{device.ScreenWidth()}));
                  metrics->SetField("heightPixels", Java::JavaValue(std::int32_t{device.ScreenHeight()}));
                  return Java::JavaValue();
              });
}

}  // namespace Platform::Android
