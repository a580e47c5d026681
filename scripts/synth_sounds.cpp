// synth_sounds: synthesises every sound effect and the music of Drink Kitchen.
//
//   synth_sounds OUT_DIR        writes every clip as a 16-bit PCM mono 44100 Hz WAV file
//   synth_sounds --check DIR    prints each clip's length, peak and edges; fails on a problem
//
// Nothing is copied from anywhere: every clip is built here from sine oscillators, filtered noise
// from our own seeded generator, and envelopes. The output is the same bytes on every run.
// scripts/sounds.md lists the clips and what the game uses them for.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Basics

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sound is worked on as doubles in about [-1, 1]; it becomes 16-bit only when written.
using Buffer = std::vector<double>;

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}
double timeOf(std::size_t sample) { return static_cast<double>(sample) / kRate; }
double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

// 0 before x = 0, 1 after x = 1, half a cosine between: every attack, release and fade uses it.
double smoothRise(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// A struck sound: a smooth rise over `attack` seconds, then an exponential decay.
double strike(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  return smoothRise(t / attack) * std::exp(-t / decay);
}

// Deterministic noise: SplitMix64, seeded per clip so that every clip is reproducible alone.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double range(double low, double high) { return low + (high - low) * uniform(); }
  double white() { return 2.0 * uniform() - 1.0; }  // [-1, 1)

 private:
  std::uint64_t state_;
};

// Smooth random wandering in [-1, 1]: a fresh random target `rate` times a second, joined by
// half-cosine curves. Gives a stream or a simmering pot its slow unevenness.
class Wander {
 public:
  Wander(std::uint64_t seed, double rate, double seconds) : rate_(rate) {
    Rng rng(seed);
    points_.resize(static_cast<std::size_t>(seconds * rate) + 2);
    for (double& p : points_) p = rng.white();
  }
  double at(double t) const {
    const double x = std::max(0.0, t * rate_);
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 >= points_.size()) return points_.back();
    return points_[i] + (points_[i + 1] - points_[i]) * smoothRise(x - std::floor(x));
  }

 private:
  double rate_;
  std::vector<double> points_;
};

// State-variable filter (topology-preserving form): stays smooth when its cutoff moves every
// sample, which the sweeps below do. bandpass() is scaled to a peak gain of 1.
class Svf {
 public:
  double lowpass(double x, double cutoff, double q) { return process(x, cutoff, q).low; }
  double highpass(double x, double cutoff, double q) { return process(x, cutoff, q).high; }
  double bandpass(double x, double cutoff, double q) { return process(x, cutoff, q).band / q; }

 private:
  struct Out {
    double low, band, high;
  };
  Out process(double x, double cutoff, double q) {
    const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * kRate) / kRate);
    const double k = 1.0 / std::max(q, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

// ---------------------------------------------------------------------------------------------
// Buffer tools

// Adds voice(t) for t = 0 .. length seconds into `out`, starting `start` seconds in. The voice
// is called once per sample, in order, so it may keep state (phase, filters).
template <class Voice>
void render(Buffer& out, double start, double length, Voice&& voice) {
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length);
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) out[first + k] += voice(timeOf(k));
}

// Smooth fade from silence at the start and back to silence at the end.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  const std::size_t n = b.size();
  const std::size_t in = std::min(samplesFor(inSeconds), n);
  const std::size_t out = std::min(samplesFor(outSeconds), n);
  for (std::size_t i = 0; i < in; ++i) b[i] *= smoothRise(static_cast<double>(i) / static_cast<double>(in));
  for (std::size_t i = 0; i < out; ++i) b[n - 1 - i] *= smoothRise(static_cast<double>(i) / static_cast<double>(out));
}

double peakOf(const Buffer& b) {
  double peak = 0.0;
  for (double x : b) peak = std::max(peak, std::abs(x));
  return peak;
}

// Loudness as heard: the RMS level of the loudest 50 ms of the clip.
double loudnessOf(std::span<const double> b) {
  const std::size_t window = std::min(samplesFor(0.05), b.size());
  const std::size_t hop = samplesFor(0.01);
  double loudest = 0.0;
  for (std::size_t start = 0; start + window <= b.size(); start += hop) {
    double power = 0.0;
    for (std::size_t i = start; i < start + window; ++i) power += b[i] * b[i];
    loudest = std::max(loudest, power / static_cast<double>(window));
    if (start + window == b.size()) break;
  }
  return std::sqrt(loudest);
}

// Scales a clip to the loudness asked for, unless its peak would pass the ceiling first.
void setLevel(Buffer& b, double loudDb, double ceilingDb) {
  const double loudness = loudnessOf(b);
  const double peak = peakOf(b);
  if (loudness <= 0.0 || peak <= 0.0) return;
  const double gain = std::min(dbToGain(loudDb) / loudness, dbToGain(ceilingDb) / peak);
  for (double& x : b) x *= gain;
}

void mixInto(Buffer& out, const Buffer& in, double gain) {
  for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += gain * in[i];
}

// Seamless loop of n samples from a render of more than n: the part past n is blended over the
// head with an equal-power crossfade, so the last sample runs straight on into the first.
// Meant for noisy material, whose two blended parts are unrelated.
Buffer crossfadeLoop(const Buffer& longer, std::size_t n) {
  const std::size_t overlap = std::min(longer.size() - n, n);
  Buffer loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < overlap; ++i) {
    const double angle = 0.5 * kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    loop[i] = longer[i] * std::sin(angle) + longer[n + i] * std::cos(angle);
  }
  return loop;
}

