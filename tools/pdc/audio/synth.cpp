/*
 * Generates voice audio sample by sample. RenderVoice derives each sample's pitch from slide,
 * acceleration, arpeggio and vibrato. It then draws the oscillator or noise, optionally averaged
 * with a detuned twin, and applies the optional low-pass and high-pass filters, saturation, the
 * envelope and the volume. RenderLoop builds a buffer that repeats without a seam from voices
 * without envelopes, using whole cycle counts per loop. Normalize scales any float buffer to a
 * dBFS peak and converts it to 16-bit.
 */
#include "pdc/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace pdc {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double MaxFrequency = 20000;

// Band-limited step correction: takes the worst aliasing off the saw and square edges.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  // Just after the edge at phase 0: x = t/dt runs 0..1, giving -1 at the edge and rising to 0 one
  // step later.
  if (t < dt) {
    double x = t / dt;
    return x + x - x * x - 1;
  }
  // Just before the wrap: x runs -1..0, giving 0 and rising to 1 at the edge.
  if (t > 1 - dt) {
    double x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

double Oscillate(TWave wave, double phase, double dt, double duty) {
  switch (wave) {
    case TWave::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      // Both the rising edge at phase 0 and the falling edge at phase duty are corrected; adding 1
      // - duty moves the falling edge to 0 for PolyBlep, e.g. duty 0.25 at phase 0.25 gives
      // fmod(1.0, 1) = 0.
      return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
    }
    case TWave::Saw: return 2 * phase - 1 - PolyBlep(phase, dt);
    case TWave::Sine: return std::sin(2 * Pi * phase);
    case TWave::Triangle: {
      // From 0 the wave falls to -1 at phase 0.25 and rises to 1 at phase 0.75.
      double u = std::fmod(phase + 0.25, 1.0);  // starts at zero
      return 4 * std::fabs(u - 0.5) - 1;
    }
    case TWave::Noise: return 0;  // drawn by TNoise
  }
  return 0;
}

// Random values drawn at a rate, joined by straight lines: low rates rumble, high rates hiss.
class TNoise {
 public:
  // A zero xorshift state would stay zero forever, so seed 0 is replaced by 1.
  explicit TNoise(uint32_t seed) : State(seed ? seed : 1) {
    Current = Next();
    Following = Next();
  }
  double Step(double increment) {
    // Interpolates between two drawn values; an increment of 1 or more makes the loop below skip
    // whole values.
    double v = Current + (Following - Current) * Phase;
    Phase += increment;
    while (Phase >= 1) {
      Phase -= 1;
      Current = Following;
      Following = Next();
    }
    return v;
  }

 private:
  double Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    // Maps the 32-bit state onto -1..1.
    return double(State) / 2147483647.5 - 1.0;
  }
  uint32_t State;
  double Current = 0, Following = 0, Phase = 0;
};

// Two-pole low-pass (state-variable, trapezoidal), safe to sweep.
class TLowPass {
 public:
  double Step(double x, double cutoff, double resonance) {
    // The cutoff is capped at 0.45 of the rate (19845 Hz) so the tangent stays finite; g is
    // recomputed every sample, which is what lets the cutoff move.
    double g = std::tan(Pi * std::min(cutoff, 0.45 * SampleRate) / SampleRate);
    // Damping runs from 2 with no resonance down to 0.1 at the 0.95 cap.
    double k = 2 - 2 * std::clamp(resonance, 0.0, 0.95);
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - Ic2;
    double v1 = a1 * Ic1 + a2 * v3;
    double v2 = Ic2 + a2 * Ic1 + a3 * v3;
    Ic1 = 2 * v1 - Ic1;
    Ic2 = 2 * v2 - Ic2;
    return v2;
  }

 private:
  double Ic1 = 0, Ic2 = 0;
};

class THighPass {
 public:
  explicit THighPass(double cutoff) {
    // One-pole high-pass with the cutoff floored at 1 Hz; e.g. at 1000 Hz, rc is about 0.000159 s
    // and A about 0.875.
    double rc = 1 / (2 * Pi * std::max(cutoff, 1.0));
    A = rc / (rc + 1.0 / SampleRate);
  }
  double Step(double x) {
    Y = A * (Y + x - X);
    X = x;
    return Y;
  }

 private:
  double A = 0, X = 0, Y = 0;
};

// Dividing by tanh(drive) keeps an input of ±1 at ±1; drive 0 or below passes samples through
// unchanged.
double Saturate(double x, double drive) { return drive > 0 ? std::tanh(drive * x) / std::tanh(drive) : x; }

// With Attack 0 or Sustain 0 those branches are never taken for t ≥ 0, so there is no division by
// zero.
double Envelope(const TVoice& v, double t) {
  if (t < v.Attack) return t / v.Attack;
  t -= v.Attack;
  if (t < v.Sustain) return 1 + v.Punch * (1 - t / v.Sustain);
  t -= v.Sustain;
  if (v.Decay <= 0 || t >= v.Decay) return 0;
  return std::pow(1 - t / v.Decay, v.DecayShape);
}

double ArpeggioOffset(const TVoice& v, double t) {
  if (v.Arpeggio.empty() || v.ArpeggioStep <= 0) return 0;
  // Step index from elapsed time, e.g. t 0.25 s with ArpeggioStep 0.1 is step 2; looping wraps the
  // index, otherwise it stays on the last step.
  size_t step = size_t(t / v.ArpeggioStep);
  step = v.ArpeggioLoop ? step % v.Arpeggio.size() : std::min(step, v.Arpeggio.size() - 1);
  return v.Arpeggio[step];
}

}  // namespace

