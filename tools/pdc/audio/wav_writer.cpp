/*
 * Serialises 16-bit mono samples into a RIFF WAVE image: a 44-byte header with the PCM format
 * fields, then every sample through TByteWriter.
 */
#include "pdc/audio/wav_writer.h"

#include "pdc/audio/byte_writer.h"
#include "pdc/audio/synth.h"

namespace pdc {

std::string WavBytes(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  TByteWriter w;
  w.Text("RIFF");
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the data.
  w.U32(36 + dataBytes);
  w.Text("WAVE");
  w.Text("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(SampleRate);
  w.U32(SampleRate * 2);
  w.U16(2);   // bytes per frame
  w.U16(16);  // bits per sample
  w.Text("data");
  w.U32(dataBytes);
  for (int16_t s : samples) w.U16(uint16_t(s));
  return w.Bytes;
}

}  // namespace pdc
