/*
 * Plays sound through an OpenAL device and context that the back end holds until it is destroyed.
 * ReadSound touches only the file; MakeClip then uploads a decoded effect into one buffer, or
 * leaves a streamed track to its voices. Each voice has its own source: effects attach the clip's
 * shared buffer, while a track is opened again by the voice and cycled through a few small
 * buffers. Update has to run often enough to refill those before the queue runs dry.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/audio/SoundFile.h"

namespace eng {

namespace {

ALenum FormatFor(int channels) {
    // ReadSound refuses more than two channels, so what is not mono here is stereo.
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// Streams hold about a second of sound ahead: four chunks of a quarter second at 44.1 kHz.
constexpr int kStreamBuffers = 4;
// Counted in frames, not time: at 22050 Hz the same chunk lasts half a second.
constexpr int64_t kStreamChunkFrames = 11025;

// playing_ and paused_ are never both true. While both are false, startAt_ holds the position the
// next Play starts from; otherwise the position comes from the OpenAL source.
class OpenALVoice final : public AudioVoice {
  public:
    OpenALVoice() { alGenSources(1, &source_); }
    ~OpenALVoice() override { Release(); }

    void SetClip(ClipPtr clip) override {
        // Has to come first: OpenAL refuses a new AL_BUFFER on a playing or paused source, and
        // Stop needs the old stream_ to empty its queue.
        Stop();
        if (!source_) return;
        alSourcei(source_, AL_BUFFER, 0);
        stream_.reset();
        clip_ = std::move(clip);
        if (!clip_) return;
        if (clip_->streamed()) {
            stream_ = std::make_unique<Stream>();
            // A track that cannot be opened leaves stream_ null; Play then takes the branch for
            // effects, finds buffer 0 and does nothing.
            if (!stream_->file.Open(clip_->file())) stream_.reset();
            if (stream_) alGenBuffers(kStreamBuffers, stream_->buffers.data());
        } else {
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->buffer()));
        }
        // A looping source would repeat its queued buffers and never report one as processed, so
        // streams wrap in FillAndQueue instead.
        alSourcei(source_, AL_LOOPING, loop_ && !stream_ ? AL_TRUE : AL_FALSE);
    }
    const ClipPtr& clip() const override { return clip_; }

    void Play() override {
        if (!source_ || !clip_) return;
        // A paused source resumes where it stands, so startAt_ is not used.
        if (paused_) {
            alSourcePlay(source_);
            paused_ = false;
            playing_ = true;
            return;
        }
        if (playing_) return;
        if (stream_) {
            if (!StartStream(startAt_)) return;
        } else {
            if (!clip_->buffer()) return;
            // An offset set on a source that is not playing takes effect at the next alSourcePlay.
            alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(startAt_));
            alSourcePlay(source_);
        }
        playing_ = true;
    }
    void Pause() override {
        if (!playing_) return;
        alSourcePause(source_);
        paused_ = true;
        playing_ = false;
    }
    void Stop() override {
        if (source_) alSourceStop(source_);
        if (stream_) UnqueueAll();
        playing_ = paused_ = false;
        startAt_ = 0;
    }
    bool playing() const override { return playing_; }

    void SetGain(float gain) override {
        if (source_) alSourcef(source_, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    }
    void SetPitch(float pitch) override {
        // OpenAL rejects a pitch of 0; a tiny one is as good as standing still.
        if (source_) alSourcef(source_, AL_PITCH, std::max(pitch, 1e-4f));
    }
    void SetLoop(bool loop) override {
        // Setting the same value again must not requeue a running stream.
        if (loop == loop_) return;
        loop_ = loop;
        if (source_) alSourcei(source_, AL_LOOPING, loop && !stream_ ? AL_TRUE : AL_FALSE);
        // A stream queues sound ahead, past the wrap point when it looped: queue it afresh.
        if (stream_ && (playing_ || paused_)) SetPosition(position());
    }

    double position() const override {
        if (!clip_ || !source_) return 0;
        if (!playing_ && !paused_) return startAt_;
        if (!stream_) {
            ALfloat seconds = 0;
            alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
            return seconds;
        }
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        int64_t remaining = offset;
        for (const Chunk& c : stream_->queued) {
            // AL_SAMPLE_OFFSET counts from the start of the queue, so whole chunks are subtracted
            // until the rest falls inside one. With chunks of 11025 frames starting at 22050 and
            // 33075, an offset of 12000 leaves 975 in the second: frame 34050, or about 0.77
            // seconds at 44.1 kHz.
            if (remaining < c.frames) return double(c.start + remaining) / clip_->sampleRate();
            remaining -= c.frames;
        }
        return 0;
    }
    void SetPosition(double seconds) override {
        if (!clip_) return;
        seconds = std::clamp(seconds, 0.0, clip_->length());
        if (!playing_ && !paused_) {
            startAt_ = seconds;
        } else if (!stream_) {
            alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(seconds));
        } else {
            bool wasPaused = paused_;
            // The queued chunks belong to the old position, so the queue is emptied and filled
            // again from the new one.
            alSourceStop(source_);
            UnqueueAll();
            StartStream(seconds);
            // StartStream sets the source playing, so a paused voice is paused again; its flags
            // have not changed.
            if (wasPaused) alSourcePause(source_);
        }
    }

    // The elapsed time is ignored because the device keeps its own; this only refills streams and
    // notices sounds that have ended.
    void Update(double) override {
        if (!playing_ || !source_) return;
        if (stream_) {
            UpdateStream();
            return;
        }
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // An effect that reached its end stops by itself; the flags follow here, so playing()
        // stays true until this update.
        if (state == AL_STOPPED) {
            playing_ = false;
            startAt_ = 0;
        }
    }

    void Release() override {
        if (!source_) return;
        alSourceStop(source_);
        // Detaching takes the queued buffers off the stopped source; OpenAL does not delete
        // buffers still in use.
        alSourcei(source_, AL_BUFFER, 0);
        if (stream_) alDeleteBuffers(kStreamBuffers, stream_->buffers.data());
        stream_.reset();
        alDeleteSources(1, &source_);
        // Zero marks the voice as released: the other methods check it, and the destructor's
        // second Release returns at once.
        source_ = 0;
        clip_.reset();
        playing_ = paused_ = false;
    }

  private:
    struct Chunk {
        ALuint buffer;
        int64_t start;   // first frame of the file in this chunk
        int64_t frames;  // frames in it
    };
    struct Stream {
        SoundFile file;
        std::array<ALuint, kStreamBuffers> buffers{};
        // Mirrors the source's own queue, oldest chunk first; position() and UpdateStream rely on
        // the two matching.
        std::deque<Chunk> queued;
        int64_t nextFrame = 0;  // the file frame the next chunk starts at
        bool ended = false;     // nothing more to read (not looping)
        std::vector<int16_t> pcm;
    };

    bool StartStream(double seconds) {
        Stream& s = *stream_;
        s.nextFrame = std::llround(seconds * clip_->sampleRate());
        s.ended = false;
        if (!s.file.Seek(s.nextFrame)) return false;
        // A short track may need fewer buffers: 30000 frames without looping give chunks of 11025,
        // 11025 and 7950, then the fourth read gets 0 and sets ended.
        for (ALuint b : s.buffers) FillAndQueue(b);
        // Nothing to play, as when starting at the very end without looping.
        if (s.queued.empty()) return false;
        alSourcePlay(source_);
        return true;
    }
    void FillAndQueue(ALuint buffer) {
        Stream& s = *stream_;
        if (s.ended) return;
        int64_t got = s.file.Read(s.pcm, kStreamChunkFrames);
        // Getting nothing past frame 0 means the end of the file, so a loop starts over. Getting
        // nothing at frame 0 means there is no sound at all, and the stream ends instead of
        // wrapping.
        if (got == 0 && loop_ && s.nextFrame > 0) {
            s.file.Seek(0);
            s.nextFrame = 0;
            got = s.file.Read(s.pcm, kStreamChunkFrames);
        }
        if (got == 0) {
            s.ended = true;
            return;
        }
        // alBufferData copies the samples, so pcm can be reused for the next chunk.
        alBufferData(buffer, FormatFor(clip_->channels()), s.pcm.data(),
                     static_cast<ALsizei>(s.pcm.size() * sizeof(int16_t)), clip_->sampleRate());
        alSourceQueueBuffers(source_, 1, &buffer);
        s.queued.push_back({buffer, s.nextFrame, got});
        s.nextFrame += got;
    }
    void UpdateStream() {
        Stream& s = *stream_;
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // Buffers come off in the order they were queued; each is refilled and goes to the back,
        // and the deque is popped and pushed in step.
        for (; processed > 0 && !s.queued.empty(); --processed) {
            ALuint b = s.queued.front().buffer;
            alSourceUnqueueBuffers(source_, 1, &b);
            s.queued.pop_front();
            FillAndQueue(b);
        }
        ALint state = 0;
        // Asked after refilling, so a source that stopped for lack of data already has new chunks
        // to go on with.
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return;
        // Empty even after refilling: the track has ended and its last chunk has been played.
        if (s.queued.empty()) {
            UnqueueAll();
            playing_ = false;
            startAt_ = 0;
        } else {
            alSourcePlay(source_);  // ran dry for a moment (a long frame); carry on
        }
    }
    void UnqueueAll() {
        // Only processed buffers can be unqueued, and stopping the source marks all of them as
        // processed. The buffers themselves stay in stream_->buffers for the next start. Needs a
        // stream_.
        alSourceStop(source_);
        ALint queued = 0;
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        while (queued-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
        }
        stream_->queued.clear();
    }

    ALuint source_ = 0;
    ClipPtr clip_;
    std::unique_ptr<Stream> stream_;
    double startAt_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

#if defined(__linux__)
// ALSA writes a dozen lines of its own to stderr for a machine without a sound card while
// OpenAL Soft probes it. Its error handler can be swapped through the library OpenAL Soft
// loads anyway; found by name, so the engine needs no ALSA headers or link.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Swaps ALSA's error handler for an empty one while it is in scope. Without the library or the
// function, the pointers stay null and it does nothing.
class AlsaQuiet final {
  public:
    AlsaQuiet() {
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (lib_)
            set_ = reinterpret_cast<AlsaSetErrorHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietAlsa);
    }
    ~AlsaQuiet() {
        // Has to run before dlclose, since set_ points into the library.
        if (set_) set_(nullptr);  // ALSA's own handler again for whatever comes later
        if (lib_) dlclose(lib_);
    }
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

  private:
    void* lib_ = nullptr;
    AlsaSetErrorHandler set_ = nullptr;
};
#else
// Lets Open declare the guard on every platform.
struct AlsaQuiet {};
#endif

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(const std::string& device, std::string& error) {
    // OpenAL Soft reads its log level on first use; unless the player asked for its lines,
    // a failed open is told by our own one line instead of the library's device errors.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    ALCdevice* dev = nullptr;
    {
        // The inner scope ends right after the probe, so ALSA's messages are held back for no
        // longer than that.
        AlsaQuiet quiet;
        dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    }
    if (!dev) {
        error = "no sound device found";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        // The context may exist and still refuse to become current; it is then destroyed before
        // its device is closed.
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        error = "the sound device has no usable context";
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(dev, ctx));
}

OpenALBackend::~OpenALBackend() {
    // The order matters: deleting buffers needs the context current, a context must not be current
    // when it is destroyed, and the device can close only after its context is gone.
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

SoundData OpenALBackend::ReadSound(const std::string& file, ClipLoad load) const {
    // The file alone, no OpenAL call: this runs on the warm-up's workers.
    SoundFile sound;
    if (!sound.Open(file)) return SoundData::Failed(sound.error());
    if (sound.channels() > 2) return SoundData::Failed("more than two channels");
    SoundData data{true, {}, sound.channels(), sound.sampleRate(), sound.frames(), {}};
    // The count of frames really decoded replaces the header's, so the clip's length matches its
    // samples. A stream keeps the header's count and no samples.
    if (load == ClipLoad::Decode) data.frames = sound.Read(data.pcm, sound.frames());
    return data;
}

std::shared_ptr<AudioClip> OpenALBackend::MakeClip(const std::string& name, const std::string& file,
                                                   ClipLoad load, SoundData data,
                                                   std::string& error) {
    // A stream needs no OpenAL buffer here; each voice opens the file and fills its own.
    if (load == ClipLoad::Stream)
        return std::make_shared<AudioClip>(name, file, data.channels, data.sampleRate, data.frames,
                                           load);
    ALuint buffer = 0;
    alGetError();  // clear what earlier calls left, so the check below is about this clip
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatFor(data.channels), data.pcm.data(),
                 static_cast<ALsizei>(data.pcm.size() * sizeof(int16_t)), data.sampleRate);
    // One check covers both making the buffer and filling it.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = "the sound device refused the clip";
        return nullptr;
    }
    // The back end owns the buffer until its destructor; the clip carries only the number, so
    // dropping a clip frees no sound memory.
    buffers_.push_back(buffer);
    return std::make_shared<AudioClip>(name, file, data.channels, data.sampleRate, data.frames,
                                       load, buffer);
}

std::unique_ptr<AudioVoice> OpenALBackend::CreateVoice() {
    return std::make_unique<OpenALVoice>();
}

}  // namespace eng
