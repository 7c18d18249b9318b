#pragma once
// Where stored assets live on disk. Asset paths are written without an
// extension ("Level/Lv1"); each kind of asset tries its own extensions.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The first existing file for path under the assets folder with one of the
// extensions (".json", ".png", ...; "" for the path as written).
std::optional<std::filesystem::path> FindAssetFile(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions);
// Reads the JSON text of a stored asset ("<path>.json"); false and an error
// line ("asset not found: <path>", or "<kind> <path>: cannot read <file>").
bool ReadJsonAssetText(std::string_view path, std::string_view kind, std::string& out);
// Reads a whole file; false when it cannot be read.
bool ReadFileText(const std::filesystem::path& file, std::string& out);

}  // namespace engine
