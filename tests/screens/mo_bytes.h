#pragma once
// Bytes of a GNU .mo catalogue, as msgfmt lays them out, for the catalogue reader's tests and
// the form tests' game folders.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pd::test {

// Pairs of (source, translation) in UTF-8; the header entry ("" -> header) is added first.
inline std::string MoBytes(std::vector<std::pair<std::string, std::string>> texts, const std::string& language,
                           bool bigEndian = false, const std::string& charset = "UTF-8") {
  texts.insert(texts.begin(), {"", "Language: " + language + "\nContent-Type: text/plain; charset=" + charset + "\n"});
  std::sort(texts.begin(), texts.end());
  const uint32_t n = uint32_t(texts.size());
  const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
  std::string out;
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
  };
  std::string pool;
  std::vector<uint32_t> at(2 * n);
  for (uint32_t i = 0; i < n; ++i) {
    at[i] = strings + uint32_t(pool.size());
    pool += texts[i].first + '\0';
  }
  for (uint32_t i = 0; i < n; ++i) {
    at[n + i] = strings + uint32_t(pool.size());
    pool += texts[i].second + '\0';
  }
  for (uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, strings}) word(v);
  for (uint32_t i = 0; i < n; ++i) word(uint32_t(texts[i].first.size())), word(at[i]);
  for (uint32_t i = 0; i < n; ++i) word(uint32_t(texts[i].second.size())), word(at[n + i]);
  return out + pool;
}

}  // namespace pd::test
