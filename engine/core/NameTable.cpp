/*
 * Keeps the names in a node-based set, whose elements stay put when it rehashes, so references
 * handed out earlier remain valid.
 */
#include "engine/core/NameTable.h"

namespace Engine {

NameTable::NameTable() { names_.emplace(); }

const std::string& NameTable::Intern(std::string_view name) {
    if (auto found = names_.find(name); found != names_.end()) return *found;
    return *names_.emplace(name).first;
}

const std::string& NameTable::Intern(std::string_view head, std::string_view tail) {
    joined_.assign(head).append(tail);
    return Intern(std::string_view(joined_));
}

}  // namespace Engine
