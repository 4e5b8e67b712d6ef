/*
 * Switches between registered scenes, making each with its view on the first visit and keeping
 * both for later ones.
 */
#include "engine/scenes.h"

namespace engine {

void SceneManager::registerScene(const std::string& name, std::function<std::unique_ptr<Scene>()> factory) {
    // Registering a name again swaps only the factory; a scene already made stays.
    scenes_[name].factory = std::move(factory);
}

Scene* SceneManager::find(const std::string& name) {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.scene.get();
}

void SceneManager::gotoScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end() || !it->second.factory || name == current_) return;
    Entry& next = it->second;
    if (!next.scene) {
        next.scene = next.factory();
        // Nothing has exited yet, so a failed factory leaves the current scene showing.
        if (!next.scene) return;
    }
    if (auto cur = scenes_.find(current_); cur != scenes_.end() && cur->second.scene) {
        cur->second.scene->exit();
        if (cur->second.view) cur->second.view->visible = false;
    }
    // Set before create and enter, so asking for this scene again from inside them does nothing.
    current_ = name;
    if (!next.view) {
        next.view = display_.newGroup(display_.sceneLayer());
        next.scene->create(*next.view);
    }
    next.view->visible = true;
    next.view->toFront();
    next.scene->enter();
}

}  // namespace engine
