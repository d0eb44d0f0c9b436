#pragma once
// The player's best race time per level, with the times at each checkpoint of that run, kept
// as a record of its own beside the progress record: one versioned JSON text under the stored-
// settings key "BEST_TIMES_PREF", {"version":1,"levels":{"present:3":{"seconds":41.36,
// "splits":[12.1,25.9]}}}. Read with the progress record's rules: a text that does not parse
// changes nothing; an entry that does not read is left out while the others are read; either
// way the text is kept aside in the data folder and reported before a save writes over it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace stuntway {
class Engine;
class StoredSettings;
}  // namespace stuntway

namespace stuntway::game {

inline constexpr int kBestTimesVersion = 1;

struct LevelBestTime {
    float seconds = 0.0f;
    /// Race time at each checkpoint passed, in the order passed.
    std::vector<float> splits;
};

/// Levels by their "mode:index" name.
using BestTimeTable = std::map<std::string, LevelBestTime, std::less<>>;

/// What reading a best-times text found wrong.
struct BestTimesRead {
    /// Empty when the text is a record this game can read; otherwise why it is not.
    std::string unreadable;
    /// Entries left out, each as "<level>: <why>".
    std::vector<std::string> dropped;

    bool Parsed() const { return unreadable.empty(); }
    bool Clean() const { return Parsed() && dropped.empty(); }
    std::string Describe() const;
};

std::string WriteBestTimes(const BestTimeTable& table);
/// Adds the entries of `text` that read to `table`; nothing when the text is not a record of a
/// version this game knows.
[[nodiscard]] BestTimesRead ReadBestTimes(std::string_view text, BestTimeTable& table);

/// The engine's best times, read from its stored settings on first use and written back
/// whenever a run beats one.
class BestTimeBook final : public EngineSystem {
public:
    static constexpr std::string_view kKey = "BEST_TIMES_PREF";

    static BestTimeBook& Of(Engine& engine);

    /// The best run of `level`, or nullptr when it was never completed.
    const LevelBestTime* Find(std::string_view level) const;
    /// Keeps `run` as the best of `level` when there is none yet or it is faster; true then.
    /// A time that is not a positive number is refused with a log line.
    bool Offer(std::string_view level, LevelBestTime run);

private:
    void Load(StoredSettings& settings);

    StoredSettings* settings_ = nullptr;
    BestTimeTable table_;
};

}  // namespace stuntway::game
