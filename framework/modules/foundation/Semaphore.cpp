/*
 * Counts nested raises, so two raises followed by two releases fire Locked once and Unlocked once.
 */
#include "framework/modules/foundation/Semaphore.h"

#include <stdexcept>

#include "framework/modules/foundation/Exceptions.h"

namespace Lumora {

void Semaphore::Raise() {
    // Handlers already see a count of 1.
    if (value_++ == 0) locked_.Invoke();
}

void Semaphore::Release() {
    if (value_ == 0) {
        Exceptions::Throw(std::logic_error("Semaphore exception: Value is 0 when trying to release"));
        return;
    }
    if (--value_ == 0) unlocked_.Invoke();
}

}  // namespace Lumora
