// Makes every sound-effect clip the game names: for each group of the game's sound table,
// each clip is synthesized from the group's recipe, seeded by the clip's name, and written
// as OGG Vorbis to <resources>/Sounds/<clip>.ogg. The group -> clip list goes into the
// "sounds" section of <resources>/manifest.json, and the tracks found in each music folder
// into its "music" section (so run the music sequencer first).
//
//   grusk_sfx <resources dir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Synth.h"
#include "shell/audio/SoundTable.h"

using synth::Filter;
using synth::Layer;
using synth::Rng;
using synth::Wave;
using Recipe = std::function<std::vector<Layer>(Rng&)>;

namespace {

// Base builder for the layers in this tool: it sets six fields and leaves start, attack, filter,
// vibrato and tremolo at Layer's defaults, so a recipe writes those afterwards. Passing the same
// value for f0 and f1 gives a steady pitch, different values a glide.
Layer Tone(Wave w, float f0, float f1, float hold, float release, float gain) {
    Layer l;
    l.wave = w;
    l.f0 = f0;
    l.f1 = f1;
    l.hold = hold;
    l.release = release;
    l.gain = gain;
    return l;
}

// Builds on Tone with bright as both f0 and f1, so the source itself does not glide. Movement in
// the colour comes from the filter sweeping from cut0 to cut1; equal cuts hold it still.
Layer Noise(float bright, float hold, float release, float gain, Filter f = Filter::None,
            float cut0 = 2000, float cut1 = 2000, float q = 0.7f) {
    Layer l = Tone(Wave::Noise, bright, bright, hold, release, gain);
    l.filter = f;
    l.cut0 = cut0;
    l.cut1 = cut1;
    l.q = q;
    return l;
}

// Takes the layer by value and returns the changed copy, so the caller's layer stays as it was and
// can be filtered again. Voice relies on this to build two bands from one source.
Layer Filtered(Layer l, Filter f, float cut0, float cut1, float q) {
    l.filter = f;
    l.cut0 = cut0;
    l.cut1 = cut1;
    l.q = q;
    return l;
}

// A voice: a buzzing source through two formant filters and a little breath.
enum class Say { Attack, Hurt, Death, Roar, Laugh };
// Picks pitch glide and timing by kind of cry, then returns three layers in a fixed order: lower
// band, upper band, breath. pitch and formant are independent: the first sets the saw's frequency,
// the second moves the band centres and so the apparent size of the speaker. The random draws
// share one sequence, so adding or moving a draw changes the values of the ones after it.
std::vector<Layer> Voice(Rng& r, float pitch, Say say, float formant = 1.0f) {
    float f0 = r.Jitter(pitch, 0.08f);
    // Start with no glide. The cases below scale f0 first where they need to and then derive f1
    // from the new f0, so the order of those two lines matters.
    float f1 = f0;
    float hold = 0.12f;
    float release = 0.12f;
    float vib = 0.3f;
    switch (say) {
        case Say::Attack:
            f0 *= 1.1f;
            f1 = f0 * 0.8f;
            hold = r.Range(0.1f, 0.16f);
            break;
        case Say::Hurt:
            f0 *= 1.35f;
            f1 = f0 * 0.7f;
            hold = r.Range(0.06f, 0.12f);
            release = 0.14f;
            break;
        // The longest fall of the five. At pitch 120, before jitter, f0 is 156 Hz and f1 is 156 *
        // 0.45 = 70.2 Hz.
        case Say::Death:
            f0 *= 1.3f;
            f1 = f0 * 0.45f;
            hold = r.Range(0.3f, 0.45f);
            release = 0.4f;
            vib = 0.8f;
            break;
        case Say::Roar:
            f1 = f0 * 0.9f;
            hold = 0.5f;
            release = 0.3f;
            vib = 0.6f;
            break;
        // A single long tone, not separate syllables: the tremolo set further down chops it. With
        // 0.7 s of hold and 0.2 s of release, 6 to 8 Hz gives roughly five to seven bursts.
        case Say::Laugh:
            f1 = f0 * 0.9f;
            hold = 0.7f;
            release = 0.2f;
            break;
    }
    // The two band centres are jittered separately, so their spacing varies from clip to clip as
    // well as their height. With formant 0.9 they sit around 630 and 1035 Hz.
    const float a1 = r.Jitter(700.0f * formant, 0.15f);
    const float a2 = r.Jitter(1150.0f * formant, 0.15f);
    Layer src = Tone(Wave::Saw, f0, f1, hold, release, 0.9f);
    src.attack = 0.02f;
    src.vibHz = r.Range(5.0f, 8.0f);
    src.vibDepth = vib;
    src.drive = 0.3f;
    // This has to come before src is copied below, so that both bands get the same tremolo.
    if (say == Say::Laugh) {
        src.tremHz = r.Range(6.0f, 8.0f);
        src.tremDepth = 0.95f;
    }
    std::vector<Layer> out;
    // Both bands drift downwards over the sound, the lower to 80% and the upper to 85% of its
    // start, so the vowel darkens as the voice falls.
    out.push_back(Filtered(src, Filter::BandPass, a1, a1 * 0.8f, 3.0f));
    Layer second = Filtered(src, Filter::BandPass, a2, a2 * 0.85f, 4.0f);
    second.gain = 0.5f;
    out.push_back(second);
    Layer breath = Noise(9000, hold, release, 0.12f, Filter::BandPass, a2 * 1.5f, a2, 1.0f);
    breath.attack = 0.02f;
    // Copied from src, so the breath pulses together with the voiced bands in a laugh. For the
    // other kinds src still holds Layer's defaults here, and the copy changes nothing.
    breath.tremHz = src.tremHz;
    breath.tremDepth = src.tremDepth;
    out.push_back(breath);
    return out;
}

// size stretches only the hold and release times; pitch, cutoffs and gain do not depend on it.
// Size 1.4 gives the noise a release of 0.84 s, size 0.4 one of 0.24 s.
std::vector<Layer> Explosion(Rng& r, float size) {
    Layer boom = Noise(r.Range(1500, 3000), 0.05f * size, 0.6f * size, 1.0f, Filter::LowPass, 4000,
                       150, 1.0f);
    boom.punch = 1.0f;
    Layer sub = Tone(Wave::Sine, r.Range(70, 90), 35, 0.05f * size, 0.5f * size, 0.8f);
    return {boom, sub};
}

// Four sine partials plus a noise click, five layers in all. The ratios are not whole multiples of
// the base, which is what makes the ear hear struck metal or a bell and not a string.
std::vector<Layer> Metal(Rng& r, float base, float len, float gain = 0.5f) {
    std::vector<Layer> out;
    for (float m : {1.0f, 2.76f, 5.4f, 8.93f}) {
        // Dividing by m makes higher partials both quieter and shorter. With base 620, len 0.9 and
        // gain 0.5, the lowest rings for 1.35 s at gain 0.5, while the second, at about 1711 Hz,
        // gets 0.49 s and gain 0.18.
        Layer p = Tone(Wave::Sine, r.Jitter(base * m, 0.02f), base * m * 0.995f, 0.002f,
                       len / m * 1.5f, gain / m);
        out.push_back(p);
    }
    // The click of the strike follows gain as well, so a quieter clang keeps the same balance
    // between strike and ring.
    out.push_back(Noise(12000, 0.005f, 0.04f, 0.4f * gain, Filter::HighPass, 3000, 3000, 0.7f));
    return out;
}

// The body drops quickly from about twice pitch to 0.6 of it, so pitch 90 runs from about 180 Hz
// to 54 Hz. The noise hit dies away in half the body's release time.
std::vector<Layer> Thud(Rng& r, float pitch, float len) {
    Layer body = Tone(Wave::Sine, r.Jitter(pitch * 2.0f, 0.1f), pitch * 0.6f, 0.01f, len, 0.9f);
    body.punch = 0.5f;
    Layer hit = Noise(4000, 0.01f, len * 0.5f, 0.5f, Filter::LowPass, 2500, 400, 1.0f);
    return {body, hit};
}

// One band of noise swept between two cutoffs: from below to rises, from above to falls. Attack,
// hold and release add up to 1.3 times len, so len 0.5 takes 0.65 s. The result has exactly one
// layer, which ShapeShuffle relies on when it uses w[0].
std::vector<Layer> Whoosh(Rng& r, float len, float from, float to) {
    Layer w = Noise(16000, len * 0.3f, len * 0.7f, 0.8f, Filter::BandPass, r.Jitter(from, 0.1f), to,
                    2.0f);
    w.attack = len * 0.3f;
    return {w};
}

// Notes are MIDI numbers, one per step. Nothing is drawn from r, so a recipe made only of this
// call builds the same layers for each clip. An empty list gives no layers.
std::vector<Layer> Arpeggio(Rng& r, std::vector<float> notes, float stepLen, Wave w, float gain) {
    (void)r;
    std::vector<Layer> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Hold and release together are 1.9 steps, so a note still sounds when the next begins,
        // and the last one rings longer. With a step of 0.09 s the releases are 0.108 s and, for
        // the last note, 0.27 s.
        Layer n = Tone(w, synth::NoteHz(notes[i]), synth::NoteHz(notes[i]), stepLen * 0.7f,
                       stepLen * (i + 1 == notes.size() ? 3.0f : 1.2f), gain);
        n.start = stepLen * static_cast<float>(i);
        n.duty = 0.3f;
        out.push_back(n);
    }
    return out;
}

