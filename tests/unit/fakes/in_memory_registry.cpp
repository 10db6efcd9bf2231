#include "fakes/in_memory_registry.h"

#include <cctype>
#include <stdexcept>

#include "base/error.h"

namespace orvane {
namespace {

std::string Folded(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string KeyName(RegistryRoot root, const std::string& path) {
    return std::string(root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER") + "\\" +
           path;
}

[[noreturn]] void RaiseInvalidType(const std::string& name) { throw InvalidValueType(name); }

}  // namespace

struct InMemoryRegistry::Storage {
    struct NamedValue {
        std::string name;
        RegistryValue value;
    };
    struct Key {
        std::string path;
        std::map<std::string, NamedValue> values;  // by folded name
        std::vector<std::string> order;            // folded names, first write first
        bool readOnly = false;
    };
    using KeyId = std::pair<RegistryRoot, std::string>;

    std::map<KeyId, Key> keys;  // by root and folded path
    std::map<KeyId, bool> uncreatable;
    std::map<KeyId, bool> unopenable;
    int opens = 0;
    int closes = 0;
    int writes = 0;

    static KeyId IdOf(RegistryRoot root, const std::string& path) { return {root, Folded(path)}; }

    Key& Ensure(RegistryRoot root, const std::string& path) {
        Key& key = keys[IdOf(root, path)];
        if (key.path.empty()) key.path = path;
        return key;
    }

    const Key* Find(RegistryRoot root, const std::string& path) const {
        const auto found = keys.find(IdOf(root, path));
        return found == keys.end() ? nullptr : &found->second;
    }

    Key* Find(RegistryRoot root, const std::string& path) {
        const auto found = keys.find(IdOf(root, path));
        return found == keys.end() ? nullptr : &found->second;
    }

    static void Put(Key& key, const std::string& name, RegistryValue value) {
        const std::string folded = Folded(name);
        auto found = key.values.find(folded);
        if (found == key.values.end()) {
            key.order.push_back(folded);
            key.values.emplace(folded, NamedValue{name, std::move(value)});
        } else {
            found->second.value = std::move(value);
        }
    }

    static const RegistryValue* Value(const Key& key, const std::string& name) {
        const auto found = key.values.find(Folded(name));
        return found == key.values.end() ? nullptr : &found->second.value;
    }
};

namespace {

// A key opened from the storage. Keys are never erased from the storage's
// map, so the pointer stays valid for as long as the storage lives.
class InMemoryKey : public RegistryKey {
public:
    InMemoryKey(std::shared_ptr<InMemoryRegistry::Storage> storage, InMemoryRegistry::Storage::Key& key)
        : storage_(std::move(storage)), key_(&key) {
        ++storage_->opens;
    }
    ~InMemoryKey() override { ++storage_->closes; }

    bool ValueExists(const std::string& name) override { return Stored(name) != nullptr; }

    std::string ReadString(const std::string& name) override {
        const RegistryValue& value = Existing(name);
        if (value.type != RegistryValueType::String) RaiseInvalidType(name);
        return value.text;
    }

    int32_t ReadInteger(const std::string& name) override {
        const RegistryValue& value = Existing(name);
        if (value.type != RegistryValueType::Dword) RaiseInvalidType(name);
        return static_cast<int32_t>(value.number);
    }

    void WriteString(const std::string& name, const std::string& value) override {
        RegistryValue stored;
        stored.type = RegistryValueType::String;
        stored.text = value;
        Write(name, std::move(stored));
    }

    void WriteInteger(const std::string& name, int32_t value) override {
        RegistryValue stored;
        stored.type = RegistryValueType::Dword;
        stored.number = static_cast<uint32_t>(value);
        Write(name, std::move(stored));
    }

    std::vector<std::string> ReadStrings(const std::string& name) override {
        const RegistryValue& value = Existing(name);
        if (value.type != RegistryValueType::Strings) RaiseInvalidType(name);
        return value.strings;
    }

    void WriteStrings(const std::string& name, const std::vector<std::string>& values) override {
        RegistryValue stored;
        stored.type = RegistryValueType::Strings;
        for (const std::string& value : values)
            if (!value.empty()) stored.strings.push_back(value);
        Write(name, std::move(stored));
    }

    void DeleteValue(const std::string& name) override {
        if (key_->readOnly)
            throw Error("Failed to delete '" + name + "': RegDeleteValueW failed: Access is denied.");
        const std::string folded = Folded(name);
        key_->values.erase(folded);
        std::erase(key_->order, folded);
    }

private:
    const RegistryValue* Stored(const std::string& name) {
        return InMemoryRegistry::Storage::Value(*key_, name);
    }

    const RegistryValue& Existing(const std::string& name) {
        const RegistryValue* value = Stored(name);
        if (!value)
            throw Error("Failed to get data for '" + name +
                        "': RegQueryValueExW failed: File not found.");
        return *value;
    }

    void Write(const std::string& name, RegistryValue value) {
        if (key_->readOnly)
            throw Error("Failed to set data for '" + name + "': RegSetValueExW failed: Access is denied.");
        InMemoryRegistry::Storage::Put(*key_, name, std::move(value));
        ++storage_->writes;
    }

    std::shared_ptr<InMemoryRegistry::Storage> storage_;
    InMemoryRegistry::Storage::Key* key_;
};

}  // namespace

InMemoryRegistry::InMemoryRegistry() : storage_(std::make_shared<Storage>()) {}

InMemoryRegistry::~InMemoryRegistry() = default;

std::unique_ptr<RegistryKey> InMemoryRegistry::OpenKey(RegistryRoot root, const std::string& path, bool create) {
    const Storage::KeyId id = Storage::IdOf(root, path);
    const char* call = create ? "RegCreateKeyExW" : "RegOpenKeyExW";
    if (storage_->unopenable.count(id))
        throw Error("Can't open registry key '" + KeyName(root, path) + "': " + call +
                    " failed: Access is denied.");
    if (!storage_->Find(root, path)) {
        if (!create) return nullptr;
        if (storage_->uncreatable.count(id))
            throw Error("Can't open registry key '" + KeyName(root, path) +
                        "': RegCreateKeyExW failed: Access is denied.");
    }
    return std::make_unique<InMemoryKey>(storage_, storage_->Ensure(root, path));
}

void InMemoryRegistry::AddKey(RegistryRoot root, const std::string& path) { storage_->Ensure(root, path); }

void InMemoryRegistry::SetRaw(RegistryRoot root, const std::string& path, const std::string& name,
                              RegistryValue value) {
    Storage::Put(storage_->Ensure(root, path), name, std::move(value));
}

void InMemoryRegistry::PutString(RegistryRoot root, const std::string& path, const std::string& name,
                                 const std::string& value) {
    RegistryValue stored;
    stored.type = RegistryValueType::String;
    stored.text = value;
    SetRaw(root, path, name, std::move(stored));
}

void InMemoryRegistry::PutDword(RegistryRoot root, const std::string& path, const std::string& name,
                                uint32_t value) {
    RegistryValue stored;
    stored.type = RegistryValueType::Dword;
    stored.number = value;
    SetRaw(root, path, name, std::move(stored));
}

void InMemoryRegistry::PutStrings(RegistryRoot root, const std::string& path, const std::string& name,
                                  std::vector<std::string> values) {
    RegistryValue stored;
    stored.type = RegistryValueType::Strings;
    stored.strings = std::move(values);
    SetRaw(root, path, name, std::move(stored));
}

void InMemoryRegistry::PutBinary(RegistryRoot root, const std::string& path, const std::string& name,
                                 std::vector<uint8_t> bytes) {
    RegistryValue stored;
    stored.type = RegistryValueType::Other;
    stored.bytes = std::move(bytes);
    SetRaw(root, path, name, std::move(stored));
}

void InMemoryRegistry::Remove(RegistryRoot root, const std::string& path, const std::string& name) {
    Storage::Key* key = storage_->Find(root, path);
    if (!key) return;
    const std::string folded = Folded(name);
    key->values.erase(folded);
    std::erase(key->order, folded);
}

void InMemoryRegistry::MakeReadOnly(RegistryRoot root, const std::string& path) {
    storage_->Ensure(root, path).readOnly = true;
}

void InMemoryRegistry::MakeUncreatable(RegistryRoot root, const std::string& path) {
    storage_->uncreatable[Storage::IdOf(root, path)] = true;
}

void InMemoryRegistry::MakeUnopenable(RegistryRoot root, const std::string& path) {
    storage_->unopenable[Storage::IdOf(root, path)] = true;
}

bool InMemoryRegistry::HasKey(RegistryRoot root, const std::string& path) const {
    return storage_->Find(root, path) != nullptr;
}

bool InMemoryRegistry::Has(RegistryRoot root, const std::string& path, const std::string& name) const {
    return Get(root, path, name).has_value();
}

std::optional<RegistryValue> InMemoryRegistry::Get(RegistryRoot root, const std::string& path,
                                                   const std::string& name) const {
    const Storage::Key* key = std::as_const(*storage_).Find(root, path);
    if (!key) return std::nullopt;
    const RegistryValue* value = Storage::Value(*key, name);
    if (!value) return std::nullopt;
    return *value;
}

std::string InMemoryRegistry::GetString(RegistryRoot root, const std::string& path, const std::string& name) const {
    const std::optional<RegistryValue> value = Get(root, path, name);
    if (!value || value->type != RegistryValueType::String)
        throw std::out_of_range("no string value '" + name + "' in " + KeyName(root, path));
    return value->text;
}

uint32_t InMemoryRegistry::GetDword(RegistryRoot root, const std::string& path, const std::string& name) const {
    const std::optional<RegistryValue> value = Get(root, path, name);
    if (!value || value->type != RegistryValueType::Dword)
        throw std::out_of_range("no DWORD value '" + name + "' in " + KeyName(root, path));
    return value->number;
}

std::vector<std::string> InMemoryRegistry::ValueNames(RegistryRoot root, const std::string& path) const {
    std::vector<std::string> names;
    const Storage::Key* key = std::as_const(*storage_).Find(root, path);
    if (!key) return names;
    for (const std::string& folded : key->order) names.push_back(key->values.at(folded).name);
    return names;
}

int InMemoryRegistry::OpenCount() const { return storage_->opens; }

int InMemoryRegistry::CloseCount() const { return storage_->closes; }

int InMemoryRegistry::WriteCount() const { return storage_->writes; }

}  // namespace orvane