// Seamless loop of n samples from events rendered into a longer buffer: whatever rings on past
// the loop end is wrapped back onto its start, as it would when the loop plays again.
void foldTail(Buffer& b, std::size_t n) {
  for (std::size_t i = n; i < b.size(); ++i) b[i % n] += b[i];
  b.resize(n);
}

// Soft repeats of a looped buffer, wrapping round the loop point.
void addLoopEcho(Buffer& b, std::size_t delay, std::initializer_list<double> gains) {
  const Buffer dry = b;
  const std::size_t n = b.size();
  std::size_t offset = 0;
  for (double gain : gains) {
    offset += delay;
    for (std::size_t i = 0; i < n; ++i) b[(i + offset) % n] += gain * dry[i];
  }
}

// ---------------------------------------------------------------------------------------------
// Voices: small instruments shared by the effects and the music

struct Partial {
  double ratio;  // frequency, as a multiple of the note's
  double gain;
  double decay;  // seconds to fall to 1/e
};

// A struck or plucked note: sine partials, each dying away at its own rate, a soft attack, and a
// smooth release `hold` seconds after the start (pass a long hold to let it ring out).
void addNote(Buffer& out, double start, double freq, double gain, std::span<const Partial> partials,
             double attack, double hold, double release) {
  double longest = 0.0;
  for (const Partial& p : partials) longest = std::max(longest, p.decay);
  const double length = std::min(hold + release, attack + 9.0 * longest);  // 9 decays: -78 dB
  render(out, start, length, [&](double t) {
    double s = 0.0;
    for (const Partial& p : partials) {
      const double f = freq * p.ratio;
      if (f < 0.4 * kRate) s += p.gain * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
    }
    const double envelope = smoothRise(t / attack) * (1.0 - smoothRise((t - hold) / release));
    return gain * envelope * s;
  });
}

// A damped sine. With rise = 0 it is the tick of a grain of sugar; with rise > 0 it is an air
// bubble in liquid, whose pitch climbs (by `rise` of itself per decay time) as it dies away.
void addPing(Buffer& out, double start, double freq, double gain, double decay, double rise = 0.0) {
  double phase = 0.0;
  render(out, start, 9.0 * decay, [&, freq](double t) {
    phase += freq * (1.0 + rise * t / decay) / kRate;
    return gain * strike(t, std::min(0.001, 0.5 * decay), decay) * std::sin(kTwoPi * phase);
  });
}

// A soft toy horn: harmonics that open up as the note swells, and a gentle late vibrato.
void addHorn(Buffer& out, double start, double freq, double gain, double hold) {
  constexpr double kAttack = 0.03;
  constexpr double kRelease = 0.12;
  double phase = 0.0;
  render(out, start, hold + kRelease, [&](double t) {
    const double vibrato = 1.0 + 0.004 * smoothRise((t - 0.15) / 0.2) * std::sin(kTwoPi * 5.5 * t);
    phase += freq * vibrato / kRate;
    phase -= std::floor(phase);
    const double envelope = smoothRise(t / kAttack) * (0.8 + 0.2 * std::exp(-t / 0.12)) *
                            (1.0 - smoothRise((t - hold) / kRelease));
    double s = 0.0;
    for (int h = 1; h <= 12 && freq * h < 8000.0; ++h) {
      const double brightness = std::pow(envelope, 0.5 * (h - 1));
      s += brightness * std::sin(kTwoPi * h * phase) / std::pow(h, 1.7);
    }
    return gain * envelope * s;
  });
}

// A soft kick: a low sine that drops in pitch.
void addKick(Buffer& out, double start, double gain) {
  double phase = 0.0;
  render(out, start, 0.8, [&](double t) {
    phase += (50.0 + 65.0 * std::exp(-t / 0.025)) / kRate;
    return gain * strike(t, 0.002, 0.085) * std::sin(kTwoPi * phase);
  });
}

// A brush on a snare: a puff of mid noise with a hint of drum body.
void addBrush(Buffer& out, Rng& rng, double start, double gain) {
  Svf band;
  render(out, start, 0.4, [&](double t) {
    const double air = band.bandpass(rng.white(), 2400.0, 0.7);
    const double body = 0.3 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.02);
    return gain * strike(t, 0.003, 0.04) * (air + body);
  });
}

// A shaker: a short soft hiss of high noise.
void addShaker(Buffer& out, Rng& rng, double start, double gain) {
  Svf high;
  render(out, start, 0.25, [&](double t) {
    return gain * strike(t, 0.007, 0.022) * high.highpass(rng.white(), 6000.0, 0.7);
  });
}

// Tones, as partial tables.
constexpr Partial kWood[] = {{1.0, 1.0, 0.012}, {2.21, 0.5, 0.006}, {3.78, 0.22, 0.003}};
constexpr Partial kBlip[] = {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}, {3.0, 0.08, 0.02}};
constexpr Partial kBell[] = {{1.0, 1.0, 0.42}, {2.0, 0.3, 0.25}, {2.76, 0.16, 0.1}, {5.4, 0.06, 0.04}};
constexpr Partial kDing[] = {{1.0, 1.0, 0.05}, {2.0, 0.25, 0.03}, {2.76, 0.12, 0.015}};
constexpr Partial kTick[] = {{1.0, 1.0, 0.006}, {1.83, 0.5, 0.004}, {3.1, 0.2, 0.002}};
constexpr Partial kTickBody[] = {{1.0, 1.0, 0.018}};
constexpr Partial kScissorRing[] = {{1.0, 1.0, 0.02}, {1.58, 0.6, 0.014}, {2.31, 0.3, 0.009}};
constexpr Partial kBladeRing[] = {{1.0, 1.0, 0.05}, {1.47, 0.6, 0.04}};
constexpr Partial kClink[] = {{1.0, 1.0, 0.16}, {2.32, 0.55, 0.1}, {4.25, 0.3, 0.05}, {6.63, 0.15, 0.03}};
constexpr Partial kVibes[] = {{1.0, 1.0, 0.9}, {2.0, 0.12, 0.4}, {3.0, 0.04, 0.2}, {4.0, 0.1, 0.04}};
constexpr Partial kKeys[] = {{1.0, 1.0, 1.0}, {2.0, 0.2, 0.4}, {3.0, 0.05, 0.2}};
constexpr Partial kBass[] = {{1.0, 1.0, 0.5}, {2.0, 0.5, 0.25}, {3.0, 0.2, 0.12}, {4.0, 0.08, 0.06}};

