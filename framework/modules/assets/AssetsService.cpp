/*
 * Serves textures, bundles and plain files from a packaged copy, the disk cache or a download.
 * Configured resources are resolved to a variant by name, temporary ones are keyed by their URL.
 * Load calls that find or fetch a file pass it to LoadFileIntoRequest, which reads textures at
 * once and gives bundles to a routine that runs across frames. A variant's DownloadRequest and the
 * temporaryDownloads_ map record what is in flight. InitializeService has to supply the
 * configuration and the routine host before bundles can load, and DeinitializeService ends what
 * still runs.
 */
#include "framework/modules/assets/AssetsService.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "engine/core/World.h"
#include "engine/media/AssetBundle.h"
#include "engine/media/AssetBundleLoadOperation.h"
#include "engine/media/AssetBundleRegistry.h"
#include "engine/storage/FileUtility.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/assets/AssetsRequestStatusCode.h"
#include "framework/modules/assets/AssetsUtility.h"
#include "framework/modules/assets/BundleRequest.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/assets/FailedProcessingAssetFileDownloadRequest.h"
#include "framework/modules/assets/TextureRequest.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Assets {
namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

// The leading space lets log patterns put the label straight after the resource name: "hd" gives `
// variant "hd"`, and a default variant adds nothing.
std::string VariantLabelOf(const AssetsResourceVariant& variant) {
    return variant.identifier.empty() ? std::string() : " variant \"" + variant.identifier + "\"";
}

std::string AbsoluteCachePath(std::string_view relativePath) {
    return FileUtility::GetGlobalPathToFile(relativePath, Cache::CacheTargetDirectory);
}

constexpr const char* kCacheProcessingFailed = "Cache processing failed `{0}`. This will result in a failed request.";

}  // namespace

// One transfer of a temporary file together with the callbacks of the calls that share it. The
// entry owns the request, and the request's ending callbacks own the entry until they are used or
// abandoned.
struct AssetsService::TemporaryDownload {
    std::shared_ptr<AssetFileDownloadRequest> request;
    std::vector<ProgressCallback> progress;
    std::vector<DownloadCallback> succeeded;
    std::vector<DownloadCallback> failed;
};

// One bundle being read from disk. The service's bundleLoads_ list and the routine both hold it,
// so shutdown can reach the operation and the request while the routine is suspended.
struct AssetsService::BundleLoad {
    std::shared_ptr<BundleRequest> request;
    std::shared_ptr<Engine::AssetBundleLoadOperation> operation;
    Engine::RoutineHandle routine;
};

// Callbacks and routines keep a weak pointer to this token. It expires with the service, so a late
// callback finds nothing to lock instead of using a dead pointer.
AssetsService::AssetsService() : lifetime_(std::make_shared<AssetsService*>(this)) {}

AssetsService::~AssetsService() = default;

// --- lookup ---

AssetsService::Target AssetsService::Resolve(std::string_view r) {
    // The returned pointers lead into configNode_. They serve the current call; work that ends
    // later must look the variant up again, as ReleaseVariant does.
    AssetsResource& resource = configNode_->FindResource(r);
    return {&resource, &resource.GetVariant(defaultVariants_)};
}

AssetsService::Target AssetsService::Resolve(std::string_view r, std::string_view v) {
    AssetsResource& resource = configNode_->FindResource(r);
    return {&resource, &resource.GetVariant(v)};
}

// The checked names become parts of file paths, so this has to pass before a cache path is built
// from a target. TakeLegacyEntry and LoadFromCache do not repeat the check and rely on their
// callers for it.
bool AssetsService::HasSafePaths(const Target& target) const {
    const AssetsResourceVariant& variant = *target.variant;
    const bool safe = AssetsUtility::IsSafeRelativePath(target.resource->identifier, false) &&
                      AssetsUtility::IsSafeRelativePath(variant.identifier, true) &&
                      AssetsUtility::IsSafeRelativePath(variant.serverRelativePath, true) &&
                      AssetsUtility::IsSafeRelativePath(variant.streamingAssetsPath, true);
    if (!safe)
        Log::ErrorFormat("Resource \"{0}\"{1} names a path outside its folder in the configuration; it is not used.",
                         target.resource->identifier, VariantLabelOf(variant));
    return safe;
}

const Config::AssetsServerConfig& AssetsService::GetServerConfig(const AssetsResourceVariant& variant) const {
    // The URL alone decides: a variant with an empty custom URL uses the shared server.
    return variant.customServerConfig.url.empty() ? configNode_->serverConfig : variant.customServerConfig;
}

std::string AssetsService::AddressOf(const AssetsResourceVariant& variant) const {
    return AssetsUtility::CombineUri(GetServerConfig(variant).url, variant.serverRelativePath);
}

// With required version 2, a packaged version 2 or 3 counts and version 1 does not. The disk is
// asked last, after the configuration has qualified.
bool AssetsService::StreamingCopyCounts(const AssetsResourceVariant& variant) const {
    return !variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion &&
           FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
}

// Legacy entries are not considered here, so a resource cached just at its old location reads as
// outdated until TakeLegacyEntry moves it.
bool AssetsService::IsUpToDate(const Target& target) {
    if (!HasSafePaths(target)) return false;
    if (StreamingCopyCounts(*target.variant)) return true;
    return Cache::IsCachedVersionUpToDate(AssetsUtility::GetVariantCachePath(*target.resource, *target.variant),
                                          target.variant->requiredVersion);
}

