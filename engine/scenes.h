// Scenes opened by name, each with create, enter and exit handlers and a view group of its own.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display.h"

namespace engine {

class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create(Group& view) { (void)view; }  // once, before the scene is first shown
    virtual void enter() {}                           // each time it becomes the current scene
    virtual void exit() {}                            // each time another scene replaces it
};

class SceneManager {
  public:
    explicit SceneManager(Display& display) : display_(display) {}
    void registerScene(const std::string& name, std::function<std::unique_ptr<Scene>()> factory);
    // Without a transition: the current scene exits and its view is hidden, the named scene is
    // created (first time only) and entered. Unknown names do nothing.
    void gotoScene(const std::string& name);
    const std::string& currentName() const { return current_; }
    Scene* find(const std::string& name);  // a created scene, or null
    template <class T>
    T* find(const std::string& name) {  // a created scene of that type, or null
        return dynamic_cast<T*>(find(name));
    }

  private:
    struct Entry {
        std::function<std::unique_ptr<Scene>()> factory;
        std::unique_ptr<Scene> scene;
        std::shared_ptr<Group> view;
    };
    Display& display_;
    std::map<std::string, Entry> scenes_;
    std::string current_;
};

}  // namespace engine
