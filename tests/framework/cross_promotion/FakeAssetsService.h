/*
 * Lets a test decide when and how a temporary download ends. A download call is noted, then looked
 * up in two sets of addresses that answer it on the spot; otherwise it is parked with its
 * callbacks. Finish and Fail take the oldest parked call of an address and run one of its
 * callbacks inside the test's own call. The sets are consulted only when a download is asked for,
 * so they must be filled before that and do not affect calls already parked. There is no locking,
 * so all of this belongs on one thread.
 */
#pragma once
// An assets service whose temporary downloads the test settles: each call is
// recorded and either completes inside the call (a cached file), fails inside
// it, or waits until the test finishes or fails it. Everything else is inert.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/assets/IAssetsService.h"

namespace CrossPromoTesting {

// A request that is already over when it is made; it only carries the outcome to a callback.
class FakeDownloadRequest : public Lumora::Assets::IAssetFileDownloadRequest {
public:
    // Given just an address and a path, the request counts as successful and its status code is 0,
    // not 200.
    FakeDownloadRequest(std::string url, std::string path, std::string error = {}, std::int32_t status = 0)
        : url_(std::move(url)), path_(std::move(path)), error_(std::move(error)), status_(status) {}
    bool IsDone() const override { return true; }
    // The error text alone decides: a status of 500 with an empty text would still be a success,
    // so a failure needs a text.
    bool IsSuccessful() const override { return error_.empty(); }
    std::int32_t StatusCode() const override { return status_; }
    // Changes the reported number only, not whether the request counts as successful.
    void SetStatusCode(std::int32_t code) override { status_ = code; }
    std::string Error() const override { return error_; }
    std::string DestinationPath() const override { return path_; }
    // The same path as the destination. The failing requests made below pass an empty one.
    std::string DownloadedFileLocation() const override { return path_; }
    std::string FileUrl() const override { return url_; }
    // Starting does nothing, and the callbacks given here are never called.
    void StartDownload(ProgressCallback, Callback, Callback) override {}
    void StartDownload() override {}
    void CancelDownload() override {}

private:
    std::string url_, path_, error_;
    std::int32_t status_;
};

class FakeAssetsService : public Lumora::Assets::IAssetsService {
public:
    using IAssetRequest = Lumora::Assets::IAssetRequest;
    using ITextureRequest = Lumora::Assets::ITextureRequest;
    using IBundleRequest = Lumora::Assets::IBundleRequest;
    // What is needed to answer a parked call later. The version is kept for a test to look at;
    // settling goes by the address alone.
    struct Call {
        std::string url;
        std::uint32_t version;
        DownloadCallback succeeded, failed;
    };

    // Addresses answered inside the call: from the cache, or failing.
    std::set<std::string> cached;
    // An address in both sets is treated as cached, because that set is looked at first.
    std::set<std::string> failing;
    // Every call, in order; those still waiting for the test.
    std::vector<std::string> started;
    // A call leaves this list when it is settled, while its address stays in the list of started
    // ones.
    std::vector<Call> pending;

    // Keeps what follows the last slash: x/y/clip.mp4 becomes /cache/clip.mp4. Without a slash,
    // the not-found position plus one wraps to 0 and the whole text is kept. Addresses with the
    // same last part share a path.
    static std::string PathOf(const std::string& url) { return "/cache/" + url.substr(url.rfind('/') + 1); }

    // Completes the oldest waiting download of the address; false when none waits.
    bool Finish(const std::string& url) { return Settle(url, true); }
    // Picks the call as Finish does and gives the same false when none waits. The request reports
    // 404, whereas a failure inside the call reports 500.
    bool Fail(const std::string& url) { return Settle(url, false); }
    // True while at least one call of the address waits; after two calls and one Finish it still
    // is.
    bool IsPending(const std::string& url) const {
        for (const auto& call : pending)
            if (call.url == url) return true;
        return false;
    }

    // The progress callback is dropped, so a caller never hears of partial progress.
    void DownloadTemporaryResource(std::string_view url, std::uint32_t resourceVersion, ProgressCallback,
                                   DownloadCallback succeeded, DownloadCallback failed) override {
        // Copied, because a parked call outlives the text the view points to.
        const std::string address(url);
        // Noted before any callback runs, so a download started from within a callback comes after
        // this one in the list.
        started.push_back(address);
        if (cached.contains(address)) {
            // The callback runs before this function returns, so the caller has to have its own
            // state ready when it asks.
            succeeded(std::make_shared<FakeDownloadRequest>(address, PathOf(address)));
        } else if (failing.contains(address)) {
            failed(std::make_shared<FakeDownloadRequest>(address, "", "refused", 500));
        } else {
            pending.push_back({address, resourceVersion, std::move(succeeded), std::move(failed)});
        }
    }

