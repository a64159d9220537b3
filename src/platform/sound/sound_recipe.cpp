/*
 * Turns a recipe document into a SoundRecipe, gathering problems in one list rather than stopping
 * at the first. ParseSoundRecipe reads the clip's own fields before the layers, because ReadLayer
 * and ReadNotes check times against the clip's length, and ReadLayer applies stricter rules when
 * it loops. The Read helpers each look up one member of their parent object and leave the defaults
 * in place when it is absent. Values that failed a check can remain in the result, so callers must
 * look at the problems before using it. Last comes a bound on the total rendering work.
 */
#include "platform/sound/sound_recipe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/codec.h"
#include "platform/core/json_object_reader.h"

namespace platform {
namespace {

/// A frequency in Hz (1 … 20000) or a note name, at `at` in the document.
double FrequencyValue(const Json& v, const std::string& at, std::vector<std::string>& problems) {
  if (v.is_number()) {
    // Both branches return 0 after reporting, a value no accepted frequency can have.
    const double f = v.get<double>();
    if (f >= 1 && f <= 20000) return f;
    problems.push_back(at + ": expects a frequency of 1 … 20000 Hz, got " + v.dump());
    return 0;
  }
  if (v.is_string()) {
    const double f = NoteFrequency(v.get<std::string>());
    if (f > 0) return f;
    problems.push_back(at + ": \"" + v.get<std::string>() + "\" is not a note name (like \"A4\", \"C#5\", \"Bb2\")");
    return 0;
  }
  problems.push_back(at + ": expects a frequency in Hz or a note name, got " + DescribeJson(v));
  return 0;
}

// An absent key leaves `out` as it was, which for "freqEnd" is 0, meaning no glide.
void Frequency(JsonObjectReader& r, const char* key, double& out) {
  if (const Json* v = r.Find(key)) out = FrequencyValue(*v, r.At(key), r.Problems());
}

// `maxDepth` is in the caller's unit: 12 semitones for vibrato, 1 for tremolo, 6 octaves for a
// filter's LFO. When the key is absent the rate stays 0, which the synthesiser takes as no
// modulation.
void ReadModulation(JsonObjectReader& parent, const char* key, ModulationRecipe& out, double maxDepth,
                    std::vector<std::string>& problems) {
  const Json* v = parent.Find(key);
  if (!v) return;
  JsonObjectReader r(*v, parent.Pointer() + "/" + key, problems);
  if (!r.IsObject("{\"rate\": Hz, \"depth\": …}")) return;
  r.Number("rate", out.rate, 0, 100);
  r.Number("depth", out.depth, 0, maxDepth);
  r.Finish();
}

void ReadEnvelope(JsonObjectReader& parent, LayerRecipe& layer, std::vector<std::string>& problems) {
  const Json* v = parent.Find("envelope");
  if (!v) return;
  JsonObjectReader r(*v, parent.Pointer() + "/envelope", problems);
  if (!r.IsObject("an envelope {\"attack\", \"decay\", \"sustain\", \"release\"}")) return;
  // Recorded apart from the values because `envelope` holds usable defaults either way: a one-shot
  // layer without this key is still shaped by the default attack and release. The flag lets
  // ReadLayer reject an envelope written for a steady loop layer.
  layer.hasEnvelope = true;
  EnvelopeRecipe& e = layer.envelope;
  r.Number("attack", e.attack, 0, 30);
  r.Number("decay", e.decay, 0, 60);
  r.Number("sustain", e.sustain, 0, 1);
  r.Number("release", e.release, 0, 30);
  r.Number("curve", e.curve, 0, 10);
  r.Finish();
}

void ReadFilter(JsonObjectReader& parent, FilterRecipe& f, std::vector<std::string>& problems) {
  const Json* v = parent.Find("filter");
  if (!v) return;
  JsonObjectReader r(*v, parent.Pointer() + "/filter", problems);
  if (!r.IsObject("a filter {\"type\", \"cutoff\", …}")) return;
  // The presence of the object switches the filter on, so one without a "type" is a lowpass rather
  // than None.
  f.type = FilterType::Lowpass;
  r.Choice<FilterType>("type", f.type,
                       {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass},
                        {"bandpass", FilterType::Bandpass}});
  r.Number("cutoff", f.cutoff, 10, 20000);
  r.Number("cutoffEnd", f.cutoffEnd, 10, 20000);
  r.Number("q", f.q, 0.3, 20);
  ReadModulation(r, "lfo", f.lfo, 6, problems);
  r.Finish();
}

void ReadNotes(JsonObjectReader& parent, LayerRecipe& layer, const SoundRecipe& recipe,
               std::vector<std::string>& problems) {
  const Json* v = parent.Find("notes");
  if (!v) return;
  const std::string at = parent.Pointer() + "/notes";
  if (!v->is_array() || v->empty()) {
    problems.push_back(at + ": expects a list of notes [pitch, start, length(, gain)], got " + DescribeJson(*v));
    return;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& n = (*v)[i];
    const std::string here = at + "/" + std::to_string(i);
    // The shape is settled first, so the reads below can index and convert without checking again.
    // The pitch is left to FrequencyValue, which accepts a number or a string.
    if (!n.is_array() || n.size() < 3 || n.size() > 4 || !n[1].is_number() || !n[2].is_number() ||
        (n.size() == 4 && !n[3].is_number())) {
      problems.push_back(here + ": a note is [pitch, start seconds, length seconds(, gain)], got " + n.dump());
      continue;
    }
    NoteRecipe note;
    note.freq = FrequencyValue(n[0], here + "/0", problems);
    note.start = n[1].get<double>();
    note.length = n[2].get<double>();
    if (n.size() == 4) note.gain = n[3].get<double>();
    // The end is excluded: in a 2 s clip a note may start at 1.99 but not at 2, where none of it
    // would fall inside.
    if (note.start < 0 || note.start >= recipe.lengthSeconds)
      problems.push_back(here + "/1: a note starts inside the clip (0 … its length), got " + n[1].dump());
    if (note.length <= 0 || note.length > 60) problems.push_back(here + "/2: expects a length of 0 … 60 s, got " + n[2].dump());
    // n[3] exists whenever this reports, because a note without a gain keeps the default 1, which
    // is in range.
    if (note.gain < 0 || note.gain > 4) problems.push_back(here + "/3: expects a gain of 0 … 4, got " + n[3].dump());
    // A note with a value out of range is still added, so the later check for notes together with
    // "start" or "duration" sees it.
    layer.notes.push_back(note);
  }
}

LayerRecipe ReadLayer(const Json& j, const std::string& pointer, const SoundRecipe& recipe,
                      std::vector<std::string>& problems) {
  LayerRecipe layer;
  JsonObjectReader r(j, pointer, problems);
  if (!r.IsObject("a layer")) return layer;
  const Json* wave = r.Find("wave");
  const Json* harmonics = r.Find("harmonics");
  if (wave && harmonics) r.Problem("harmonics", "a layer has either \"wave\" or \"harmonics\", not both");
  if (!wave && !harmonics) r.Problem("", "a layer needs a \"wave\" or \"harmonics\"");
  r.Choice<Wave>("wave", layer.wave,
                 {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square},
                  {"pulse", Wave::Pulse}, {"noise", Wave::Noise}, {"pink", Wave::Pink}, {"brown", Wave::Brown}});
  if (harmonics) {
    // Set after the choice of "wave", so harmonics win when both are given; that case has already
    // been reported.
    layer.wave = Wave::Harmonics;
    if (!harmonics->is_array() || harmonics->empty()) {
      r.Problem("harmonics", "expects a list of gains or [ratio, gain] pairs, got " + DescribeJson(*harmonics));
    } else {
      for (size_t i = 0; i < harmonics->size(); ++i) {
        const Json& h = (*harmonics)[i];
        Partial p;
        if (h.is_number()) {
          // The ratio follows the place in the list, pairs included: [1, 0.5, 0.3] gives ratios 1,
          // 2 and 3, and in [[1, 1], 0.5] the bare gain belongs to ratio 2.
          p.ratio = double(i + 1);
          p.gain = h.get<double>();
        } else if (h.is_array() && h.size() == 2 && h[0].is_number() && h[1].is_number()) {
          p.ratio = h[0].get<double>();
          p.gain = h[1].get<double>();
        } else {
          r.Problem("harmonics/" + std::to_string(i), "expects a gain or [ratio, gain], got " + h.dump());
          continue;
        }
        // A negative gain is allowed and turns the partial upside down; a ratio of 0 is not, as it
        // would never oscillate.
        if (!(p.ratio > 0 && p.ratio <= 64) || !(std::fabs(p.gain) <= 4))
          r.Problem("harmonics/" + std::to_string(i), "expects a ratio of 0 … 64 and a gain of −4 … 4, got " + h.dump());
        layer.partials.push_back(p);
      }
    }
  }
  Frequency(r, "freq", layer.freq);
  Frequency(r, "freqEnd", layer.freqEnd);
  r.Number("detune", layer.detuneCents, -1200, 1200);
  r.Number("width", layer.width, 0.05, 0.95);
  r.Number("gain", layer.gain, 0, 4);
  if (const Json* db = r.Find("db")) {
    if (!db->is_number() || db->get<double>() < -80 || db->get<double>() > 12)
      r.Problem("db", "expects a gain of −80 … 12 dB, got " + DescribeJson(*db));
    else
      layer.gain *= std::pow(10.0, db->get<double>() / 20.0);
  }
  // Presence is noted separately because the values cannot show it: an explicit "start" of 0
  // equals the default, yet is still refused beside notes and in steady loops.
  const bool hasStart = r.Find("start") != nullptr;
  const bool hasDuration = r.Find("duration") != nullptr;
  r.Number("start", layer.start, 0, recipe.lengthSeconds);
  r.Number("duration", layer.duration, 0.001, 60);
  ReadNotes(r, layer, recipe, problems);
  ReadEnvelope(r, layer, problems);
  ReadModulation(r, "vibrato", layer.vibrato, 12, problems);
  ReadModulation(r, "tremolo", layer.tremolo, 1, problems);
  r.Number("drive", layer.drive, 0, 20);
  ReadFilter(r, layer.filter, problems);
  r.Finish();

