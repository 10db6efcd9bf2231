#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hot_keys/hot_keys.h"

namespace orvane {

// Hot keys kept in maps. Atoms count from 0xC000 like the system's string
// atoms, one per name ignoring case. A key in `refusedKeys` is held by
// "another program"; a key already registered here is refused too, under
// any id, as the system does. `calls` logs
// "register:<id>:<key>" (with ":refused" when refused) and
// "unregister:<id>", numbers in decimal; a key with modifiers is written
// "<modifiers>+<key>".
class FakeHotKeys : public HotKeys {
public:
    std::set<unsigned> refusedKeys;          // virtual keys without modifiers
    std::vector<HotKey> refusedCombinations;  // keys with their modifiers
    std::map<uint16_t, HotKey> registered;   // id -> key
    // id -> the key last asked for under it, refused or not, until the id
    // is unregistered.
    std::map<uint16_t, HotKey> asked;
    std::vector<std::string> atoms;           // names, by atom - 0xC000
    std::vector<std::string> calls;

    uint16_t AddGlobalAtom(const std::string& name) override {
        const uint16_t known = AtomOf(name);
        if (known != 0) return known;
        atoms.push_back(name);
        return uint16_t(kFirstAtom + atoms.size() - 1);
    }

    bool Register(uint16_t id, HotKey key) override {
        const bool refused = (key.modifiers == 0 && refusedKeys.count(key.virtualKey) != 0) ||
                             std::find(refusedCombinations.begin(), refusedCombinations.end(), key) !=
                                 refusedCombinations.end() ||
                             IsRegistered(key);
        calls.push_back("register:" + std::to_string(id) + ":" + Written(key) + (refused ? ":refused" : ""));
        asked[id] = key;
        if (refused) return false;
        registered[id] = key;
        return true;
    }

    void Unregister(uint16_t id) override {
        calls.push_back("unregister:" + std::to_string(id));
        registered.erase(id);
        asked.erase(id);
    }

    bool IsRegistered(HotKey key) const {
        return std::any_of(registered.begin(), registered.end(),
                           [&](const auto& entry) { return entry.second == key; });
    }
    bool IsRegistered(unsigned virtualKey) const { return IsRegistered(HotKey{0, virtualKey}); }

    // The id the program took for `name` (the atom the system would send
    // with its key), 0 while none was asked for.
    uint16_t AtomOf(const std::string& name) const {
        const auto sameName = [&](const std::string& other) { return Folded(other) == Folded(name); };
        const auto found = std::find_if(atoms.begin(), atoms.end(), sameName);
        return found == atoms.end() ? 0 : uint16_t(kFirstAtom + (found - atoms.begin()));
    }

private:
    static constexpr uint16_t kFirstAtom = 0xC000;

    static std::string Written(HotKey key) {
        return (key.modifiers ? std::to_string(key.modifiers) + "+" : "") + std::to_string(key.virtualKey);
    }

    static std::string Folded(std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

}  // namespace orvane
