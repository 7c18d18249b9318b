/*
 * Implements the save store by forwarding each operation to the engine's preference store. The
 * store is fetched anew on every call and no pointer to it is kept, so an instance can be made at
 * any time and works on whichever store is current at that moment.
 */
#include "foundation/save_store.h"

#include "engine/prefs/prefs.h"

using engine::PreferenceStore;

int PrefsSaveStore::GetInt(std::string_view key, int defaultValue) { return PreferenceStore::Get().GetInt(key, defaultValue); }
void PrefsSaveStore::SetInt(std::string_view key, int value) { PreferenceStore::Get().SetInt(key, value); }
void PrefsSaveStore::SetFloat(std::string_view key, float value) { PreferenceStore::Get().SetFloat(key, value); }
float PrefsSaveStore::GetFloat(std::string_view key, float defaultValue) {
  return PreferenceStore::Get().GetFloat(key, defaultValue);
}
void PrefsSaveStore::SetString(std::string_view key, std::string_view value) {
  PreferenceStore::Get().SetString(key, value);
}
std::string PrefsSaveStore::GetString(std::string_view key, std::string_view defaultValue) {
  return PreferenceStore::Get().GetString(key, defaultValue);
}
bool PrefsSaveStore::HasKey(std::string_view key) { return PreferenceStore::Get().HasKey(key); }
void PrefsSaveStore::DeleteKey(std::string_view key) { PreferenceStore::Get().DeleteKey(key); }
// Reaches the whole preference store, including keys that were set on it directly and not through
// this class.
void PrefsSaveStore::DeleteAll() { PreferenceStore::Get().DeleteAll(); }
void PrefsSaveStore::Save() { PreferenceStore::Get().Save(); }
