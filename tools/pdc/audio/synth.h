#pragma once
#include <cstdint>
#include <vector>

namespace pdc {

constexpr int SampleRate = 44100;

enum class TWave { Square, Saw, Sine, Triangle, Noise };

// One voice of a sound: an oscillator with its pitch movement, an envelope and filters.
// Times are seconds, pitch movement is in semitones.
struct TVoice {
  TWave Wave = TWave::Square;
  double Start = 0;  // when the voice begins within the sound
  // Envelope: a linear rise, a hold at full level (plus Punch, fading over the hold), a fall.
  double Attack = 0.005, Sustain = 0.1, Decay = 0.1;
  double DecayShape = 1.5;  // 1 falls linearly, larger values fall faster at first
  double Punch = 0;
  double Volume = 1;
  double Frequency = 440;  // Hz; for noise, the rate at which new random values are drawn
  double Slide = 0;        // semitones per second
  double SlideAccel = 0;   // semitones per second, per second
  double MinFrequency = 20;
  double VibratoDepth = 0, VibratoSpeed = 0;  // semitones, Hz
  std::vector<double> Arpeggio;  // semitone steps, one every ArpeggioStep seconds
  double ArpeggioStep = 0.1;
  bool ArpeggioLoop = false;     // cycle through the steps instead of holding the last
  double Duty = 0.5, DutySweep = 0;  // square waves: the high part of a cycle; change per second
  double LowPass = 0;       // cutoff in Hz, 0 = open
  double LowPassSweep = 0;  // semitones per second
  double Resonance = 0;     // 0..0.95
  double HighPass = 0;      // cutoff in Hz, 0 = none
  double Repeat = 0;        // pitch, slides and arpeggio start over every Repeat seconds
  double Detune = 0;        // cents: a second oscillator this far above is mixed in
  double Drive = 0;         // soft saturation; 0 = clean
  uint32_t Seed = 1;        // the noise generator's start
  double Transpose = 0;     // instruments only: semitones above the instrument's base note

  double Length() const { return Attack + Sustain + Decay; }
};

// Renders one voice at SampleRate, without its start offset, at full scale (about ±1).
std::vector<float> RenderVoice(const TVoice& voice);

// Renders one steady cycle of looping voices: PeriodSamples long cycles of the base tone,
// Cycles of them, no envelope. Detune beats and the duty LFO (PwmDepth around Duty, one
// sweep per loop) are rounded to whole cycles, so the end joins the start seamlessly.
std::vector<float> RenderLoop(const std::vector<TVoice>& voices, int periodSamples, int cycles,
                              double pwmDepth);

// Scales to a peak of peakDb dBFS and converts to 16-bit. Silence stays silence.
std::vector<int16_t> Normalize(const std::vector<float>& samples, double peakDb);

}  // namespace pdc
