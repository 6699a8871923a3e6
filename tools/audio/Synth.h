// A tiny additive/subtractive synthesizer in the spirit of sfxr, shared by the sound-effect
// generator and the music sequencer. A sound is a list of layers; each layer is one
// oscillator (or noise) with a pitch glide, vibrato, tremolo, an envelope and a
// state-variable filter whose cutoff glides too. Everything is plain float math with a
// seeded generator, so the same description and seed always give the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;

enum class Wave { Square, Saw, Sine, Triangle, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

/// A small deterministic generator (xorshift), independent of the C++ library.
class Rng final {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) { Next(); }
    uint64_t Next();
    /// Uniform in [0, 1).
    float Unit();
    /// Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    /// Multiplies by a random factor in [1 - amount, 1 + amount].
    float Jitter(float value, float amount) { return value * Range(1.0f - amount, 1.0f + amount); }

  private:
    uint64_t state_;
};

/// Stable hash of a text (FNV-1a), used to seed each clip from its name.
uint64_t Hash(const std::string& text);

struct Layer {
    Wave wave = Wave::Square;
    float start = 0.0f;     // seconds after the sound starts
    float attack = 0.005f;  // seconds
    float hold = 0.1f;      // seconds at full level
    float release = 0.1f;   // seconds (exponential-ish fall)
    float punch = 0.0f;     // extra level at the start of the hold, falling away
    float f0 = 440.0f;      // start frequency (Hz)
    float f1 = 440.0f;      // end frequency, reached at the end of the release (exponential)
    float jumpAt = -1.0f;   // seconds: when the pitch is multiplied by jumpMul (arpeggio)
    float jumpMul = 1.0f;
    float vibHz = 0.0f;      // vibrato rate
    float vibDepth = 0.0f;   // in semitones
    float tremHz = 0.0f;     // tremolo rate
    float tremDepth = 0.0f;  // 0..1
    float duty = 0.5f;       // square duty
    float gain = 0.5f;
    Filter filter = Filter::None;
    float cut0 = 2000.0f;  // filter cutoff at the start (Hz)
    float cut1 = 2000.0f;  // and at the end
    float q = 0.7f;        // resonance (0.5 gentle .. 8 ringing)
    float drive = 0.0f;    // soft clipping amount
    float pan = 0.0f;      // unused for mono output; kept for scores

    float length() const { return start + attack + hold + release; }
};

/// Renders the layers additively into `out` (mono, kRate), growing it as needed.
/// `offset` is where time zero of the sound falls in `out`; when `wrap` is set the
/// buffer keeps its size and samples past its end are added at its start (seamless loops).
void Render(const std::vector<Layer>& layers, std::vector<float>& out, int64_t offset, Rng& rng,
            bool wrap = false);

/// Scales `samples` so the loudest peak is `peak`, and fades the last few milliseconds.
void Normalise(std::vector<float>& samples, float peak, bool fadeTail);

/// Scales `samples` towards the loudness `rms`, never letting a peak pass `peak`, so short
/// clicks and long rumbles sit at a similar level; fades the tail as Normalise does.
void Level(std::vector<float>& samples, float rms, float peak, bool fadeTail);

/// Writes mono float samples as OGG Vorbis; quality 0 (small) .. 1 (best). False on failure.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, double quality);

/// Frequency of a MIDI note number (69 = A 440 Hz).
float NoteHz(float midi);

}  // namespace synth
