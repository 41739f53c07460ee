/*
 * Answers launch-intent queries from InstalledPackages, asked afresh on each call, so a change
 * there shows in the next query. The list is held by reference and must outlive this object.
 */
#include "platform/android/PackageManagerStandIn.h"

#include <memory>

#include "platform/android/InstalledPackages.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

PackageManagerStandIn::PackageManagerStandIn(const InstalledPackages& packages) {
    AddMethod("getLaunchIntentForPackage", {Java::JavaType::String},
              [&packages](Java::JavaInstance&, const std::vector<Java::JavaValue>& arguments) {
                  // Tested first, so a set failure throws whether or not the package is installed.
                  if (packages.QueriesFail())
                      throw Java::JavaException("android.os.DeadObjectException: the package service is gone");
                  const std::string package = arguments[0].AsString();
                  // A package that isn't installed gets the same null as one without a launcher
                  // entry.
                  if (!packages.HasLauncher(package)) return Java::JavaValue();
                  auto intent = std::make_shared<Java::JavaInstance>(IntentClassName);
                  intent->SetField("package", Java::JavaValue(package));
                  return Java::JavaValue(std::move(intent));
              });
}

}  // namespace Platform::Android
