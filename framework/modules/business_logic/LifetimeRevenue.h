#pragma once
#include <string>

namespace Lumora::BusinessLogic {

// A revenue total (USD) kept in the world's preference store as invariant
// round-trip text, so it reads back exactly on the next launch.
class LifetimeRevenue {
public:
    explicit LifetimeRevenue(std::string prefsKey);

    // Reloads from the store; a missing or unreadable text counts as 0.
    void GetLifetimeRevenue();
    void SaveLifetimeRevenue() const;
    // Adds and stores at once.
    void Increase(double revenue);
    double Revenue() const { return lifetimeRevenue_; }
    const std::string& PrefsKey() const { return prefsKey_; }

private:
    double lifetimeRevenue_ = 0.0;
    std::string prefsKey_;
};

}  // namespace Lumora::BusinessLogic
