/*
 * Builds picture addresses, fetches pictures from the data server or the bundled assets, and
 * converts picture bytes to and from Base64. A download reaches its callback either with a texture
 * and the raw reply bytes or with null and an empty string. Downloaded bodies and cached Base64
 * text both end in CheckedSize, so a cached copy has to meet the same limits as a fresh one.
 */
#include "collection/down_load_image_form_server.h"

#include <array>

#include "engine/core/log.h"
#include "engine/net/web.h"

namespace {
// "GameServerData/Vexmoor/imgs/<group>/<id>.png"
std::string PicturePath(std::string_view groupName, std::string_view id) {
  // With "cow" and "3" this gives GameServerData/Vexmoor/imgs/cow/3.png. The url constant must
  // keep both placeholders: find would return npos for a missing one, and replace then throws.
  std::string path = DownLoadImageFormServer::url;
  path.replace(path.find("{0}"), 3, groupName);
  path.replace(path.find("{1}"), 3, id);
  return path;
}
}  // namespace

std::string DownLoadImageFormServer::PictureUrl(std::string_view groupName, std::string_view id) {
  std::string base = engine::WebRequests::Get().settings().dataServer;
  // The setting may be written with or without its final slash; the relative path itself starts
  // without one.
  if (base.empty() || base.back() != '/') base += '/';
  return base + PicturePath(groupName, id);
}

bool DownLoadImageFormServer::HasDataServer() {
  return engine::IsServerSet(engine::WebRequests::Get().settings().dataServer);
}

std::shared_ptr<engine::Texture> DownLoadImageFormServer::LoadBundled(std::string_view groupName, std::string_view id) {
  std::string path = PicturePath(groupName, id);
  // Relies on the url constant ending in ".png", since it cuts four characters without looking at
  // them.
  path.resize(path.size() - std::string_view(".png").size());  // asset paths carry no extension
  return engine::Texture::Load(path);
}

void DownLoadImageFormServer::DownloadTexture(std::string_view groupName, std::string_view id,
                                              TextureCallback callback, engine::Object* owner) {
  std::string address = PictureUrl(groupName, id);
  std::string name = std::string(groupName) + std::string(id);
  engine::WebRequests::Get().GetTexture(
      address,
      [callback = std::move(callback), name](const engine::WebResponse& reply) {
        // One line a failed download: a refused one was explained by the web requests already.
        if (!reply.success()) {
          // A refused reply skips the warning but still falls through to the callback, so the
          // caller hears of that failure as well.
          if (!reply.refused)
            engine::Log::Warningf("capsule picture {}: download failed ({}, status {}): {}", name,
                                  reply.result == engine::WebResult::ConnectionError ? "no connection" : "refused",
                                  reply.statusCode, reply.error);
          if (callback) callback(nullptr, {});
          return;
        }
        // The web requests decoded the reply already.
        std::shared_ptr<engine::Texture> texture;
        // A texture the transport has already decoded needs just the name and the size check;
        // otherwise the body is decoded here.
        if (reply.texture) {
          reply.texture->name = name;
          texture = CheckedSize(reply.texture, name);
        } else {
          texture = DecodeChecked(reply.body, name);
        }
        if (!texture) {
          if (callback) callback(nullptr, {});
          return;
        }
        engine::Log::Info("使用远程数据");
        // The untouched PNG bytes go along with the texture, so the receiver can store them
        // without encoding the picture again.
        if (callback) callback(std::move(texture), reply.body);
      },
      owner);
}

std::shared_ptr<engine::Texture> DownLoadImageFormServer::DecodeChecked(std::string_view pngBytes,
                                                                         std::string_view name) {
  // Tested before decoding, so an oversized body costs no decoding work.
  if (pngBytes.size() > engine::kMaxReplyBytes) {
    engine::Log::Warningf("capsule picture {}: {} bytes is more than a picture may have", name, pngBytes.size());
    return nullptr;
  }
  std::string why;
  auto texture =
      engine::Texture::DecodePng(reinterpret_cast<const uint8_t*>(pngBytes.data()), pngBytes.size(), name, &why);
  if (!texture) {
    engine::Log::Warningf("capsule picture {}: not a PNG picture ({})", name, why);
    return nullptr;
  }
  return CheckedSize(std::move(texture), name);
}

std::shared_ptr<engine::Texture> DownLoadImageFormServer::CheckedSize(std::shared_ptr<engine::Texture> texture,
                                                                       std::string_view name) {
  // The limit is inclusive: 1024 x 1024 passes, 1025 x 10 does not. The texture must not be null
  // here; callers test for that first.
  if (texture->width > kMaxPictureSide || texture->height > kMaxPictureSide) {
    engine::Log::Warningf("capsule picture {}: {} x {} pixels is larger than a picture may be", name, texture->width,
                          texture->height);
    return nullptr;
  }
  return texture;
}

std::shared_ptr<engine::Texture> DownLoadImageFormServer::StringToTexture2D(std::string_view base64) {
  std::string bytes;
  if (!Base64Decode(base64, bytes)) {
    engine::Log::Warning("capsule picture: a cached copy is not Base64 text");
    return nullptr;
  }
  return DecodeChecked(bytes, "cached");
}

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string DownLoadImageFormServer::Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t keeps bytes above 127 from being sign-extended over the rest of n. Three
    // bytes fill 24 bits, read back as four 6-bit indices. The single byte "M" (77) gives indices
    // 19 and 16, then two pads: "TQ==".
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

bool DownLoadImageFormServer::Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  // Empty text passes and decodes to no bytes. After a false return, out may still hold the groups
  // decoded before the bad one.
  if (text.size() % 4 != 0) return false;
  std::array<int, 256> value;
  value.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t n = 0;
    for (size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      // Padding counts only in the third or fourth place of the final group. The shift still
      // happens, so the earlier characters land on the same bits as in a full group.
      if (c == '=' && last && j >= 2) {
        ++pad;
        n <<= 6;
        continue;
      }
      if (pad > 0) return false;  // data after padding
      int v = value[static_cast<uint8_t>(c)];
      if (v < 0) return false;
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out += static_cast<char>((n >> 16) & 0xFF);
    // One pad leaves two bytes and two pads leave one: "TQ==" gives back just "M".
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return true;
}
