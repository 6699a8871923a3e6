// One timed effect on the Grusk (bleeding, fear, webbed, ...). This base keeps the kind, the
// turns left, its age and whether it still acts; the effects with rules of their own derive
// from it. Its save text is the JSON of `alive`, `age` and the turns left.
#pragma once

#include <string>

#include "core/StatusEffectType.h"

namespace grusk {

class StatusEffect {
  public:
    /// An effect of that kind lasting `turns` turns (-1: until removed).
    explicit StatusEffect(StatusEffectType type, int turns = -1) : type_(type), turns_(turns) {}
    virtual ~StatusEffect() = default;

    StatusEffectType GetStatusEffectType() const { return type_; }
    /// Turns left; -1 for an effect without an end.
    int TurnsLeft() const { return turns_; }
    /// Turns it has acted.
    int Age() const { return age_; }
    /// Still acting (ended effects are removed when the effects cycle).
    virtual bool IsAlive() const { return alive_ && turns_ != 0; }
    /// Ends the effect; it leaves at the next cycle and is not saved.
    void Stop() { alive_ = false; }
    /// One turn passes.
    virtual void Cycle() {
        ++age_;
        if (turns_ > 0) --turns_;
    }

    virtual std::string ToSaveString() const;
    /// Overwrites the saved fields present; false when the text is no JSON object.
    virtual bool FromSaveString(const std::string& text);

  private:
    StatusEffectType type_;
    int turns_;
    int age_ = 0;
    bool alive_ = true;
};

}  // namespace grusk
