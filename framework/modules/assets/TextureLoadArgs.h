/*
 * Holds the three texture settings and fills in defaults for those the caller leaves out; there
 * are no setters.
 */
#pragma once
#include "engine/media/Texture.h"
#include "framework/modules/assets/ITextureLoadArgs.h"

namespace Lumora::Assets {

class TextureLoadArgs : public ITextureLoadArgs {
public:
    static constexpr int DefaultFormat = Engine::TextureFormatCode::RG32;
    static constexpr int DefaultMipCount = -1;  // a full mip chain

    TextureLoadArgs() = default;
    // Only the format is given here, so the mip count stays at -1 and linear at false.
    explicit TextureLoadArgs(int format) : format_(format) {}
    TextureLoadArgs(int format, int mipCount, bool linear) : format_(format), mipCount_(mipCount), linear_(linear) {}

    int Format() const override { return format_; }
    int MipCount() const override { return mipCount_; }
    bool Linear() const override { return linear_; }

private:
    int format_ = DefaultFormat;
    int mipCount_ = DefaultMipCount;
    bool linear_ = false;
};

}  // namespace Lumora::Assets