// ---------------------------------------------------------------------------------------------
// Interface sounds

Buffer renderClick(std::size_t n) {
  Buffer b(n);
  addNote(b, 0.002, 760.0, 1.0, kWood, 0.0006, 1.0, 0.01);
  Rng rng(11);  // the breath of the tap itself
  Svf soft;
  render(b, 0.002, 0.008, [&](double t) { return 0.3 * strike(t, 0.0003, 0.0012) * soft.lowpass(rng.white(), 3000.0, 0.7); });
  fadeEdges(b, 0.0, 0.01);
  return b;
}

Buffer renderPop(std::size_t n) {
  Buffer b(n);
  double phase = 0.0;
  render(b, 0.003, 0.115, [&](double t) {
    phase += (240.0 + 720.0 * std::exp(-t / 0.022)) / kRate;  // the pitch drop
    const double tone = std::sin(kTwoPi * phase) + 0.18 * std::sin(2.0 * kTwoPi * phase);
    return strike(t, 0.0015, 0.03) * tone;
  });
  fadeEdges(b, 0.0, 0.02);
  return b;
}

Buffer renderSelect(std::size_t n) {
  Buffer b(n);
  addNote(b, 0.002, midiToHz(81), 0.8, kBlip, 0.003, 0.085, 0.02);  // A5, let go as the next comes
  addNote(b, 0.095, midiToHz(88), 0.9, kBlip, 0.003, 1.0, 0.02);    // E6
  fadeEdges(b, 0.0, 0.04);
  return b;
}

Buffer renderComplete(std::size_t n) {
  Buffer b(n);
  constexpr double kStep = 0.085;
  const int arpeggio[] = {72, 76, 79};  // C5 E5 G5, then the top C6
  for (std::size_t k = 0; k < std::size(arpeggio); ++k)
    addNote(b, 0.003 + kStep * static_cast<double>(k), midiToHz(arpeggio[k]), 0.75, kBell, 0.002, 2.0, 0.1);
  const double top = 0.003 + 3.0 * kStep;
  addNote(b, top, midiToHz(84), 1.0, kBell, 0.002, 2.0, 0.1);   // C6
  addNote(b, top, midiToHz(88), 0.25, kBell, 0.002, 2.0, 0.1);  // E6 sparkle above it
  fadeEdges(b, 0.0, 0.3);
  return b;
}

Buffer renderLink(std::size_t n) {
  Buffer b(n);
  Rng rng(31);
  Svf band;
  constexpr double kWhoosh = 0.16;
  render(b, 0.0, kWhoosh, [&](double t) {
    const double x = t / kWhoosh;
    const double centre = 500.0 * std::pow(6.0, x);  // rises 500 Hz -> 3 kHz
    return 0.5 * std::pow(std::sin(kPi * x), 2.0) * band.bandpass(rng.white(), centre, 1.2);
  });
  addNote(b, 0.08, midiToHz(88), 0.7, kDing, 0.002, 1.0, 0.02);
  fadeEdges(b, 0.0, 0.03);
  return b;
}

Buffer renderSpare(std::size_t n) {
  Buffer b(n);
  addNote(b, 0.002, 1900.0, 0.9, kTick, 0.0004, 1.0, 0.01);
  addNote(b, 0.002, 520.0, 0.25, kTickBody, 0.001, 1.0, 0.01);
  fadeEdges(b, 0.0, 0.02);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Kitchen actions

Buffer renderPourDry(std::size_t n) {
  Buffer b(n);
  const double length = timeOf(n);
  Rng rng(41);
  Wander flow(42, 3.0, length);
  // A soft hiss under everything.
  Svf high, low;
  for (std::size_t i = 0; i < n; ++i) {
    const double amount = 0.75 + 0.25 * flow.at(timeOf(i));
    b[i] = 0.08 * amount * low.lowpass(high.highpass(rng.white(), 900.0, 0.7), 6000.0, 0.7);
  }
  // The rustle: thousands of tiny grain ticks, denser when the stream runs thicker.
  for (double t = 0.0; t < length;) {
    const double density = 1800.0 * (0.8 + 0.2 * flow.at(t));
    t += -std::log(1.0 - rng.uniform()) / density;
    const double gain = 0.04 + 0.16 * std::pow(rng.uniform(), 3.0);
    addPing(b, t, rng.range(1800.0, 6000.0), gain, rng.range(0.0004, 0.0012));
  }
  Svf mellow;  // take the sharp edge off the grains
  for (double& x : b) x = mellow.lowpass(x, 7000.0, 0.6);
  fadeEdges(b, 0.15, 0.3);
  return b;
}

Buffer renderPourLiquid(std::size_t n) {
  Buffer b(n);
  const double length = timeOf(n);
  Rng rng(51);
  Wander flow(52, 4.0, length);
  // The stream: a soft rush with a hollow resonance that wavers.
  Svf low, hollow;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double x = rng.white();
    const double rush = 0.5 * low.lowpass(x, 1100.0, 0.7) + 0.35 * hollow.bandpass(x, 520.0 + 80.0 * flow.at(t), 3.0);
    b[i] = 0.3 * (0.8 + 0.2 * flow.at(t)) * rush;
  }
  // Glugs: every fifth of a second a big low bubble, with a few small ones around it.
  for (double t = 0.05; t < length; t += rng.range(0.14, 0.22)) {
    addPing(b, t, rng.range(220.0, 360.0), 0.5, rng.range(0.018, 0.03), 0.08);
    const int small = 2 + static_cast<int>(rng.uniform() * 3.0);
    for (int k = 0; k < small; ++k)
      addPing(b, t + rng.range(0.0, 0.06), rng.range(550.0, 1400.0), rng.range(0.1, 0.25), rng.range(0.005, 0.012), 0.12);
  }
  fadeEdges(b, 0.1, 0.3);
  return b;
}

