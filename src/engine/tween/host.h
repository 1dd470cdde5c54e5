// Keeps the running animations of one library on the object they drive, as a hidden component, so
// that they end with the object: the component goes when its object is destroyed (or its scene ends),
// and a destroyed object's animations are dropped in the next advance. A copy of an object carries no
// running animations.
//
// Item is one running animation with `bool advance(Object&)`, false once it has ended.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace engine::detail {

template <class Item>
class AnimationHost : public Component {
  public:
    AnimationHost() = default;
    AnimationHost(const AnimationHost& other) : Component(other) {}
    ~AnimationHost() override { leave(); }

    // The host on `object`, added when missing.
    static AnimationHost& on(Object& object) {
        auto* host = object.get_component<AnimationHost>();
        if (!host) host = object.add_component<AnimationHost>();
        return *host;
    }
    [[nodiscard]] static AnimationHost* find(const Object& object) {
        return object.get_component<AnimationHost>();
    }

    void add(Item item) {
        items_.push_back(std::move(item));
        join();
    }
    [[nodiscard]] bool running() const noexcept { return !items_.empty(); }
    void clear() noexcept { items_.clear(); }

    // Advances every running animation of every object, in the order they were started.
    static void advance_all() {
        auto& hosts = registry();
        for (std::size_t i = 0; i < hosts.size();) {
            AnimationHost* host = hosts[i];
            host->advance();
            if (host->items_.empty())
                host->leave();  // removes hosts[i]
            else
                ++i;
        }
    }

  private:
    void advance() {
        if (removed() || object().destroyed()) {
            items_.clear();
            return;
        }
        std::erase_if(items_, [this](Item& item) { return !item.advance(object()); });
    }
    void join() {
        if (joined_) return;
        registry().push_back(this);
        joined_ = true;
    }
    void leave() {
        if (!joined_) return;
        std::erase(registry(), this);
        joined_ = false;
    }
    static std::vector<AnimationHost*>& registry() {
        static std::vector<AnimationHost*> hosts;
        return hosts;
    }

    std::vector<Item> items_;
    bool joined_ = false;
};

}  // namespace engine::detail
