/*
 * Keeps a signed-in player's progress in step with a copy at the game service. Load downloads,
 * parses and merges into the local progress; Save collects that progress and uploads it, but only
 * once a download has succeeded, and otherwise queues itself and starts one. One waiting save is
 * remembered and run after a successful download or a finished clear. The transfers run as
 * routines on the social object and use this holder by plain pointer, so it must outlive them.
 */
#include "online/CloudSave.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"

namespace grusk {

namespace online {

// Always writes five separators, so a missing field reads back as an empty one: unlocks "a|b"
// alone gives "a|b@@@@@".
std::string ToBytes(const SaveState& s) {
    auto v = [](const std::optional<std::string>& f) { return f ? *f : std::string(); };
    return v(s.unlocks) + "@" + v(s.enemies) + "@" + v(s.classes) + "@" + v(s.stats) + "@" +
           v(s.blueprints_found) + "@" + v(s.blueprints_bought);
}

std::optional<SaveState> FromBytes(std::string_view data) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = data.find('@', start);
        parts.emplace_back(data.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    // An empty payload splits into one empty part and gives none. Three parts fill the lists, four
    // or five add the statistics, and the blueprints need all six; parts after the sixth are
    // ignored.
    if (parts.size() < 3) return std::nullopt;
    SaveState s;
    s.unlocks = parts[0];
    s.enemies = parts[1];
    s.classes = parts[2];
    if (parts.size() >= 4) s.stats = parts[3];
    if (parts.size() >= 6) {
        s.blueprints_found = parts[4];
        s.blueprints_bought = parts[5];
    }
    return s;
}

}  // namespace online

iCloudSave& iCloudSave::Instance(eng::World& world) {
    if (auto* holder = world.TryGet<iCloudSave>()) return *holder;
    return world.Provide<iCloudSave>(std::make_shared<QuarnellCloudSave>(world));
}

QuarnellCloudSave::QuarnellCloudSave(eng::World& world) : world_(world) {
    // Progress downloaded for one account says nothing about another: a sign-in with a
    // different account must download and merge before anything is uploaded again.
    listener_ = QuarnellGamesService::GetInstance(world_).AddSignInListener(
        [this](const QuarnellGamesService::User& user) {
            // The first sign-in finds no account and resets nothing; the same account signing in
            // again also keeps its download.
            if (!account_.empty() && account_ != user.email) {
                DownloadedAtLeastOnce = false;
                remoteState.reset();
                State = CloudState::UNKNOWN;
            }
            account_ = user.email;
        });
}

QuarnellCloudSave::~QuarnellCloudSave() {
    // The listener captures this object, so it must not stay registered; the service may already
    // be gone.
    if (auto* service = world_.TryGet<QuarnellGamesService>())
        service->RemoveSignInListener(listener_);
}

namespace {

// The download's state is settled on every way out: a routine that dies mid-way (its host
// went away) counts as a failed download, so `DOWNLOADING` never sticks.
struct DownloadGuard {
    QuarnellCloudSave* holder;
    bool settled = false;
    ~DownloadGuard() {
        if (!settled && holder->State == iCloudSave::CloudState::DOWNLOADING)
            holder->State = iCloudSave::CloudState::FAILED_TO_DOWNLOAD;
    }
};

}  // namespace

bool QuarnellCloudSave::Load(std::shared_ptr<online::CloudProgress> progress,
                             std::function<void(bool)> handler) {
    if (State == CloudState::DOWNLOADING) return false;
    State = CloudState::DOWNLOADING;
    downloadFor_ = progress;
    downloadHandler_ = std::move(handler);
    onCompleteHandler = downloadHandler_;
    auto& service = QuarnellGamesService::GetInstance(world_);
    // The lambda captures nothing and takes its pointers as parameters, because those are copied
    // into the routine while captures would die with the lambda.
    auto routine = [](QuarnellCloudSave* self, QuarnellGamesService* svc) -> eng::Routine {
        DownloadGuard guard{self};
        std::optional<std::pair<bool, std::optional<std::string>>> got;
        eng::Routine download = svc->LoadCloudsave(
            [&got](bool ok, std::optional<std::string> data) { got.emplace(ok, std::move(data)); });
        co_await std::move(download);
        // Settled before Downloaded runs: its handler may start another Load, and the guard would
        // otherwise mark that new download as failed when this routine ends.
        guard.settled = true;
        self->Downloaded(got && got->first, got ? std::move(got->second) : std::nullopt);
    };
    SocialControls::Ensure(world_).StartRoutine(routine(this, &service));
    return true;
}

void QuarnellCloudSave::Downloaded(bool success, std::optional<std::string> bytes) {
    // Moved out first, so that a handler which calls Load again can set its own without losing it.
    auto handler = std::move(downloadHandler_);
    downloadHandler_ = nullptr;
    if (!success) {
        State = CloudState::FAILED_TO_DOWNLOAD;
        if (handler) handler(false);
        return;
    }
    eng::Log::Info("Downloaded Cloud Data");
    DownloadedAtLeastOnce = true;
    State = CloudState::DOWNLOADED;
    // Missing data parses to none: nothing is merged, yet the download counts, so an account
    // without a cloud copy can get its first upload.
    remoteState = online::FromBytes(bytes.value_or(std::string()));
    auto progress = downloadFor_.lock();
    // The merge comes before the handler and the waiting save, so both work with the merged
    // progress.
    MergeData(progress.get());
    if (handler) handler(true);
    RunPendingSave();
}

void QuarnellCloudSave::MergeData(online::CloudProgress* progress) {
    if (!remoteState || !progress) {
        eng::Log::Info("Nothing to merge, aborting...");
        return;
    }
    progress->Merge(*remoteState);
}

// The request is cleared before Save is called, because Save may queue it again, for instance
// while a clear is still in flight.
void QuarnellCloudSave::RunPendingSave() {
    if (!savePending_) return;
    auto progress = pendingSave_.lock();
    savePending_ = false;
    pendingSave_.reset();
    if (progress) Save(progress);
}

bool QuarnellCloudSave::Save(std::shared_ptr<online::CloudProgress> progress) {
    // Without the local progress an upload would replace the cloud copy with nothing.
    if (!progress) {
        eng::Log::Warn("Cloud save without the local progress; nothing uploaded");
        return false;
    }
    // A save asked for while a download or a clear is in flight runs after it, with the
    // state as it is then.
    if (State == CloudState::DOWNLOADING || clearInFlight_) {
        savePending_ = true;
        pendingSave_ = progress;
        return false;
    }
    if (!DownloadedAtLeastOnce) {
        eng::Log::Warn("We won't upload to the cloud now as we haven't downloaded anything yet!");
        // Queued before Load, so the download finds it when it succeeds; Downloaded then leads
        // back to Save, which now gets past this check.
        savePending_ = true;
        pendingSave_ = progress;
        Load(progress, nullptr);
        return false;
    }
    localState = progress->Collect();
    State = CloudState::UPLOADING;
    auto& service = QuarnellGamesService::GetInstance(world_);
    SocialControls::Ensure(world_).StartRoutine(
        service.SaveCloudsave(online::ToBytes(*localState), [this](int result) {
            State = result == 0 ? CloudState::UPLOADED : CloudState::FAILED_TO_UPLOAD;
        }));
    return true;
}

void QuarnellCloudSave::Clear() {
    clearInFlight_ = true;
    auto& service = QuarnellGamesService::GetInstance(world_);
    auto routine = [](QuarnellCloudSave* self, QuarnellGamesService* svc) -> eng::Routine {
        // However the clear ends, a save that waited for it is released.
        struct Release {
            QuarnellCloudSave* self;
            ~Release() { self->clearInFlight_ = false; }
        } release{self};
        eng::Routine clearing = svc->ClearCloudsave();
        co_await std::move(clearing);
        // Must come before RunPendingSave: with the flag still set, Save would only queue itself
        // again. Release acts too late for that, at the routine's end.
        self->clearInFlight_ = false;
        self->RunPendingSave();
    };
    SocialControls::Ensure(world_).StartRoutine(routine(this, &service));
}

// Being signed out wins over every state. The switch has no default, so a compiler can warn when a
// new state is not handled.
CloudIconLook CloudIconLookFor(iCloudSave::CloudState state, bool signedIn) {
    using I = CloudIconLook::Indicator;
    using S = iCloudSave::CloudState;
    if (!signedIn) return {I::Hidden, {}};
    switch (state) {
        case S::DOWNLOADED:
        case S::UPLOADED:
            return {I::Okay, "tooltip_cloud_sync"};
        case S::OUTDATED:
            return {I::Error, "tooltip_cloud_outdated"};
        case S::DOWNLOADING:
            return {I::Loading, "tooltip_cloud_downloading"};
        case S::UPLOADING:
            return {I::Loading, "tooltip_cloud_uploading"};
        case S::FAILED_TO_DOWNLOAD:
            return {I::Error, "tooltip_cloud_failed_download"};
        case S::FAILED_TO_UPLOAD:
            return {I::Error, "tooltip_cloud_failed_upload"};
        case S::UNKNOWN:
            break;
    }
    return {I::Unchanged, {}};
}

}  // namespace grusk
