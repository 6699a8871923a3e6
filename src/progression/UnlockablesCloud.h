// The unlock state as the cloud save sees it: what a download adds to it and what an upload
// sends. A merge only ever unlocks: an entry that says "locked", names nothing the game
// knows or is garbled is skipped.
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

    /// The blueprint's key in the cloud copy ("TENTACLE_CLAW"); empty for an unknown value.
    static std::string_view BlueprintKey(int bonusType);

  private:
    Unlockables& unlockables_;
};

}  // namespace grusk