// Seamless by construction: the motor's frequency, its wobbles and its hum all make whole cycles
// in the loop; only the noise is crossfaded round.
Buffer renderBlender(std::size_t n) {
  const double loop = timeOf(n);
  const double f0 = std::round(120.0 * loop) / loop;  // whole cycles per loop
  struct Wobble {
    double cycles, depth;  // cycles per loop, fraction of f0
  };
  const Wobble wobbles[] = {{1.0, 0.02}, {4.0, 0.012}, {15.0, 0.004}};
  auto motorPhase = [&](double t) {  // integral of f0 * (1 + sum depth * cos(2 pi rate t))
    double phase = f0 * t;
    for (const Wobble& w : wobbles) {
      const double rate = w.cycles / loop;
      phase += f0 * w.depth * std::sin(kTwoPi * rate * t) / (kTwoPi * rate);
    }
    return phase;
  };
  auto load = [&](double t) { return 1.0 + 0.1 * std::sin(kTwoPi * 4.0 * t / loop + 0.5); };

  // The motor: a buzzy saw-like stack of harmonics, odd ones stronger, rolled off above 2.5 kHz.
  Buffer b(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double phase = motorPhase(t);
    double s = 0.3 * std::sin(kTwoPi * 0.5 * phase);  // the rotor's low rumble
    for (int h = 1; h <= 40; ++h) {
      const double f = f0 * h;
      const double rollOff = 1.0 / (1.0 + std::pow(f / 2500.0, 2.0));
      s += (h % 2 == 1 ? 1.0 : 0.6) / std::pow(h, 1.1) * rollOff * std::sin(kTwoPi * h * phase);
    }
    b[i] = load(t) * s;
  }
  // Air and churning: noise chopped by the blades, crossfaded into a loop.
  const std::size_t overlap = samplesFor(0.25);
  Buffer noise(n + overlap);
  Rng rng(61);
  Wander churn(62, 5.0, loop + 1.0);
  Svf air, splash;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    const double t = timeOf(i);
    const double chop = 0.6 + 0.4 * (0.5 + 0.5 * std::cos(kTwoPi * motorPhase(t)));
    const double x = rng.white();
    noise[i] = load(t) * (0.5 * chop * air.bandpass(x, 1800.0, 0.8) + (0.35 + 0.15 * churn.at(t)) * splash.lowpass(x, 600.0, 0.7));
  }
  mixInto(b, crossfadeLoop(noise, n), 0.9);
  return b;
}

Buffer renderCut(std::size_t n) {
  Buffer b(n);
  Rng rng(71);
  // One snip: the blades slide closed, then snap as they meet, with a little metal ring.
  auto snip = [&](double snapAt, double gain, double ringHz) {
    constexpr double kSlide = 0.03;
    Svf high, low;
    render(b, snapAt - kSlide, kSlide + 0.1, [&](double t) {
      const double s = t - kSlide;
      const double slide = s < 0.0 ? 0.12 * smoothRise(t / kSlide) : 0.12 * std::exp(-s / 0.004);
      const double snap = strike(s, 0.0005, 0.011);
      return gain * (slide + snap) * low.lowpass(high.highpass(rng.white(), 2500.0, 0.7), 9000.0, 0.7);
    });
    addNote(b, snapAt, ringHz, 0.12 * gain, kScissorRing, 0.0005, 1.0, 0.02);
  };
  snip(0.06, 1.0, 3300.0);
  snip(0.19, 0.85, 3500.0);
  fadeEdges(b, 0.0, 0.03);
  return b;
}

Buffer renderSplash(std::size_t n) {
  Buffer b(n);
  Rng rng(81);
  Svf low, body;
  // The slap of juice: bright noise darkening fast, over a hollow body.
  render(b, 0.003, 0.39, [&](double t) {
    const double x = rng.white();
    const double cutoff = 700.0 + 4500.0 * std::exp(-t / 0.05);
    const double hollow = body.bandpass(x, 420.0 + 300.0 * std::exp(-t / 0.08), 1.5);
    return strike(t, 0.003, 0.07) * (0.7 * low.lowpass(x, cutoff, 0.8) + 0.6 * hollow);
  });
  // Droplets falling back in.
  for (int k = 0; k < 18; ++k) {
    const double at = 0.03 + 0.3 * std::pow(rng.uniform(), 1.5);
    addPing(b, at, rng.range(700.0, 2200.0), 0.25 * (1.0 - at / 0.4), rng.range(0.006, 0.015), 0.15);
  }
  fadeEdges(b, 0.0, 0.06);
  return b;
}

