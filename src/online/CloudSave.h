// The cloud copy of a signed-in player's lasting progress: the unlocked features, enemy
// kinds and classes, the cave blueprints found and bought, and the lifetime statistics.
// A download merges the remote progress into the local one and never takes anything away;
// an upload sends the whole local state. Uploads start only after one download of this
// run (for this account) succeeded, so a fresh installation never overwrites the cloud copy
// before it has merged it.
//
// The payload is the UTF-8 text of the six fields joined with "@", gzip-compressed; the
// service hands it back as Base64.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace grusk {

namespace online {

/// Six "|"-lists (stats is a JSON object); none where a short payload left a field out.
struct SaveState {
    std::optional<std::string> unlocks;
    std::optional<std::string> enemies;
    std::optional<std::string> classes;
    std::optional<std::string> stats;
    std::optional<std::string> blueprints_found;
    std::optional<std::string> blueprints_bought;
};

/// The payload text: the six fields joined with "@" (none counts as empty).
std::string ToBytes(const SaveState& state);
/// Reads a payload text; none for fewer than three "@"-parts (nothing to merge). Takes any
/// bytes, so a fuzz target can call it.
std::optional<SaveState> FromBytes(std::string_view data);

/// The local side of the lasting progress: what goes up, and where a download lands. The
/// game's unlock state implements it.
class CloudProgress {
  public:
    virtual ~CloudProgress() = default;
    virtual SaveState Collect() const = 0;
    /// Adds what `remote` holds; never locks anything that is unlocked here.
    virtual void Merge(const SaveState& remote) = 0;
};

}  // namespace online

class iCloudSave {
  public:
    enum class CloudState {
        UNKNOWN = 0,
        DOWNLOADED = 1,
        UPLOADED = 2,
        OUTDATED = 3,
        DOWNLOADING = 4,
        FAILED_TO_DOWNLOAD = 5,
        UPLOADING = 6,
        FAILED_TO_UPLOAD = 7,
    };

    virtual ~iCloudSave() = default;

    /// The world's one holder (a QuarnellCloudSave), made on first use.
    static iCloudSave& Instance(eng::World& world);

    CloudState State = CloudState::UNKNOWN;
    bool DownloadedAtLeastOnce = false;
    std::optional<online::SaveState> localState;
    std::optional<online::SaveState> remoteState;

    /// Uploads the progress; false when it first has to download (or wait for a download
    /// or a clear in flight), in which case the upload follows once that succeeded.
    virtual bool Save(std::shared_ptr<online::CloudProgress> progress) = 0;
    /// Downloads and merges; false while a download is in flight. `handler` (may be empty)
    /// is called once when the download ends.
    virtual bool Load(std::shared_ptr<online::CloudProgress> progress,
                      std::function<void(bool success)> handler) = 0;
    virtual void RemoveHandler() { onCompleteHandler = nullptr; }
    /// Deletes the cloud copy; a Save asked for before the service answered waits for it.
    virtual void Clear() = 0;

  protected:
    std::function<void(bool)> onCompleteHandler;
};

class QuarnellCloudSave final : public iCloudSave {
  public:
    explicit QuarnellCloudSave(eng::World& world);
    ~QuarnellCloudSave() override;

    bool Save(std::shared_ptr<online::CloudProgress> progress) override;
    bool Load(std::shared_ptr<online::CloudProgress> progress,
              std::function<void(bool success)> handler) override;
    void Clear() override;

    bool clearInFlight() const { return clearInFlight_; }

  private:
    void Downloaded(bool success, std::optional<std::string> bytes);
    void MergeData(online::CloudProgress* progress);
    void RunPendingSave();

    eng::World& world_;
    int listener_ = 0;
    std::string account_;
    std::weak_ptr<online::CloudProgress> downloadFor_;
    std::weak_ptr<online::CloudProgress> pendingSave_;
    bool savePending_ = false;
    bool clearInFlight_ = false;
    std::function<void(bool)> downloadHandler_;
};

/// What the cloud icon shows for a state: which indicator (none: leave as it is) and the
/// translation field of its tooltip.
struct CloudIconLook {
    enum class Indicator { Unchanged, Hidden, Okay, Loading, Error };
    Indicator indicator = Indicator::Unchanged;
    std::string_view tooltipField;
};
CloudIconLook CloudIconLookFor(iCloudSave::CloudState state, bool signedIn);

}  // namespace grusk
