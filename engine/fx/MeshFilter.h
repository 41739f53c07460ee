#pragma once
// The mesh a renderer draws, named by its resource id. State only; an empty
// id draws nothing. Copied with its object, so an instantiated model keeps
// its template's mesh until it is given another.
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::string mesh) : mesh_(std::move(mesh)) {}
    MeshFilter(const MeshFilter& other) = default;

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

private:
    std::string mesh_;
};

}  // namespace Engine
