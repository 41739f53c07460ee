#pragma once
// Named floats one renderer draws with on top of its shared material, so a
// single object can change a shader value without a material of its own.
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // 0 when never set, as a shader default.
    float GetFloat(std::string_view property) const {
        const auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    bool isEmpty() const { return floats_.empty(); }
    void Clear() { floats_.clear(); }

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace Engine
