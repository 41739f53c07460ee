#pragma once
#include <string>

#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/PropertyTree.h"

namespace Testing {

// Sets the process-wide exception switch for one scope and turns it off after.
class ThrowingExceptions {
public:
    explicit ThrowingExceptions(bool on = true) { Set(on); }
    ~ThrowingExceptions() { Set(false); }
    ThrowingExceptions(const ThrowingExceptions&) = delete;
    ThrowingExceptions& operator=(const ThrowingExceptions&) = delete;

private:
    static void Set(bool on) {
        Lumora::PropertyTree tree;
        tree.AddProperty(Lumora::Exceptions::throwExceptionsPropertyPath, on ? "true" : "false");
        Lumora::Exceptions::Initialize(&tree);
        Lumora::Exceptions::Deinitialize();
    }
};

}  // namespace Testing
