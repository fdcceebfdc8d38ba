/*
 * Parses an XM module back into a TXmFile so tests can check what the writer produced. A TCursor
 * reads little-endian fields in order. ReadXm walks the fixed header and the 256-byte order table,
 * then reads each pattern through ReadPattern and each instrument through ReadInstrument. Any
 * short read, or any field outside what the writer emits, ends the parse with a message in error,
 * and bytes left after the last instrument are refused. XmDurationSeconds then totals the rows
 * named by the order list.
 */
#include "xm_reader.h"

namespace pdc {
namespace {

// Reads forward through a byte view. Pos never passes the end because every read checks Has first,
// so Bytes.size() - Pos cannot underflow.
class TCursor {
 public:
  explicit TCursor(std::string_view b) : Bytes(b) {}
  // True when n more bytes remain; n equal to the remainder is allowed.
  bool Has(size_t n) const { return n <= Bytes.size() - Pos; }
  bool Skip(size_t n) {
    if (!Has(n)) return false;
    Pos += n;
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Has(1)) return false;
    v = uint8_t(Bytes[Pos++]);
    return true;
  }
  // Little-endian: the bytes 0x34 then 0x12 give 0x1234.
  bool U16(uint16_t& v) {
    uint8_t a, b;
    if (!U8(a) || !U8(b)) return false;
    v = uint16_t(a | b << 8);
    return true;
  }
  bool U32(uint32_t& v) {
    uint16_t a, b;
    if (!U16(a) || !U16(b)) return false;
    v = uint32_t(a) | uint32_t(b) << 16;
    return true;
  }
  // Takes a fixed-width field of n bytes and keeps only what precedes the first NUL. Without a NUL
  // the whole field is kept, and the cursor always moves by n.
  bool Text(size_t n, std::string& s) {
    if (!Has(n)) return false;
    s = std::string(Bytes.substr(Pos, n));
    s = s.substr(0, s.find('\0'));
    Pos += n;
    return true;
  }
  size_t Pos = 0;

 private:
  std::string_view Bytes;
};

// Sets the message and returns false so callers can write return Fail(...).
bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

bool ReadPattern(TCursor& c, uint16_t channels, TXmFile::TPattern& p, std::string& error) {
  uint32_t headerLength;
  uint8_t packing;
  if (!c.U32(headerLength) || !c.U8(packing) || !c.U16(p.Rows) || !c.U16(p.PackedSize))
    return Fail(error, "pattern header cut short");
  // The header length counts its own four bytes plus packing, rows and packed size, 9 in all.
  if (headerLength != 9 || packing != 0) return Fail(error, "pattern header not as written");
  if (p.Rows == 0 || p.Rows > 256) return Fail(error, "pattern rows out of range");
  // Cells start zeroed, so a pattern with no packed data is read as all empty and returns at once.
  p.Cells.assign(size_t(p.Rows) * channels, TXmCell{});
  if (p.PackedSize == 0) return true;
  if (!c.Has(p.PackedSize)) return Fail(error, "pattern data cut short");
  // end bounds every cell read below, so a damaged pattern cannot consume the next pattern's
  // bytes.
  const size_t end = c.Pos + p.PackedSize;
  for (TXmCell& cell : p.Cells) {
    uint8_t first;
    if (c.Pos >= end || !c.U8(first)) return Fail(error, "pattern data ends before its cells");
    uint8_t* fields[5] = {&cell.Note, &cell.Instrument, &cell.Volume, &cell.Effect, &cell.Param};
    // With the high bit set, bits 0 to 4 say which of note, instrument, volume, effect and
    // parameter follow, in that order, so 0x80 alone is an empty cell in one byte.
    if (first & 0x80) {
      for (int i = 0; i < 5; ++i)
        if ((first >> i) & 1)
          if (c.Pos >= end || !c.U8(*fields[i])) return Fail(error, "packed cell cut short");
    } else {
      // Otherwise that byte is the note itself and all four other fields follow.
      cell.Note = first;
      for (int i = 1; i < 5; ++i)
        if (c.Pos >= end || !c.U8(*fields[i])) return Fail(error, "full cell cut short");
    }
  }
  // The packed size must match exactly what the cells used.
  if (c.Pos != end) return Fail(error, "pattern data longer than its cells");
  return true;
}

// The file always holds twelve tick and value pairs per envelope, 48 bytes, however many points
// are in use.
bool ReadEnvelope(TCursor& c, std::vector<TXmEnvelopePoint>& points) {
  points.resize(12);
  for (TXmEnvelopePoint& p : points)
    if (!c.U16(p.Tick) || !c.U16(p.Value)) return false;
  return true;
}

bool ReadInstrument(TCursor& c, TXmFile::TInstrument& in, std::string& error) {
  // The start offset lets the declared HeaderSize be checked against what was actually read.
  const size_t start = c.Pos;
  uint8_t type;
  uint16_t samples;
  if (!c.U32(in.HeaderSize) || !c.Text(22, in.Name) || !c.U8(type) || !c.U16(samples))
    return Fail(error, "instrument header cut short");
  // With no samples, the rest of the header is skipped. A HeaderSize smaller than what was already
  // read wraps the unsigned difference to a huge count, so Skip fails.
  if (samples == 0) return c.Skip(in.HeaderSize - (c.Pos - start)) || Fail(error, "instrument cut short");
  std::vector<TXmEnvelopePoint> volume, panning;
  uint8_t volumePoints, panningPoints, b;
  // The 96 and 5 skipped bytes, the byte in b, the panning envelope and its point count are read
  // only to move past them.
  if (!c.U32(in.SampleHeaderSize) || !c.Skip(96) || !ReadEnvelope(c, volume) || !ReadEnvelope(c, panning) ||
      !c.U8(volumePoints) || !c.U8(panningPoints) || !c.U8(in.SustainPoint) || !c.Skip(5) || !c.U8(in.VolumeType) ||
      !c.U8(b) || !c.U8(in.VibratoType) || !c.U8(in.VibratoSweep) || !c.U8(in.VibratoDepth) ||
      !c.U8(in.VibratoRate) || !c.U16(in.Fadeout))
    return Fail(error, "instrument header cut short");
  if (volumePoints > 12) return Fail(error, "too many envelope points");
  // Only the first volumePoints entries are kept.
  volume.resize(volumePoints);
  in.VolumeEnvelope = volume;
  // The fields above use 241 bytes, so a HeaderSize of 263 skips 22 more; a smaller size than what
  // was read is refused.
  if (in.HeaderSize < c.Pos - start || !c.Skip(in.HeaderSize - (c.Pos - start)))
    return Fail(error, "instrument header size wrong");
  in.Samples.resize(samples);
  // All sample headers come before any sample data, so every header is read first.
  for (TXmFile::TSample& s : in.Samples) {
    const size_t sampleStart = c.Pos;
    uint8_t reserved;
    if (!c.U32(s.Length) || !c.U32(s.LoopStart) || !c.U32(s.LoopLength) || !c.U8(s.Volume) ||
        !c.U8(reinterpret_cast<uint8_t&>(s.Finetune)) || !c.U8(s.Type) || !c.U8(s.Panning) ||
        !c.U8(reinterpret_cast<uint8_t&>(s.RelativeNote)) || !c.U8(reserved) || !c.Text(22, s.Name))
      return Fail(error, "sample header cut short");
    // The fields above take 40 bytes; any larger SampleHeaderSize is skipped over.
    if (in.SampleHeaderSize < c.Pos - sampleStart || !c.Skip(in.SampleHeaderSize - (c.Pos - sampleStart)))
      return Fail(error, "sample header size wrong");
  }
  for (TXmFile::TSample& s : in.Samples) {
    // Only 16-bit data with a whole number of samples is accepted.
    if (!(s.Type & 0x10) || s.Length % 2) return Fail(error, "not a 16-bit sample");
    if (!c.Has(s.Length)) return Fail(error, "sample data cut short");
    s.Data.resize(s.Length / 2);
    // Samples are stored as differences, each delta added to the running total modulo 65536, so
    // the stored values 0, 1000, 63536 decode to 0, 1000, -1000.
    uint16_t value = 0;
    for (int16_t& v : s.Data) {
      uint16_t delta;
      // Has(s.Length) above already guarantees these reads succeed.
      c.U16(delta);
      value = uint16_t(value + delta);
      v = int16_t(value);
    }
  }
  return true;
}

}  // namespace

