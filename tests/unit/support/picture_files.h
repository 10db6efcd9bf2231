#pragma once

// What the tests of picture files share: a folder of their own, and the
// message of an error.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"

namespace orvane::test {

// The message of the Error that `action` raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

// A test with a folder of its own for the files it writes, removed after it.
class PictureFilesTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_ = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("orvane-pictures-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        return folder;
    }();
};

}  // namespace orvane::test
