#include "platform/sound/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds a rate so that it fits a whole number of cycles (at least one) into `seconds`.
double WholeCycles(double hz, double seconds) {
  if (hz <= 0) return 0;
  return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// Shape of decay and release: 0 … 1 over u = 0 … 1, linear for curve 0, faster start for more.
double Shape(double u, double curve) {
  u = std::clamp(u, 0.0, 1.0);
  if (curve < 1e-3) return u;
  return (1.0 - std::exp(-curve * u)) / (1.0 - std::exp(-curve));
}

double EnvelopeBeforeGate(const EnvelopeRecipe& e, double t) {
  if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.0;
  t -= e.attack;
  if (t < e.decay) return 1.0 + (e.sustain - 1.0) * Shape(t / e.decay, e.curve);
  return e.sustain;
}

// Envelope level at `t` seconds into a voice whose gate closes at `gate` seconds.
double EnvelopeAt(const EnvelopeRecipe& e, double t, double gate) {
  if (t < gate) return EnvelopeBeforeGate(e, t);
  const double from = EnvelopeBeforeGate(e, gate);
  if (e.release <= 0) return 0;
  return from * (1.0 - Shape((t - gate) / e.release, e.curve));
}

// Correction for the jump of a band-limited step (PolyBLEP); p is the phase 0 … 1, dt its step.
double PolyBlep(double p, double dt) {
  if (p < dt) {
    p /= dt;
    return p + p - p * p - 1.0;
  }
  if (p > 1.0 - dt) {
    p = (p - 1.0) / dt;
    return p * p + p + p + 1.0;
  }
  return 0.0;
}

class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }
  double Pink() {  // −3 dB per octave (a well-known set of one-pole sections)
    const double w = White();
    b_[0] = 0.99886 * b_[0] + w * 0.0555179;
    b_[1] = 0.99332 * b_[1] + w * 0.0750759;
    b_[2] = 0.96900 * b_[2] + w * 0.1538520;
    b_[3] = 0.86650 * b_[3] + w * 0.3104856;
    b_[4] = 0.55000 * b_[4] + w * 0.5329522;
    b_[5] = -0.7616 * b_[5] - w * 0.0168980;
    const double out = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362;
    b_[6] = w * 0.115926;
    return out * 0.11;
  }
  double Brown() {  // −6 dB per octave: leaky sum of white noise
    brown_ = (brown_ + 0.02 * White()) / 1.02;
    return brown_ * 3.5;
  }

 private:
  uint32_t state_;
  double b_[7] = {};
  double brown_ = 0;
};

// sin(2π p) for a phase p in 0 … 1, from a table with linear interpolation (error below 1e-6).
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * double(i) / double(kSize));
  }
  double operator()(double p) const {
    const double x = p * double(kSize);
    const size_t i = size_t(x);
    const double f = x - double(i);
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  static constexpr size_t kSize = 4096;
  double table_[kSize + 1];
};
const SineTable kSine;

// sin(2π x) and cos(2π x) for any x, from the table: the slow modulations (vibrato, tremolo) are
// taken every sample.
double SinCycles(double x) { return kSine(x - std::floor(x)); }
double CosCycles(double x) { return SinCycles(x + 0.25); }

