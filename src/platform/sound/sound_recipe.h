#pragma once
// Sound recipes: the synthesiser settings of one clip, read from content/sounds/<name>.json.
//
// A recipe is an object:
//   "length"      seconds of the clip, 0.01 … 60 (required)
//   "sampleRate"  samples per second, 8000 … 96000 (44100)
//   "loop"        the clip is made to loop without a seam (false), see below
//   "peak"        level of the loudest sample after mixing, dBFS, −60 … −0.1 (−3)
//   "seed"        seed of the noise sources (1)
//   "layers"      list of layers, summed (required, at least one)
//
// A layer is one voice:
//   "wave"        "sine", "triangle", "saw", "square", "pulse", "noise" (white), "pink", "brown"
//   "harmonics"   instead of "wave": additive partials, either gains of partials 1, 2, 3 … of the
//                 frequency ([1, 0.5, 0.3]) or [ratio, gain] pairs ([[1, 1], [2.76, 0.4]])
//   "freq"        frequency in Hz, or a note name such as "A4" (440 Hz), "C#5", "Bb2"
//   "freqEnd"     glide to this frequency (exponential) over the layer; not in loops
//   "detune"      cents added to every frequency (0)
//   "width"       duty cycle of "pulse", 0.05 … 0.95 (0.5)
//   "gain"        linear gain (1); or "db": gain in decibels
//   "start", "duration"  seconds in the clip where a layer without notes sounds (0, to the end);
//                 not in loops, where such a layer runs the whole clip
//   "notes"       the layer plays once per note: [pitch, start s, length s] or
//                 [pitch, start s, length s, gain]; pitch is Hz or a note name. A note sounds for
//                 its length and then its envelope's release.
//   "envelope"    {"attack", "decay", "release": seconds, "sustain": 0 … 1, "curve": shape of
//                 decay and release, 0 linear … 10 very fast (4)}; a layer without notes starts
//                 its release so that it has ended at start + duration. Not for loop layers
//                 without notes.
//   "vibrato"     {"rate": Hz, "depth": semitones}
//   "tremolo"     {"rate": Hz, "depth": 0 … 1}
//   "drive"       soft saturation before the filter, 0 clean … 20 (0)
//   "filter"      {"type": "lowpass" | "highpass" | "bandpass", "cutoff": Hz, "cutoffEnd": Hz
//                 (exponential sweep over the layer or note), "q": 0.3 … 20 (0.707),
//                 "lfo": {"rate": Hz, "depth": octaves}}
//
// Loops: periodic parts (frequencies, vibrato, tremolo and filter sweeps by LFO) are rounded to
// whole cycles over the clip's length, so they repeat exactly; noise and filter tails are
// cross-faded over the seam; notes that ring past the end carry on at the start. One-shots fade
// in over 1 ms and out over the last 5 ms so they never start or stop with a click. Both kinds
// have any DC offset removed and are scaled so their loudest sample is at "peak".
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace platform {

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, Pink, Brown, Harmonics };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Partial {
  double ratio = 1;  // of the layer's frequency
  double gain = 1;
};

struct EnvelopeRecipe {
  double attack = 0.005;  // seconds
  double decay = 0;       // seconds
  double sustain = 1;     // 0 … 1
  double release = 0.01;  // seconds
  double curve = 4;       // 0 linear … 10
};

struct ModulationRecipe {
  double rate = 0;   // Hz
  double depth = 0;  // semitones (vibrato), 0 … 1 (tremolo), octaves (filter)
};

struct FilterRecipe {
  FilterType type = FilterType::None;
  double cutoff = 1000;    // Hz
  double cutoffEnd = 0;    // Hz; 0: no sweep
  double q = 0.7071;
  ModulationRecipe lfo;
};

struct NoteRecipe {
  double freq = 440;    // Hz
  double start = 0;     // seconds
  double length = 0.2;  // seconds before the release
  double gain = 1;
};

struct LayerRecipe {
  Wave wave = Wave::Sine;
  std::vector<Partial> partials;  // for Wave::Harmonics
  double freq = 220;              // Hz
  double freqEnd = 0;             // Hz; 0: no glide
  double detuneCents = 0;
  double width = 0.5;
  double gain = 1;
  double start = 0;               // seconds
  double duration = -1;           // seconds; < 0: to the end of the clip
  std::vector<NoteRecipe> notes;
  bool hasEnvelope = false;
  EnvelopeRecipe envelope;
  ModulationRecipe vibrato, tremolo;
  double drive = 0;
  FilterRecipe filter;
};

struct SoundRecipe {
  double lengthSeconds = 1;
  int sampleRate = 44100;
  bool loop = false;
  double peakDb = -3;
  unsigned seed = 1;
  std::vector<LayerRecipe> layers;
};

/// The most work a recipe may ask of the synthesiser: samples rendered × partials, summed over
/// layers and notes (the shipped clips ask for at most a few million).
inline constexpr double kMaxSynthesisWork = 100e6;

/// Reads a recipe document. Problems go to `problems` as "<pointer>: what is wrong"; the
/// recipe is usable only when `problems` gained no entry. Unknown keys are reported too.
SoundRecipe ParseSoundRecipe(const Json& document, std::vector<std::string>& problems);

/// Frequency in Hz of a note name ("A4" = 440, "C#5", "Bb2"); 0 when it is not one.
double NoteFrequency(const std::string& name);

}  // namespace platform
