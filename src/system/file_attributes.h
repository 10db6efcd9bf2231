#pragma once

#include <cstdint>

namespace orvane {

// What a listing reads from a file's attribute bits (the values of the
// system's FILE_ATTRIBUTE_ constants).
constexpr uint32_t kAttributeHidden = 0x00000002;
constexpr uint32_t kAttributeDirectory = 0x00000010;
constexpr uint32_t kAttributeOffline = 0x00001000;
constexpr uint32_t kAttributeRecallOnOpen = 0x00040000;
constexpr uint32_t kAttributeRecallOnDataAccess = 0x00400000;

// A cloud placeholder: its data is fetched when it is opened or read
// (OneDrive's "online only" files carry RECALL_ON_DATA_ACCESS); listing it
// fetches nothing. Pinned or unpinned alone says nothing of where the data
// is now.
constexpr bool IsCloudPlaceholder(uint32_t attributes) {
    return (attributes & (kAttributeRecallOnDataAccess | kAttributeRecallOnOpen | kAttributeOffline)) != 0;
}

}  // namespace orvane
