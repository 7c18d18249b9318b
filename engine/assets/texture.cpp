/*
 * Turns PNG files and atlas JSON into shared Texture, Sprite and SpriteAtlas objects, and encodes
 * textures back to PNG. A stored path goes through the cache to a file lookup, then LoadPngFile,
 * and ends in DecodePng, where the size limits are applied. Sprites sit on top: one covers either
 * a whole picture or a rect named in an atlas, and holds a shared pointer to its texture instead
 * of pixels. Failed loads come back as null, so each layer tests the result of the one below
 * before using it.
 */
#include "engine/assets/texture.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <new>

#include "engine/assets/asset_cache.h"
#include "engine/assets/asset_path.h"
#include "engine/core/log.h"
#include "engine/render/json_fields.h"

namespace engine {
namespace {

// Larger pictures are refused rather than allocated: a corrupt header must not
// ask for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// Both limits apply: 16384x4096 is exactly 67108864 pixels and passes, while 16384x16384 passes
// the side limit but fails here. At four bytes a pixel the largest buffer is 256 MiB.
constexpr size_t kMaxPixels = size_t{8192} * 8192;

// Takes the size by seeking to the end, where tellg gives -1 on failure. An empty file succeeds
// with an empty vector, and it is DecodePng that then turns it down.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in) || in.eof();
}

// Adding 0.5 makes the cast round to nearest instead of down: 0.5 gives 127.5 + 0.5 = 128.
// Clamping first keeps the result in range, as 1.0 gives 255.5, which truncates to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// "Textures/bus" gives "bus"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// ---- PNG codec ----
// The simplified libpng API keeps its setjmp/longjmp inside libpng: no jump
// ever crosses a frame of ours, so no destructor is skipped.

std::shared_ptr<Texture> Texture::DecodePng(const uint8_t* data, size_t size, std::string_view name,
                                            std::string* why) {
  // Each rejection below leaves through here, so a reason is either handed to the caller or
  // logged, never both.
  auto fail = [&](std::string reason) -> std::shared_ptr<Texture> {
    if (why) *why = std::move(reason);
    else Log::Errorf("picture {}: {}", name, reason);
    return nullptr;
  };
  // The null and length tests must come first, because png_sig_cmp reads eight bytes. They also
  // cover the data pointer of an empty vector, which may be null.
  if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return fail("not a PNG file");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, which fills in width and height. The pixels wait for
  // png_image_finish_read, so the size can be judged before a buffer is allocated.
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    std::string reason = fmt::format("broken PNG ({})", image.message);
    png_image_free(&image);
    return fail(std::move(reason));
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      size_t{image.width} * image.height > kMaxPixels) {
    // The reason is built before png_image_free and returned after it, since libpng's read state
    // is still open on this path and must be released by hand.
    std::string reason = fmt::format("unsupported size {}x{}", image.width, image.height);
    png_image_free(&image);
    return fail(std::move(reason));
  }
  // Set after the header read, which stores the file's own format here. Asking for RGBA makes
  // libpng convert grey, palette and 16-bit pictures, so the rest of the code sees four bytes a
  // pixel.
  image.format = PNG_FORMAT_RGBA;
  auto tex = std::make_shared<Texture>();
  tex->width = static_cast<int>(image.width);
  tex->height = static_cast<int>(image.height);
  tex->name = std::string(name);
  tex->rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top row first, which is the layout GetPixel
  // indexes. Finishing the read also releases libpng's state, so the success path needs no
  // png_image_free.
  if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
    std::string reason = fmt::format("broken PNG ({})", image.message);
    png_image_free(&image);
    return fail(std::move(reason));
  }
  return tex;
}

std::shared_ptr<Texture> Texture::LoadPngFile(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) {
    Log::Errorf("picture {}: cannot read the file", file.string());
    return nullptr;
  }
  return DecodePng(bytes.data(), bytes.size(), file.string());
}

bool Texture::EncodePng(std::vector<uint8_t>& out) const {
  out.clear();
  // libpng is given only a pointer and the dimensions, so a buffer shorter than width * height * 4
  // would be read past its end. A 4x4 picture must hold exactly 64 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    Log::Errorf("picture {}: cannot encode an empty or inconsistent texture", name);
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the byte count; the second call writes into a
  // buffer of that size. The final resize trims to what was actually written.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    Log::Errorf("picture {}: PNG encoding failed ({})", name, image.message);
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    Log::Errorf("picture {}: PNG encoding failed ({})", name, image.message);
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

bool Texture::SavePngFile(const std::filesystem::path& file) const {
  std::vector<uint8_t> bytes;
  // Encoding comes before the file is opened, because opening truncates: a texture that cannot be
  // encoded leaves an existing file untouched.
  if (!EncodePng(bytes)) return false;
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One test covers both a failed open and a failed write.
  if (!f) {
    Log::Errorf("picture {}: cannot write {}", name, file.string());
    return false;
  }
  return true;
}

// The offset is (y * width + x) * 4: in a picture 4 wide, pixel (1, 2) starts at byte 36. The
// second check covers a public rgba buffer that is smaller than width and height claim.
Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  if (i + 3 >= rgba.size()) return Color::Clear();
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

// ---- stored pictures ----

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  return AssetCache<Texture>::Load(path, [](std::string_view p) -> std::shared_ptr<Texture> {
    auto file = FindAssetFile(p, {".png"});
    if (!file) {
      Log::Errorf("asset not found: {}", p);
      return nullptr;
    }
    auto tex = LoadPngFile(*file);
    // LoadPngFile names the texture after its full file path; stored pictures carry the short name
    // instead.
    if (tex) tex->name = LastPart(p);
    return tex;
  });
}

