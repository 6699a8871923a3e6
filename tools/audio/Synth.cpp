/*
 * Turns lists of layers into mono samples, evens out their loudness and writes them to disk. A
 * caller seeds an Rng, passes it by reference through Render, which adds each layer to a shared
 * buffer, then scales the buffer with Normalise or Level before WriteOgg encodes it. The Rng state
 * carries over from layer to layer, so the order of layers and of Render calls shapes the noise.
 * After encoding, WriteOgg reopens the closed file to patch its pages.
 */
#include "Synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// The state must never be zero, because shifts and xors of zero stay zero; the constant added in
// the constructor keeps seed 0 away from that.
uint64_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
}

float Rng::Unit() {
    // Uses the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>((Next() >> 40) & 0xFFFFFF) / 16777216.0f;
}

uint64_t Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep the hash of non-ASCII text the same whether or not plain char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Twelve semitones double the frequency, so note 81 gives 880 Hz.
float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void Render(const std::vector<Layer>& layers, std::vector<float>& out, int64_t offset, Rng& rng,
            bool wrap) {
    for (const Layer& l : layers) {
        const int64_t first = offset + static_cast<int64_t>(l.start * kRate);
        const int64_t count = static_cast<int64_t>((l.attack + l.hold + l.release) * kRate);
        // An empty layer is skipped before it draws from rng, and this also keeps total above zero
        // for the division below.
        if (count <= 0) {
            continue;
        }
        if (!wrap && static_cast<int64_t>(out.size()) < first + count) {
            out.resize(static_cast<size_t>(first + count), 0.0f);
        }
        const float total = l.attack + l.hold + l.release;
        // Raising the ratio to the elapsed fraction glides evenly in pitch: from 440 to 880 Hz,
        // the midpoint is about 622 Hz, not 660.
        const float ratio = l.f1 / std::max(1.0f, l.f0);
        const float cutRatio = l.cut1 / std::max(1.0f, l.cut0);
        double phase = 0.0;
        // Drawn for every rendered layer, whatever its wave, so adding a tonal layer also shifts
        // the noise of later layers.
        float noise = rng.Range(-1.0f, 1.0f);
        // Trapezoidal state-variable filter: stable at any cutoff below half the rate.
        float ic1 = 0.0f;
        float ic2 = 0.0f;
        for (int64_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float u = t / total;
            float f = l.f0 * std::pow(ratio, u);
            if (l.jumpAt >= 0.0f && t >= l.jumpAt) {
                f *= l.jumpMul;
            }
            if (l.vibDepth > 0.0f) {
                f *= std::pow(2.0f, l.vibDepth / 12.0f * std::sin(2.0f * kPi * l.vibHz * t));
            }
            const double step = f / kRate;
            // Summing steps, rather than computing phase from time, keeps the waveform continuous
            // while the pitch changes.
            phase += step;
            bool wrapped = false;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                wrapped = true;
            }
            const float p = static_cast<float>(phase);
            float v = 0.0f;
            switch (l.wave) {
                case Wave::Square:
                    v = p < l.duty ? 0.8f : -0.8f;
                    break;
                case Wave::Saw:
                    v = 2.0f * p - 1.0f;
                    break;
                case Wave::Sine:
                    v = std::sin(2.0f * kPi * p);
                    break;
                case Wave::Triangle:
                    v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
                    break;
                case Wave::Noise:
                    // Noise holds one value per oscillator cycle, so the pitch sets its
                    // coarseness: at 2205 Hz each value lasts about ten samples.
                    if (wrapped || step >= 1.0) {
                        noise = rng.Range(-1.0f, 1.0f);
                    }
                    v = noise;
                    break;
            }
            if (l.filter != Filter::None) {
                // The cap of 9922.5 Hz keeps the tangent below from blowing up near half the rate.
                const float cut = std::min(0.45f * kRate, l.cut0 * std::pow(cutRatio, u));
                const float g = std::tan(kPi * cut / kRate);
                const float k = 1.0f / std::max(0.5f, l.q);
                const float a1 = 1.0f / (1.0f + g * (g + k));
                const float a2 = g * a1;
                const float a3 = g * a2;
                const float v3 = v - ic2;
                const float v1 = a1 * ic1 + a2 * v3;
                const float v2 = ic2 + a2 * ic1 + a3 * v3;
                // Both integrator states carry into the next sample; v1 is the band-pass output,
                // v2 the low-pass, and the high-pass is what remains of the input.
                ic1 = 2.0f * v1 - ic1;
                ic2 = 2.0f * v2 - ic2;
                v = l.filter == Filter::LowPass    ? v2
                    : l.filter == Filter::BandPass ? v1
                                                   : v - k * v1 - v2;
            }
            if (l.drive > 0.0f) {
                // Dividing by the curve's value at 1 keeps full scale at full scale while lifting
                // quieter samples: with drive 0.5, an input of 0.5 becomes about 0.91.
                v = std::tanh(v * (1.0f + 4.0f * l.drive)) / std::tanh(1.0f + 4.0f * l.drive);
            }
            // The level climbs from 0 to 1, starts the hold at 1 + punch and sinks back to 1, then
            // falls as a square, reaching a quarter halfway through the release.
            float env;
            if (t < l.attack) {
                env = t / std::max(1e-4f, l.attack);
            } else if (t < l.attack + l.hold) {
                const float h = (t - l.attack) / std::max(1e-4f, l.hold);
                env = 1.0f + l.punch * (1.0f - h);
            } else {
                const float r = (t - l.attack - l.hold) / std::max(1e-4f, l.release);
                env = (1.0f - r) * (1.0f - r);
            }
            if (l.tremDepth > 0.0f) {
                // Tremolo only lowers the level: a depth of 0.4 swings it between 0.6 and 1.
                env *= 1.0f - l.tremDepth * 0.5f * (1.0f + std::sin(2.0f * kPi * l.tremHz * t));
            }
            int64_t at = first + i;
            if (wrap) {
                const auto n = static_cast<int64_t>(out.size());
                // The remainder of a negative number is negative in C++, hence the second step:
                // with n = 100, position -3 becomes 97.
                at = ((at % n) + n) % n;
            }
            out[static_cast<size_t>(at)] += v * env * l.gain;
        }
    }
}

