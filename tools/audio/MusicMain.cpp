// A tiny sequencer: renders a text score to a seamless OGG loop with the shared synth.
//
//   grusk_music <score.txt> <out.ogg>
//
// A score is a list of lines (# starts a comment):
//   tempo 96                  beats per minute; a bar is 4 beats of 4 steps
//   bars 16                   length of the loop; the chord list repeats to fill it
//   key 62 minor              root as a MIDI note; major, minor, dorian, phrygian, harmonic
//   chords i VI III VII       one chord per bar, roman numerals on the key's scale ("7" adds a 7th)
//   seed 3                    seeds the melody and the humanising
//   track <name> key value ... pattern|arp|melody|chord ...
// Track keys: wave (square saw sine tri noise), octave, gain, attack, release, filter (Hz),
// q, duty, vibrato (semitones), echo <steps> <feedback>, humanise (0..1 loudness spread).
// A track plays one of:
//   pattern <bar> [<bar> ...]  16 steps per bar: 1 3 5 7 8 = chord tones, - = hold, . = rest;
//                              for kick/snare/hat/tom tracks x = hit
//   arp <digits> every <n>     chord tones in turn, one every n steps
//   chord                      the bar's chord, held
//   melody <rhythm> phrase <letters>   x = note, - = hold, . = rest; one letter per bar,
//                                      equal letters repeat the motif over the bar's chord
// Samples past the loop's end wrap to its start, so the file loops without a seam.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

using synth::Filter;
using synth::Layer;
using synth::Rng;
using synth::Wave;

