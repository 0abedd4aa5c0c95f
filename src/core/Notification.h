#pragma once
// A list of parameterless listeners, raised by the drag and tap components on press, move and
// release. Listeners are added and removed by id; raising copies the list first, so a listener
// may add or remove listeners (itself included) while it runs.
#include <functional>
#include <utility>
#include <vector>

class Notification {
  public:
    /// Adds a listener; the returned id removes it again.
    int add(std::function<void()> fn) {
        entries_.push_back({next_, std::move(fn)});
        return next_++;
    }
    /// Removes the listener with that id (an unknown id does nothing).
    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    /// Calls every listener in the order they were added.
    void raise() const {
        auto copy = entries_;
        for (auto& e : copy)
            if (e.fn) e.fn();
    }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        int id;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};
