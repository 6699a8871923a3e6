// Scenes by name. A scene is a builder function that makes the scene's objects in a
// world; loading destroys every object not marked to survive scene changes, then runs the
// builder. Loads happen at the end of a frame, never inside a callback.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Clock;

/// Progress of a background load. Ready on a later frame than the request.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    /// While false the load waits at progress 0.9.
    bool allowSceneActivation = true;
    std::string sceneName;
};

class SceneManager final {
  public:
    using Builder = std::function<void(World&)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    void Register(std::string name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> Names() const;

    /// Switches to `name` at the end of the current frame. Unknown names log an error.
    void LoadScene(const std::string& name);
    /// Switches on a later frame; the operation reports progress and completion.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const std::string& activeScene() const { return active_; }
    /// The scene that was active before the last switch (empty before the second scene):
    /// a page with a way back reads where the player came from.
    const std::string& previousScene() const { return previous_; }
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

  private:
    friend class World;
    /// Called by the world at the end of each frame.
    void ProcessPending(World& world, uint64_t frame);
    void Switch(World& world, const std::string& name);
    void SetClock(const Clock* clock) { clock_ = clock; }

    const Clock* clock_ = nullptr;

    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string previous_;
    std::string pending_;
    struct Async {
        std::shared_ptr<AsyncOperation> op;
        uint64_t requestedFrame;
    };
    std::vector<Async> async_;
    bool asyncFrameKnown_ = false;
    std::map<int, LoadedListener> listeners_;
    int nextListener_ = 1;
    uint64_t currentFrame_ = 0;
};

}  // namespace eng