// The order of the result matters to callers: the shimmer, then its fifth, then five sparkles.
// Blizzard and BanishUndead skip the first two with begin() + 2 to keep only the sparkles.
std::vector<Layer> Magic(Rng& r, float base, float len, bool up) {
    std::vector<Layer> out;
    Layer shimmer =
        Tone(Wave::Sine, base, up ? base * 2.0f : base * 0.5f, len * 0.6f, len * 0.4f, 0.5f);
    shimmer.vibHz = 12.0f;
    shimmer.vibDepth = 0.7f;
    shimmer.attack = 0.03f;
    out.push_back(shimmer);
    // Copied after the shimmer is finished, so it shares attack, length and glide. A factor of 1.5
    // is a perfect fifth, and the slower vibrato keeps the two from wavering in step.
    Layer fifth = shimmer;
    fifth.f0 *= 1.5f;
    fifth.f1 *= 1.5f;
    fifth.gain = 0.25f;
    fifth.vibHz = 9.0f;
    out.push_back(fifth);
    for (int i = 0; i < 5; ++i) {
        Layer sp = Tone(Wave::Sine, r.Range(2000, 4000), r.Range(2000, 4000), 0.01f, 0.08f, 0.15f);
        // Starts stop at 80% of len, so with len 0.8 no sparkle begins after 0.64 s and its short
        // tail stays near the end of the glide.
        sp.start = r.Range(0.0f, len * 0.8f);
        out.push_back(sp);
    }
    return out;
}

// grit drives the roughness twice: as vibrato depth on the saw and as the gain of the rasp, which
// is 0.6 at grit 2.0 and 0.09 at 0.3. The voiced layer comes first in the result; EnemyDeathWolf
// changes it by index.
std::vector<Layer> Animal(Rng& r, float pitch, float len, float formant, float grit) {
    Layer g = Tone(Wave::Saw, r.Jitter(pitch, 0.1f), pitch * 0.7f, len * 0.6f, len * 0.4f, 0.9f);
    g.attack = 0.03f;
    // A vibrato this fast is heard as a growl and not as a wavering note.
    g.vibHz = r.Range(18, 30);
    g.vibDepth = grit;
    g.drive = 0.6f;
    std::vector<Layer> out{Filtered(g, Filter::BandPass, formant, formant * 0.7f, 2.0f)};
    Layer rasp = Noise(3000, len * 0.6f, len * 0.4f, 0.3f * grit, Filter::BandPass, formant * 1.5f,
                       formant, 1.5f);
    rasp.attack = 0.03f;
    out.push_back(rasp);
    return out;
}

