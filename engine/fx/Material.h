#pragma once
// A material: named float, colour and texture properties and per-texture
// offsets, as shaders read them. State only; nothing is drawn. Shared between
// renderers by pointer; Renderer::GetMaterial makes a renderer its own copy.
// A property never set reads as its shader default: 0, white, no texture.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Material : public Object {
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    // A copy of this material for one user, named like the engine names
    // instances ("<name> (Instance)").
    std::shared_ptr<Material> Instantiate() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasProperty(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    // Textures are named by their resource id; empty means none.
    void SetTexture(std::string_view property, std::string textureId);
    const std::string& GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;

    Color color() const { return GetColor(kMainColor); }
    void SetColorMain(Color value) { SetColor(kMainColor, value); }
    const std::string& mainTexture() const { return GetTexture(kMainTexture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace Engine