// Moves an entry cached under the server path to the path built from the resource and variant.
// True means a good enough entry now stands at the new path. The caller must have passed
// HasSafePaths.
bool AssetsService::TakeLegacyEntry(const Target& target) {
    const AssetsResourceVariant& variant = *target.variant;
    if (variant.serverRelativePath.empty()) return false;
    const std::string legacy = AssetsUtility::GetFilePathInCache(variant.serverRelativePath);
    // An outdated legacy file is left alone, since moving it would not spare the download.
    if (!Cache::IsCachedVersionUpToDate(legacy, variant.requiredVersion)) return false;
    const auto entry = Cache::FindEntry(legacy);
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, variant);
    // When both schemes give the same path there is nothing to move, and the entry already counts.
    if (!entry || entry->basePath == cachePath) return entry.has_value();
    Log::InfoFormat("Moving resource \"{0}\"{1} to the new path...", target.resource->identifier, VariantLabelOf(variant));
    // An outdated entry at the new path gives way to the good one.
    if (auto stale = Cache::FindEntry(cachePath)) Cache::DeleteFile(stale->filePath, false);
    if (!Cache::MoveFile(entry->basePath, cachePath)) return false;
    // Uses the path from before the move, so the folders the entry has just left are the ones
    // tidied up.
    Cache::RemoveEmptyParentDirectories(entry->filePath);
    return true;
}

// An unknown resource or variant name throws here, because Resolve runs before the state is read.
bool AssetsService::IsDownloadingResource(std::string_view r) { return Resolve(r).variant->IsDownloading(); }
bool AssetsService::IsDownloadingResource(std::string_view r, std::string_view v) {
    return Resolve(r, v).variant->IsDownloading();
}
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view r) {
    return Resolve(r).variant->DownloadRequest;
}
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(std::string_view r, std::string_view v) {
    return Resolve(r, v).variant->DownloadRequest;
}