// The keys must match the names in the sound table exactly, since main looks each group up by name
// and counts a missing one as a failure. A recipe runs once per clip it makes, with a generator
// seeded for that clip, so variation between a group's clips has to be drawn from r.
std::map<std::string, Recipe> Recipes() {
    std::map<std::string, Recipe> m;
    // These return recipes that run after Recipes has returned, so the inner lambda must capture s
    // by value; a reference would dangle.
    auto male = [](Say s) { return [s](Rng& r) { return Voice(r, 120.0f, s, 0.9f); }; };
    auto female = [](Say s) { return [s](Rng& r) { return Voice(r, 235.0f, s, 1.2f); }; };
    m["AchievementUnlocked"] = [](Rng& r) {
        return Arpeggio(r, {72, 76, 79, 84}, 0.09f, Wave::Square, 0.4f);
    };
    m["Bomb"] = [](Rng& r) { return Explosion(r, 1.4f); };
    m["MagicHealing"] = [](Rng& r) { return Magic(r, 520, 0.8f, true); };
    m["MagicTransformation"] = [](Rng& r) {
        auto v = Magic(r, 300, 0.9f, false);
        // Rises from 200 to 600 Hz while Magic's shimmer falls from 300 to 150, so the two glides
        // cross.
        Layer w = Tone(Wave::Triangle, 200, 600, 0.5f, 0.3f, 0.3f);
        w.vibHz = 5;
        w.vibDepth = 3;
        v.push_back(w);
        return v;
    };
    m["PlayerDamageBurn"] = [](Rng& r) {
        auto v = Whoosh(r, 0.5f, 3000, 800);
        v.push_back(Noise(20000, 0.2f, 0.2f, 0.3f, Filter::HighPass, 4000, 6000, 0.7f));
        return v;
    };
    m["PotionHeals"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 3; ++i) {
            Layer b = Tone(Wave::Sine, r.Range(300, 420), r.Range(600, 800), 0.02f, 0.08f, 0.6f);
            b.start = 0.1f * i;
            v.push_back(b);
        }
        auto s = Arpeggio(r, {76, 83}, 0.12f, Wave::Triangle, 0.3f);
        for (auto& l : s) {
            // Added, not assigned, because each note already has its own offset: the two land at
            // 0.3 and 0.42 s, after the bubbles at 0, 0.1 and 0.2 s. Assigning would stack them
            // into one chord.
            l.start += 0.3f;
        }
        v.insert(v.end(), s.begin(), s.end());
        return v;
    };
    m["PotionSmashed"] = [](Rng& r) {
        auto v = Metal(r, 1800, 0.3f, 0.5f);
        v.push_back(Noise(20000, 0.02f, 0.3f, 0.7f, Filter::HighPass, 2500, 5000, 0.8f));
        return v;
    };
    m["SummonUndead"] = [](Rng& r) {
        Layer low = Tone(Wave::Saw, r.Range(55, 70), 40, 0.6f, 0.5f, 0.6f);
        low.vibHz = 3;
        low.vibDepth = 1.5f;
        low.attack = 0.2f;
        std::vector<Layer> v{Filtered(low, Filter::LowPass, 600, 300, 2.0f)};
        auto w = Whoosh(r, 1.0f, 400, 1500);
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    m["LootBonusSelected"] = [](Rng& r) {
        return Arpeggio(r, {79, 84, 88}, 0.07f, Wave::Square, 0.35f);
    };
    m["PageTurn"] = [](Rng& r) { return Whoosh(r, 0.25f, 1500, 5000); };
    m["UIClick"] = [](Rng& r) {
        Layer c = Tone(Wave::Square, r.Range(1400, 1800), 900, 0.005f, 0.03f, 0.4f);
        c.duty = 0.25f;
        return std::vector<Layer>{c};
    };
    m["EnemyAttackWolf"] = [](Rng& r) { return Animal(r, 180, 0.35f, 900, 1.2f); };
    m["EnemyAttackSword"] = [](Rng& r) {
        auto v = Whoosh(r, 0.18f, 800, 4000);
        auto c = Metal(r, 900, 0.25f, 0.4f);
        for (auto& l : c) {
            // Puts the clang into the tail of the swing, whose attack and hold take about 0.11 s
            // together.
            l.start += 0.15f;
        }
        v.insert(v.end(), c.begin(), c.end());
        return v;
    };
    m["GoldCollect"] = [](Rng& r) {
        const float base = r.Range(1300, 1600);
        Layer a = Tone(Wave::Square, base, base, 0.04f, 0.05f, 0.35f);
        a.jumpAt = 0.05f;
        a.jumpMul = 1.5f;
        a.duty = 0.4f;
        // The final hold and release are set here; changing the ones in the Tone call above has no
        // effect. The hold has to outlast the jump at 0.05 s for the second pitch to be heard.
        a.hold = 0.12f;
        a.release = 0.25f;
        return std::vector<Layer>{a};
    };
    m["LootSwordGained"] = [](Rng& r) { return Metal(r, 620, 0.9f, 0.5f); };
    m["EnemyAttackCrossbow"] = [](Rng& r) {
        Layer tw = Tone(Wave::Triangle, r.Range(160, 200), 120, 0.01f, 0.2f, 0.6f);
        tw.punch = 0.5f;
        auto v = Whoosh(r, 0.25f, 2500, 6000);
        v.push_back(tw);
        return v;
    };
    m["EnemyDamagedBear"] = [](Rng& r) { return Animal(r, 90, 0.4f, 500, 1.5f); };
    m["SummonElementalFire"] = [](Rng& r) {
        auto v = Whoosh(r, 0.8f, 300, 3000);
        auto e = Explosion(r, 0.6f);
        for (auto& l : e) {
            // The whoosh takes 0.24 s to rise and holds for another 0.24 s, so the blast arrives
            // just as it starts to fade.
            l.start += 0.5f;
        }
        v.insert(v.end(), e.begin(), e.end());
        return v;
    };
    m["EnemyAttackBash"] = [](Rng& r) { return Thud(r, 90, 0.2f); };
    m["EnemyAttackBear"] = [](Rng& r) { return Animal(r, 80, 0.7f, 450, 2.0f); };
    m["EnemyAttackHumanFemale"] = female(Say::Attack);
    m["EnemyAttackHumanMale"] = male(Say::Attack);
    m["EnemyDamagedHumanFemale"] = female(Say::Hurt);
    m["EnemyDamagedHumanMale"] = male(Say::Hurt);
    m["EnemyDamagedWolf"] = [](Rng& r) { return Animal(r, 600, 0.2f, 1400, 0.4f); };
    m["EnemyDeathHumanFemale"] = female(Say::Death);
    m["EnemyDeathHumanMale"] = male(Say::Death);
    // Calls Voice directly because it needs a lower pitch and formant than the male helper gives.
    m["EnemySkillBeserkMale"] = [](Rng& r) { return Voice(r, 100.0f, Say::Roar, 0.85f); };
    m["ArmorHit"] = [](Rng& r) {
        auto v = Metal(r, r.Range(400, 600), 0.35f, 0.5f);
        auto t = Thud(r, 120, 0.1f);
        v.insert(v.end(), t.begin(), t.end());
        return v;
    };
    m["EnemyAttackFireElemental"] = [](Rng& r) {
        auto v = Whoosh(r, 0.5f, 500, 2500);
        v.push_back(Noise(2500, 0.2f, 0.3f, 0.4f, Filter::LowPass, 1200, 400, 1.0f));
        return v;
    };
    m["EnemyDeathBear"] = [](Rng& r) { return Animal(r, 75, 1.1f, 400, 1.8f); };
    m["EnemyDeathFireElemental"] = [](Rng& r) {
        Layer h = Noise(20000, 0.3f, 0.7f, 0.7f, Filter::HighPass, 6000, 1500, 0.7f);
        std::vector<Layer> v{h};
        auto w = Whoosh(r, 0.6f, 2500, 300);
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    m["EnemyDeathWolf"] = [](Rng& r) {
        auto v = Animal(r, 700, 0.9f, 1500, 0.3f);
        // Index 0 is the voiced saw. Animal would end its glide at 700 * 0.7 = 490 Hz; 300 makes
        // the howl fall further, while the rasp is left alone.
        v[0].f1 = 300;
        return v;
    };
    m["SwordsCollectedWithoutEnemies"] = [](Rng& r) { return Whoosh(r, 0.3f, 600, 3500); };
    m["EnemyDeathUndead"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 8; ++i) {
            auto t = Thud(r, r.Range(200, 400), 0.06f);
            for (auto& l : t) {
                // Drawn per layer, so the body and hit of one knock can separate slightly. The
                // spread of 0.03 s is smaller than the 0.05 s spacing, so the knocks never
                // overtake one another.
                l.start = 0.05f * i + r.Range(0.0f, 0.03f);
            }
            v.insert(v.end(), t.begin(), t.end());
        }
        return v;
    };
    m["EnemyDamagedUndead"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 3; ++i) {
            auto t = Thud(r, r.Range(300, 500), 0.05f);
            for (auto& l : t) {
                // Assigned once per knock with no random part, so both layers of a knock strike
                // together, at 0, 0.06 and 0.12 s.
                l.start = 0.06f * i;
            }
            v.insert(v.end(), t.begin(), t.end());
        }
        return v;
    };
    // A formant of 0.7 puts the bands around 490 and 805 Hz, well below those of the human voices.
    m["EnemyAttackUndead"] = [](Rng& r) { return Voice(r, 70.0f, Say::Roar, 0.7f); };
    m["SwordCollected"] = [](Rng& r) {
        auto v = Metal(r, r.Range(1000, 1300), 0.4f, 0.4f);
        v.push_back(Noise(14000, 0.15f, 0.1f, 0.3f, Filter::HighPass, 5000, 8000, 1.0f));
        return v;
    };
    m["ArmorCollected"] = [](Rng& r) {
        auto v = Metal(r, r.Range(500, 700), 0.3f, 0.4f);
        auto t = Thud(r, 150, 0.08f);
        v.insert(v.end(), t.begin(), t.end());
        return v;
    };
    m["ShapeShuffle"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 6; ++i) {
            // The start of the sweep climbs by 300 Hz per stroke towards a fixed end of 3000, so
            // the sweeps shrink: the first covers 1500 to 3000 Hz, and the sixth starts around
            // 3000.
            auto w = Whoosh(r, 0.08f, 1500 + 300 * i, 3000);
            w[0].start = 0.06f * i;
            v.push_back(w[0]);
        }
        return v;
    };
    m["MagicWandCast"] = [](Rng& r) {
        Layer z = Tone(Wave::Square, r.Range(900, 1200), 200, 0.05f, 0.25f, 0.4f);
        z.duty = 0.2f;
        z.vibHz = 30;
        z.vibDepth = 1;
        return std::vector<Layer>{z};
    };
    m["MagicWandHit"] = [](Rng& r) {
        auto v = Explosion(r, 0.4f);
        auto g = Magic(r, 800, 0.4f, false);
        v.insert(v.end(), g.begin(), g.end());
        return v;
    };
    m["MagicWhirlwind"] = [](Rng& r) {
        // The values are fixed and r is not drawn from, so each clip of this group is built from
        // the same layer.
        Layer w = Noise(16000, 0.8f, 0.5f, 0.8f, Filter::BandPass, 400, 1800, 4.0f);
        w.attack = 0.3f;
        w.tremHz = 4;
        w.tremDepth = 0.6f;
        (void)r;
        return std::vector<Layer>{w};
    };
    m["CollectXP"] = [](Rng& r) {
        Layer b = Tone(Wave::Sine, r.Range(700, 900), 1800, 0.05f, 0.15f, 0.5f);
        return std::vector<Layer>{b};
    };
    m["UIBump"] = [](Rng& r) {
        Layer b = Tone(Wave::Triangle, r.Range(280, 320), 220, 0.01f, 0.06f, 0.5f);
        return std::vector<Layer>{b};
    };
    m["EnemyAttackEarthElemental"] = [](Rng& r) {
        auto v = Thud(r, 60, 0.4f);
        v.push_back(Noise(1500, 0.1f, 0.4f, 0.6f, Filter::LowPass, 1500, 200, 1.0f));
        return v;
    };
    m["EnemyDeathEarthElemental"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 10; ++i) {
            auto t = Thud(r, r.Range(60, 160), 0.15f);
            for (auto& l : t) {
                // Ten knocks, 0.07 s apart, with the last at 0.63 s. Each is about 0.15 s long, so
                // neighbours overlap into one crumble.
                l.start = 0.07f * i;
            }
            v.insert(v.end(), t.begin(), t.end());
        }
        return v;
    };
    m["EnemyDamagedEarthElemental"] = [](Rng& r) {
        auto v = Thud(r, 100, 0.15f);
        v.push_back(Noise(3000, 0.02f, 0.2f, 0.4f, Filter::LowPass, 2500, 600, 1.0f));
        return v;
    };
    m["SummoningHorn"] = [](Rng& r) {
        const float f = r.Range(110, 140);
        // Starts 5% flat and slides up to the note, as a blown horn does. For f = 120 that is 114
        // to 120 Hz, and 171 to 180 Hz for the fifth below.
        Layer h = Tone(Wave::Saw, f * 0.95f, f, 0.9f, 0.4f, 0.7f);
        h.attack = 0.15f;
        h.vibHz = 5;
        h.vibDepth = 0.15f;
        // Copied before any filter is applied, so attack and vibrato are shared while the return
        // line gives each voice its own cutoff sweep.
        Layer o = h;
        o.f0 *= 1.5f;
        o.f1 *= 1.5f;
        o.gain = 0.3f;
        return std::vector<Layer>{Filtered(h, Filter::LowPass, 600, 1400, 1.5f),
                                  Filtered(o, Filter::LowPass, 800, 1600, 1.2f)};
    };
    m["TileChain"] = [](Rng& r) {
        // C5 with the octave above it, both fixed and without any draw from r, so the pitch is
        // exact and the same in each clip.
        Layer p = Tone(Wave::Triangle, 523.25f, 523.25f, 0.01f, 0.12f, 0.5f);
        Layer q = Tone(Wave::Sine, 1046.5f, 1046.5f, 0.005f, 0.08f, 0.2f);
        (void)r;
        return std::vector<Layer>{p, q};
    };
    m["FearActive"] = [](Rng& r) {
        Layer a = Tone(Wave::Sine, r.Range(300, 330), 250, 0.8f, 0.5f, 0.4f);
        a.vibHz = 4;
        a.vibDepth = 0.8f;
        a.attack = 0.3f;
        Layer b = a;
        // A factor of 1.06 is about a semitone, so the two tones grind against each other: 300 Hz
        // against 318 Hz beats 18 times a second.
        b.f0 *= 1.06f;
        b.f1 *= 1.06f;
        b.vibHz = 3;
        return std::vector<Layer>{a, b};
    };
    m["Thunder"] = [](Rng& r) {
        Layer crack = Noise(8000, 0.05f, 0.3f, 0.6f, Filter::LowPass, 5000, 800, 1.0f);
        crack.start = r.Range(0.0f, 0.2f);
        Layer rumble = Noise(800, r.Range(0.5f, 1.0f), r.Range(1.5f, 2.5f), 1.0f, Filter::LowPass,
                             500, 80, 1.2f);
        // With this attack, the rumble lasts between 2.1 and 3.6 s depending on the draws for hold
        // and release, so it sets the length of the clip.
        rumble.attack = 0.1f;
        rumble.tremHz = r.Range(2, 5);
        rumble.tremDepth = 0.5f;
        return std::vector<Layer>{crack, rumble};
    };
    m["DeflectHit"] = [](Rng& r) { return Metal(r, r.Range(1500, 1900), 0.5f, 0.5f); };
    // len is captured by value for the same reason as in male and female. It replaces the hold
    // that Voice drew, on all three layers alike, so bands and breath still end together. At 14 Hz
    // a hold of 0.5 s has about seven pulses.
    auto monkey = [](float len) {
        return [len](Rng& r) {
            auto v = Voice(r, 420.0f, Say::Hurt, 1.8f);
            for (auto& l : v) {
                l.hold = len;
                l.tremHz = 14;
                l.tremDepth = 0.8f;
            }
            return v;
        };
    };
    m["EnemyDeathMonkey"] = monkey(0.5f);
    m["EnemyAttackMonkey"] = monkey(0.25f);
    m["EnemyDamagedMonkey"] = monkey(0.12f);
    m["EnemyAttackMimic"] = [](Rng& r) {
        auto v = Thud(r, 120, 0.15f);
        auto w = Thud(r, 200, 0.1f);
        for (auto& l : w) {
            l.start = 0.12f;
        }
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    m["SpikeTrap"] = [](Rng& r) {
        auto v = Metal(r, r.Range(2000, 2600), 0.3f, 0.4f);
        v.push_back(Noise(16000, 0.05f, 0.15f, 0.4f, Filter::HighPass, 3000, 6000, 1.0f));
        return v;
    };
    m["Bats"] = [](Rng& r) {
        Layer f = Noise(6000, 0.9f, 0.3f, 0.7f, Filter::BandPass, 1500, 2500, 1.5f);
        // The flutter is the tremolo: at full depth it cuts the noise into 16 to 22 wing beats a
        // second.
        f.tremHz = r.Range(16, 22);
        f.tremDepth = 1.0f;
        Layer s = Tone(Wave::Sine, 4000, 4500, 0.05f, 0.05f, 0.15f);
        s.start = 0.3f;
        return std::vector<Layer>{f, s};
    };
    m["IceSpellFreeze"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 6; ++i) {
            Layer c =
                Tone(Wave::Sine, r.Range(2500, 5000), r.Range(2500, 5000), 0.01f, 0.2f, 0.25f);
            c.start = r.Range(0.0f, 0.4f);
            v.push_back(c);
        }
        v.push_back(Noise(20000, 0.3f, 0.3f, 0.3f, Filter::HighPass, 6000, 9000, 1.0f));
        return v;
    };
    m["Blizzard"] = [](Rng& r) {
        Layer w = Noise(16000, 1.4f, 0.8f, 0.8f, Filter::BandPass, 600, 1400, 3.0f);
        w.attack = 0.5f;
        w.tremHz = 0.8f;
        w.tremDepth = 0.5f;
        auto v = std::vector<Layer>{w};
        auto ice = Magic(r, 1500, 1.5f, false);
        // Skips the shimmer and its fifth and keeps the five sparkles, which are scattered over
        // the first 1.2 s of the wind.
        v.insert(v.end(), ice.begin() + 2, ice.end());
        return v;
    };
    m["RockImpact"] = [](Rng& r) {
        auto v = Thud(r, r.Range(50, 70), 0.5f);
        v.push_back(Noise(2500, 0.05f, 0.5f, 0.7f, Filter::LowPass, 2500, 300, 1.0f));
        return v;
    };
    m["Earthquake"] = [](Rng& r) {
        Layer rum = Noise(600, 1.2f, 1.0f, 1.0f, Filter::LowPass, 300, 120, 1.5f);
        rum.attack = 0.3f;
        rum.tremHz = 7;
        rum.tremDepth = 0.4f;
        std::vector<Layer> v{rum};
        for (int i = 0; i < 6; ++i) {
            auto t = Thud(r, r.Range(60, 140), 0.2f);
            for (auto& l : t) {
                // Each layer draws its own start, so six thuds become twelve separate knocks. The
                // latest, at 1.8 s, still falls inside the rumble, which runs to 2.5 s.
                l.start = r.Range(0.2f, 1.8f);
                l.gain *= 0.6f;
            }
            v.insert(v.end(), t.begin(), t.end());
        }
        return v;
    };
    // A laugh turned into a bleat: the 6 to 8 Hz tremolo becomes 22 Hz and the hold is halved, on
    // all three layers. Both sheep groups share it, and their clips differ through their seeds.
    auto baa = [](Rng& r) {
        auto v = Voice(r, 330.0f, Say::Laugh, 1.3f);
        for (auto& l : v) {
            l.tremHz = 22;
            l.tremDepth = 0.7f;
            l.hold = 0.35f;
        }
        return v;
    };
    m["EnemyDamagedSheep"] = baa;
    m["EnemyDeathSheep"] = baa;
    m["DiceRoll"] = [](Rng& r) {
        std::vector<Layer> v;
        float t = 0;
        for (int i = 0; i < 7; ++i) {
            Layer c = Tone(Wave::Square, r.Range(1800, 2600), 1500, 0.003f, 0.02f, 0.3f);
            c.start = t;
            // The gaps widen as the dice slow down. The first is 0.04 to 0.09 s, and the one
            // before the seventh click, with i at 5, is twice that range. Moving this line above
            // the use of t would delay the first click.
            t += r.Range(0.04f, 0.09f) * (1.0f + 0.2f * i);
            v.push_back(Filtered(c, Filter::BandPass, 2500, 2500, 1.5f));
        }
        return v;
    };
    m["SpinStart"] = [](Rng& r) {
        Layer s = Tone(Wave::Saw, 80, 300, 0.3f, 0.1f, 0.5f);
        (void)r;
        return std::vector<Layer>{Filtered(s, Filter::LowPass, 600, 2000, 1.5f)};
    };
    m["SpinLoop"] = [](Rng& r) {
        // A one-second loop of reel ticks; the last tick lands a tick before the loop point.
        std::vector<Layer> v;
        for (int i = 0; i < 12; ++i) {
            Layer c = Tone(Wave::Square, 1200, 900, 0.004f, 0.02f, 0.3f);
            // The divisor must stay a float: integer division would give 0 for each i and pile the
            // ticks up at the start. The last tick begins at 11 / 12 = 0.917 s.
            c.start = i / 12.0f;
            v.push_back(c);
        }
        // With the attack of 0.01 s the hum lasts 0.99 s. The release is zero because a tail would
        // be heard as a dip each time the loop repeats.
        Layer hum = Tone(Wave::Triangle, 110, 110, 0.98f, 0.0f, 0.15f);
        hum.attack = 0.01f;
        (void)r;
        v.push_back(hum);
        return v;
    };
    m["SpinStop"] = [](Rng& r) {
        auto v = Thud(r, 150, 0.12f);
        v.push_back(Tone(Wave::Square, 1000, 800, 0.01f, 0.05f, 0.3f));
        return v;
    };
    m["Bonus"] = [](Rng& r) {
        return Arpeggio(r, {67, 71, 74, 79, 83}, 0.07f, Wave::Square, 0.35f);
    };
    m["Throw"] = [](Rng& r) { return Whoosh(r, 0.3f, 500, 2500); };
    m["Whip"] = [](Rng& r) {
        auto v = Whoosh(r, 0.15f, 600, 4000);
        Layer c = Noise(20000, 0.005f, 0.05f, 0.9f, Filter::HighPass, 2000, 2000, 0.7f);
        // Near the end of the swing, which has begun to fade at 0.09 s, so the crack stands out
        // over it.
        c.start = 0.14f;
        c.punch = 1.0f;
        v.push_back(c);
        return v;
    };
    m["HammerSmash"] = [](Rng& r) {
        auto v = Thud(r, 55, 0.5f);
        auto m2 = Metal(r, 300, 0.4f, 0.4f);
        v.insert(v.end(), m2.begin(), m2.end());
        return v;
    };
    m["EnemyArmorBuff"] = [](Rng& r) {
        auto v = Metal(r, 800, 0.5f, 0.3f);
        auto g = Magic(r, 600, 0.6f, true);
        v.insert(v.end(), g.begin(), g.end());
        return v;
    };
    m["ScoreIncrease"] = [](Rng& r) {
        Layer t = Tone(Wave::Square, r.Range(1500, 1700), 1700, 0.02f, 0.05f, 0.3f);
        t.duty = 0.25f;
        return std::vector<Layer>{t};
    };
    m["PlantGrow"] = [](Rng& r) {
        Layer g = Tone(Wave::Sine, 150, 600, 0.4f, 0.2f, 0.5f);
        g.vibHz = 9;
        g.vibDepth = 1.0f;
        auto w = Whoosh(r, 0.5f, 400, 1500);
        w.push_back(g);
        return w;
    };
    m["BanishUndead"] = [](Rng& r) {
        std::vector<Layer> v;
        // A C major chord with the root doubled an octave up.
        for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) {
            Layer c = Tone(Wave::Saw, synth::NoteHz(n), synth::NoteHz(n), 0.7f, 0.6f, 0.3f);
            c.attack = 0.2f;
            c.vibHz = 5;
            c.vibDepth = 0.1f;
            v.push_back(Filtered(c, Filter::BandPass, 900, 1200, 2.0f));
        }
        auto s = Magic(r, 1000, 1.2f, true);
        // Only the sparkles are taken. The two layers skipped glide up a whole octave and would
        // slide across the held chord.
        v.insert(v.end(), s.begin() + 2, s.end());
        return v;
    };
    m["CrazyLaugh"] = [](Rng& r) { return Voice(r, 260.0f, Say::Laugh, 1.1f); };
    m["Disarm"] = [](Rng& r) {
        auto v = Metal(r, 900, 0.3f, 0.4f);
        auto b = Metal(r, 700, 0.3f, 0.3f);
        for (auto& l : b) {
            l.start += 0.18f;
        }
        v.insert(v.end(), b.begin(), b.end());
        return v;
    };
    // With len 2.5 the lowest partial rings for 3.75 s and the highest for only about 0.42 s, so
    // the bell starts bright and ends as a low hum.
    m["DarkBell"] = [](Rng& r) { return Metal(r, r.Range(110, 130), 2.5f, 0.6f); };
    m["BodyHit"] = [](Rng& r) { return Thud(r, r.Range(70, 100), 0.18f); };
    m["GameOverSound"] = [](Rng& r) { return Voice(r, 85.0f, Say::Laugh, 0.8f); };
    m["NewWave"] = [](Rng& r) {
        auto v = Thud(r, 60, 0.4f);
        Layer h = Tone(Wave::Saw, 146.8f, 146.8f, 0.5f, 0.3f, 0.5f);
        // The horn enters 0.2 s after the thud, over its tail.
        h.start = 0.2f;
        h.attack = 0.08f;
        v.push_back(Filtered(h, Filter::LowPass, 700, 1500, 1.5f));
        return v;
    };
    m["EnchantSpell"] = [](Rng& r) { return Magic(r, 700, 0.7f, true); };
    m["SceneChange"] = [](Rng& r) {
        Layer b = Tone(Wave::Sine, 90, 40, 0.1f, 0.6f, 0.9f);
        b.attack = 0.05f;
        auto w = Whoosh(r, 0.6f, 200, 900);
        w.push_back(b);
        return w;
    };
    m["EnemyDeathMimic"] = [](Rng& r) {
        auto v = Thud(r, 80, 0.3f);
        auto c = Metal(r, 500, 0.3f, 0.3f);
        v.insert(v.end(), c.begin(), c.end());
        return v;
    };
    m["EnemyDamagedMimic"] = [](Rng& r) {
        auto v = Thud(r, 180, 0.08f);
        auto w = Thud(r, 220, 0.08f);
        for (auto& l : w) {
            l.start = 0.1f;
        }
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    m["AcidSpell"] = [](Rng& r) {
        std::vector<Layer> v;
        for (int i = 0; i < 8; ++i) {
            Layer b = Tone(Wave::Sine, r.Range(200, 400), r.Range(500, 900), 0.01f, 0.06f, 0.4f);
            // Random starts let the bubbles cluster and overlap, unlike the even spacing in
            // PotionHeals.
            b.start = r.Range(0.0f, 0.5f);
            v.push_back(b);
        }
        auto w = Whoosh(r, 0.4f, 800, 2500);
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    m["Retirement"] = [](Rng& r) {
        return Arpeggio(r, {67, 72, 76, 79, 84}, 0.14f, Wave::Triangle, 0.45f);
    };
    m["EnemyDamagedLizard"] = [](Rng& r) {
        Layer h =
            Noise(20000, r.Range(0.15f, 0.3f), 0.15f, 0.8f, Filter::BandPass, 4500, 3500, 2.0f);
        h.attack = 0.02f;
        return std::vector<Layer>{h};
    };
    m["AcidSpit"] = [](Rng& r) {
        Layer s = Noise(9000, 0.03f, 0.12f, 0.8f, Filter::BandPass, 2000, 800, 1.5f);
        s.punch = 0.8f;
        auto b = Tone(Wave::Sine, 400, 200, 0.02f, 0.05f, 0.3f);
        (void)r;
        return std::vector<Layer>{s, b};
    };
    m["Lever"] = [](Rng& r) {
        auto v = Thud(r, 200, 0.08f);
        auto c = Metal(r, 600, 0.15f, 0.3f);
        for (auto& l : c) {
            l.start += 0.12f;
        }
        v.insert(v.end(), c.begin(), c.end());
        return v;
    };
    m["EvilLaugh"] = [](Rng& r) { return Voice(r, 95.0f, Say::Laugh, 0.85f); };
    m["EnemyEaten"] = [](Rng& r) { return Thud(r, 70, 0.2f); };
    // A formant of 0.6 puts the bands around 420 and 690 Hz, the lowest used here; the three demon
    // recipes share it so they sound like one creature.
    m["EnemyAttackDemon"] = [](Rng& r) { return Voice(r, 60.0f, Say::Roar, 0.6f); };
    m["EnemyDamagedDemon"] = [](Rng& r) { return Voice(r, 65.0f, Say::Hurt, 0.6f); };
    m["EnemyKilledDemon"] = [](Rng& r) {
        auto v = Voice(r, 60.0f, Say::Death, 0.6f);
        auto e = Explosion(r, 1.0f);
        for (auto& l : e) {
            // The scream starts to fade between 0.32 and 0.47 s and is gone by 0.87 s, so the
            // explosion always overlaps its end.
            l.start += 0.6f;
        }
        v.insert(v.end(), e.begin(), e.end());
        return v;
    };
    return m;
}

}  // namespace

