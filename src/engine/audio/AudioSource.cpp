/*
 * Keeps a source's clip, volume, pitch and loop flag here and plays them through a voice that is
 * made when playing or seeking first needs one. Setters store the value and forward it only if the
 * voice exists; voice() applies the stored ones to a new voice, so settings made earlier still
 * count. One-shots bypass this voice and go to the service's pool.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace eng {

Audio& AudioSource::audio() const {
    if (Audio* a = world().TryGet<Audio>()) return *a;
    AudioOptions silent;
    silent.headless = true;
    // The fallback is installed in the world, so later calls find the same service.
    return Audio::Install(world(), silent);
}

AudioVoice* AudioSource::voice() const {
    if (!voice_) {
        voice_ = audio().CreateVoice();
        voice_->SetClip(clip_);
        voice_->SetGain(volume_);
        voice_->SetPitch(pitch_);
        voice_->SetLoop(loop_);
    }
    return voice_.get();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) voice_->SetGain(volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    if (voice_) voice_->SetPitch(pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->SetLoop(loop_);
}

void AudioSource::SetClip(ClipPtr clip) {
    clip_ = std::move(clip);
    if (voice_) voice_->SetClip(clip_);
}

double AudioSource::time() const {
    return voice_ ? voice_->position() : 0.0;
}

void AudioSource::SetTime(double seconds) {
    if (clip_) voice()->SetPosition(seconds);
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->playing();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip_) return;
    voice()->Play();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    // The product is clamped: volume 0.5 with a scale of 3 gives 1.5 and plays at 1.
    audio().PlayOneShot(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), pitch_);
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    // SetClip also stops and rewinds this source's voice; the other's play position is not taken
    // over.
    SetClip(other.clip_);
    SetVolume(other.volume_);
    SetPitch(other.pitch_);
    SetLoop(other.loop_);
    SetEnabled(other.enabled());
}

AudioSource& AudioSource::Clone(std::string name) const {
    GameObject& object = world().CreateObject(std::move(name), gameObject().parent());
    AudioSource& copy = object.AddComponent<AudioSource>();
    copy.CopySettingsFrom(*this);
    return copy;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // reset() only drops this reference; Release frees the back end's resources even if someone
    // else still holds the voice.
    if (voice_) voice_->Release();
    voice_.reset();
}

}  // namespace eng
