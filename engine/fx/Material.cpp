/*
 * Keeps a material's properties in one map per value type. Setters go through Put and getters
 * through Read, which supplies the default for a property never set, so reading adds no entry.
 */
#include "engine/fx/Material.h"

namespace Engine {

namespace {
// Looks the key up as a view first, so a std::string is built only for a new property.
template <class Map, class Value>
void Put(Map& map, std::string_view key, Value value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// Returns a reference to the stored value or to fallback itself, so fallback must outlive the
// result; GetTexture hands that reference on and needs its static.
template <class Map, class Value>
const Value& Read(const Map& map, std::string_view key, const Value& fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

std::shared_ptr<Material> Material::Instantiate() const {
    // The maps are copied by value, so later changes to the copy do not reach this material.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

bool Material::HasProperty(std::string_view property) const {
    // A property set to its default still counts, unlike one never set.
    return floats_.contains(property) || colors_.contains(property) || textures_.contains(property) ||
           offsets_.contains(property);
}

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
float Material::GetFloat(std::string_view property) const {
    static const float zero = 0.0f;
    return Read(floats_, property, zero);
}
void Material::SetColor(std::string_view property, Color value) { Put(colors_, property, value); }
Color Material::GetColor(std::string_view property) const {
    static const Color white = Color::white();
    return Read(colors_, property, white);
}
void Material::SetTexture(std::string_view property, std::string textureId) {
    Put(textures_, property, std::move(textureId));
}
const std::string& Material::GetTexture(std::string_view property) const {
    static const std::string none;
    return Read(textures_, property, none);
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Put(offsets_, property, offset); }
Vector2 Material::GetTextureOffset(std::string_view property) const {
    static const Vector2 zero;
    return Read(offsets_, property, zero);
}

}  // namespace Engine
