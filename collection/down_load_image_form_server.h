#pragma once
// Item pictures from the data server, and their Base64 form for the cache.
// The game ships every catalogue item's picture in the same folder layout
// under its assets; they stand in for the server while none is configured.
//
// A reply counts only when it is a 2xx whose body is a PNG that decodes, of
// at most 1 MiB and 1024 x 1024 pixels; anything else is logged and gives no
// picture. Every download has the transport's time-out.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/assets/texture.h"

class DownLoadImageFormServer : public engine::Behaviour {
 public:
  // Reply body and decoded picture; both empty when the download failed.
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>, const std::string& pngBytes)>;

  // Below the data server's base address; {0} the group's type name, {1} the index.
  static constexpr const char* url = "GameServerData/Vexmoor/imgs/{0}/{1}.png";
  static constexpr int kMaxPictureSide = 1024;

  // The full address of one picture.
  static std::string PictureUrl(std::string_view groupName, std::string_view id);
  // Whether a data server is configured (the shipped address is a placeholder).
  static bool HasDataServer();
  // The picture that ships with the game ("GameServerData/Vexmoor/imgs/cow/3"
  // among the assets); none and a log line when there is none.
  static std::shared_ptr<engine::Texture> LoadBundled(std::string_view groupName, std::string_view id);

  // Sends the download; the callback runs on the main thread, not when
  // `owner` was destroyed first.
  void DownloadTexture(std::string_view groupName, std::string_view id, TextureCallback callback,
                       engine::Object* owner = nullptr);
  void LoadTexture2D(std::string_view groupName, std::string_view index, TextureCallback callback) {
    DownloadTexture(groupName, index, std::move(callback));
  }

  // None (and a log line) when the text is not Base64 of a picture that passes the checks.
  static std::shared_ptr<engine::Texture> StringToTexture2D(std::string_view base64);
  // A PNG body that passes the checks, decoded; none otherwise.
  static std::shared_ptr<engine::Texture> DecodeChecked(std::string_view pngBytes, std::string_view name);
  // The picture when its sides pass the check; none (and a log line) otherwise.
  static std::shared_ptr<engine::Texture> CheckedSize(std::shared_ptr<engine::Texture> texture, std::string_view name);

  static std::string Base64Encode(std::string_view bytes);
  // False for text outside the standard alphabet or with bad padding.
  static bool Base64Decode(std::string_view text, std::string& out);
};