std::vector<float> RenderVoice(const TVoice& v) {
  // The buffer covers the envelope only; the defaults' 0.205 s give lround(9040.5) = 9041 samples.
  const size_t n = size_t(std::lround(v.Length() * SampleRate));
  std::vector<float> out(n);
  double phase = 0, phase2 = 0, duty = v.Duty;
  const double detuneRatio = std::pow(2.0, v.Detune / 1200);
  // The twin noise generator gets a seed derived from the voice's seed, so the two streams differ.
  TNoise noise(v.Seed), noise2(v.Seed * 2654435761u + 1);
  TLowPass lowPass;
  THighPass highPass(v.HighPass);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / SampleRate;
    // Repeat restarts only the slide and arpeggio; vibrato, the filter sweep and the envelope use
    // the unwrapped t.
    const double tp = v.Repeat > 0 ? std::fmod(t, v.Repeat) : t;
    double semis = v.Slide * tp + 0.5 * v.SlideAccel * tp * tp + ArpeggioOffset(v, tp);
    if (v.VibratoDepth != 0) semis += v.VibratoDepth * std::sin(2 * Pi * v.VibratoSpeed * t);
    // Noise may draw a new value up to once per sample, while tones are capped at 20 kHz.
    const double top = v.Wave == TWave::Noise ? double(SampleRate) : MaxFrequency;
    // E.g. 440 Hz with 12 semitones of offset gives 880 Hz before the clamp.
    const double f = std::clamp(v.Frequency * std::pow(2.0, semis / 12), v.MinFrequency, top);
    const double dt = f / SampleRate, dt2 = dt * detuneRatio;
    double s;
    if (v.Wave == TWave::Noise) {
      s = noise.Step(dt);
      if (v.Detune != 0) s = 0.5 * (s + noise2.Step(dt2));
    } else {
      s = Oscillate(v.Wave, phase, dt, duty);
      if (v.Detune != 0) s = 0.5 * (s + Oscillate(v.Wave, phase2, dt2, duty));
    }
    // Phases advance after drawing, so the first sample uses phase 0.
    phase = std::fmod(phase + dt, 1.0);
    phase2 = std::fmod(phase2 + dt2, 1.0);
    duty = std::clamp(duty + v.DutySweep / SampleRate, 0.05, 0.95);
    // The cutoff moves LowPassSweep semitones per second: 1000 Hz with sweep 12 reaches 2000 Hz
    // after 1 s.
    if (v.LowPass > 0) s = lowPass.Step(s, v.LowPass * std::pow(2.0, v.LowPassSweep * t / 12), v.Resonance);
    if (v.HighPass > 0) s = highPass.Step(s);
    s = Saturate(s, v.Drive);
    out[i] = float(s * Envelope(v, t) * v.Volume);
  }
  return out;
}

std::vector<float> RenderLoop(const std::vector<TVoice>& voices, int periodSamples, int cycles,
                              double pwmDepth) {
  const int64_t length = int64_t(periodSamples) * cycles;
  std::vector<float> out(size_t(length), 0.0f);
  for (const TVoice& v : voices) {
    // Whole cycles per loop for the tone and its detuned twin, so both are periodic in it.
    const int64_t own = std::max<int64_t>(1, std::llround(cycles * std::pow(2.0, v.Transpose / 12)));
    int64_t twin = own;
    // The twin gets at least one more cycle than own, so even a small detune beats once per loop;
    // e.g. 100 cycles at +10 cents adds lround(0.579) = 1.
    if (v.Detune != 0) twin = own + std::max<int64_t>(1, std::llround(own * (std::pow(2.0, v.Detune / 1200) - 1)));
    TLowPass lowPass;
    THighPass highPass(v.HighPass);
    // Filters settle over the first two passes; the third is the loop.
    for (int64_t i = 0; i < 3 * length; ++i) {
      const int64_t j = i % length;
      const double duty = std::clamp(v.Duty + pwmDepth * std::sin(2 * Pi * double(j) / double(length)), 0.05, 0.95);
      // Phase is computed in integers, so sample length would equal sample 0 and the end joins the
      // start exactly.
      const double p1 = double((j * own) % length) / double(length);
      double s = Oscillate(v.Wave, p1, double(own) / double(length), duty);
      if (v.Detune != 0) {
        const double p2 = double((j * twin) % length) / double(length);
        s = 0.5 * (s + Oscillate(v.Wave, p2, double(twin) / double(length), duty));
      }
      if (v.LowPass > 0) s = lowPass.Step(s, v.LowPass, v.Resonance);
      if (v.HighPass > 0) s = highPass.Step(s);
      s = Saturate(s, v.Drive);
      // Only the third pass is written, after two passes have let the filter states settle.
      if (i >= 2 * length) out[size_t(j)] += float(s * v.Volume);
    }
  }
  return out;
}

std::vector<int16_t> Normalize(const std::vector<float>& samples, double peakDb) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  std::vector<int16_t> out(samples.size(), 0);
  if (peak <= 0) return out;
  // Scales the loudest sample to 10^(peakDb/20) of full scale; -3 dB puts it near 23197.
  const double scale = std::pow(10.0, peakDb / 20) * 32767.0 / peak;
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::clamp<long>(std::lrint(samples[i] * scale), -32767, 32767));
  return out;
}

}  // namespace pdc
