#pragma once
// Typed key/value settings kept in one file in the per-user data folder. Every change is
// written back by the end of the frame in which it happened, atomically (temporary file, flush,
// rename, flush of the folder), so a crash never loses a committed value nor leaves a
// half-written file. Only a regular file of at most kMaxFileBytes is read, value by value: a
// value that does not read is dropped and reported, the others are kept, and the original text
// is kept aside (see KeptAside.h) once. A file that is no settings file at all is kept aside and
// the game starts from defaults. Damaged data that could not be kept aside yet (a full disk) is
// never written over: the file is not written until its copy is. Floats are finite and within
// the float range, so whatever is written reads back.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/KeptAside.h"

namespace stuntway {

class StoredSettings {
public:
    using Value = std::variant<int, float, std::string>;
    /// The largest settings file read; a larger one is unreadable. Settings are a few keys of
    /// short text, so this leaves ample room.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    /// Reads `file` if it exists; an empty path keeps everything in memory.
    void Open(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetInt(std::string_view key, int value);
    /// A value that is not finite is refused with a log line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes at once; false when the file could not be written (logged once until a write
    /// works again).
    bool Save();
    /// Writes if anything changed since the last write; the engine calls it every frame.
    void SaveIfChanged();
    bool Dirty() const { return dirty_; }
    /// Why the last write failed; empty when it worked (or nothing was written yet).
    const std::string& WriteError() const { return writeError_; }

    /// Keeps a copy of `text`, a stored value that could not be used, as a new file named after
    /// `key` beside the settings file. When the copy cannot be written now, it is tried again
    /// before every write of the settings file, and the file is not written until it works: the
    /// damaged value is still in the file meanwhile.
    [[nodiscard]] KeptAside KeepAside(std::string_view key, std::string_view text);
    /// Copies of damaged data still waiting to be written.
    std::size_t UnkeptCopies() const { return unkept_.size(); }
    /// Keeps every value as it is now, as a settings file beside the live one ("<file>.<why>-..."),
    /// which the player can put back by renaming it.
    [[nodiscard]] KeptAside KeepCopy(std::string_view why) const;

    /// Parses the file format; nullopt for anything malformed. Exposed for fuzzing and tests.
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);
    /// Parses the file format value by value: nullopt when the text is no settings file at all,
    /// otherwise every value that reads, with a line in `dropped` for each one that does not.
    static std::optional<std::map<std::string, Value, std::less<>>> ParseValues(std::string_view text,
                                                                                std::vector<std::string>& dropped);
    static std::string Serialise(const std::map<std::string, Value, std::less<>>& values);
    /// Replaces `file` with `values` atomically; empty when it worked, otherwise why not. For
    /// tools that work on a data folder while no game runs on it.
    static std::string WriteFile(const std::filesystem::path& file,
                                 const std::map<std::string, Value, std::less<>>& values);

    /// The settings file's name in the data folder.
    static constexpr const char* kFileName = "settings.json";

    /// The running engine's settings.
    static StoredSettings& Main();

private:
    /// Damaged data to keep before the file may be written: `text` as a new copy named after
    /// `original`, or, when `move`, the file `original` itself renamed aside.
    struct UnkeptCopy {
        std::filesystem::path original;
        std::string text;
        bool move = false;
    };

    void Set(std::string_view key, Value value);
    void ReadFile();
    /// Writes the copies still waiting; empty when none is left, else why not.
    std::string KeepUnkeptCopies();

    std::filesystem::path file_;
    std::vector<UnkeptCopy> unkept_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string writeError_;
};

}  // namespace stuntway
