#include "hot_keys/hot_key_names.h"

#include <array>
#include <cstdio>
#include <utility>

namespace orvane {
namespace {

constexpr unsigned kKnownModifiers = kModifierAlt | kModifierControl | kModifierShift | kModifierWin;

struct NamedKey {
    unsigned virtualKey;
    const char* english;
    const char* french;
};

// Keys whose names are no single character; the names are those of the
// keyboards' key caps.
constexpr std::array kNamedKeys{
    NamedKey{0x08, "Backspace", "Retour arrière"}, NamedKey{0x09, "Tab", "Tab"},
    NamedKey{0x0C, "Clear", "Effacer"},             NamedKey{0x0D, "Enter", "Entrée"},
    NamedKey{0x13, "Pause", "Pause"},               NamedKey{0x14, "Caps Lock", "Verr. maj"},
    NamedKey{0x1B, "Esc", "Échap"},                 NamedKey{0x20, "Space", "Espace"},
    NamedKey{0x21, "Page Up", "Pg. préc."},         NamedKey{0x22, "Page Down", "Pg. suiv."},
    NamedKey{0x23, "End", "Fin"},                   NamedKey{0x24, "Home", "Origine"},
    NamedKey{0x25, "Left", "Gauche"},               NamedKey{0x26, "Up", "Haut"},
    NamedKey{0x27, "Right", "Droite"},              NamedKey{0x28, "Down", "Bas"},
    NamedKey{0x2C, "Print Screen", "Impr. écran"},  NamedKey{0x2D, "Insert", "Inser"},
    NamedKey{0x2E, "Delete", "Suppr"},              NamedKey{0x5D, "Menu", "Menu"},
    NamedKey{0x6A, "Num *", "Num *"},               NamedKey{0x6B, "Num +", "Num +"},
    NamedKey{0x6D, "Num -", "Num -"},               NamedKey{0x6E, "Num .", "Num ."},
    NamedKey{0x6F, "Num /", "Num /"},               NamedKey{0x90, "Num Lock", "Verr. num"},
    NamedKey{0x91, "Scroll Lock", "Arrêt défil"},   NamedKey{0xBA, ";", ";"},
    NamedKey{0xBB, "=", "="},                       NamedKey{0xBC, ",", ","},
    NamedKey{0xBD, "-", "-"},                       NamedKey{0xBE, ".", "."},
    NamedKey{0xBF, "/", "/"},                       NamedKey{0xC0, "`", "`"},
    NamedKey{0xDB, "[", "["},                       NamedKey{0xDC, "\\", "\\"},
    NamedKey{0xDD, "]", "]"},                       NamedKey{0xDE, "'", "'"},
};

std::string KeyCapName(unsigned virtualKey, bool french) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, char(virtualKey));
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return std::string("F").append(std::to_string(virtualKey - 0x6F));
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return std::string("Num ").append(std::to_string(virtualKey - 0x60));
    for (const NamedKey& key : kNamedKeys)
        if (key.virtualKey == virtualKey) return french ? key.french : key.english;
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", virtualKey);
    return (french ? "Touche " : "Key ") + std::string(code);
}

}  // namespace

std::string HotKeyName(HotKey key, bool french) {
    if (key.IsNone()) return {};
    std::string name;
    const std::array<std::pair<unsigned, const char*>, 4> modifiers{{{kModifierControl, "Ctrl+"},
                                                                     {kModifierAlt, "Alt+"},
                                                                     {kModifierShift, french ? "Maj+" : "Shift+"},
                                                                     {kModifierWin, "Win+"}}};
    for (const auto& [flag, text] : modifiers)
        if (key.modifiers & flag) name += text;
    return name + KeyCapName(key.virtualKey, french);
}

int32_t StoredHotKey(HotKey key) {
    return key.IsNone() ? 0 : int32_t((key.modifiers << 8) | key.virtualKey);
}

std::optional<HotKey> HotKeyFromStored(int32_t value) {
    if (value == 0) return HotKey{};
    const unsigned virtualKey = unsigned(value) & 0xFF;
    const unsigned modifiers = unsigned(value) >> 8;
    if (value < 0 || virtualKey == 0 || virtualKey == 0xFF || (modifiers & ~kKnownModifiers) != 0) return std::nullopt;
    return HotKey{modifiers, virtualKey};
}

bool IsKeptForDebuggers(HotKey key) { return key.virtualKey == kVirtualKeyF12; }

bool TakesTypingKey(HotKey key) {
    if (key.IsNone() || (key.modifiers & (kModifierControl | kModifierAlt | kModifierWin))) return false;
    const unsigned vk = key.virtualKey;
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || vk == 0x20 || vk == 0x0D || vk == 0x08 ||
           vk == 0x09 || vk == 0x1B || (vk >= 0x60 && vk <= 0x6F) || (vk >= 0xBA && vk <= 0xC0) ||
           (vk >= 0xDB && vk <= 0xDF) || (vk >= 0x21 && vk <= 0x28) || vk == 0x2E || vk == 0x2D;
}

}  // namespace orvane
