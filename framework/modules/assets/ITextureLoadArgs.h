#pragma once

namespace Lumora::Assets {

// How a loaded texture is made: the engine's format code, mip count, colour space.
class ITextureLoadArgs {
public:
    virtual ~ITextureLoadArgs() = default;
    virtual int Format() const = 0;
    virtual int MipCount() const = 0;
    virtual bool Linear() const = 0;
};

}  // namespace Lumora::Assets
