/*
 * Converts bytes to and from symbols of SymbolAlphabet, five bits each, reading bits most
 * significant first. EncodeText and DecodeText stream the bits through a small accumulator.
 * TextToBits, BitsToSymbols, SymbolsToBits and BitsToText do the same work in four steps over
 * strings of '0' and '1'. Both directions put the zero bits that fill a group in front, not
 * behind.
 */
#include "screens/text_encoder.h"

#include <array>
#include <cstdint>

namespace pd {
namespace {

constexpr int SymbolBits = 5;
constexpr int ByteBits = 8;

// Symbol value of each byte, or -1.
constexpr std::array<int8_t, 256> SymbolValues = [] {
  std::array<int8_t, 256> v{};
  v.fill(-1);
  // Bytes not in the alphabet stay -1, and both decoders skip them.
  for (size_t i = 0; i < SymbolAlphabet.size(); ++i) v[uint8_t(SymbolAlphabet[i])] = int8_t(i);
  return v;
}();

static_assert(SymbolAlphabet.size() == 32);

}  // namespace

// The two directions work on the bits directly; they give exactly what the four steps give
// (the tests hold them to it) without building the bit texts.
std::string EncodeText(std::string_view text) {
  const size_t bits = text.size() * ByteBits;
  const size_t symbols = (bits + SymbolBits - 1) / SymbolBits;
  std::string out(symbols, '\0');
  // The zeros put in front to fill the first group of five.
  const size_t pad = symbols * SymbolBits - bits;
  uint32_t acc = 0;
  int have = int(pad);
  size_t o = 0;
  for (unsigned char c : text) {
    acc = (acc << ByteBits) | c;
    have += ByteBits;
    while (have >= SymbolBits) {
      have -= SymbolBits;
      out[o++] = SymbolAlphabet[(acc >> have) & 31u];
    }
    // Only the bits not yet emitted are kept, so acc holds at most 12 bits.
    acc &= (1u << have) - 1u;
  }
  return out;
}

std::string DecodeText(std::string_view symbols) {
  size_t count = 0;
  for (unsigned char c : symbols) count += SymbolValues[c] >= 0;
  const size_t bits = count * SymbolBits;
  const size_t bytes = (bits + ByteBits - 1) / ByteBits;
  std::string out(bytes, '\0');
  // E.g. 4 symbols are 20 bits, which make 3 bytes or 24 bits, so a 2-byte text encoded this way
  // comes back as 3 bytes, the first one zero.
  const size_t pad = bytes * ByteBits - bits;
  uint32_t acc = 0;
  int have = int(pad);
  size_t o = 0;
  for (unsigned char c : symbols) {
    const int v = SymbolValues[c];
    if (v < 0) continue;
    acc = (acc << SymbolBits) | uint32_t(v);
    have += SymbolBits;
    // One symbol adds five bits, so at most one byte can complete per symbol.
    if (have >= ByteBits) {
      have -= ByteBits;
      out[o++] = char((acc >> have) & 0xFFu);
    }
    acc &= (1u << have) - 1u;
  }
  return out;
}

std::string TextToBits(std::string_view text) {
  std::string bits;
  bits.reserve(text.size() * ByteBits);
  for (unsigned char c : text)
    for (int b = ByteBits - 1; b >= 0; --b) bits.push_back((c >> b) & 1 ? '1' : '0');
  return bits;
}

std::string BitsToSymbols(std::string_view bits) {
  // (5 - n % 5) % 5 zeros go in front; e.g. 16 bits get 4.
  std::string padded((SymbolBits - bits.size() % SymbolBits) % SymbolBits, '0');
  padded += bits;
  std::string out;
  for (size_t i = 0; i < padded.size(); i += SymbolBits) {
    int v = 0;
    for (int b = 0; b < SymbolBits; ++b) v = v * 2 + (padded[i + size_t(b)] == '1');
    out.push_back(SymbolAlphabet[size_t(v)]);
  }
  return out;
}

std::string SymbolsToBits(std::string_view symbols) {
  std::string bits;
  for (unsigned char c : symbols) {
    const int v = SymbolValues[c];
    if (v < 0) continue;
    for (int b = SymbolBits - 1; b >= 0; --b) bits.push_back((v >> b) & 1 ? '1' : '0');
  }
  return bits;
}

std::string BitsToText(std::string_view bits) {
  // The same front padding to whole bytes; e.g. 20 bits get 4 zeros and give 3 bytes.
  std::string padded((ByteBits - bits.size() % ByteBits) % ByteBits, '0');
  padded += bits;
  std::string out;
  for (size_t i = 0; i < padded.size(); i += ByteBits) {
    int v = 0;
    for (int b = 0; b < ByteBits; ++b) v = v * 2 + (padded[i + size_t(b)] == '1');
    out.push_back(char(v));
  }
  return out;
}

}  // namespace pd
