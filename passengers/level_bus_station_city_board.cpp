/*
 * Writes the two city names on the board and can swap the material in its renderer's first slot. A
 * name goes from UTF-8 to UTF-16 to be measured and split, then back to UTF-8 for the text mesh. A
 * name under three units skips the way back and is shown byte for byte.
 */
#include "passengers/level_bus_station_city_board.h"

#include <cstdint>
#include <vector>

namespace {

// City names are counted in 16-bit units, so the text goes through UTF-16.
// Malformed bytes read as U+FFFD rather than stopping the board.
std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    // The top bits of the first byte give the sequence length; a byte that fits no pattern, such
    // as a lone continuation byte, keeps length 1 and U+FFFD.
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 0x6) {
      len = 2;
    } else if ((b >> 4) == 0xE) {
      len = 3;
    } else if ((b >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > s.size()) {
        len = 1;
      } else {
        // The mask drops the length marker. For E5 8C 97, len is 3 and 0x7F >> 3 is 0x0F, leaving
        // 5; the two following bytes add six bits each: 0x14C, then 0x5317.
        cp = b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
          const auto c = static_cast<unsigned char>(s[i + k]);
          if ((c >> 6) != 0x2) {
            cp = 0xFFFD;
            // Only the bytes before the bad one are used up. The bad one starts the next round, so
            // an ASCII letter after a cut-off sequence is kept.
            len = k;
            break;
          }
          cp = (cp << 6) | (c & 0x3F);
        }
      }
    }
    i += len;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D and lower ten bits 0x200 give the pair
      // D83D DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // half a pair (a break put between its halves)
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::string CityBoard::BoardText(std::string_view text, int* fontSize) {
  std::u16string units = ToUtf16(text);
  // Two Chinese characters measure 2 and stay on one line; three measure 3 and are split as 2 + 1.
  // An empty name also takes this branch.
  if (units.size() < 3) {
    if (fontSize) *fontSize = kShortNameFontSize;
    return std::string(text);
  }
  if (fontSize) *fontSize = kLongNameFontSize;
  std::u16string split;
  split.reserve(units.size() + 1);
  for (size_t i = 0; i < units.size(); ++i) {
    if (i == 2) split.push_back(u'\n');
    split.push_back(units[i]);
  }
  return ToUtf8(split);
}

void CityBoard::SetBoardText(std::string_view text, engine::TextMesh* textMesh) {
  if (!textMesh) return;
  int size = kShortNameFontSize;
  textMesh->text = BoardText(text, &size);
  textMesh->fontSize = size;
}

void CityBoard::UpdateTextView(std::string_view fromCity, std::string_view toCity) {
  SetBoardText(fromCity, fromTextMesh.get());
  SetBoardText(toCity, toTextMesh.get());
}

void CityBoard::UpdateBoardColor(std::shared_ptr<engine::Material> material) {
  engine::Renderer* r = boardRander.get();
  if (!r) return;
  // The whole list is read, changed and set again, so the other slots keep their materials; an
  // empty list first gets one slot, as list[0] must exist.
  std::vector<std::shared_ptr<engine::Material>> list = r->sharedMaterials();
  if (list.empty()) list.resize(1);
  list[0] = std::move(material);
  r->SetSharedMaterials(std::move(list));
}

void CityBoard::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "toTextMesh", toTextMesh);
  engine::Field(v, "fromTextMesh", fromTextMesh);
  engine::Field(v, "boardRander", boardRander);
}