namespace {

struct Track {
    std::string name;
    Wave wave = Wave::Square;
    int octave = 4;
    float gain = 0.2f;
    float attack = 0.01f;
    float release = 0.15f;
    float filter = 0.0f;
    float q = 0.8f;
    float duty = 0.5f;
    float vibrato = 0.0f;
    int echoSteps = 0;       // repeat every note this many steps later...
    float echoFeedback = 0;  // ...this much quieter, twice
    float humanise = 0.1f;   // random spread of note loudness
    std::string mode;        // pattern, arp, chord, melody
    std::vector<std::string> bars;
    std::string arp;
    int every = 2;
    std::string rhythm;
    std::string phrase;
};

struct Score {
    float tempo = 100.0f;
    int bars = 16;
    int root = 60;
    std::vector<int> scale{0, 2, 3, 5, 7, 8, 10};
    std::vector<std::string> chords{"i"};
    uint64_t seed = 1;
    std::vector<Track> tracks;
};

std::vector<int> ScaleOf(const std::string& mode) {
    if (mode == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (mode == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (mode == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    return {0, 2, 3, 5, 7, 8, 10};
}

bool Parse(const std::string& file, Score& score) {
    std::ifstream in(file);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) {
            continue;
        }
        if (word == "tempo") {
            words >> score.tempo;
        } else if (word == "bars") {
            words >> score.bars;
        } else if (word == "key") {
            std::string mode;
            words >> score.root >> mode;
            score.scale = ScaleOf(mode);
        } else if (word == "chords") {
            score.chords.clear();
            for (std::string c; words >> c;) {
                score.chords.push_back(c);
            }
        } else if (word == "seed") {
            words >> score.seed;
        } else if (word == "track") {
            Track t;
            words >> t.name;
            for (std::string k; words >> k;) {
                if (k == "wave") {
                    std::string w;
                    words >> w;
                    t.wave = w == "saw"     ? Wave::Saw
                             : w == "sine"  ? Wave::Sine
                             : w == "tri"   ? Wave::Triangle
                             : w == "noise" ? Wave::Noise
                                            : Wave::Square;
                } else if (k == "octave") {
                    words >> t.octave;
                } else if (k == "gain") {
                    words >> t.gain;
                } else if (k == "attack") {
                    words >> t.attack;
                } else if (k == "release") {
                    words >> t.release;
                } else if (k == "filter") {
                    words >> t.filter;
                } else if (k == "q") {
                    words >> t.q;
                } else if (k == "duty") {
                    words >> t.duty;
                } else if (k == "vibrato") {
                    words >> t.vibrato;
                } else if (k == "echo") {
                    words >> t.echoSteps >> t.echoFeedback;
                } else if (k == "humanise") {
                    words >> t.humanise;
                } else if (k == "pattern") {
                    t.mode = k;
                    for (std::string b; words >> b;) {
                        t.bars.push_back(b);
                    }
                } else if (k == "arp") {
                    t.mode = k;
                    words >> t.arp;
                } else if (k == "every") {
                    words >> t.every;
                } else if (k == "chord") {
                    t.mode = k;
                } else if (k == "melody") {
                    t.mode = k;
                    words >> t.rhythm;
                } else if (k == "phrase") {
                    words >> t.phrase;
                } else {
                    std::fprintf(stderr, "%s: unknown track key '%s'\n", file.c_str(), k.c_str());
                    return false;
                }
            }
            score.tracks.push_back(t);
        } else {
            std::fprintf(stderr, "%s: unknown line '%s'\n", file.c_str(), word.c_str());
            return false;
        }
    }
    return !score.tracks.empty();
}

// Chord tones (semitones above the key root, before the octave) of a roman numeral.
std::vector<int> ChordTones(const Score& s, const std::string& numeral) {
    static const std::map<std::string, int> degrees{{"i", 0}, {"ii", 1}, {"iii", 2}, {"iv", 3},
                                                    {"v", 4}, {"vi", 5}, {"vii", 6}};
    std::string n;
    bool seventh = false;
    for (char c : numeral) {
        if (c == '7') {
            seventh = true;
        } else {
            n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    const auto it = degrees.find(n);
    const int d = it == degrees.end() ? 0 : it->second;
    auto tone = [&](int step) {
        const int i = d + step;
        return s.scale[static_cast<size_t>(i % 7)] + 12 * (i / 7);
    };
    std::vector<int> out{tone(0), tone(2), tone(4)};
    if (seventh) {
        out.push_back(tone(6));
    }
    return out;
}

// Scale tone index (any integer) to semitones above the root.
int ScaleTone(const Score& s, int index) {
    const int oct = index >= 0 ? index / 7 : -((-index + 6) / 7);
    const int i = index - oct * 7;
    return s.scale[static_cast<size_t>(i)] + 12 * oct;
}

Layer Note(const Track& t, float midi, float start, float length) {
    Layer l;
    l.wave = t.wave;
    l.f0 = l.f1 = synth::NoteHz(midi);
    l.start = start;
    l.attack = t.attack;
    l.hold = std::max(0.0f, length - t.attack);
    l.release = t.release;
    l.gain = t.gain;
    l.duty = t.duty;
    if (t.vibrato > 0.0f) {
        l.vibHz = 5.0f;
        l.vibDepth = t.vibrato;
    }
    if (t.filter > 0.0f) {
        l.filter = Filter::LowPass;
        l.cut0 = t.filter * 1.6f;
        l.cut1 = t.filter * 0.7f;
        l.q = t.q;
    }
    return l;
}

std::vector<Layer> Drum(const std::string& kind, float start, float gain, Rng& r) {
    std::vector<Layer> out;
    Layer l;
    l.start = start;
    if (kind == "kick") {
        l.wave = Wave::Sine;
        l.f0 = 150;
        l.f1 = 40;
        l.attack = 0.002f;
        l.hold = 0.02f;
        l.release = 0.22f;
        l.punch = 0.6f;
        l.gain = gain;
        out.push_back(l);
    } else if (kind == "snare") {
        l.wave = Wave::Noise;
        l.f0 = l.f1 = 12000;
        l.attack = 0.001f;
        l.hold = 0.01f;
        l.release = 0.16f;
        l.filter = Filter::BandPass;
        l.cut0 = 3000;
        l.cut1 = 1800;
        l.q = 0.9f;
        l.gain = gain;
        out.push_back(l);
        Layer body = l;
        body.wave = Wave::Triangle;
        body.f0 = 200;
        body.f1 = 150;
        body.filter = Filter::None;
        body.release = 0.08f;
        body.gain = gain * 0.6f;
        out.push_back(body);
    } else if (kind == "hat") {
        l.wave = Wave::Noise;
        l.f0 = l.f1 = 20000;
        l.attack = 0.001f;
        l.hold = 0.005f;
        l.release = r.Range(0.03f, 0.05f);
        l.filter = Filter::HighPass;
        l.cut0 = l.cut1 = 7000;
        l.gain = gain;
        out.push_back(l);
    } else {  // tom
        l.wave = Wave::Sine;
        l.f0 = 200;
        l.f1 = 90;
        l.attack = 0.002f;
        l.hold = 0.02f;
        l.release = 0.25f;
        l.gain = gain;
        out.push_back(l);
    }
    return out;
}

// A bar-long motif: one scale-tone offset (from the chord root) per onset of the rhythm.
std::vector<int> Motif(const std::string& rhythm, Rng& r) {
    std::vector<int> notes;
    int pos = 0;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        if (rhythm[i] != 'x') {
            continue;
        }
        if (i % 4 == 0) {
            static const int chordSteps[] = {0, 2, 4, 7};
            pos = chordSteps[r.Next() % 4];  // strong steps land on chord tones
        } else {
            pos += static_cast<int>(r.Next() % 5) - 2;
            pos = std::clamp(pos, -2, 9);
        }
        notes.push_back(pos);
    }
    return notes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <score.txt> <out.ogg>\n", argv[0]);
        return 2;
    }
    Score score;
    if (!Parse(argv[1], score)) {
        std::fprintf(stderr, "cannot read score %s\n", argv[1]);
        return 1;
    }
    const float step = 60.0f / score.tempo / 4.0f;
    const float bar = step * 16.0f;
    std::vector<float> mix(static_cast<size_t>(bar * score.bars * synth::kRate), 0.0f);
    Rng rng(score.seed);
    std::map<char, std::vector<int>> motifs;
    for (const Track& t : score.tracks) {
        std::vector<Layer> layers;
        const bool drum =
            t.name == "kick" || t.name == "snare" || t.name == "hat" || t.name == "tom";
        const float base = static_cast<float>(score.root % 12 + 12 * (t.octave + 1));
        for (int b = 0; b < score.bars; ++b) {
            const auto chord =
                ChordTones(score, score.chords[static_cast<size_t>(b) % score.chords.size()]);
            const float t0 = bar * static_cast<float>(b);
            auto tone = [&](char c) {
                switch (c) {
                    case '1':
                        return chord[0];
                    case '3':
                        return chord[1];
                    case '5':
                        return chord[2];
                    case '7':
                        return chord.size() > 3 ? chord[3] : chord[0] + 10;
                    case '8':
                        return chord[0] + 12;
                    default:
                        return chord[0];
                }
            };
            if (t.mode == "pattern") {
                const std::string& p = t.bars[static_cast<size_t>(b) % t.bars.size()];
                for (size_t i = 0; i < p.size(); ++i) {
                    if (p[i] == '.' || p[i] == '-') {
                        continue;
                    }
                    size_t len = 1;
                    while (i + len < p.size() && p[i + len] == '-') {
                        ++len;
                    }
                    const float at = t0 + step * static_cast<float>(i);
                    if (drum) {
                        const float accent = (i % 4 == 0) ? 1.0f : 0.7f;
                        auto hit = Drum(t.name, at, t.gain * accent, rng);
                        layers.insert(layers.end(), hit.begin(), hit.end());
                    } else {
                        layers.push_back(Note(t, base + static_cast<float>(tone(p[i])), at,
                                              step * static_cast<float>(len) * 0.9f));
                    }
                }
            } else if (t.mode == "arp") {
                int k = 0;
                for (int i = 0; i < 16; i += std::max(1, t.every), ++k) {
                    const char c = t.arp[static_cast<size_t>(k) % t.arp.size()];
                    layers.push_back(Note(t, base + static_cast<float>(tone(c)), t0 + step * i,
                                          step * static_cast<float>(t.every) * 0.8f));
                }
            } else if (t.mode == "chord") {
                for (int c : chord) {
                    layers.push_back(
                        Note(t, base + static_cast<float>(c), t0, bar - t.attack * 0.5f));
                }
            } else if (t.mode == "melody") {
                const char letter =
                    t.phrase.empty() ? 'A' : t.phrase[static_cast<size_t>(b) % t.phrase.size()];
                if (letter == '.') {
                    continue;  // a resting bar
                }
                if (!motifs.count(letter)) {
                    motifs[letter] = Motif(t.rhythm, rng);
                }
                const auto& motif = motifs[letter];
                // The chord's root as a scale index, so the motif follows the harmony.
                int rootIndex = 0;
                for (int i = 0; i < 7; ++i) {
                    if (score.scale[static_cast<size_t>(i)] == chord[0] % 12) {
                        rootIndex = i;
                    }
                }
                size_t n = 0;
                for (size_t i = 0; i < t.rhythm.size() && i < 16; ++i) {
                    if (t.rhythm[i] != 'x') {
                        continue;
                    }
                    size_t len = 1;
                    while (i + len < t.rhythm.size() && t.rhythm[i + len] == '-') {
                        ++len;
                    }
                    const int semis = ScaleTone(score, rootIndex + motif[n % motif.size()]);
                    layers.push_back(Note(t, base + static_cast<float>(semis),
                                          t0 + step * static_cast<float>(i),
                                          step * static_cast<float>(len) * 0.85f));
                    ++n;
                }
            }
        }
        // Loudness spread, so repeated notes do not sound stamped out.
        for (Layer& l : layers) {
            l.gain *= 1.0f - t.humanise * rng.Unit();
        }
        if (t.echoSteps > 0) {
            const size_t dry = layers.size();
            for (int e = 1; e <= 2; ++e) {
                for (size_t i = 0; i < dry; ++i) {
                    Layer l = layers[i];
                    l.start += step * static_cast<float>(t.echoSteps * e);
                    l.gain *= std::pow(t.echoFeedback, static_cast<float>(e));
                    layers.push_back(l);
                }
            }
        }
        synth::Render(layers, mix, 0, rng, true);
    }
    synth::Normalise(mix, 0.8f, false);
    if (!synth::WriteOgg(argv[2], mix, 0.15)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %.1f s\n", argv[2], static_cast<double>(mix.size()) / synth::kRate);
    return 0;
}
