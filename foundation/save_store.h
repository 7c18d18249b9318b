#pragma once
// The key-value save store every subsystem keeps its saved state in. The one
// implementation sits on the engine's preference store, which commits each
// set at once: nothing in the game calls Save, and what was set is still
// there after a restart.
#include <string>
#include <string_view>

class ISaveStore {
 public:
  virtual ~ISaveStore() = default;
  // Reads give the default for an absent key and never write it.
  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;
};

// Each operation is one call of the current World's PreferenceStore; it keeps
// nothing of its own.
class PrefsSaveStore : public ISaveStore {
 public:
  int GetInt(std::string_view key, int defaultValue) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;
};
