#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/hot_keys.h"

namespace orvane {

// Hot keys kept in maps. Atoms count from 0xC000 like the system's string
// atoms, one per name ignoring case. A key in `refusedKeys` is held by
// "another program"; a key already registered here is refused too, under
// any id, as the system does. `calls` logs
// "register:<id>:<key>" (with ":refused" when refused) and
// "unregister:<id>", numbers in decimal.
class FakeHotKeys : public HotKeys {
public:
    std::set<unsigned> refusedKeys;
    std::map<uint16_t, unsigned> registered;  // id -> virtual key
    std::vector<std::string> atoms;           // names, by atom - 0xC000
    std::vector<std::string> calls;

    uint16_t AddGlobalAtom(const std::string& name) override {
        const auto sameName = [&](const std::string& other) { return Folded(other) == Folded(name); };
        auto found = std::find_if(atoms.begin(), atoms.end(), sameName);
        if (found == atoms.end()) found = atoms.insert(atoms.end(), name);
        return uint16_t(kFirstAtom + (found - atoms.begin()));
    }

    bool Register(uint16_t id, unsigned virtualKey) override {
        const bool refused = refusedKeys.count(virtualKey) != 0 || IsRegistered(virtualKey);
        calls.push_back("register:" + std::to_string(id) + ":" + std::to_string(virtualKey) +
                        (refused ? ":refused" : ""));
        if (refused) return false;
        registered[id] = virtualKey;
        return true;
    }

    void Unregister(uint16_t id) override {
        calls.push_back("unregister:" + std::to_string(id));
        registered.erase(id);
    }

    bool IsRegistered(unsigned virtualKey) const {
        return std::any_of(registered.begin(), registered.end(),
                           [&](const auto& entry) { return entry.second == virtualKey; });
    }

private:
    static constexpr uint16_t kFirstAtom = 0xC000;

    static std::string Folded(std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

}  // namespace orvane
