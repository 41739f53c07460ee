#pragma once
#include <string>

#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::Privacy {

// What a consent is about, as flags: a view may answer several at once.
enum class ConsentType : int {
    None = 0,
    Legal = 1,
    AdvertisingIdentifier = 2,
    All = 3,
};
LUMORA_ENUM(ConsentType, None, Legal, AdvertisingIdentifier, All)

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int>(a) & static_cast<int>(b));
}
// Complement within the known flags, so `All & ~Legal` is a plain type again.
constexpr ConsentType operator~(ConsentType a) {
    return static_cast<ConsentType>(~static_cast<int>(a) & static_cast<int>(ConsentType::All));
}
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) { return a = a | b; }
constexpr ConsentType& operator&=(ConsentType& a, ConsentType b) { return a = a & b; }

// True when every flag of `part` is in `whole`.
constexpr bool HasAllFlags(ConsentType whole, ConsentType part) { return (whole & part) == part; }
// True when the two share at least one flag.
constexpr bool Intersects(ConsentType a, ConsentType b) { return (a & b) != ConsentType::None; }

// "None", "Legal", "AdvertisingIdentifier", "All"; an unnamed value as its number.
std::string ToString(ConsentType type);

}  // namespace Lumora::Privacy