// Four brush strokes per loop, back and forth; every modulation makes whole cycles in the loop
// and the noise is crossfaded round.
Buffer renderScrub(std::size_t n) {
  const double loop = timeOf(n);
  const double stroke = loop / 4.0;
  const std::size_t overlap = samplesFor(0.1);
  Buffer b(n + overlap);
  Rng rng(91);
  Svf bristles;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double push = std::pow(std::sin(kPi * t / stroke), 2.0);  // each stroke swells and eases
    const double centre = 3000.0 + 500.0 * std::sin(kTwoPi * t / (2.0 * stroke));  // back vs forth
    b[i] = (0.2 + 0.8 * push) * bristles.bandpass(rng.white(), centre, 0.9);
  }
  // Little bristle flicks, densest mid-stroke.
  for (double t = 0.0; t < timeOf(b.size());) {
    t += -std::log(1.0 - rng.uniform()) / 400.0;
    const double push = std::pow(std::sin(kPi * t / stroke), 2.0);
    addPing(b, t, rng.range(2500.0, 5000.0), 0.15 * push * rng.uniform(), rng.range(0.0005, 0.0012));
  }
  Svf mellow;
  for (double& x : b) x = mellow.lowpass(x, 7000.0, 0.6);
  return crossfadeLoop(b, n);
}

