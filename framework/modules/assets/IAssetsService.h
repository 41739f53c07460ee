/*
 * Declares the contract through which callers check, fetch, load and delete asset files. Downloads
 * return nothing and report through callbacks that receive the shared download request, while
 * texture and bundle loads hand back a request that can be polled or listened to. Each call for a
 * configured resource has a form with a variant and one without, whereas the temporary calls are
 * addressed by URL and, where freshness matters, a version the caller supplies.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/assets/IAssetFileDownloadRequest.h"
#include "framework/modules/assets/IAssetRequest.h"
#include "framework/modules/assets/IBundleRequest.h"
#include "framework/modules/assets/ITextureRequest.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Assets {

// Files that are not packaged with the application: configured resources
// (r: a resource identifier, v: a variant identifier; the forms without v
// use the default variant) and temporary resources addressed by URL. Each
// comes from a packaged copy, the cache or the asset server. Main thread only.
class IAssetsService : public virtual ICoreService {
public:
    using ProgressCallback = IAssetFileDownloadRequest::ProgressCallback;
    using DownloadCallback = IAssetFileDownloadRequest::Callback;
    using TextureCallback = std::function<void(ITextureRequest&)>;
    using BundleCallback = std::function<void(IBundleRequest&)>;

    // The list can hold several names and the forms without v depend on it, so an addition can
    // change which file a later call without v refers to.
    virtual void AddDefaultVariant(std::string_view v) = 0;
    // This is a reference, not a copy: copy the list before looping over it if the loop body may
    // call AddDefaultVariant, since a growing vector invalidates its iterators.
    virtual const std::vector<std::string>& GetDefaultVariants() const = 0;

    virtual bool IsDownloadingResource(std::string_view r) = 0;
    virtual bool IsDownloadingResource(std::string_view r, std::string_view v) = 0;
    // The result is typed as the general request, so it offers state, progress, error and
    // cancelling but no download location. The pointer can be null, so test it before use; while
    // held, it keeps the request alive.
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view r) = 0;
    virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view r, std::string_view v) = 0;
    virtual void CancelDownload(std::string_view r) = 0;
    virtual void CancelDownload(std::string_view r, std::string_view v) = 0;
    virtual bool IsResourceUpToDate(std::string_view r) = 0;
    virtual bool IsResourceUpToDate(std::string_view r, std::string_view v) = 0;
    virtual void DeleteCachedResource(std::string_view r) = 0;
    virtual void DeleteCachedResource(std::string_view r, std::string_view v) = 0;

    // These forms give no direct word of the outcome; a caller who needs it uses the callback
    // forms below or polls the request from GetCurrentDownloadRequest.
    virtual void DownloadResource(std::string_view r) = 0;
    virtual void DownloadResource(std::string_view r, std::string_view v) = 0;
    // Progress arrives as a bare float, while the two end callbacks receive the request, from
    // which the file location, status code and error can be read. Both end callbacks have the same
    // type, so swapping them still compiles.
    virtual void DownloadResource(std::string_view r, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                  DownloadCallback failed) = 0;
    virtual void DownloadResource(std::string_view r, std::string_view v, ProgressCallback progressChangedTo,
                                  DownloadCallback succeeded, DownloadCallback failed) = 0;

    // The version accompanies the URL here and in the up-to-date test, but deletion and path
    // lookup take the URL alone, so callers cannot address two versions of one URL separately.
    virtual void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                           ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                           DownloadCallback failed) = 0;
    virtual bool IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) = 0;
    virtual void DeleteTemporaryResource(std::string_view url) = 0;

    // Absolute, without an existence test.
    virtual std::string GetCachedResourcePath(std::string_view r) = 0;
    virtual std::string GetCachedResourcePath(std::string_view r, std::string_view v) = 0;
    // Absolute, only when the URL's sidecar exists.
    virtual std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view url) = 0;

    // There is no separate failure callback for loads: ended only says that the request is over,
    // so check IsSuccessful before using LoadedTexture.
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, TextureCallback ended) = 0;
    // Here ended comes before progressUpdated, the reverse of the download calls, where progress
    // comes first. Both parameters share one type, so the compiler does not catch a wrong order.
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, TextureCallback ended,
                                                         TextureCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v, TextureCallback ended) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTexture(std::string_view r, std::string_view v, TextureCallback ended,
                                                         TextureCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion) = 0;
    // The last three arguments correspond to the settings in ITextureLoadArgs. A form that takes
    // the format without the other two exists only together with callbacks.
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                  int format, int mipCount, bool linear) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                  TextureCallback ended, TextureCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                  int format, TextureCallback ended,
                                                                  TextureCallback progressUpdated) = 0;
    virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                  int format, int mipCount, bool linear,
                                                                  TextureCallback ended, TextureCallback progressUpdated) = 0;

    // Bundles have their own up-to-date, load, delete and download calls, parallel to those for
    // plain resources and textures.
    virtual bool IsBundleUpToDate(std::string_view r) = 0;
    virtual bool IsBundleUpToDate(std::string_view r, std::string_view v) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, BundleCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, BundleCallback ended,
                                                       BundleCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v, BundleCallback ended) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadBundle(std::string_view r, std::string_view v, BundleCallback ended,
                                                       BundleCallback progressUpdated) = 0;
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion) = 0;
    // Unlike LoadBundle, the temporary form has no overload with ended alone; a caller passes both
    // callbacks or neither.
    virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                                BundleCallback ended, BundleCallback progressUpdated) = 0;
    virtual void DeleteCachedBundle(std::string_view r) = 0;
    virtual void DeleteCachedBundle(std::string_view r, std::string_view v) = 0;
    virtual void DownloadBundle(std::string_view r) = 0;
    virtual void DownloadBundle(std::string_view r, std::string_view v) = 0;
    // The callback order is that of DownloadResource, not of LoadBundle, and the callbacks receive
    // the file download request rather than an IBundleRequest.
    virtual void DownloadBundle(std::string_view r, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                DownloadCallback failed) = 0;
    virtual void DownloadBundle(std::string_view r, std::string_view v, ProgressCallback progressChangedTo,
                                DownloadCallback succeeded, DownloadCallback failed) = 0;
};

// The contract's former name.
class AssetsModule : public virtual IAssetsService {};

}  // namespace Lumora::Assets