  if (!layer.notes.empty() && (hasStart || hasDuration))
    r.Problem("notes", "a layer with notes takes its times from the notes; remove \"start\" and \"duration\"");
  if (recipe.loop && layer.notes.empty()) {
    // A loop layer without notes is a steady sound over the whole clip.
    if (hasStart || hasDuration) r.Problem("start", "in a loop a layer without notes runs the whole clip; remove \"start\" and \"duration\"");
    if (layer.hasEnvelope) r.Problem("envelope", "in a loop a layer without notes has no envelope (it would click at the seam)");
    if (layer.freqEnd > 0) r.Problem("freqEnd", "a glide cannot loop; use \"vibrato\" for movement");
    if (layer.filter.cutoffEnd > 0) r.Problem("filter/cutoffEnd", "a filter sweep cannot loop; use the filter's \"lfo\"");
  }
  return layer;
}

}  // namespace

// Takes a capital letter, an optional # or b, an optional minus and exactly one octave digit. For
// "Bb2", B is 11, the flat makes it 10, and (2 + 1) × 12 + 10 = 46; that is 23 semitones below A4,
// about 116.5 Hz.
double NoteFrequency(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 4) return 0;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  // Catches a name that ends after its accidental, such as "C#", before the octave is read.
  if (i >= name.size()) return 0;
  bool negative = false;
  if (name[i] == '-') negative = true, ++i;
  // The digit must be the last character, so "C10" is refused.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
  const int octave = (negative ? -1 : 1) * (name[i] - '0');
  const int midi = (octave + 1) * 12 + semitone;  // C4 = 60, A4 = 69
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundRecipe ParseSoundRecipe(const Json& document, std::vector<std::string>& problems) {
  SoundRecipe recipe;
  JsonObjectReader r(document, "", problems);
  if (!r.IsObject("a sound recipe")) return recipe;
  if (!r.Find("length")) r.Problem("", "a recipe needs a \"length\" in seconds");
  r.Number("length", recipe.lengthSeconds, 0.01, 60);
  // Read through a double and then cut to a whole number: 44100.5 becomes 44100. The default goes
  // in first, so an absent key changes nothing.
  double rate = recipe.sampleRate;
  r.Number("sampleRate", rate, 8000, 96000);
  recipe.sampleRate = int(rate);
  r.Bool("loop", recipe.loop);
  r.Number("peak", recipe.peakDb, -60, -0.1);
  double seed = recipe.seed;
  // The upper limit is 2^32 − 1, the largest value a 32-bit unsigned can hold, so the conversion
  // below does not overflow.
  r.Number("seed", seed, 0, 4294967295.0);
  recipe.seed = unsigned(seed);
  const Json* layers = r.Find("layers");
  if (!layers || !layers->is_array() || layers->empty()) {
    r.Problem("layers", "a recipe needs a list of one or more layers");
  } else {
    for (size_t i = 0; i < layers->size(); ++i)
      recipe.layers.push_back(ReadLayer((*layers)[i], "/layers/" + std::to_string(i), recipe, problems));
  }
  r.Finish();
  // The synthesiser renders every layer or note sample by sample for each partial: bound that
  // work, so a recipe of many long notes and partials cannot stall the game while it loads.
  double work = 0;
  for (const LayerRecipe& layer : recipe.layers) {
    // A plain wave has no partials listed but costs as much as one.
    const double partials = double(std::max<size_t>(1, layer.partials.size()));
    const double release = layer.hasEnvelope ? layer.envelope.release : 0;
    // Counts the whole clip even when "start" or "duration" make the layer shorter, so the
    // estimate errs on the high side.
    if (layer.notes.empty()) work += (recipe.lengthSeconds + release) * partials;
    // Notes count in full even where they run past the clip's end, because the synthesiser renders
    // them whole before trimming or wrapping. Ten notes of 2 s with a 0.5 s release and 8 partials
    // give 25 × 8 = 200, or 8.82 million at 44100 samples per second.
    for (const NoteRecipe& note : layer.notes) work += (note.length + release) * partials;
  }
  work *= recipe.sampleRate;
  if (work > kMaxSynthesisWork)
    r.Problem("", "the recipe asks for " + std::to_string(std::llround(work / 1e6)) +
                      " million partial samples, more than the limit of " +
                      std::to_string(std::llround(kMaxSynthesisWork / 1e6)) +
                      " million (fewer or shorter notes, layers or harmonics)");
  return recipe;
}

}  // namespace platform