Buffer renderSwoosh(std::size_t n) {
  Buffer b(n);
  Rng rng(101);
  Svf band, upper;
  constexpr double kLength = 0.28;
  render(b, 0.0, kLength, [&](double t) {
    const double x = t / kLength;
    const double shape = x < 0.4 ? smoothRise(x / 0.4) : 1.0 - smoothRise((x - 0.4) / 0.6);
    const double centre = 450.0 + 2300.0 * shape;  // the air pitch follows the blade's speed
    const double noise = rng.white();
    return shape * shape * (band.bandpass(noise, centre, 1.4) + 0.3 * upper.bandpass(noise, 2.2 * centre, 3.0));
  });
  addNote(b, 0.1, 4200.0, 0.05, kBladeRing, 0.04, 0.1, 0.08);  // a faint ring of the blade
  fadeEdges(b, 0.0, 0.02);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Jingles

Buffer renderEnd(std::size_t n) {
  Buffer b(n);
  struct Call {
    double at, hold;
    int midi;
  };
  // "ta-ta-ta-taa, ta-TAAA": G4 C5 E5 G5, E5, C6.
  constexpr Call kCalls[] = {{0.00, 0.10, 67}, {0.13, 0.10, 72}, {0.26, 0.10, 76},
                             {0.39, 0.22, 79}, {0.65, 0.10, 76}, {0.78, 0.95, 84}};
  for (const Call& c : kCalls) {
    addHorn(b, 0.005 + c.at, midiToHz(c.midi), 0.45, c.hold);
    addNote(b, 0.005 + c.at, midiToHz(c.midi), 0.12, kBell, 0.002, c.hold + 0.3, 0.1);
  }
  constexpr double kLast = 0.785;
  for (int midi : {60, 64, 67}) addHorn(b, kLast, midiToHz(midi), 0.16, 0.9);  // C major under it
  addNote(b, kLast, midiToHz(48), 0.45, kBass, 0.008, 0.9, 0.15);
  addKick(b, kLast, 0.35);
  double at = kLast + 0.05;
  for (int midi : {84, 88, 91, 96}) {  // a twinkle up to C7
    addNote(b, at, midiToHz(midi), 0.1, kBell, 0.002, 2.0, 0.1);
    at += 0.07;
  }
  fadeEdges(b, 0.0, 0.25);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Cheer: a handful of small voices calling "yaaay!" together, with claps under them.

// One child's "yaaay": a voice of harmonics shaped by three vowel resonances that glide from
// "eh" to "ee", its pitch jumping up at the start, wobbling as it is held and sinking at the end.
void addYay(Buffer& out, Rng& rng, double start, double pitch, double gain, double hold) {
  struct Formant {
    double from, to, width, gain;
  };
  // A child's vocal tract is short: every resonance sits higher than a grown-up's.
  const Formant formants[] = {{rng.range(780.0, 880.0), rng.range(430.0, 500.0), 160.0, 1.0},
                              {rng.range(2100.0, 2300.0), rng.range(2900.0, 3200.0), 260.0, 0.55},
                              {rng.range(3400.0, 3600.0), rng.range(3700.0, 3900.0), 320.0, 0.3}};
  const double vibratoHz = rng.range(5.0, 6.5);
  const double release = 0.22;
  double phase = 0.0;
  render(out, start, hold + release, [&](double t) {
    const double glide = smoothRise((t - 0.08) / (0.6 * hold));  // "eh" -> "ee"
    const double rise = 0.82 + 0.25 * smoothRise(t / 0.18) - 0.12 * smoothRise((t - hold + 0.1) / 0.3);
    const double wobble = 1.0 + 0.012 * smoothRise((t - 0.2) / 0.2) * std::sin(kTwoPi * vibratoHz * t);
    const double f0 = pitch * rise * wobble;
    phase += f0 / kRate;
    phase -= std::floor(phase);
    double s = 0.0;
    for (int h = 1; h * f0 < 6500.0; ++h) {
      const double f = h * f0;
      double shape = 0.0;
      for (const Formant& fm : formants) {
        const double centre = fm.from + (fm.to - fm.from) * glide;
        const double d = (f - centre) / fm.width;
        shape += fm.gain * std::exp(-d * d);
      }
      s += (0.08 + shape) * std::sin(kTwoPi * h * phase) / h;
    }
    const double envelope = smoothRise(t / 0.05) * (1.0 - smoothRise((t - hold) / release));
    return gain * envelope * s;
  });
}

// A clap: a crack of mid noise that dies in a few milliseconds, with a short room tail.
void addClap(Buffer& out, Rng& rng, double start, double gain) {
  Svf band;
  const double centre = rng.range(1000.0, 1700.0);
  render(out, start, 0.12, [&](double t) {
    const double crack = strike(t, 0.0008, 0.008) + 0.25 * strike(t - 0.01, 0.002, 0.03);
    return gain * crack * band.bandpass(rng.white(), centre, 1.3);
  });
}

Buffer renderCheer(std::size_t n) {
  Buffer b(n);
  Rng rng(151);
  // Seven children, none quite together, none on quite the same note.
  for (int k = 0; k < 7; ++k) {
    const double start = 0.01 + rng.range(0.0, 0.09);
    addYay(b, rng, start, rng.range(270.0, 390.0), rng.range(0.7, 1.0), rng.range(0.95, 1.2));
  }
  // Claps, quicker at the start, thinning out as the voices fall away.
  double at = 0.06;
  while (at < 1.55) {
    addClap(b, rng, at, rng.range(0.5, 0.9) * (1.0 - 0.4 * at / 1.55));
    at += rng.range(0.045, 0.11) * (1.0 + at);
  }
  fadeEdges(b, 0.0, 0.2);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Music: 8 bars of 4/4 in C major at 112 bpm (17.14 s). Beats are counted from the loop start.

constexpr double kTuneBpm = 112.0;
constexpr int kTuneBars = 8;
constexpr double kTuneSeconds = kTuneBars * 4 * 60.0 / kTuneBpm;

struct ScoreNote {
  double beat, beats;
  int midi;
};

// Chords: C | Am | F | G | F | C | Dm | G7, and the G7 leads back to the C at the top.
constexpr ScoreNote kTuneMelody[] = {
    {0, 1, 72},    {1, 1, 76},    {2, 1, 79},    {3, 0.5, 76},  {3.5, 0.5, 74},                  // C
    {4, 1, 72},    {5, 1, 76},    {6, 2, 81},                                                    // Am
    {8, 1, 77},    {9, 1, 81},    {10, 1, 79},   {11, 1, 77},                                    // F
    {12, 1.5, 74}, {13.5, 0.5, 76}, {14, 2, 79},                                                 // G
    {16, 1, 81},   {17, 0.5, 79}, {17.5, 0.5, 77}, {18, 1, 81}, {19, 1, 84},                     // F
    {20, 1.5, 79}, {21.5, 0.5, 76}, {22, 1, 72}, {23, 1, 76},                                    // C
    {24, 1, 77},   {25, 1, 74},   {26, 1, 77},   {27, 1, 81},                                    // Dm
    {28, 1, 79},   {29, 1, 74},   {30, 1, 77},   {31, 0.5, 74}, {31.5, 0.5, 71},                 // G7
};

constexpr ScoreNote kTuneBass[] = {
    {0, 1.5, 48},  {1.5, 0.5, 48},  {2, 1, 55},  {3, 1, 52},   // C  C G E
    {4, 1.5, 45},  {5.5, 0.5, 45},  {6, 1, 52},  {7, 1, 48},   // Am A A E C
    {8, 1.5, 41},  {9.5, 0.5, 41},  {10, 1, 48}, {11, 1, 45},  // F  F F C A
    {12, 1.5, 43}, {13.5, 0.5, 43}, {14, 1, 50}, {15, 1, 47},  // G  G G D B
    {16, 1.5, 41}, {17.5, 0.5, 41}, {18, 1, 48}, {19, 1, 45},  // F
    {20, 1.5, 48}, {21.5, 0.5, 48}, {22, 1, 55}, {23, 1, 52},  // C
    {24, 1.5, 50}, {25.5, 0.5, 50}, {26, 1, 45}, {27, 1, 53},  // Dm D D A F
    {28, 1.5, 43}, {29.5, 0.5, 43}, {30, 1, 50}, {31, 1, 47},  // G7 G G D B, up to C
};

constexpr int kTuneChords[kTuneBars][3] = {
    {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},  // C Am F G
    {57, 60, 65}, {60, 64, 67}, {57, 62, 65}, {55, 59, 65},  // F C Dm G7
};

Buffer renderMusicTune(std::size_t n) {
  const double beat = 60.0 / kTuneBpm;
  const std::size_t tail = samplesFor(3.0);  // room for the last notes to ring on, then folded
  Buffer melody(n + tail), backing(n + tail), drums(n + tail);

  for (const ScoreNote& note : kTuneMelody)
    addNote(melody, note.beat * beat, midiToHz(note.midi), 0.6, kVibes, 0.005, 0.92 * note.beats * beat, 0.09);
  for (const ScoreNote& note : kTuneBass)
    addNote(backing, note.beat * beat, midiToHz(note.midi), 0.38, kBass, 0.008, 0.9 * note.beats * beat, 0.07);

  Rng rng(111);
  for (int bar = 0; bar < kTuneBars; ++bar) {
    const double barStart = 4.0 * bar * beat;
    for (double offbeat : {1.0, 3.0})  // chords on 2 and 4, against the bass on 1 and 3
      for (int midi : kTuneChords[bar])
        addNote(backing, barStart + offbeat * beat, midiToHz(midi), 0.11, kKeys, 0.01, 0.6 * beat, 0.12);
    addKick(drums, barStart, 0.4);
    addKick(drums, barStart + 2.0 * beat, 0.3);
    addBrush(drums, rng, barStart + beat, 0.12);
    addBrush(drums, rng, barStart + 3.0 * beat, 0.12);
    for (int eighth = 0; eighth < 8; ++eighth)
      addShaker(drums, rng, barStart + 0.5 * eighth * beat, eighth % 2 == 1 ? 0.09 : 0.05);
  }
  addBrush(drums, rng, (4.0 * kTuneBars - 0.5) * beat, 0.07);  // a little pickup into the top

  foldTail(melody, n);
  foldTail(backing, n);
  foldTail(drums, n);
  addLoopEcho(melody, samplesFor(0.75 * beat), {0.22, 0.09});

  Buffer mix(n);
  mixInto(mix, melody, 1.0);
  mixInto(mix, backing, 1.0);
  mixInto(mix, drums, 1.0);
  return mix;
}

// ---------------------------------------------------------------------------------------------
// Ambience

Buffer renderKitchenAmbience(std::size_t n) {
  const double loop = timeOf(n);
  // Room tone: a low soft rumble and a breath of air, crossfaded into a loop.
  const std::size_t overlap = samplesFor(1.0);
  Buffer bed(n + overlap);
  Rng rng(121);
  Wander drift(122, 0.5, loop + 2.0);
  Svf rumble, air;
  for (std::size_t i = 0; i < bed.size(); ++i) {
    const double x = rng.white();
    bed[i] = (0.9 + 0.1 * drift.at(timeOf(i))) * (0.1 * rumble.lowpass(x, 250.0, 0.6) + 0.012 * air.lowpass(x, 2000.0, 0.5));
  }
  Buffer room = crossfadeLoop(bed, n);
  // A fridge hum, whole cycles in the loop.
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    room[i] += 0.005 * std::sin(kTwoPi * 100.0 * t) + 0.002 * std::sin(kTwoPi * 200.0 * t);
  }

  // Events, wrapped round the loop end.
  const std::size_t tail = samplesFor(1.0);
  Buffer pot(n + tail), clinks(n + tail);
  // A pot simmering across the room: little clusters of low bubbles.
  Wander simmer(123, 1.5, loop + 2.0);
  for (double t = 0.0; t < loop;) {
    t += rng.range(0.12, 0.5) * (1.2 - 0.4 * simmer.at(t));
    const int count = 1 + static_cast<int>(rng.uniform() * 3.0);
    for (int k = 0; k < count; ++k)
      addPing(pot, t + rng.range(0.0, 0.08), rng.range(180.0, 520.0), rng.range(0.08, 0.25), rng.range(0.008, 0.02), 0.15);
  }
  Svf distance;
  for (double& x : pot) x = distance.lowpass(x, 900.0, 0.7);
  // Now and then a spoon touches a cup or a glass.
  addNote(clinks, 1.9, 1850.0, 0.25, kClink, 0.0008, 1.0, 0.05);
  addNote(clinks, 5.3, 2400.0, 0.2, kClink, 0.0008, 1.0, 0.05);
  addNote(clinks, 5.42, 2400.0, 0.12, kClink, 0.0008, 1.0, 0.05);
  addNote(clinks, 8.2, 1600.0, 0.22, kClink, 0.0008, 1.0, 0.05);
  foldTail(pot, n);
  foldTail(clinks, n);

  mixInto(room, pot, 1.0);
  mixInto(room, clinks, 1.0);
  return room;
}

// ---------------------------------------------------------------------------------------------
// The clips

enum class Kind { OneShot, Loop };

constexpr double kPeakCeilingDb = -3.0;  // no clip peaks higher (the limit is -1 dBFS)

struct Clip {
  const char* name;
  double seconds;
  Kind kind;
  double loudDb;  // loudness of its loudest 50 ms, dB below full scale (see setLevel)
  Buffer (*render)(std::size_t samples);
};

const Clip kClips[] = {
    {"click", 0.060, Kind::OneShot, -22.0, renderClick},
    {"pop", 0.120, Kind::OneShot, -20.0, renderPop},
    {"select", 0.250, Kind::OneShot, -20.0, renderSelect},
    {"complete", 1.200, Kind::OneShot, -18.0, renderComplete},
    {"link", 0.200, Kind::OneShot, -21.0, renderLink},
    {"spare", 0.150, Kind::OneShot, -24.0, renderSpare},
    {"pour_dry", 2.000, Kind::OneShot, -24.0, renderPourDry},
    {"pour_liquid", 2.000, Kind::OneShot, -22.0, renderPourLiquid},
    {"blender", 2.500, Kind::Loop, -24.0, renderBlender},
    {"end", 2.000, Kind::OneShot, -16.0, renderEnd},
    {"cut", 0.300, Kind::OneShot, -22.0, renderCut},
    {"splash", 0.400, Kind::OneShot, -20.0, renderSplash},
    {"scrub", 0.600, Kind::Loop, -24.0, renderScrub},
    {"swoosh", 0.300, Kind::OneShot, -22.0, renderSwoosh},
    {"music_tune", kTuneSeconds, Kind::Loop, -18.0, renderMusicTune},
    {"kitchen_ambience", 10.000, Kind::Loop, -36.0, renderKitchenAmbience},
    {"cheer", 1.600, Kind::OneShot, -17.0, renderCheer},
};

std::vector<std::int16_t> synthesise(const Clip& clip) {
  const std::size_t n = samplesFor(clip.seconds);
  Buffer b = clip.render(n);
  b.resize(n);
  if (clip.kind == Kind::OneShot) fadeEdges(b, 0.001, 0.004);  // begin and end on silence
  setLevel(b, clip.loudDb, kPeakCeilingDb);
  std::vector<std::int16_t> pcm(n);
  for (std::size_t i = 0; i < n; ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
  return pcm;
}

// ---------------------------------------------------------------------------------------------
// WAV files: the canonical 44-byte header, then the samples, all little-endian.

void putLe(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
  const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
  std::string bytes = "RIFF";
  putLe(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  putLe(bytes, 16, 4);         // fmt chunk size
  putLe(bytes, 1, 2);          // PCM
  putLe(bytes, 1, 2);          // mono
  putLe(bytes, kRate, 4);      // sample rate
  putLe(bytes, kRate * 2, 4);  // bytes per second
  putLe(bytes, 2, 2);          // bytes per frame
  putLe(bytes, 16, 2);         // bits per sample
  bytes += "data";
  putLe(bytes, dataSize, 4);
  for (std::int16_t s : pcm) putLe(bytes, static_cast<std::uint16_t>(s), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::uint32_t getLe(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])) << (8 * i);
  return value;
}

// Reads a 16-bit PCM mono 44100 Hz WAV file; returns false with a reason otherwise.
bool readWav(const std::filesystem::path& path, std::vector<std::int16_t>& pcm, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = "missing", false;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return error = "not a RIFF WAVE file", false;
  bool formatOk = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = getLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return error = "truncated chunk " + id, false;
    if (id == "fmt " && size >= 16) {
      formatOk = getLe(bytes, body, 2) == 1 && getLe(bytes, body + 2, 2) == 1 &&
                 getLe(bytes, body + 4, 4) == kRate && getLe(bytes, body + 14, 2) == 16;
      if (!formatOk) return error = "not 16-bit PCM mono 44100 Hz", false;
    } else if (id == "data") {
      if (!formatOk) return error = "data before fmt", false;
      pcm.resize(size / 2);
      for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(getLe(bytes, body + 2 * i, 2));
      return true;
    }
    at = body + size + (size & 1u);
  }
  return error = "no data chunk", false;
}

// ---------------------------------------------------------------------------------------------
// Check mode

constexpr double kMaxPeakDb = -1.0;
constexpr int kMaxEdge = 8;  // a one-shot must begin and end within this many steps of silence

// Fails a loop whose wrap-around bends harder than nearly any point inside it: a click shows as
// a spike in the second difference (the curve's bend), whatever the waveform's slope there.
bool loopJoinIsSmooth(const std::vector<std::int16_t>& pcm, int& bend, int& typical) {
  const std::size_t n = pcm.size();
  auto bendAt = [&](std::size_t i) {  // second difference around sample i, wrapping round
    return std::abs(pcm[(i + 1) % n] - 2 * pcm[i] + pcm[(i + n - 1) % n]);
  };
  std::vector<int> bends;
  bends.reserve(n);
  for (std::size_t i = 1; i + 1 < n; ++i) bends.push_back(bendAt(i));
  auto at = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() * 999 / 1000);
  std::nth_element(bends.begin(), at, bends.end());
  typical = *at;
  bend = std::max(bendAt(n - 1), bendAt(0));
  return bend <= std::max(typical, kMaxEdge);
}

int check(const std::filesystem::path& dir) {
  int failures = 0;
  std::printf("%-22s %9s %9s %9s %9s  %-24s %s\n", "file", "seconds", "expected", "peak dB", "loud dB", "edges", "result");
  for (const Clip& clip : kClips) {
    const std::string file = std::string(clip.name) + ".wav";
    std::vector<std::int16_t> pcm;
    std::string error;
    if (!readWav(dir / file, pcm, error) || pcm.size() < 2) {
      std::printf("%-22s %s\n", file.c_str(), error.empty() ? "too short" : error.c_str());
      ++failures;
      continue;
    }
    Buffer sound(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) sound[i] = pcm[i] / 32767.0;
    const double peakDb = gainToDb(peakOf(sound));
    const double loudDb = gainToDb(loudnessOf(sound));
    std::vector<std::string> problems;
    if (pcm.size() != samplesFor(clip.seconds)) problems.push_back("length");
    if (peakDb > kMaxPeakDb) problems.push_back("peak");
    char edges[64];
    if (clip.kind == Kind::Loop) {
      int bend = 0, typical = 0;
      if (!loopJoinIsSmooth(pcm, bend, typical)) problems.push_back("loop click");
      std::snprintf(edges, sizeof edges, "join bend %d (p99.9 %d)", bend, typical);
    } else {
      const int first = std::abs(static_cast<int>(pcm.front()));
      const int last = std::abs(static_cast<int>(pcm.back()));
      if (first > kMaxEdge || last > kMaxEdge) problems.push_back("edge click");
      std::snprintf(edges, sizeof edges, "start %d end %d", first, last);
    }
    std::string result = problems.empty() ? "ok" : "FAIL:";
    for (const std::string& p : problems) result += " " + p;
    std::printf("%-22s %9.3f %9.3f %9.2f %9.2f  %-24s %s\n", file.c_str(), timeOf(pcm.size()), clip.seconds, peakDb,
                loudDb, edges, result.c_str());
    if (!problems.empty()) ++failures;
  }
  std::printf("%s\n", failures == 0 ? "all clips ok" : "some clips FAILED");
  return failures == 0 ? 0 : 1;
}

int writeAll(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Clip& clip : kClips) {
    const std::filesystem::path path = dir / (std::string(clip.name) + ".wav");
    if (!writeWav(path, synthesise(clip))) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  std::printf("synth_sounds: wrote %zu clips to %s\n", std::size(kClips), dir.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--check") return check(args[1]);
  if (args.size() == 1 && !args[0].starts_with("-")) return writeAll(args[0]);
  std::fprintf(stderr,
               "usage: synth_sounds OUT_DIR        write every clip as a WAV file\n"
               "       synth_sounds --check DIR    print length and peak of each clip, fail on problems\n");
  return 2;
}
