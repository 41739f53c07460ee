/*
 * Gives callers one service for downloading, caching and loading assets, either by configured
 * identifier and variant or by plain URL and version. The short overloads with bodies here are
 * thin forwards: they fill in empty callbacks and pass the call to the overload with the full
 * argument list. The up-to-date, delete and download calls for bundles go straight to the resource
 * calls, so bundles share their cache entries and downloads. Internally an identifier is resolved
 * to a Target first, and the private helpers work on that pair. Work that may finish after the
 * service is gone reaches it through `lifetime_`.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"
#include "framework/modules/assets/AssetFileDownloadRequest.h"
#include "framework/modules/assets/AssetRequest.h"
#include "framework/modules/assets/AssetsConfigNode.h"
#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Engine {
class AssetBundleLoadOperation;
}

namespace Lumora::Assets {

// Both types are named below only through references and shared pointers, so a declaration is
// enough here. Code that creates or converts these requests needs their full headers.
class BundleRequest;
class TextureRequest;

// Downloads files into the asset cache and loads textures and bundles from
// the packaged copy, the cache or the asset server. Requires the engine host.
class AssetsService : public CoreService, public virtual AssetsModule {
public:
    static constexpr const char* InvalidPathError = "Invalid resource path.";

    AssetsService();
    ~AssetsService() override;

    // The view is copied into a string, so the caller's buffer may go away afterwards. Names keep
    // the order in which they were added, and adding one twice stores it twice.
    void AddDefaultVariant(std::string_view v) override { defaultVariants_.emplace_back(v); }
    // This is the live list and not a copy. A later AddDefaultVariant can reallocate it, so
    // iterators and element references must not be kept across that call.
    const std::vector<std::string>& GetDefaultVariants() const override { return defaultVariants_; }

    bool IsDownloadingResource(std::string_view r) override;
    bool IsDownloadingResource(std::string_view r, std::string_view v) override;
    // The shared pointer keeps the request object alive for the caller, even after the service has
    // let go of its own reference.
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view r) override;
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view r, std::string_view v) override;
    void CancelDownload(std::string_view r) override;
    void CancelDownload(std::string_view r, std::string_view v) override;
    bool IsResourceUpToDate(std::string_view r) override;
    bool IsResourceUpToDate(std::string_view r, std::string_view v) override;
    void DeleteCachedResource(std::string_view r) override;
    void DeleteCachedResource(std::string_view r, std::string_view v) override;

    // The argument count picks the target: four arguments reach the overload without a variant,
    // five the one with it. That is why the bare {} callbacks are not ambiguous here.
    void DownloadResource(std::string_view r) override { DownloadResource(r, {}, {}, {}); }
    void DownloadResource(std::string_view r, std::string_view v) override { DownloadResource(r, v, {}, {}, {}); }
    // `succeeded` and `failed` have the same type, so swapping them still compiles. Keep the order
    // progress, success, failure.
    void DownloadResource(std::string_view r, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                          DownloadCallback failed) override;
    void DownloadResource(std::string_view r, std::string_view v, ProgressCallback progressChangedTo,
                          DownloadCallback succeeded, DownloadCallback failed) override;

    // The caller passes the version in, whereas the calls for configured resources above take
    // none.
    void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion, ProgressCallback progressChangedTo,
                                   DownloadCallback succeeded, DownloadCallback failed) override;
    bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) override;
    void DeleteTemporaryResource(std::string_view url) override;

    std::string GetCachedResourcePath(std::string_view r) override;
    std::string GetCachedResourcePath(std::string_view r, std::string_view v) override;
    // An optional, unlike the two functions above: a caller has to handle the case of no value,
    // while those return a plain string in every case.
    std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) override;

    // The empty callbacks are spelled with their type on purpose. With bare {} the call would also
    // match the (r, v, ended) overload, because {} converts to an empty string_view just as well.
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r) override { return LoadTexture(r, TextureCallback{}, TextureCallback{}); }
    // Here the typed `ended` already rules out the variant overload, so {} is enough for the
    // progress callback.
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, TextureCallback ended) override {
        return LoadTexture(r, std::move(ended), {});
    }
    // The end callback comes before the progress callback, the reverse of DownloadResource, where
    // progress comes first. Both have the same type here, so the compiler does not notice a swap.
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, TextureCallback ended,
                                                 TextureCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v) override {
        return LoadTexture(r, v, TextureCallback{}, TextureCallback{});
    }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v, TextureCallback ended) override {
        return LoadTexture(r, v, std::move(ended), {});
    }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v, TextureCallback ended,
                                                 TextureCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion, int format,
                                                          int mipCount, bool linear) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                          TextureCallback ended, TextureCallback progressUpdated) override;
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion, int format,
                                                          TextureCallback ended, TextureCallback progressUpdated) override;
    // `format` and `mipCount` are neighbouring ints, so exchanged arguments compile without a
    // warning.
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion, int format,
                                                          int mipCount, bool linear, TextureCallback ended,
                                                          TextureCallback progressUpdated) override;

    // A bundle has no cache state of its own. The answer is that of the resource check for the
    // same identifier, so a change to IsResourceUpToDate changes bundles too.
    bool IsBundleUpToDate(std::string_view r) override { return IsResourceUpToDate(r); }
    bool IsBundleUpToDate(std::string_view r, std::string_view v) override { return IsResourceUpToDate(r, v); }
    // Typed empty callbacks for the same reason as in LoadTexture: bare {} could also be read as a
    // variant name.
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r) override { return LoadBundle(r, BundleCallback{}, BundleCallback{}); }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, BundleCallback ended) override {
        return LoadBundle(r, std::move(ended), {});
    }
    // As with textures, `ended` precedes `progressUpdated` and both share one type.
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, BundleCallback ended,
                                               BundleCallback progressUpdated) override;
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v) override {
        return LoadBundle(r, v, BundleCallback{}, BundleCallback{});
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v, BundleCallback ended) override {
        return LoadBundle(r, v, std::move(ended), {});
    }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v, BundleCallback ended,
                                               BundleCallback progressUpdated) override;
    // Only one overload takes four arguments, so bare {} cannot be mistaken for anything else.
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion) override {
        return LoadTemporaryBundle(url, resourceVersion, {}, {});
    }
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                        BundleCallback ended, BundleCallback progressUpdated) override;
    void DeleteCachedBundle(std::string_view r) override { DeleteCachedResource(r); }
    void DeleteCachedBundle(std::string_view r, std::string_view v) override { DeleteCachedResource(r, v); }
    // Takes two steps: the one-argument DownloadResource adds the empty callbacks and then calls
    // the full overload.
    void DownloadBundle(std::string_view r) override { DownloadResource(r); }
    void DownloadBundle(std::string_view r, std::string_view v) override { DownloadResource(r, v); }
    // The callbacks arrive by value and are moved on, so forwarding them makes no further copy of
    // what they capture.
    void DownloadBundle(std::string_view r, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                        DownloadCallback failed) override {
        DownloadResource(r, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }
    void DownloadBundle(std::string_view r, std::string_view v, ProgressCallback progressChangedTo,
                        DownloadCallback succeeded, DownloadCallback failed) override {
        DownloadResource(r, v, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }

    // Loads into a request the caller made: a texture or bundle request
    // (any other type is refused through Exceptions::Throw). An empty `v`
    // takes the default variant.
    void LoadTexture(const std::shared_ptr<AssetRequest>& request, std::string_view r, std::optional<std::string_view> v);
    // The caller already holds the request, so nothing is returned. The request as first argument
    // is also what separates this overload from the ones that create a request themselves.
    void LoadBundle(const std::shared_ptr<AssetRequest>& request, std::string_view r, std::optional<std::string_view> v);

    const Config::AssetsServerConfig& GetServerConfig(const AssetsResourceVariant& variant) const;
    // Removes unconfigured "AssetBundles" entries and "Temp" entries unread for longer than the retention.
    void ClearCache();

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // A resource together with the variant chosen for it. The pointers own nothing and both start
    // as null, so a Target does not keep the configuration objects alive and a default one must
    // not be dereferenced.
    struct Target {
        AssetsResource* resource = nullptr;
        AssetsResourceVariant* variant = nullptr;
    };
    // Declared only, to keep the definitions out of the header. The shared pointers in the
    // containers below may hold an incomplete type, because the deleter is fixed when the object
    // is created.
    struct TemporaryDownload;
    struct BundleLoad;

    Target Resolve(std::string_view r);
    Target Resolve(std::string_view r, std::string_view v);
    // The configuration's paths stay inside their folders (logged when not).
    bool HasSafePaths(const Target& target) const;
    bool StreamingCopyCounts(const AssetsResourceVariant& variant) const;
    bool IsUpToDate(const Target& target);
    // The legacy entry passes the version test; it is moved to the variant's path.
    bool TakeLegacyEntry(const Target& target);
    std::string AddressOf(const AssetsResourceVariant& variant) const;

    void LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Target& target);
    void LoadFromCache(const std::shared_ptr<AssetRequest>& request, const Target& target);
    // Works from an address, a save path and a version and takes no Target, so it is not tied to a
    // configuration entry. `released` has the type that ReleaseVariant returns, which lets a
    // variant's bookkeeping be passed in from outside.
    void DownloadAndLoad(const std::shared_ptr<AssetRequest>& request, const std::string& address,
                         const std::string& savePath, std::uint32_t version, std::function<void()> released);
    void LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url, std::uint32_t version);
    std::shared_ptr<AssetFileDownloadRequest> StartTemporaryDownload(const std::string& url, std::uint32_t version,
                                                                     ProgressCallback progress, DownloadCallback succeeded,
                                                                     DownloadCallback failed);
    // `cachePath`: the file's path in the cache (for removing a file that
    // does not load); none for a packaged copy.
    void LoadFileIntoRequest(const std::shared_ptr<AssetRequest>& request, const std::string& absolutePath,
                             std::optional<std::string> cachePath);
    void LoadTextureFile(TextureRequest& request, const std::string& absolutePath, const std::optional<std::string>& cachePath);
    void LoadBundleFile(const std::shared_ptr<BundleRequest>& request, const std::string& absolutePath);
    // Static, so the routine has no hidden `this`. It shares ownership of its load, which
    // therefore lives as long as the routine needs it, but sees the service only through a weak
    // pointer that can no longer be locked once `lifetime_` is released.
    static Engine::Routine RunBundleLoad(std::shared_ptr<BundleLoad> load, std::weak_ptr<AssetsService*> service);
    void EndBundleLoad(const std::shared_ptr<BundleLoad>& load);
    // Clears the variant's download request when it is still `request`.
    std::function<void()> ReleaseVariant(const Target& target, const std::shared_ptr<AssetRequest>& request);
    // Needs nothing but the request, so a failure can be reported even from a callback that finds
    // the service already gone.
    static void Fail(AssetRequest& request, std::int32_t code, std::string error);

    // Created together with the service, so the pointer is set before InitializeService runs.
    std::shared_ptr<Config::AssetsConfigNode> configNode_ = std::make_shared<Config::AssetsConfigNode>();
    std::vector<std::string> defaultVariants_;
    // Null after construction. AssetsTypes.cpp registers this interface as a required service of
    // AssetsService.
    std::shared_ptr<Host::IEngineHostService> host_;
    // The transparent std::less<> allows lookup by string_view without building a string first. A
    // key occurs once, so there is at most one temporary download for it.
    std::map<std::string, std::shared_ptr<TemporaryDownload>, std::less<>> temporaryDownloads_;
    // Shares ownership with RunBundleLoad, so taking a load out of this list does not destroy it
    // while its routine still holds it.
    std::vector<std::shared_ptr<BundleLoad>> bundleLoads_;
    // Callbacks that outlive the service check this first.
    std::shared_ptr<AssetsService*> lifetime_;
};

}  // namespace Lumora::Assets
