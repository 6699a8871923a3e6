/*
 * Wraps a back end's voice and keeps an unread clip away from it: Play only marks a start, and the
 * next Update hands the clip over and plays it. Pause, Stop or a new clip before that Update
 * cancels the start.
 */
#include "engine/audio/DeferredStartVoice.h"

namespace eng {

void DeferredStartVoice::SetClip(ClipPtr clip) {
    startPending_ = false;
    clip_ = std::move(clip);
    handedOver_ = !clip_ || clip_->read();
    // The back end's voice stops what it played either way; an unread clip waits for a start.
    inner_->SetClip(handedOver_ ? clip_ : nullptr);
}

void DeferredStartVoice::HandOver() {
    // Setting the clip again would stop and rewind the inner voice, so this happens once per clip.
    if (handedOver_) return;
    handedOver_ = true;
    inner_->SetClip(clip_);
}

void DeferredStartVoice::Play() {
    if (!handedOver_ && !clip_->read()) {
        startPending_ = true;
        return;
    }
    HandOver();
    inner_->Play();
}

void DeferredStartVoice::Pause() {
    startPending_ = false;
    inner_->Pause();
}

void DeferredStartVoice::Stop() {
    startPending_ = false;
    inner_->Stop();
}

void DeferredStartVoice::SetPosition(double seconds) {
    HandOver();
    inner_->SetPosition(seconds);
}

void DeferredStartVoice::Update(double seconds) {
    if (startPending_) {
        startPending_ = false;
        HandOver();
        inner_->Play();
    }
    inner_->Update(seconds);
}

void DeferredStartVoice::Release() {
    startPending_ = false;
    // Counting as handed over keeps a later Play from asking the null clip_ whether it is read.
    handedOver_ = true;
    clip_ = nullptr;
    inner_->Release();
}

}  // namespace eng
