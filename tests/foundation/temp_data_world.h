#pragma once
// A World whose preference store lives in a fresh temporary folder, never the
// user's own. Reopen() ends the World and starts another on the same folder,
// which is what a restart of the game looks like to the saved state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"

class TempDataWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "foundation_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Open();
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Reopen() {
    world_.reset();
    Open();
  }
  engine::World& world() { return *world_; }
  const std::string& dataDir() const { return dir_; }

 private:
  void Open() {
    engine::EngineConfig config;
    config.dataDir = dir_;
    world_ = std::make_unique<engine::World>(config);
  }
  std::string dir_;
  std::unique_ptr<engine::World> world_;
};