void Normalise(std::vector<float>& samples, float peak, bool fadeTail) {
    float top = 0.0f;
    for (float s : samples) {
        top = std::max(top, std::fabs(s));
    }
    // Silence is left as it is, since there is no peak to divide by.
    if (top > 0.0f) {
        const float k = peak / top;
        for (float& s : samples) {
            s *= k;
        }
    }
    if (fadeTail) {
        // The fade covers at most 110 samples, about 5 ms, and brings the very last one to exactly
        // zero.
        const size_t n = std::min<size_t>(samples.size(), kRate / 200);
        for (size_t i = 0; i < n; ++i) {
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
        }
    }
}

void Level(std::vector<float>& samples, float rms, float peak, bool fadeTail) {
    double sum = 0.0;
    float top = 0.0f;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        top = std::max(top, std::fabs(s));
    }
    if (samples.empty() || top <= 0.0f) {
        return;
    }
    const float now = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    // The smaller gain wins. With rms 0.1 and top 0.5, targets of 0.2 and 0.8 allow gains of 2 and
    // 1.6, so the result reaches only rms 0.16.
    const float k = std::min(peak / top, rms / std::max(1e-6f, now));
    for (float& s : samples) {
        s *= k;
    }
    // The peak passed here is the one already reached, so this call scales by about 1 and mainly
    // applies the fade.
    Normalise(samples, std::min(peak, top * k), fadeTail);
}

namespace {

// Ogg's checksum works from the highest bit down, starts at zero and has no final inversion, so
// the common zlib CRC-32 gives different values.
uint32_t OggCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// The encoder picks a random stream number; a fixed one keeps the same sound the same file,
// so remaking the resources changes nothing in the repository. Every page carries the number
// and a checksum over the page, so both are rewritten.
bool FixStreamNumber(const std::string& path) {
    std::vector<uint8_t> bytes;
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) {
            return false;
        }
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
            bytes.insert(bytes.end(), buf, buf + n);
        }
        std::fclose(f);
    }
    size_t at = 0;
    // Each page starts with 27 fixed bytes, the last of which counts the entries in the length
    // table that follows. Entries of 255 and 10 make a 265-byte body and a 294-byte page.
    while (at + 27 <= bytes.size()) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' ||
            bytes[at + 3] != 'S') {
            return false;
        }
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) {
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += bytes[at + 27 + i];
        }
        const size_t size = 27 + segments + body;
        if (at + size > bytes.size()) {
            return false;
        }
        const uint32_t serial = 0x47525553u;  // "GRUS"
        for (int i = 0; i < 4; ++i) {
            bytes[at + 14 + i] = static_cast<uint8_t>(serial >> (8 * i));
            // The checksum is defined with its own field zeroed, so this and the new stream number
            // must be in place before OggCrc runs.
            bytes[at + 22 + i] = 0;
        }
        const uint32_t crc = OggCrc(bytes.data() + at, size);
        for (int i = 0; i < 4; ++i) {
            bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        }
        at += size;
    }
    // Opening for writing empties the file, so it waits until the page walk has finished; a
    // malformed page returns earlier and leaves the file untouched.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok && at == bytes.size();
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, double quality) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) {
        return false;
    }
    // The quality has to be set before the first samples are written.
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t n = static_cast<sf_count_t>(samples.size());
    const bool ok = sf_writef_float(f, samples.data(), n) == n;
    // Closing flushes the encoder's last pages, so it must come before the stream number is
    // patched, and it runs even when the write fell short.
    return sf_close(f) == 0 && ok && FixStreamNumber(path);
}

}  // namespace synth
