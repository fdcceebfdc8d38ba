#include "pdc/audio/xm_writer.h"

#include "pdc/audio/byte_writer.h"

namespace pdc {
namespace {

constexpr uint32_t HeaderSize = 276;           // from the header size field to the order table's end
constexpr uint32_t InstrumentHeaderSize = 263;  // with its sample map and envelopes
constexpr uint32_t SampleHeaderSize = 40;
constexpr uint16_t LinearFrequencies = 1;
constexpr uint8_t Sample16Bit = 0x10, ForwardLoop = 1;
constexpr uint8_t EnvelopeOn = 1, EnvelopeSustain = 2;

// A cell with everything present is stored as five bytes; any other with a leading byte
// (0x80 | which fields follow).
void PackCell(TByteWriter& w, const TXmCell& c) {
  if (c.Note && c.Instrument && c.Volume && c.Effect && c.Param) {
    for (uint8_t b : {c.Note, c.Instrument, c.Volume, c.Effect, c.Param}) w.U8(b);
    return;
  }
  uint8_t flags = 0x80 | (c.Note ? 1 : 0) | (c.Instrument ? 2 : 0) | (c.Volume ? 4 : 0) | (c.Effect ? 8 : 0) |
                  (c.Param ? 16 : 0);
  w.U8(flags);
  if (c.Note) w.U8(c.Note);
  if (c.Instrument) w.U8(c.Instrument);
  if (c.Volume) w.U8(c.Volume);
  if (c.Effect) w.U8(c.Effect);
  if (c.Param) w.U8(c.Param);
}

void WritePattern(TByteWriter& w, const TXmPattern& p) {
  TByteWriter data;
  bool any = false;
  for (const TXmCell& c : p.Cells) any = any || !c.Empty();
  // An empty pattern is stored without data.
  if (any)
    for (const TXmCell& c : p.Cells) PackCell(data, c);
  w.U32(9);  // pattern header length
  w.U8(0);   // packing type
  w.U16(uint16_t(p.Rows));
  w.U16(uint16_t(data.Bytes.size()));
  w.Text(data.Bytes);
}

void WriteEnvelope(TByteWriter& w, const std::vector<TXmEnvelopePoint>& points) {
  for (int i = 0; i < XmMaxEnvelopePoints; ++i) {
    TXmEnvelopePoint p = i < int(points.size()) ? points[size_t(i)] : TXmEnvelopePoint{};
    w.U16(p.Tick);
    w.U16(p.Value);
  }
}

void WriteInstrument(TByteWriter& w, const TXmInstrument& in) {
  const TXmSample& s = in.Sample;
  w.U32(InstrumentHeaderSize);
  w.Fixed(in.Name, 22);
  w.U8(0);   // type
  w.U16(1);  // samples
  w.U32(SampleHeaderSize);
  for (int i = 0; i < 96; ++i) w.U8(0);  // every note plays sample 0
  WriteEnvelope(w, in.VolumeEnvelope);
  WriteEnvelope(w, {});  // no panning envelope
  w.U8(uint8_t(in.VolumeEnvelope.size()));
  w.U8(0);
  w.U8(uint8_t(in.SustainPoint < 0 ? 0 : in.SustainPoint));
  w.U8(0);  // volume loop start and end
  w.U8(0);
  w.U8(0);  // panning sustain, loop start and end
  w.U8(0);
  w.U8(0);
  uint8_t volumeType = 0;
  if (!in.VolumeEnvelope.empty()) volumeType = EnvelopeOn | (in.SustainPoint >= 0 ? EnvelopeSustain : 0);
  w.U8(volumeType);
  w.U8(0);  // panning type
  w.U8(in.VibratoType);
  w.U8(in.VibratoSweep);
  w.U8(in.VibratoDepth);
  w.U8(in.VibratoRate);
  w.U16(in.Fadeout);
  for (int i = 0; i < 22; ++i) w.U8(0);  // reserved

  // Lengths and loop points are counted in bytes.
  w.U32(uint32_t(s.Data.size() * 2));
  w.U32(s.Loop ? s.LoopStart * 2 : 0);
  w.U32(s.Loop ? s.LoopLength * 2 : 0);
  w.U8(s.Volume);
  w.U8(uint8_t(s.Finetune));
  w.U8(uint8_t(Sample16Bit | (s.Loop ? ForwardLoop : 0)));
  w.U8(s.Panning);
  w.U8(uint8_t(s.RelativeNote));
  w.U8(0);
  w.Fixed(s.Name, 22);
  // Samples are stored as differences from the one before.
  int16_t previous = 0;
  for (int16_t v : s.Data) {
    w.U16(uint16_t(uint16_t(v) - uint16_t(previous)));
    previous = v;
  }
}

}  // namespace

std::string XmBytes(const TXmModule& m) {
  TByteWriter w;
  w.Text("Extended Module: ");
  w.Fixed(m.Name, 20);
  w.U8(0x1A);
  w.Fixed("Plot Defender pdc", 20);
  w.U16(0x0104);
  w.U32(HeaderSize);
  w.U16(uint16_t(m.Orders.size()));
  w.U16(uint16_t(m.RestartPosition));
  w.U16(uint16_t(m.Channels));
  w.U16(uint16_t(m.Patterns.size()));
  w.U16(uint16_t(m.Instruments.size()));
  w.U16(LinearFrequencies);
  w.U16(uint16_t(m.Speed));
  w.U16(uint16_t(m.Bpm));
  for (size_t i = 0; i < 256; ++i) w.U8(i < m.Orders.size() ? m.Orders[i] : 0);
  for (const TXmPattern& p : m.Patterns) WritePattern(w, p);
  for (const TXmInstrument& in : m.Instruments) WriteInstrument(w, in);
  return w.Bytes;
}

}  // namespace pdc
