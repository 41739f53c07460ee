#include "framework/modules/tester_gui/TesterGUITypeNames.h"

#include <algorithm>

namespace Lumora::TesterGUI {

namespace {

// Primary weight: punctuation, then digits, then letters without case.
int TesterNamePrimary(unsigned char c) {
    if (c >= 'a' && c <= 'z') return 1000 + (c - 'a') * 2;
    if (c >= 'A' && c <= 'Z') return 1000 + (c - 'A') * 2;
    if (c >= '0' && c <= '9') return 500 + (c - '0');
    return c;  // '_' and other punctuation sort before digits
}

}  // namespace

std::string TesterGUITypeNames::SimpleName(std::string_view fullName) {
    const auto dot = fullName.find_last_of('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

bool TesterGUITypeNames::LinguisticLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int pa = TesterNamePrimary(static_cast<unsigned char>(a[i]));
        const int pb = TesterNamePrimary(static_cast<unsigned char>(b[i]));
        if (pa != pb) return pa < pb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal without case: the first lowercase letter against an uppercase one wins.
    for (std::size_t i = 0; i < n; ++i) {
        const bool la = a[i] >= 'a' && a[i] <= 'z';
        const bool lb = b[i] >= 'a' && b[i] <= 'z';
        if (la != lb) return la;
    }
    return a < b;
}

}  // namespace Lumora::TesterGUI
