#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace Lumora::CrossPromo {

// A controller's table of its web-view ads by identifier. An ad is held
// strongly only from its show until the plug-in is done with it; before its
// show the table only knows of it, so an ad nobody keeps and nobody showed is
// dropped at the next creation. Main thread.
template <class Ad>
class WebViewAdTable {
public:
    void Add(const std::string& id, const std::shared_ptr<Ad>& ad) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = !it->second.held && it->second.known.expired() ? entries_.erase(it) : std::next(it);
        entries_[id] = Entry{ad, nullptr};
    }
    // The ad is up: the table keeps it until Remove.
    void Hold(const std::string& id) {
        auto it = entries_.find(id);
        if (it != entries_.end()) it->second.held = it->second.known.lock();
    }
    // Known still, no longer kept (a show that failed).
    void Release(const std::string& id) {
        auto it = entries_.find(id);
        if (it != entries_.end()) it->second.held.reset();
    }
    std::shared_ptr<Ad> Find(const std::string& id) const {
        auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : it->second.known.lock();
    }
    bool Remove(const std::string& id) { return entries_.erase(id) > 0; }
    std::size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<Ad> known;
        std::shared_ptr<Ad> held;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace Lumora::CrossPromo