// State-variable filter in trapezoidal form: stable under fast cutoff changes.
class StateVariableFilter {
 public:
  void SetCutoff(double cutoff, double q, double sampleRate) {
    if (cutoff == cutoff_ && q == q_) return;
    cutoff_ = cutoff;
    q_ = q;
    const double g = std::tan(kTwoPi * 0.5 * std::clamp(cutoff, 10.0, 0.45 * sampleRate) / sampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double Process(double x, FilterType type) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type) {
      case FilterType::Lowpass: return v2;
      case FilterType::Bandpass: return v1 * k_;  // gain 1 at the centre
      case FilterType::Highpass: return x - k_ * v1 - v2;
      case FilterType::None: break;
    }
    return x;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
  double cutoff_ = -1, q_ = -1, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
};

// One sounding voice of a layer: a whole layer without notes, or one note.
struct VoiceSettings {
  double freq = 220;         // Hz at the start
  double gain = 1;
  double lengthSeconds = 1;  // time over which glides and sweeps run
  double gateSeconds = 1;    // when the release begins
  bool envelope = true;      // false: steady loop layer at full level
  uint32_t seed = 1;
};

// Renders `count` samples of a voice, the first at `t0` seconds of voice time, into `out`.
void RenderVoice(const LayerRecipe& layer, const VoiceSettings& v, double t0, size_t count, double sampleRate,
                 double loopSeconds, std::vector<double>& out) {
  out.assign(count, 0.0);
  const bool loop = loopSeconds > 0;
  auto rate = [&](double hz) { return loop ? WholeCycles(hz, loopSeconds) : hz; };
  const double detune = std::pow(2.0, layer.detuneCents / 1200.0);
  const double baseFreq = v.freq * detune;
  const double glide = (layer.freqEnd > 0 && !loop) ? std::log(layer.freqEnd * detune / baseFreq) : 0.0;
  const double vibratoRate = rate(layer.vibrato.rate);
  const double vibratoSwing = std::pow(2.0, layer.vibrato.depth / 12.0) - 1.0;
  const double tremoloRate = rate(layer.tremolo.rate);
  const FilterRecipe& f = layer.filter;
  const double sweep = (f.cutoffEnd > 0 && !loop) ? std::log(f.cutoffEnd / f.cutoff) : 0.0;
  const double lfoRate = rate(f.lfo.rate);

  // Partials: one phase each; a plain wave uses the first.
  std::vector<Partial> partials = layer.partials;
  if (layer.wave != Wave::Harmonics) partials = {Partial{1, 1}};
  std::vector<double> ratio(partials.size());
  for (size_t i = 0; i < partials.size(); ++i)
    ratio[i] = loop ? rate(baseFreq * partials[i].ratio) / std::max(1e-9, rate(baseFreq)) : partials[i].ratio;
  const double loopBase = loop ? rate(baseFreq) : baseFreq;
  std::vector<double> phase(partials.size(), 0.0);
  if (loop) {  // steady loop layers start their pre-roll mid-cycle
    for (size_t i = 0; i < phase.size(); ++i) {
      const double cycles = loopBase * ratio[i] * t0;
      phase[i] = cycles - std::floor(cycles);
    }
  }

  NoiseSource noise(v.seed);
  StateVariableFilter filter;
  const double driveNorm = layer.drive > 0 ? 1.0 / std::tanh(layer.drive) : 1.0;
  const double dtSeconds = 1.0 / sampleRate;
  for (size_t n = 0; n < count; ++n) {
    const double t = t0 + double(n) * dtSeconds;
    const double u = v.lengthSeconds > 0 ? std::clamp(t / v.lengthSeconds, 0.0, 1.0) : 0.0;
    double hz = glide != 0 ? loopBase * std::exp(glide * u) : loopBase;
    // Vibrato as a linear swing of the frequency: over whole vibrato cycles the phase gains
    // exactly what the steady frequency gives, so loops stay in phase at the seam.
    if (vibratoRate > 0) hz *= 1.0 + vibratoSwing * SinCycles(vibratoRate * t);

    double x = 0;
    switch (layer.wave) {
      case Wave::Noise: x = noise.White(); break;
      case Wave::Pink: x = noise.Pink(); break;
      case Wave::Brown: x = noise.Brown(); break;
      default: {
        for (size_t i = 0; i < partials.size(); ++i) {
          const double step = hz * ratio[i] / sampleRate;
          if (step >= 0.45) continue;  // above the highest frequency the clip can hold
          const double p = phase[i];
          double s = 0;
          switch (layer.wave) {
            case Wave::Sine:
            case Wave::Harmonics: s = kSine(p); break;
            case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(p - 0.5); break;
            case Wave::Saw: s = 2.0 * p - 1.0 - PolyBlep(p, step); break;
            case Wave::Square: {
              const double q = p + 0.5 - std::floor(p + 0.5);
              s = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, step) - PolyBlep(q, step);
              break;
            }
            case Wave::Pulse: {
              const double w = layer.width;
              const double q = p + 1.0 - w - std::floor(p + 1.0 - w);
              s = (p < w ? 1.0 : -1.0) + PolyBlep(p, step) - PolyBlep(q, step) - (2.0 * w - 1.0);
              break;
            }
            default: break;
          }
          x += s * partials[i].gain;
          phase[i] += step;  // |step| < 0.45: one wrap at most, as floor would make it
          if (phase[i] >= 1.0) phase[i] -= 1.0;
          else if (phase[i] < 0.0) phase[i] += 1.0;
        }
      }
    }
    if (layer.drive > 0) x = std::tanh(layer.drive * x) * driveNorm;
    if (f.type != FilterType::None) {
      // A moving cutoff is updated every 16 samples (0.4 ms): smooth enough, and far cheaper.
      if (n % 16 == 0) {
        double cutoff = sweep != 0 ? f.cutoff * std::exp(sweep * u) : f.cutoff;
        if (lfoRate > 0) cutoff *= std::pow(2.0, f.lfo.depth * std::sin(kTwoPi * lfoRate * t));
        filter.SetCutoff(cutoff, f.q, sampleRate);
      }
      x = filter.Process(x, f.type);
    }
    double level = v.gain;
    if (tremoloRate > 0) level *= 1.0 - layer.tremolo.depth * 0.5 * (1.0 - CosCycles(tremoloRate * t));
    if (v.envelope) level *= EnvelopeAt(layer.envelope, std::max(0.0, t), v.gateSeconds);
    out[n] = x * level;
  }
}

}  // namespace

