// A list of callbacks a widget calls when something happens (a click, a new value).
// Listeners may add or remove listeners while it fires; an exception escaping one is
// logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

template <class... Args>
class UiEvent {
  public:
    using Fn = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex.what(), "interface callback");
            } catch (...) {
                Log::Exception("unknown exception", "interface callback");
            }
        }
    }

  private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace eng