    // Ready from the start; no call of Initialize is needed.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    void AddDefaultVariant(std::string_view) override {}
    // The list stays empty, since AddDefaultVariant drops what it is given.
    const std::vector<std::string>& GetDefaultVariants() const override { return variants_; }
    bool IsDownloadingResource(std::string_view) override { return {}; }
    bool IsDownloadingResource(std::string_view, std::string_view) override { return {}; }
    // An empty pointer, as from the other request getters and loaders below, so code that comes
    // here must cope with null.
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view) override { return {}; }
    std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(std::string_view, std::string_view) override { return {}; }
    void CancelDownload(std::string_view) override {}
    void CancelDownload(std::string_view, std::string_view) override {}
    bool IsResourceUpToDate(std::string_view) override { return {}; }
    bool IsResourceUpToDate(std::string_view, std::string_view) override { return {}; }
    void DeleteCachedResource(std::string_view) override {}
    void DeleteCachedResource(std::string_view, std::string_view) override {}
    void DownloadResource(std::string_view) override {}
    void DownloadResource(std::string_view, std::string_view) override {}
    // None of the callbacks is kept or called. Code that waits for this kind of download would
    // wait forever; only temporary ones are answered.
    void DownloadResource(std::string_view, ProgressCallback, DownloadCallback, DownloadCallback) override {}
    void DownloadResource(std::string_view, std::string_view, ProgressCallback, DownloadCallback, DownloadCallback) override {}
    // False even for an address in the cached set, which affects downloads alone.
    bool IsTemporaryResourceUpToDate(std::string_view, std::uint32_t) override { return {}; }
    void DeleteTemporaryResource(std::string_view) override {}
    std::string GetCachedResourcePath(std::string_view) override { return {}; }
    std::string GetCachedResourcePath(std::string_view, std::string_view) override { return {}; }
    // No path is reported for any address, so code under test has to ask for the download to learn
    // where a file is.
    std::optional<std::string> GetCachedTemporaryResourcePath(std::string_view) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view, TextureCallback, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view, std::string_view) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view, std::string_view, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTexture(std::string_view, std::string_view, TextureCallback, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view, std::uint32_t) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view, std::uint32_t, int, int, bool) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view, std::uint32_t, TextureCallback, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view, std::uint32_t, int, TextureCallback, TextureCallback) override { return {}; }
    std::shared_ptr<ITextureRequest> LoadTemporaryTexture(std::string_view, std::uint32_t, int, int, bool, TextureCallback, TextureCallback) override { return {}; }
    bool IsBundleUpToDate(std::string_view) override { return {}; }
    bool IsBundleUpToDate(std::string_view, std::string_view) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view, BundleCallback) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view, BundleCallback, BundleCallback) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view, std::string_view) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view, std::string_view, BundleCallback) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadBundle(std::string_view, std::string_view, BundleCallback, BundleCallback) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view, std::uint32_t) override { return {}; }
    std::shared_ptr<IBundleRequest> LoadTemporaryBundle(std::string_view, std::uint32_t, BundleCallback, BundleCallback) override { return {}; }
    void DeleteCachedBundle(std::string_view) override {}
    void DeleteCachedBundle(std::string_view, std::string_view) override {}
    void DownloadBundle(std::string_view) override {}
    void DownloadBundle(std::string_view, std::string_view) override {}
    void DownloadBundle(std::string_view, ProgressCallback, DownloadCallback, DownloadCallback) override {}
    void DownloadBundle(std::string_view, std::string_view, ProgressCallback, DownloadCallback, DownloadCallback) override {}

private:
    // Settles one call at a time: the first match is the oldest, since new ones are added at the
    // end.
    bool Settle(const std::string& url, bool success) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->url != url) continue;
            // Moved out and erased before the callback runs. A callback may start another download
            // or settle one, which changes the list and would leave the iterator and the entry
            // invalid.
            Call call = std::move(*it);
            pending.erase(it);
            if (success)
                call.succeeded(std::make_shared<FakeDownloadRequest>(url, PathOf(url)));
            else
                call.failed(std::make_shared<FakeDownloadRequest>(url, "", "HTTP 404", 404));
            // Leaves at once, as the iterator must not be used after the erase.
            return true;
        }
        return false;
    }

    std::vector<std::string> variants_;
};

}  // namespace CrossPromoTesting