AudioClip Synthesize(const SoundRecipe& recipe, std::string name, std::vector<std::string>& problems) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = recipe.sampleRate;
  clip.loopable = recipe.loop;
  const double sr = recipe.sampleRate;
  const size_t total = std::max<size_t>(1, size_t(std::llround(recipe.lengthSeconds * sr)));
  const double loopSeconds = recipe.loop ? double(total) / sr : 0.0;
  // Loops: a cross-fade of up to 50 ms over the seam, after a pre-roll that settles filters.
  const size_t fade = recipe.loop ? std::min<size_t>(size_t(0.05 * sr), total / 4) : 0;
  const size_t preRoll = recipe.loop ? size_t(0.25 * sr) : 0;

  std::vector<double> mix(total + fade, 0.0);
  std::vector<double> periodic(recipe.loop ? total : 0, 0.0);  // notes of loops, wrapped at the end
  std::vector<double> voice;
  for (size_t li = 0; li < recipe.layers.size(); ++li) {
    const LayerRecipe& layer = recipe.layers[li];
    const uint32_t layerSeed = recipe.seed * 2654435761u + uint32_t(li) * 40503u + 1u;
    const double release = layer.envelope.release;
    if (layer.notes.empty()) {
      VoiceSettings v;
      v.freq = layer.freq;
      v.gain = layer.gain;
      v.seed = layerSeed;
      if (recipe.loop) {
        v.envelope = false;
        v.lengthSeconds = loopSeconds;
        RenderVoice(layer, v, -double(preRoll) / sr, preRoll + total + fade, sr, loopSeconds, voice);
        for (size_t i = 0; i < total + fade; ++i) mix[i] += voice[preRoll + i];
      } else {
        const size_t begin = size_t(std::llround(layer.start * sr));
        const double seconds = layer.duration < 0 ? recipe.lengthSeconds - layer.start : layer.duration;
        const size_t count = std::min(size_t(std::llround(seconds * sr)), total - std::min(total, begin));
        v.lengthSeconds = seconds;
        v.gateSeconds = std::max(0.0, seconds - release);
        RenderVoice(layer, v, 0.0, count, sr, 0.0, voice);
        for (size_t i = 0; i < count; ++i) mix[begin + i] += voice[i];
      }
      continue;
    }
    for (size_t ni = 0; ni < layer.notes.size(); ++ni) {
      const NoteRecipe& note = layer.notes[ni];
      VoiceSettings v;
      v.freq = note.freq;
      v.gain = layer.gain * note.gain;
      v.seed = layerSeed + uint32_t(ni) * 7919u;
      v.gateSeconds = note.length;
      v.lengthSeconds = note.length + release;
      const size_t begin = size_t(std::llround(note.start * sr));
      const size_t count = size_t(std::llround(v.lengthSeconds * sr));
      RenderVoice(layer, v, 0.0, count, sr, 0.0, voice);
      if (recipe.loop) {
        for (size_t i = 0; i < count; ++i) periodic[(begin + i) % total] += voice[i];
      } else {
        for (size_t i = 0; i < count && begin + i < total; ++i) mix[begin + i] += voice[i];
      }
    }
  }

  if (recipe.loop) {
    for (size_t i = 0; i < total + fade; ++i) mix[i] += periodic[i % total];
    // Cross-fade the run-on past the end into the start: sample 0 continues from the last one.
    for (size_t i = 0; i < fade; ++i) {
      const double w = double(i) / double(fade);
      mix[i] = mix[i] * w + mix[total + i] * (1.0 - w);
    }
    mix.resize(total);
    double mean = 0;
    for (const double s : mix) mean += s;
    mean /= double(total);
    for (double& s : mix) s -= mean;
  } else {
    mix.resize(total);
    // DC blocker (a 5 Hz high-pass) keeps the one-shot centred without moving its start.
    const double r = 1.0 - kTwoPi * 5.0 / sr;
    double prevIn = 0, prevOut = 0;
    for (double& s : mix) {
      const double y = s - prevIn + r * prevOut;
      prevIn = s;
      prevOut = y;
      s = y;
    }
    const size_t fadeIn = std::min(total, size_t(0.001 * sr));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= double(i) / double(fadeIn);
    const size_t fadeOut = std::min(total, size_t(0.005 * sr));
    for (size_t i = 0; i < fadeOut; ++i) mix[total - 1 - i] *= double(i) / double(fadeOut);
  }

  double peak = 0;
  for (const double s : mix) peak = std::max(peak, std::fabs(s));
  if (peak < 1e-9) {
    problems.push_back("/layers: the recipe renders silence");
    peak = 1;
  }
  const double scale = std::pow(10.0, recipe.peakDb / 20.0) / peak;
  clip.samples.resize(total);
  for (size_t i = 0; i < total; ++i) clip.samples[i] = AudioClip::ToSample(float(mix[i] * scale));
  return clip;
}

}  // namespace platform
