#pragma once
// An ordered table of named steps that scene folders fill at start-up (as HintHand::Register):
// a generic component walks it by place, lowest first, and names no scene itself.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class Step> class RuleTable {
  public:
    struct Entry {
        std::string_view name;
        Step step;
    };
    /// Adds `step` at `place`. Two steps at one place are a mistake of the build: it stops at
    /// start-up naming both.
    bool add(int place, std::string_view name, Step step) {
        auto [it, fresh] = entries_.try_emplace(place, Entry{name, std::move(step)});
        if (!fresh)
            throw std::logic_error("two steps at place " + std::to_string(place) + ": " +
                                   std::string(it->second.name) + " and " + std::string(name));
        return true;
    }
    /// The steps by place.
    const std::map<int, Entry>& entries() const { return entries_; }
    /// The steps' names in walk order.
    std::vector<std::string_view> names() const {
        std::vector<std::string_view> out;
        for (const auto& [place, entry] : entries_)
            out.push_back(entry.name);
        return out;
    }

  private:
    std::map<int, Entry> entries_;
};