std::shared_ptr<Texture> Texture::Solid(Color c, int w, int h) {
  auto tex = std::make_shared<Texture>();
  // Zero or negative sizes become 1, so the result always has at least one pixel and passes
  // EncodePng's check.
  tex->width = w > 0 ? w : 1;
  tex->height = h > 0 ? h : 1;
  tex->name = "Solid";
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  tex->rgba.resize(size_t(tex->width) * size_t(tex->height) * 4);
  for (size_t i = 0; i < tex->rgba.size(); i += 4) std::memcpy(&tex->rgba[i], px, 4);
  return tex;
}

// ---- sprites and atlases ----

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  // The name has to be read before the move below empties the pointer. A null texture is allowed
  // and leaves the name empty.
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  // The first '#' splits the path, so any later one belongs to the sprite name. Atlas sprites come
  // from the atlas itself and are not entered in the sprite cache under their full path.
  size_t hash = path.find('#');
  if (hash != std::string_view::npos) {
    auto atlas = SpriteAtlas::Load(path.substr(0, hash));
    return atlas ? atlas->GetSprite(path.substr(hash + 1)) : nullptr;
  }
  return AssetCache<Sprite>::Load(path, [](std::string_view p) -> std::shared_ptr<Sprite> {
    auto tex = Texture::Load(p);
    if (!tex) return nullptr;
    auto s = Create(tex, Rect{0, 0, float(tex->width), float(tex->height)});
    s->name = LastPart(p);
    return s;
  });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  return AssetCache<SpriteAtlas>::Load(path, [](std::string_view p) -> std::shared_ptr<SpriteAtlas> {
    std::string text;
    if (!ReadJsonAssetText(p, "sprite atlas", text)) return nullptr;
    return Parse(text, p);
  });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view jsonText, std::string_view path) {
  std::string what = fmt::format("sprite atlas {}", path);
  auto j = jsonf::ParseObject(jsonText, what);
  if (!j) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = LastPart(path);
  // The texture is settled before the sprite loop, since each sprite copies the pointer. A
  // "texture" string that fails to load does not fall back to the picture beside the atlas; the
  // sprites then have no texture.
  if (const auto* t = jsonf::Member(*j, "texture"); t && t->is_string()) {
    atlas->texture_ = Texture::Load(t->get<std::string>());  // logs its own error
  } else if (FindAssetFile(path, {".png"})) {
    // The file is looked up first so that an atlas with no picture, which is allowed, does not log
    // an error.
    atlas->texture_ = Texture::Load(path);  // a picture beside the atlas file
  }
  const auto* list = jsonf::Member(*j, "sprites");
  if (list && !list->is_array()) Log::Warningf("{}: \"sprites\" is not a list", what);
  // A missing or malformed list still gives a valid atlas, just one with no sprites.
  if (!list || !list->is_array()) return atlas;
  for (const auto& e : *list) {
    std::string sname = jsonf::String(e, "name");
    if (sname.empty()) {
      Log::Warningf("{}: a sprite without a name is skipped", what);
      continue;
    }
    auto s = std::make_shared<Sprite>();
    s->name = sname;
    s->texture = atlas->texture_;
    // Without a "rect" the sprite covers the whole texture. A malformed one only warns and keeps
    // the default rect; it is not widened to the whole picture.
    if (const auto* r = jsonf::Member(e, "rect")) {
      Vec4 v;
      if (jsonf::ReadVec4(*r, v)) s->rect = {v.x, v.y, v.z, v.w};
      else Log::Warningf("{}: sprite {} has a malformed rect", what, sname);
    } else if (s->texture) {
      s->rect = {0, 0, float(s->texture->width), float(s->texture->height)};
    }
    if (const auto* c = jsonf::Member(e, "color"); c && !jsonf::ReadColor(*c, s->placeholder))
      Log::Warningf("{}: sprite {} has a malformed color", what, sname);
    if (const auto* pv = jsonf::Member(e, "pivot")) {
      Vec4 v;
      if (jsonf::ReadVec4(*pv, v)) s->pivot = {v.x, v.y};
    }
    // When a name occurs twice, the later entry replaces the earlier one.
    atlas->sprites_[sname] = std::move(s);
  }
  return atlas;
}

// Hands out the atlas's own sprite, not a copy, so a change made through the pointer is seen by
// everyone using that sprite.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view sname) const {
  auto it = sprites_.find(sname);
  if (it == sprites_.end()) {
    Log::Warningf("sprite atlas {}: no sprite {}", name_, sname);
    return nullptr;
  }
  return it->second;
}

}  // namespace engine
