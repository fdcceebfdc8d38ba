/*
 * Parses GNU .mo bytes into a TMessageCatalogue: TMoReader reads 32-bit words in the byte order
 * the magic number shows and slices strings from the two (length, offset) tables, and ReadInto
 * walks both tables in step. The header entry must declare UTF-8; other usable pairs are converted
 * to code page 1251 and kept when FitsCp1251 accepts them.
 */
#include "screens/message_catalogue.h"

#include <cstdint>

#include "platform/text_util.h"

namespace pd {
namespace {

constexpr uint32_t MoMagic = 0x950412deu;
constexpr size_t HeaderSize = 28;
// More strings than any catalogue of this game holds by far; a bound on work for bad input.
constexpr uint32_t MaxStrings = 100000;

struct TMoReader {
  std::string_view Bytes;
  bool Swapped = false;

  bool Word(size_t offset, uint32_t& out) const {
    // Two comparisons so that an offset near the size cannot wrap the subtraction; four bytes must
    // remain after it.
    if (offset > Bytes.size() || Bytes.size() - offset < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data() + offset);
    out = Swapped ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                  : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    return true;
  }

  // String i of the table at tableOffset: (length, offset) pairs.
  bool String(uint32_t tableOffset, uint32_t i, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    // Computed in size_t so a large index cannot overflow; e.g. table 28, index 2 reads its pair
    // at 44 and 48.
    const size_t entry = size_t(tableOffset) + size_t(i) * 8;
    if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
    if (offset > Bytes.size() || Bytes.size() - offset < size_t(length)) return false;
    out = Bytes.substr(offset, length);
    return true;
  }
};

// Whether the text converts to code page 1251 letter for letter (a '?' only where one was).
bool FitsCp1251(std::string_view utf8, const std::string& cp1251) {
  // Counts '?' before and after conversion, e.g. a text with one '?' passes only if the converted
  // text also has exactly one.
  size_t marks = 0;
  for (char c : utf8) marks += c == '?';
  size_t converted = 0;
  for (char c : cp1251) converted += c == '?';
  return marks == converted;
}

std::string HeaderField(std::string_view header, std::string_view name) {
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(start, end - start);
    // The name must start the line and be followed directly by ':', case-sensitively;
    // "Content-Type: text/plain; charset=UTF-8" gives "text/plain; charset=UTF-8".
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      line.remove_prefix(name.size() + 1);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
      return std::string(line);
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

namespace {

bool ReadInto(std::string_view bytes, TMessageCatalogue& out, std::string& error) {
  TMoReader mo{bytes};
  uint32_t magic = 0;
  // Fewer than 28 bytes cannot hold the seven header words; the Word call alone only proves four
  // bytes.
  if (!mo.Word(0, magic) || bytes.size() < HeaderSize) {
    error = "too short for a message catalogue";
    return false;
  }
  // A file in the other byte order shows the magic reversed, so the reader flips and reads it once
  // more.
  if (magic != MoMagic) {
    mo.Swapped = true;
    mo.Word(0, magic);
    if (magic != MoMagic) {
      error = "not a message catalogue (bad magic number)";
      return false;
    }
  }
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  mo.Word(4, revision);
  mo.Word(8, count);
  mo.Word(12, originals);
  mo.Word(16, translations);
  // Only the upper 16 bits, the major revision, are checked, so 0 and 1 pass with any minor
  // number.
  if ((revision >> 16) > 1) {
    error = "unknown catalogue revision " + std::to_string(revision >> 16);
    return false;
  }
  // The count cap keeps count * 8 small and the sums are taken in size_t so neither table end can
  // wrap; each string is still checked on its own below.
  if (count > MaxStrings || size_t(originals) + size_t(count) * 8 > bytes.size() ||
      size_t(translations) + size_t(count) * 8 > bytes.size()) {
    error = "the string tables run past the end";
    return false;
  }
  bool sawHeader = false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    if (!mo.String(originals, i, source) || !mo.String(translations, i, translation)) {
      error = "string " + std::to_string(i) + " runs past the end";
      return false;
    }
    if (source.empty()) {
      const std::string type = HeaderField(translation, "Content-Type");
      const size_t charset = type.find("charset=");
      // Everything after "charset=" must be exactly "utf-8" in any letter case, so a parameter
      // following it is refused.
      if (charset == std::string::npos || LowerCase(type.substr(charset + 8)) != "utf-8") {
        error = "the catalogue is not in UTF-8 (Content-Type: " + type + ")";
        return false;
      }
      out.Language = HeaderField(translation, "Language");
      sawHeader = true;
      continue;
    }
    // Contexts (\x04) and plural forms (\0) the game never asks for.
    if (source.find('\x04') != std::string_view::npos || source.find('\0') != std::string_view::npos) continue;
    // An empty translation is an untranslated entry; leaving it out lets TranslateIn fall back.
    if (translation.empty()) continue;
    std::string key = Utf8ToCp1251(source), text = Utf8ToCp1251(translation);
    if (!FitsCp1251(translation, text)) {
      ++out.Unshowable;
      continue;
    }
    out.Texts.insert_or_assign(std::move(key), std::move(text));
  }
  if (!sawHeader) {
    error = "the catalogue has no header entry";
    return false;
  }
  return true;
}

}  // namespace

bool ReadMessageCatalogue(std::string_view bytes, TMessageCatalogue& out, std::string& error) {
  // Read aside: a catalogue refused halfway leaves nothing of itself behind.
  TMessageCatalogue read;
  out = {};
  if (!ReadInto(bytes, read, error)) return false;
  out = std::move(read);
  return true;
}

}  // namespace pd