bool ReadXm(std::string_view bytes, TXmFile& xm, std::string& error) {
  // Reset so that a failed parse leaves no fields from an earlier module.
  xm = TXmFile{};
  TCursor c(bytes);
  std::string id;
  uint8_t eof;
  if (!c.Text(17, id) || id != "Extended Module: ") return Fail(error, "no XM signature");
  if (!c.Text(20, xm.Name) || !c.U8(eof) || eof != 0x1A || !c.Text(20, xm.Tracker) || !c.U16(xm.Version))
    return Fail(error, "header cut short");
  // HeaderSize counts from its own field: 4 bytes, eight 16-bit counts and the 256 order bytes,
  // 276 in all.
  const size_t headerStart = c.Pos;
  if (!c.U32(xm.HeaderSize) || !c.U16(xm.SongLength) || !c.U16(xm.Restart) || !c.U16(xm.Channels) ||
      !c.U16(xm.PatternCount) || !c.U16(xm.InstrumentCount) || !c.U16(xm.Flags) || !c.U16(xm.Speed) ||
      !c.U16(xm.Bpm))
    return Fail(error, "header cut short");
  if (xm.SongLength == 0 || xm.SongLength > 256 || xm.Channels == 0 || xm.Channels > 32 ||
      xm.PatternCount > 256 || xm.InstrumentCount > 128)
    return Fail(error, "header counts out of range");
  // All 256 order bytes are present in the file, and only the first SongLength are kept.
  for (int i = 0; i < 256; ++i) {
    uint8_t o;
    if (!c.U8(o)) return Fail(error, "order table cut short");
    if (i < xm.SongLength) xm.Orders.push_back(o);
  }
  if (c.Pos - headerStart != xm.HeaderSize) return Fail(error, "header size wrong");
  for (uint8_t o : xm.Orders)
    if (o >= xm.PatternCount) return Fail(error, "order names a missing pattern");
  xm.Patterns.resize(xm.PatternCount);
  for (TXmFile::TPattern& p : xm.Patterns)
    if (!ReadPattern(c, xm.Channels, p, error)) return false;
  xm.Instruments.resize(xm.InstrumentCount);
  for (TXmFile::TInstrument& in : xm.Instruments)
    if (!ReadInstrument(c, in, error)) return false;
  if (c.Has(1)) return Fail(error, "bytes after the last instrument");
  return true;
}

double XmDurationSeconds(const TXmFile& xm) {
  long rows = 0;
  // ReadXm checked each order against PatternCount, so the index is in range for a module it
  // parsed.
  for (uint8_t o : xm.Orders) rows += xm.Patterns[o].Rows;
  // Each row lasts Speed ticks of 2.5 / Bpm seconds. For orders 0, 1, 0 with 2, 16 and 2 rows at
  // speed 5 and 140 BPM, that is 20 * 5 * 2.5 / 140, about 1.79 seconds.
  return double(rows) * xm.Speed * 2.5 / xm.Bpm;
}

}  // namespace pdc
