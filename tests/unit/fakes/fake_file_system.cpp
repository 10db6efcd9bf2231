#include "fakes/fake_file_system.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "base/error.h"

namespace orvane {
namespace {

// Enough to follow any sane chain of links, few enough to stop a link
// that leads to itself.
constexpr int kMostLinksFollowed = 64;

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Folded(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Joined(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "\\" + name;
}

}  // namespace

FakeFileSystem::Node& FakeFileSystem::Ensure(const std::string& path, Kind kind, bool hidden) {
    const std::vector<std::string> parts = Components(path);
    if (parts.empty()) throw std::invalid_argument("empty path");
    std::string parentKey;
    Node* node = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string key = Joined(parentKey, Folded(parts[i]));
        auto [found, added] = nodes_.try_emplace(key);
        node = &found->second;
        if (added) {
            node->name = parts[i];
            if (!parentKey.empty()) nodes_.at(parentKey).children.push_back(key);
        }
        if (i + 1 < parts.size() && node->kind != Kind::Folder)
            throw std::invalid_argument("not a folder on the way to " + path);
        parentKey = key;
    }
    node->kind = kind;
    node->hidden = hidden;
    return *node;
}

void FakeFileSystem::AddFolder(const std::string& path, bool hidden) { Ensure(path, Kind::Folder, hidden); }

void FakeFileSystem::AddFile(const std::string& path, bool hidden) { Ensure(path, Kind::File, hidden); }

void FakeFileSystem::AddOnlineOnlyFile(const std::string& path) { Ensure(path, Kind::File, false).onlineOnly = true; }

void FakeFileSystem::SetListedFacts(const std::string& path, uint64_t size, uint64_t writeTime) {
    const Node* found = Resolve(path);
    Node& node = found ? const_cast<Node&>(*found) : Ensure(path, Kind::File, false);
    node.size = size;
    node.writeTime = writeTime;
}

void FakeFileSystem::SetOnlineOnly(const std::string& path, bool onlineOnly) {
    const Node* node = Resolve(path);
    if (!node || node->kind != Kind::File) throw std::invalid_argument("no file " + path);
    const_cast<Node*>(node)->onlineOnly = onlineOnly;
}

void FakeFileSystem::AddLink(const std::string& path, const std::string& targetFolder) {
    std::string targetKey;
    const Node* target = Resolve(targetFolder, &targetKey);
    if (!target || target->kind != Kind::Folder) throw std::invalid_argument("no folder " + targetFolder);
    Ensure(path, Kind::Link, false).target = targetKey;
}

void FakeFileSystem::MakeSameFolder(const std::string& path, const std::string& sameAs) {
    std::string key;
    std::string sameKey;
    if (!ResolvedFolder(path) || !ResolvedFolder(sameAs)) throw std::invalid_argument("no folder " + path);
    Resolve(path, &key);
    Resolve(sameAs, &sameKey);
    sameFolders_[key] = sameKey;
}

void FakeFileSystem::MakeUnlistable(const std::string& path) {
    Node* folder = ResolvedFolder(path);
    if (!folder) throw std::invalid_argument("no folder " + path);
    folder->unlistable = true;
}

const FakeFileSystem::Node* FakeFileSystem::Resolve(const std::string& path, std::string* key) const {
    std::string current;
    const Node* node = nullptr;
    int linksFollowed = 0;
    for (const std::string& part : Components(path)) {
        if (node && node->kind != Kind::Folder) return nullptr;
        current = Joined(current, Folded(part));
        const auto found = nodes_.find(current);
        if (found == nodes_.end()) return nullptr;
        node = &found->second;
        while (node->kind == Kind::Link) {
            if (++linksFollowed > kMostLinksFollowed) return nullptr;
            current = node->target;
            node = &nodes_.at(current);
        }
    }
    if (key) *key = current;
    return node;
}

FakeFileSystem::Node* FakeFileSystem::ResolvedFolder(const std::string& path) {
    const Node* node = Resolve(path);
    return node && node->kind == Kind::Folder ? const_cast<Node*>(node) : nullptr;
}

bool FakeFileSystem::ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) {
    listed_.push_back(folder);
    const Node* node = ResolvedFolder(folder);
    if (!node || node->unlistable) return false;
    visit(FolderEntry{".", true, false});
    visit(FolderEntry{"..", true, false});
    // A copy: the visitor may add to the tree while it runs.
    const std::vector<std::string> children = node->children;
    for (const std::string& key : children) {
        const Node& child = nodes_.at(key);
        visit(FolderEntry{child.name, child.kind != Kind::File, child.hidden, child.onlineOnly, child.size,
                          child.writeTime});
    }
    return true;
}

bool FakeFileSystem::DirectoryExists(const std::string& path) { return ResolvedFolder(path) != nullptr; }

void FakeFileSystem::Delete(const std::string& path) {
    std::string key;
    if (!Resolve(path, &key)) return;
    nodes_.erase(key);
    for (auto& [ignored, node] : nodes_) std::erase(node.children, key);
}

bool FakeFileSystem::FileExists(const std::string& path) {
    const Node* node = Resolve(path);
    return node && node->kind == Kind::File;
}

void FakeFileSystem::CreateFolder(const std::string& path) {
    if (DirectoryExists(path)) return;
    if (refuseCreation_) throw Error("CreateDirectoryW " + path + " failed: Access is denied.");
    try {
        AddFolder(path);
    } catch (const std::invalid_argument& error) {
        throw Error("CreateDirectoryW " + path + " failed: " + error.what());
    }
}

std::optional<std::string> FakeFileSystem::FolderIdentity(const std::string& folder) {
    std::string key;
    const Node* node = Resolve(folder, &key);
    if (!node || node->kind != Kind::Folder) return std::nullopt;
    const auto same = sameFolders_.find(key);
    return same != sameFolders_.end() ? same->second : key;
}

std::optional<uint64_t> FakeFileSystem::FileSize(const std::string& path) {
    const auto found = fileSizes_.find(path);
    if (found != fileSizes_.end()) return found->second;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return uint64_t(size);
}

}  // namespace orvane