// Makes the clips first and then updates the manifest. Bad usage returns 2. A missing recipe or a
// clip that cannot be written is reported and counted but does not stop the run, so one run lists
// all such problems, still writes the manifest and returns 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resources dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path folder = root / "Sounds";
    // Does nothing if the folder exists and creates missing parents. This overload throws on an
    // error, which ends the program before any clip is made.
    std::filesystem::create_directories(folder);
    const auto recipes = Recipes();
    nlohmann::json groups = nlohmann::json::object();
    std::set<std::string> made;
    int failures = 0;
    for (const grusk::SoundTableEntry& e : grusk::SoundTable()) {
        // A group without clips needs no recipe and gets no entry in the manifest.
        if (e.clips.empty()) {
            continue;
        }
        const std::string group(e.name);
        auto recipe = recipes.find(group);
        if (recipe == recipes.end()) {
            std::fprintf(stderr, "no recipe for %s\n", group.c_str());
            ++failures;
            // The group is left out of the manifest too, since its entry is only added after its
            // clips have been handled.
            continue;
        }
        nlohmann::json clips = nlohmann::json::array();
        for (std::string_view clipName : e.clips) {
            const std::string clip(clipName);
            // Must come before the check for clips already made, so that a shared clip is listed
            // under each group that uses it even though it is rendered once.
            clips.push_back(std::string(grusk::kSoundFolder) + clip);
            if (!made.insert(clip).second) {
                continue;  // a clip shared by two groups is made once, by the first
            }
            // The seed depends on the clip's name alone, so adding, removing or reordering other
            // clips does not change this one's draws. Renaming a clip does.
            Rng rng(synth::Hash(clip));
            std::vector<float> samples;
            // The recipe runs first, as an argument, and Render then carries on with the same
            // generator. An extra draw in a recipe therefore also shifts what Render gets from it.
            synth::Render(recipe->second(rng), samples, 0, rng);
            // Loops keep their exact length; one-shots get a short fade.
            synth::Level(samples, 0.2f, 0.6f, group != "SpinLoop");
            if (!synth::WriteOgg((folder / (clip + ".ogg")).string(), samples, 0.25)) {
                std::fprintf(stderr, "cannot write %s\n", clip.c_str());
                ++failures;
            }
        }
        groups[group] = clips;
    }
    const std::filesystem::path manifestPath = root / "manifest.json";
    nlohmann::json manifest = nlohmann::json::object();
    // The old manifest is the starting point, so sections this tool does not write survive. The
    // stream lives only as long as this if, so the file is closed again before it is rewritten
    // below.
    if (std::ifstream in(manifestPath); in) {
        // The false turns off exceptions: malformed JSON comes back as a discarded value, and the
        // manifest then starts again from an empty object, without the old sections.
        manifest = nlohmann::json::parse(in, nullptr, false);
        if (manifest.is_discarded()) {
            manifest = nlohmann::json::object();
        }
    }
    // The music folders with the tracks found in each (the sequencer writes them first).
    nlohmann::json music = nlohmann::json::object();
    for (const grusk::MusicFolder& m : grusk::MusicFolders()) {
        nlohmann::json tracks = nlohmann::json::array();
        const std::filesystem::path dir = root / std::string(m.folder);
        std::vector<std::string> names;
        // A missing folder is not an error: it still gets an entry, with an empty track list.
        if (std::filesystem::is_directory(dir)) {
            for (const auto& f : std::filesystem::directory_iterator(dir)) {
                // Looks only at the folder itself, not below it, and the match is case-sensitive.
                // The name is stored without its extension, so a.ogg in folder X becomes X/a.
                if (f.path().extension() == ".ogg") {
                    names.push_back(std::string(m.folder) + "/" + f.path().stem().string());
                }
            }
        }
        // Directory iteration has no defined order; sorting keeps the manifest the same from run
        // to run and between machines.
        std::sort(names.begin(), names.end());
        for (const auto& n : names) {
            tracks.push_back(n);
        }
        music[std::string(m.folder)] = tracks;
    }
    // The entries above carry no extension, so this key supplies it. It has to agree with the
    // suffix used when the clips are written.
    manifest["soundExtension"] = ".ogg";
    manifest["sounds"] = groups;
    manifest["music"] = music;
    // Opening truncates the old file, so this must follow the read above. The temporary stream is
    // flushed and closed at the end of the statement.
    std::ofstream(manifestPath) << manifest.dump(1) << "\n";
    // made holds distinct names, so a clip shared by several groups counts once.
    std::printf("%zu clips in %zu groups\n", made.size(), groups.size());
    return failures == 0 ? 0 : 1;
}
