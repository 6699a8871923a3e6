// The unlock state as the cloud save sees it: what a download adds to it and what an upload
// sends (the stored kind map, the unlocked features and classes, the keys of the found and
// of the bought blueprints, and the statistics). A merge only ever unlocks: an entry that
// says "locked", names nothing the game knows or is garbled is skipped.
#pragma once

#include <string_view>

#include "online/CloudSave.h"

namespace grusk {

class Unlockables;

class UnlockablesCloud final : public online::CloudProgress {
  public:
    explicit UnlockablesCloud(Unlockables& unlockables) : unlockables_(unlockables) {}

    online::SaveState Collect() const override;
    void Merge(const online::SaveState& remote) override;

  private:
    Unlockables& unlockables_;
};

}  // namespace grusk
