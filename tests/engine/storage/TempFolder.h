#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/TemporaryFolder.h"

namespace StorageTests {

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = Engine::Testing::MakeTemporaryFolder("storage-test");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

}  // namespace StorageTests