void AssetsService::CancelDownload(std::string_view r) {
    // Copied on purpose: cancelling raises the finished event, whose handlers may drop other
    // references to the request.
    auto request = Resolve(r).variant->DownloadRequest;
    if (!request) {
        Log::WarningFormat("There is no asset download request being active for the resource: {0}.", std::string(r));
        return;
    }
    // A request that has moved on to loading is left to finish, as there is no transfer left to
    // stop.
    if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

void AssetsService::CancelDownload(std::string_view r, std::string_view v) {
    auto request = Resolve(r, v).variant->DownloadRequest;
    if (!request) {
        Log::WarningFormat("There is no asset download request being active for the resource: {0} with variant {1}.",
                           std::string(r), std::string(v));
        return;
    }
    if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

bool AssetsService::IsResourceUpToDate(std::string_view r) { return IsUpToDate(Resolve(r)); }
bool AssetsService::IsResourceUpToDate(std::string_view r, std::string_view v) { return IsUpToDate(Resolve(r, v)); }

// Deletes the cached entry and leaves a packaged copy alone, so the resource can still read as up
// to date afterwards.
void AssetsService::DeleteCachedResource(std::string_view r) {
    const Target target = Resolve(r);
    if (!HasSafePaths(target)) return;
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const auto entry = Cache::FindEntry(cachePath);
    // The entry knows the file's real extension. Without an entry the bare base path is passed on.
    Cache::DeleteFile(entry ? entry->filePath : cachePath, true);
}

void AssetsService::DeleteCachedResource(std::string_view r, std::string_view v) {
    const Target target = Resolve(r, v);
    if (!HasSafePaths(target)) return;
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const auto entry = Cache::FindEntry(cachePath);
    Cache::DeleteFile(entry ? entry->filePath : cachePath, true);
}

// Empty means the configured paths were refused. Otherwise a path comes back even when nothing is
// cached, so it does not prove that the file exists.
std::string AssetsService::GetCachedResourcePath(std::string_view r) {
    const Target target = Resolve(r);
    if (!HasSafePaths(target)) return {};
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const auto entry = Cache::FindEntry(cachePath);
    return AbsoluteCachePath(entry ? entry->filePath : cachePath);
}

std::string AssetsService::GetCachedResourcePath(std::string_view r, std::string_view v) {
    const Target target = Resolve(r, v);
    if (!HasSafePaths(target)) return {};
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const auto entry = Cache::FindEntry(cachePath);
    return AbsoluteCachePath(entry ? entry->filePath : cachePath);
}

// --- downloads ---

void AssetsService::DownloadResource(std::string_view r, ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                     DownloadCallback failed) {
    const Target target = Resolve(r);
    DownloadResource(r, target.variant->identifier, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadResource(std::string_view r, std::string_view v, ProgressCallback progressChangedTo,
                                     DownloadCallback succeeded, DownloadCallback failed) {
    // An empty v names the default variant of a resource without variants.
    const Target target = v.empty() && !configNode_->FindResource(r).HasVariants() ? Resolve(r) : Resolve(r, v);
    AssetsResourceVariant& variant = *target.variant;
    // Answers calls that need no transfer: progress jumps to 1 and one callback runs before
    // DownloadResource returns. Callers must be ready for that.
    auto report = [&](const std::shared_ptr<IAssetFileDownloadRequest>& request, const DownloadCallback& callback) {
        if (progressChangedTo) progressChangedTo(1.0f);
        if (callback) callback(request);
    };
    // The address and cache path below are built from these names, so the check comes first.
    if (!HasSafePaths(target)) {
        auto refused = std::make_shared<FailedProcessingAssetFileDownloadRequest>(variant.serverRelativePath, InvalidPathError);
        refused->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        report(refused, failed);
        return;
    }
    const std::string address = AddressOf(variant);
    if (!AssetsUtility::IsAllowedAddress(address)) {
        Log::WarningFormat(kCacheProcessingFailed, address);
        auto refused = std::make_shared<FailedProcessingAssetFileDownloadRequest>(address);
        refused->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        report(refused, failed);
        return;
    }
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, variant);
    // The legacy entry is tried after the normal check has failed, as taking it moves files.
    if (IsUpToDate(target) || TakeLegacyEntry(target)) {
        const auto entry = Cache::FindEntry(cachePath);
        // Callers get a finished request with the cached file's location, so success looks the
        // same with and without a transfer.
        report(AssetFileDownloadRequest::Completed(address, entry ? entry->filePath : cachePath, variant.requiredVersion,
                                                   configNode_->timeout),
               succeeded);
        return;
    }
    // Two transfers for one variant would write the same staged file. The later caller gets
    // AlreadyDownloading through its failed callback and the running transfer goes on.
    if (variant.IsDownloading()) {
        auto busy = AssetFileDownloadRequest::Create(address, cachePath, variant.requiredVersion, configNode_->timeout);
        // Must come before Finalize, which would otherwise derive a code from a transfer that was
        // not started.
        busy->SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
        busy->Finalize(false);
        report(busy, failed);
        return;
    }
    // A plain AssetRequest with no texture or bundle: it exists so that state queries and
    // CancelDownload have something to act on.
    auto request = std::make_shared<AssetRequest>();
    request->SetState(AssetRequestState::Downloading);
    // Marks the variant busy before the transfer starts. The released callback clears the mark on
    // success and on failure.
    variant.DownloadRequest = request;
    auto download = AssetFileDownloadRequest::Create(address, cachePath, variant.requiredVersion, configNode_->timeout);
    request->SetFileDownloadRequest(download);
    auto released = ReleaseVariant(target, request);
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", target.resource->identifier,
                    VariantLabelOf(variant));
    download->StartDownload(
        [request, progressChangedTo](float progress) {
            // A cancelled request is done and no longer takes progress, while the caller's own
            // callback still hears of it.
            if (!request->IsDone()) request->SetProgress(progress);
            if (progressChangedTo) progressChangedTo(progress);
        },
        [request, released, succeeded](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            request->SetStatusCode(AssetsRequestStatusCode::Success);
            request->Finish(true);
            // The variant is freed before the caller's callback, so that callback can ask for the
            // resource again without being told it is busy.
            released();
            if (succeeded) succeeded(done);
        },
        [request, released, failed](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            // A request cancelled by the client finished earlier with ClientClosedRequest, and
            // that outcome stays. The variant is freed and the caller told in either case.
            if (!request->IsDone()) {
                request->SetError(done->Error());
                request->SetStatusCode(done->StatusCode());
                request->SetState(AssetRequestState::Idle);
                request->Finish(false);
            }
            released();
            if (failed) failed(done);
        });
}

// Temporary files have no configuration entry: the URL names the cache file and the caller gives
// the version. A cached file that is new enough is reported before the call returns.
void AssetsService::DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion,
                                              ProgressCallback progressChangedTo, DownloadCallback succeeded,
                                              DownloadCallback failed) {
    const std::string address(url);
    if (address.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", address);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (failed) failed(std::make_shared<FailedProcessingAssetFileDownloadRequest>(address));
        return;
    }
    if (!AssetsUtility::IsAllowedAddress(address)) {
        Log::WarningFormat(kCacheProcessingFailed, address);
        auto refused = std::make_shared<FailedProcessingAssetFileDownloadRequest>(address);
        refused->SetStatusCode(AssetsRequestStatusCode::BadWebRequest);
        if (failed) failed(refused);
        return;
    }
    bool upToDate = false;
    const auto cached = Cache::GetCachedFilePathForUrl(address, resourceVersion, upToDate);
    if (upToDate && cached) {
        // Refreshes the access time that ClearCache measures, so a file in use does not age out.
        Cache::TouchFile(*cached);
        if (progressChangedTo) progressChangedTo(1.0f);
        if (succeeded)
            succeeded(AssetFileDownloadRequest::Completed(address, *cached, resourceVersion, configNode_->timeout));
        return;
    }
    Log::InfoFormat("Downloading resource \"{0}\" from remote server...", address);
    StartTemporaryDownload(address, resourceVersion, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

std::shared_ptr<AssetFileDownloadRequest> AssetsService::StartTemporaryDownload(const std::string& url,
                                                                                std::uint32_t version,
                                                                                ProgressCallback progress,
                                                                                DownloadCallback succeeded,
                                                                                DownloadCallback failed) {
    // One writer per file: a call for a URL in flight joins that download.
    if (auto it = temporaryDownloads_.find(url); it != temporaryDownloads_.end()) {
        auto& joined = *it->second;
        if (progress) joined.progress.push_back(std::move(progress));
        if (succeeded) joined.succeeded.push_back(std::move(succeeded));
        if (failed) joined.failed.push_back(std::move(failed));
        return joined.request;
    }
    auto entry = std::make_shared<TemporaryDownload>();
    entry->request = AssetFileDownloadRequest::Create(url, AssetsUtility::GetTemporaryCacheBasePathForUrl(url), version,
                                                      configNode_->timeout);
    if (progress) entry->progress.push_back(std::move(progress));
    if (succeeded) entry->succeeded.push_back(std::move(succeeded));
    if (failed) entry->failed.push_back(std::move(failed));
    // Registered before the transfer starts, so that its ending finds the entry to remove.
    temporaryDownloads_.insert_or_assign(url, entry);
    std::weak_ptr<AssetsService*> service = lifetime_;
    // Compares the entry as well as the URL, so that a newer download of the same URL is not taken
    // off the list by an older one.
    auto forget = [service, url, entry] {
        if (auto alive = service.lock()) {
            auto& downloads = (*alive)->temporaryDownloads_;
            if (auto it = downloads.find(url); it != downloads.end() && it->second == entry) downloads.erase(it);
        }
    };
    // Progress needs no ownership. The two ending callbacks hold the entry strongly, and the
    // request lets them go once it has ended or is abandoned.
    std::weak_ptr<TemporaryDownload> weakEntry = entry;
    entry->request->StartDownload(
        [weakEntry](float value) {
            if (auto alive = weakEntry.lock())
                for (const auto& callback : alive->progress) callback(value);
        },
        [entry, forget](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            // Comes before the callbacks: one that asks for the same URL again must start afresh
            // instead of joining a download that has ended and would not answer it.
            forget();
            for (const auto& callback : entry->succeeded) callback(done);
        },
        [entry, forget](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            forget();
            for (const auto& callback : entry->failed) callback(done);
        });
    return entry->request;
}

bool AssetsService::IsTemporaryResourceUpToDate(std::string_view url, std::uint32_t resourceVersion) {
    bool upToDate = false;
    // Called for its upToDate result; the path it returns is not needed here.
    Cache::GetCachedFilePathForUrl(url, resourceVersion, upToDate);
    return upToDate;
}

void AssetsService::DeleteTemporaryResource(std::string_view url) {
    std::optional<AssetMetadata> metadata;
    Cache::DeleteFile(AssetsUtility::GetTemporaryCachePathForUrl(url, metadata), false);
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(std::string_view url) {
    std::optional<AssetMetadata> metadata;
    const std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
    // No metadata means no usable entry, even though a path was computed. The configured
    // counterpart returns a path in that case.
    if (!metadata) return std::nullopt;
    return AbsoluteCachePath(path);
}

// --- loading ---

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view r, TextureCallback ended,
                                                            TextureCallback progressUpdated) {
    // An unknown name throws here, before a request exists.
    const Target target = Resolve(r);
    auto request = std::make_shared<TextureRequest>();
    // Handlers go on before loading starts: a cached or packaged texture is read inside
    // LoadConfigured, so Finished may be raised before this method returns.
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    LoadConfigured(request, target);
    return request;
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(std::string_view r, std::string_view v, TextureCallback ended,
                                                            TextureCallback progressUpdated) {
    const Target target = Resolve(r, v);
    auto request = std::make_shared<TextureRequest>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    LoadConfigured(request, target);
    return request;
}

// Serves a request made elsewhere, whose handlers the caller has already attached. No variant
// means the default choice of Resolve.
void AssetsService::LoadTexture(const std::shared_ptr<AssetRequest>& request, std::string_view r,
                                std::optional<std::string_view> v) {
    LoadConfigured(request, v ? Resolve(r, *v) : Resolve(r));
}

// The shorter overloads fill in default load arguments and lead to the one with seven parameters,
// where the request is made.
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion) {
    return LoadTemporaryTexture(url, resourceVersion, TextureLoadArgs::DefaultFormat, TextureLoadArgs::DefaultMipCount,
                                false, {}, {});
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                     int format, int mipCount, bool linear) {
    return LoadTemporaryTexture(url, resourceVersion, format, mipCount, linear, {}, {});
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                     TextureCallback ended, TextureCallback progressUpdated) {
    return LoadTemporaryTexture(url, resourceVersion, TextureLoadArgs::DefaultFormat, TextureLoadArgs::DefaultMipCount,
                                false, std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                     int format, TextureCallback ended,
                                                                     TextureCallback progressUpdated) {
    return LoadTemporaryTexture(url, resourceVersion, format, TextureLoadArgs::DefaultMipCount, false, std::move(ended),
                                std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(std::string_view url, std::uint32_t resourceVersion,
                                                                     int format, int mipCount, bool linear,
                                                                     TextureCallback ended, TextureCallback progressUpdated) {
    // The load arguments travel with the request, because decoding may come long after this call,
    // once the download has ended.
    auto request = std::make_shared<TextureRequest>(std::make_shared<TextureLoadArgs>(format, mipCount, linear));
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    LoadTemporary(request, url, resourceVersion);
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view r, BundleCallback ended,
                                                          BundleCallback progressUpdated) {
    const Target target = Resolve(r);
    auto request = std::make_shared<BundleRequest>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    // An empty identifier stands for the default variant and is passed as no variant: searching
    // the variant list for an empty name would throw.
    LoadBundle(request, r, target.variant->identifier.empty() ? std::nullopt
                                                               : std::optional<std::string_view>(target.variant->identifier));
    return request;
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(std::string_view r, std::string_view v, BundleCallback ended,
                                                          BundleCallback progressUpdated) {
    Resolve(r, v);  // an unknown variant throws before anything starts
    auto request = std::make_shared<BundleRequest>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    LoadBundle(request, r, v);
    return request;
}

// A bundle already in memory is handed out again, as loading it a second time from its file would
// fail. That path needs a resource name and a running world; without them the request takes the
// usual way through packaged copy, cache and download.
void AssetsService::LoadBundle(const std::shared_ptr<AssetRequest>& request, std::string_view r,
                               std::optional<std::string_view> v) {
    const Target target = v ? Resolve(r, *v) : Resolve(r);
    const std::string& name = target.variant->resourceName;
    if (auto bundleRequest = std::dynamic_pointer_cast<BundleRequest>(request); bundleRequest && !name.empty()) {
        if (Engine::World* world = Core::World()) {
            if (auto loaded = world->GetSystem<Engine::AssetBundleRegistry>().Find(name)) {
                Log::InfoFormat("Loading asset bundle \"{0}\" from memory...", name);
                // Set before Finish, whose handlers expect to read the bundle.
                bundleRequest->SetBundle(std::move(loaded));
                bundleRequest->SetStatusCode(AssetsRequestStatusCode::Success);
                bundleRequest->Finish(true);
                return;
            }
        }
    }
    LoadConfigured(request, target);
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(std::string_view url, std::uint32_t resourceVersion,
                                                                   BundleCallback ended, BundleCallback progressUpdated) {
    // Temporary bundles have no configured resource name, so they are not looked up among the
    // loaded ones and go straight to the URL's cache file.
    auto request = std::make_shared<BundleRequest>();
    if (ended) request->Finished().Add(std::move(ended));
    if (progressUpdated) request->ProgressUpdated().Add(std::move(progressUpdated));
    LoadTemporary(request, url, resourceVersion);
    return request;
}

// Ends a request in one step. The error text must not be empty, or Finish replaces both text and
// code: code 500 with no text ends as UnknownError (1).
void AssetsService::Fail(AssetRequest& request, std::int32_t code, std::string error) {
    request.SetError(std::move(error));
    request.SetStatusCode(code);
    request.SetState(AssetRequestState::Idle);
    request.Finish(false);
}

// Tries the sources from nearest to farthest: packaged copy, legacy or current cache entry, then
// the server. The first hit ends the search, and each way out either finishes the request or
// leaves work running that will.
void AssetsService::LoadConfigured(const std::shared_ptr<AssetRequest>& request, const Target& target) {
    if (!HasSafePaths(target)) {
        Fail(*request, AssetsRequestStatusCode::BadWebRequest, InvalidPathError);
        return;
    }
    AssetsResourceVariant& variant = *target.variant;
    const std::string& identifier = target.resource->identifier;
    const std::string label = VariantLabelOf(variant);
    if (StreamingCopyCounts(variant)) {
        // Required 2 with packaged 3 warns but still loads; equal versions pass silently.
        if (variant.requiredVersion < variant.versionInStreamingAssets)
            Log::WarningFormat("Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause "
                               "unexpected error in future updates.",
                               identifier, label);
        Log::InfoFormat("Loading resource \"{0}\"{1} from streaming assets...", identifier, label);
        // No cache path is given, so a packaged file that does not decode is reported but not
        // deleted.
        LoadFileIntoRequest(request, FileUtility::GetGlobalPathToFile(variant.streamingAssetsPath, TargetDirectory::StreamingAssets),
                            std::nullopt);
        return;
    }
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, variant);
    // TakeLegacyEntry runs first because it can put a usable entry at cachePath, which
    // LoadFromCache then finds.
    if (TakeLegacyEntry(target) || Cache::IsCachedVersionUpToDate(cachePath, variant.requiredVersion)) {
        LoadFromCache(request, target);
        return;
    }
    // Checked after the local sources, so a variant being refreshed does not block a load that
    // needs no transfer.
    if (variant.IsDownloading()) {
        Fail(*request, AssetsRequestStatusCode::AlreadyDownloading,
             "Another request is already downloading the resource variant. Check if any request is downloading the "
             "variant before starting the download. ");
        return;
    }
    const std::string address = AddressOf(variant);
    if (!AssetsUtility::IsAllowedAddress(address)) {
        Log::WarningFormat(kCacheProcessingFailed, address);
        Fail(*request, AssetsRequestStatusCode::BadWebRequest, FailedProcessingAssetFileDownloadRequest::ErrorText);
        return;
    }
    Log::InfoFormat("Downloading resource \"{0}\"{1} from remote server...", identifier, label);
    // The loading request itself marks the variant busy, so CancelDownload by resource name
    // reaches the request the caller holds.
    variant.DownloadRequest = request;
    DownloadAndLoad(request, address, cachePath, variant.requiredVersion, ReleaseVariant(target, request));
}

// Expects an entry at the variant's cache path and paths that have been checked. Touching the file
// records the use before it is read.
void AssetsService::LoadFromCache(const std::shared_ptr<AssetRequest>& request, const Target& target) {
    Log::InfoFormat("Loading resource \"{0}\"{1} from local cache...", target.resource->identifier,
                    VariantLabelOf(*target.variant));
    const std::string cachePath = AssetsUtility::GetVariantCachePath(*target.resource, *target.variant);
    const auto entry = Cache::FindEntry(cachePath);
    const std::string file = entry ? entry->filePath : cachePath;
    Cache::TouchFile(file);
    // The relative path goes along so that an undecodable texture can be removed from the cache.
    LoadFileIntoRequest(request, AbsoluteCachePath(file), file);
}

// Builds the step that clears the variant's busy mark when a download ends. It keeps names and
// weak pointers instead of a Target, whose pointers may be stale by then.
std::function<void()> AssetsService::ReleaseVariant(const Target& target, const std::shared_ptr<AssetRequest>& request) {
    std::weak_ptr<AssetsService*> service = lifetime_;
    std::weak_ptr<AssetRequest> weakRequest = request;
    // Found again by name: a configuration update may have replaced the variant objects.
    return [service, weakRequest, resource = target.resource->identifier, variant = target.variant->identifier,
            isDefault = !target.resource->HasVariants()] {
        auto alive = service.lock();
        if (!alive) return;
        for (auto& candidate : (*alive)->configNode_->resources) {
            if (candidate.identifier != resource) continue;
            for (AssetsResourceVariant* entry : candidate.GetVariants()) {
                // The mark is cleared only while it still belongs to this request, so a later
                // download of the same variant stays marked. A default variant is matched by the
                // resource having no variant list, not by its identifier.
                if ((isDefault ? !candidate.HasVariants() : entry->identifier == variant) &&
                    entry->DownloadRequest == weakRequest.lock())
                    entry->DownloadRequest.reset();
            }
            return;
        }
    };
}

// Downloads a configured file and loads it into the same request, which passes from Downloading to
// Loading on success. Attaching the download first gives the request's CancelDownload a transfer
// to stop.
void AssetsService::DownloadAndLoad(const std::shared_ptr<AssetRequest>& request, const std::string& address,
                                    const std::string& savePath, std::uint32_t version, std::function<void()> released) {
    request->SetState(AssetRequestState::Downloading);
    auto download = AssetFileDownloadRequest::Create(address, savePath, version, configNode_->timeout);
    request->SetFileDownloadRequest(download);
    std::weak_ptr<AssetsService*> service = lifetime_;
    download->StartDownload(
        [request](float progress) {
            if (!request->IsDone()) request->SetProgress(progress);
        },
        [service, request, released](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            auto alive = service.lock();
            // A request cancelled while the last bytes arrived is not loaded. The file stays
            // cached for the next call.
            if (alive && !request->IsDone())
                (*alive)->LoadFileIntoRequest(request, done->DestinationPath(), done->DownloadedFileLocation());
            if (released) released();
        },
        [request, released](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            // A request the caller cancelled has finished already.
            if (!request->IsDone()) Fail(*request, done->StatusCode(), done->Error());
            if (released) released();
        });
}

// The URL counterpart of LoadConfigured, with no packaged copy and no busy mark. Several requests
// for one URL share a transfer, and each then loads the file on its own.
void AssetsService::LoadTemporary(const std::shared_ptr<AssetRequest>& request, std::string_view url, std::uint32_t version) {
    const std::string address(url);
    if (address.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", address);
        Fail(*request, AssetsRequestStatusCode::BadWebRequest, "Invalid url ``.");
        return;
    }
    if (!AssetsUtility::IsAllowedAddress(address)) {
        Log::WarningFormat(kCacheProcessingFailed, address);
        Fail(*request, AssetsRequestStatusCode::BadWebRequest, FailedProcessingAssetFileDownloadRequest::ErrorText);
        return;
    }
    bool upToDate = false;
    const auto cached = Cache::GetCachedFilePathForUrl(address, version, upToDate);
    if (upToDate && cached) {
        Log::InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", address, *cached);
        Cache::TouchFile(*cached);
        // The texture case finishes here, before the caller gets its request back.
        LoadFileIntoRequest(request, AbsoluteCachePath(*cached), *cached);
        return;
    }
    Log::InfoFormat("Will download resource '{0}' from remote server.", address);
    request->SetState(AssetRequestState::Downloading);
    std::weak_ptr<AssetsService*> service = lifetime_;
    auto download = StartTemporaryDownload(
        address, version,
        [request](float progress) {
            if (!request->IsDone()) request->SetProgress(progress);
        },
        [service, request](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            auto alive = service.lock();
            if (alive && !request->IsDone())
                (*alive)->LoadFileIntoRequest(request, done->DestinationPath(), done->DownloadedFileLocation());
        },
        [request](const std::shared_ptr<IAssetFileDownloadRequest>& done) {
            if (!request->IsDone()) Fail(*request, done->StatusCode(), done->Error());
        });
    // Attached after the start because the download may be one already running for another call.
    // LoadTextureFile later reads its path from it.
    if (!request->IsDone()) request->SetFileDownloadRequest(download);
}

// The request's class picks the loader. A texture finishes within this call, a bundle some frames
// later, so callers must not count on either being done or pending.
void AssetsService::LoadFileIntoRequest(const std::shared_ptr<AssetRequest>& request, const std::string& absolutePath,
                                        std::optional<std::string> cachePath) {
    request->SetState(AssetRequestState::Loading);
    if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
        LoadBundleFile(bundle, absolutePath);
    } else if (auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
        LoadTextureFile(*texture, absolutePath, cachePath);
    } else {
        // Put back before throwing, so that a rejected request does not stay in Loading.
        request->SetState(AssetRequestState::Idle);
        const auto config = Core::Config();
        // typeid on a reference to a polymorphic object names its actual class, so the message
        // tells which request type was passed.
        const AssetRequest& object = *request;
        Exceptions::Throw(std::invalid_argument(
            "Unsupported AssetRequest type: " +
            Utility::ReflectionUtility::DisplayName(typeid(object), config ? config->Types() : nullptr) + "."));
    }
}

void AssetsService::LoadTextureFile(TextureRequest& request, const std::string& absolutePath,
                                    const std::optional<std::string>& cachePath) {
    // For a downloaded file the download knows the final name, including the extension found from
    // the content type.
    const std::string path = request.FileDownloadRequest() ? request.FileDownloadRequest()->DestinationPath() : absolutePath;
    std::shared_ptr<Engine::Texture> texture;
    // A file that cannot be read fails the request but is not removed; removal below is for bytes
    // that were read and did not decode.
    auto bytes = Engine::FileUtility::ReadBytes(path);
    if (!bytes) {
        Log::WarningFormat("Resource \"{0}\" is read as null, please check if file exist.", path);
    } else {
        const ITextureLoadArgs& args = *request.TextureLoadArgs();
        Engine::World* world = Core::World();
        // An unsupported format brings a warning and loading goes on. Without a world there is no
        // device to ask.
        if (world != nullptr && !world->device().SupportsTextureFormat(args.Format()))
            Log::WarningFormat("Current platform does not support this format {0}. The texture will be decompressed.",
                               Engine::TextureFormatCode::Name(args.Format()));
        texture = std::make_shared<Engine::Texture>(4, 4, args.Format(), args.MipCount(), args.Linear());
        if (!texture->LoadImage(bytes.value)) {
            texture.reset();
            // A file that does not decode is not kept: the next request downloads it again.
            if (cachePath) {
                Log::WarningFormat("Removed cached file {0}, which is not a jpg or png image.", *cachePath);
                Cache::DeleteFile(*cachePath, true);
            }
        }
    }
    if (!texture) {
        Fail(request, AssetsRequestStatusCode::ResourceLoadFailed,
             "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
        return;
    }
    // Set before Finish, so that handlers of the finished event find the texture in place.
    request.SetLoadedTexture(std::move(texture));
    Log::InfoFormat("Loaded Texture from path {0}.", path);
    request.SetStatusCode(AssetsRequestStatusCode::Success);
    request.Finish(true);
}

// Starts an asynchronous bundle load and a routine that follows it. Without a world there is
// nothing to load into, and without a host no routine could report the end, so both are needed.
void AssetsService::LoadBundleFile(const std::shared_ptr<BundleRequest>& request, const std::string& absolutePath) {
    Engine::World* world = Core::World();
    if (world == nullptr || !host_) {
        Fail(*request, AssetsRequestStatusCode::ResourceLoadFailed,
             "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
        return;
    }
    auto load = std::make_shared<BundleLoad>();
    load->request = request;
    load->operation = Engine::AssetBundle::LoadFromFileAsync(*world, absolutePath);
    // Listed before the routine starts, since a routine that ends straight away takes the entry
    // off through EndBundleLoad.
    bundleLoads_.push_back(load);
    load->routine = host_->StartRoutine(RunBundleLoad(load, lifetime_));
    // No routine handle with an unfinished operation and request means nobody would watch the
    // load. It is given up and the request ended here.
    if (!load->routine && !load->operation->isDone() && !request->IsDone()) {
        load->operation->Abandon();
        EndBundleLoad(load);
    }
}

// Both parameters are taken by value because a coroutine outlives the call that starts it;
// references would dangle after the first wait. The weak pointer lets the service go while the
// routine is suspended.
Engine::Routine AssetsService::RunBundleLoad(std::shared_ptr<BundleLoad> load, std::weak_ptr<AssetsService*> service) {
    while (!load->operation->isDone()) {
        if (load->request->IsDone()) co_return;  // ended by the service's de-initialisation
        // Passes the operation's progress on once a frame; Finish supplies the closing 1.
        load->request->SetProgress(load->operation->progress());
        co_await Engine::NextFrame();
    }
    if (auto alive = service.lock()) (*alive)->EndBundleLoad(load);
}

// Removes the load from the list and settles its request. The argument must not be a reference to
// an element of bundleLoads_, because the erase would pull it away; the callers pass their own
// copy.
void AssetsService::EndBundleLoad(const std::shared_ptr<BundleLoad>& load) {
    std::erase(bundleLoads_, load);
    BundleRequest& request = *load->request;
    // A request that has already finished keeps its outcome.
    if (request.IsDone()) return;
    request.SetBundle(load->operation->assetBundle());
    // A null bundle is the sign of a failed load, so the bundle decides the outcome, not the
    // operation's completion.
    if (!request.Bundle()) {
        Fail(request, AssetsRequestStatusCode::ResourceLoadFailed,
             "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
        return;
    }
    request.SetStatusCode(AssetsRequestStatusCode::Success);
    request.Finish(true);
}

// --- lifecycle ---

void AssetsService::InitializeService() {
    if (auto config = Core::Config()) {
        // When the configuration has no such node, the current configNode_ stays in use.
        if (auto node = config->GetConfigNode<Config::AssetsConfigNode>(Config::AssetsConfigNode::ConfigKey))
            configNode_ = std::move(node);
    }
    host_ = Core::GetService<Host::IEngineHostService>();
    // Until defaults are set again, a resource with variants must be asked for by variant name,
    // since Resolve without one throws.
    defaultVariants_.clear();
    // Needs the configuration taken above: entries are compared with it, and an older one would
    // have resources that are now configured deleted as undefined.
    ClearCache();
}

void AssetsService::DeinitializeService() {
    defaultVariants_.clear();
    // The host stops with the service, so a cancelled transfer never reports
    // back: its handlers, which hold the request, are let go here.
    const auto cancel = [](AssetRequest& request) {
        const auto download = std::dynamic_pointer_cast<AssetFileDownloadRequest>(request.FileDownloadRequest());
        // Ends the request at once with ClientClosedRequest. Abandon then drops the callbacks,
        // which breaks the ring of request, download and callbacks that would keep them alive.
        request.CancelDownload();
        if (download) download->Abandon();
    };
    for (auto& resource : configNode_->resources) {
        for (AssetsResourceVariant* variant : resource.GetVariants()) {
            if (variant->DownloadRequest && variant->DownloadRequest->State() == AssetRequestState::Downloading)
                cancel(*variant->DownloadRequest);
        }
    }
    // The map is emptied before the loop, so that nothing run by a cancellation can change it
    // while it is walked. Abandon drops the callbacks uncalled, so callers of temporary downloads
    // hear nothing further.
    auto temporary = std::exchange(temporaryDownloads_, {});
    for (auto& [url, download] : temporary) {
        download->request->CancelDownload();
        download->request->Abandon();
    }
    // Bundles still loading end now: what was loaded is let go, its objects kept.
    auto loads = std::exchange(bundleLoads_, {});
    for (auto& load : loads) {
        // Stopped first, so the routine cannot resume and settle a load that is being taken apart
        // here.
        if (host_ && load->routine) host_->StopRoutine(load->routine);
        if (const auto& bundle = load->operation->assetBundle()) bundle->Unload(false);
        load->operation->Abandon();
        BundleRequest& request = *load->request;
        if (request.IsDone()) continue;
        request.SetProgress(0.0f);
        request.SetBundle(nullptr);
        request.Finish(request.StatusCode() == AssetsRequestStatusCode::Success);
    }
    // A fresh node instead of null keeps configNode_ usable: lookups after shutdown throw for an
    // unknown resource, and a late release step finds an empty list.
    configNode_ = std::make_shared<Config::AssetsConfigNode>();
    host_.reset();
}

// Sweeps the two cache folders by different rules. Resource entries go when the configuration no
// longer names them, whatever their age; temporary entries go when they have not been used for
// longer than the retention time.
void AssetsService::ClearCache() {
    if (auto entries = Cache::GetEntriesInDirectory(AssetsUtility::ResourcesRelativePath)) {
        std::vector<std::string> configured;
        for (auto& resource : configNode_->resources) {
            for (AssetsResourceVariant* variant : resource.GetVariants()) {
                // Names that fail the path check add nothing to the list, so no cache path is
                // built from them.
                if (!AssetsUtility::IsSafeRelativePath(resource.identifier, false) ||
                    !AssetsUtility::IsSafeRelativePath(variant->identifier, true))
                    continue;
                configured.push_back(AssetsUtility::GetVariantCachePath(resource, *variant));
                // A legacy entry stays until its first use moves it.
                if (variant->serverRelativePath.empty() || !AssetsUtility::IsSafeRelativePath(variant->serverRelativePath, true))
                    continue;
                const std::string legacy = AssetsUtility::GetFilePathInCache(variant->serverRelativePath);
                // Entries are matched by their exact base path, so the legacy location is listed
                // both in full and less its extension.
                configured.push_back(legacy);
                configured.push_back(legacy.substr(0, legacy.size() - AssetsUtility::GetExtension(legacy).size()));
            }
        }
        for (const auto& entry : *entries) {
            // Matches the base path, not the file path, so an entry is kept whatever extension its
            // content type gave it.
            if (std::find(configured.begin(), configured.end(), entry.basePath) != configured.end()) continue;
            Log::InfoFormat("Removed undefined assets resource from the cache: {0}", entry.filePath);
            Cache::DeleteFile(entry.filePath, true);
        }
    }
    if (auto entries = Cache::GetEntriesInDirectory(AssetsUtility::TemporaryFilesRelativePath)) {
        const auto now = std::chrono::system_clock::now();
        const auto retention = configNode_->TemporaryResourcesRetentionTimeSpan();
        for (const auto& entry : *entries) {
            const auto accessed = Cache::GetLastAccessTimeToFile(entry.filePath);
            // With the default of 7 days, a file last used 8 days ago goes and one at exactly 7
            // days stays. A file whose access time cannot be read is kept.
            if (!accessed || now - *accessed <= retention) continue;
            Log::InfoFormat("Removed unused assets temporary file from the cache: {0}", entry.filePath);
            Cache::DeleteFile(entry.filePath, false);
        }
    }
}

}  // namespace Lumora::Assets
