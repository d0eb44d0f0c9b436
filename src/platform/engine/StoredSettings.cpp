/*
 * Keeps typed settings in a map and mirrors them in a JSON file. Open fills the map from the file,
 * dropping values that do not read and putting damaged text aside. Getters and setters touch the
 * map alone; a change sets dirty_, and SaveIfChanged or Save then rewrites the whole file through
 * a temporary one. Copies of damaged data that could not be made wait in unkept_, and a save
 * writes nothing until that list is empty. A failed save leaves dirty_ set, so the next
 * SaveIfChanged tries again.
 */
#include "platform/engine/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/KeptAside.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace stuntway {

namespace {
// Written into each file and required when reading: a file with another number counts as
// unreadable and is moved aside.
constexpr int kFormat = 1;

// One write may take fewer bytes than asked: if 60 of 100 are taken, the next round offers the
// remaining 40. On failure errno is left for the caller to report.
bool WriteAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same part is
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, not in the file, so the folder needs a flush of its own to
// make it last.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces `file` with `data` so that a crash at any moment leaves the old or the new text. The
// temporary name is unique, so two writers never share one half-written file. Empty when it
// worked, otherwise why not.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& data) {
    std::error_code ec;
    // The error is not looked at here: without the folder, mkostemp fails and supplies the reason.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target because a rename is atomic only within one file
    // system.
    std::string pattern = file.string() + ".tmp-XXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer rather than the string.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // on an incomplete file.
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    // errno is saved at once, as the close below may change it. A close error counts only when
    // nothing failed earlier.
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) error = errno;
    if (error == 0 && ::rename(temp.data(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.data());
        return std::strerror(error);
    }
    // The new text is in place; a folder that cannot be flushed only leaves its survival of a
    // power cut in doubt.
    FsyncFolder(file.parent_path());
    return {};
}

// A write killed half-way leaves its temporary file behind; the next start removes it. Only
// regular files with the temporary names are touched.
void RemoveLeftTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    // A folder that is missing or cannot be read just ends the loop, since the clean-up is
    // optional.
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // The 6 is the length of the part mkostemp fills in: for "a.json", "a.json.tmp-x1Y2z3"
        // matches and "a.json.tmp-old" does not. symlink_status does not follow links, so a link
        // with a matching name stays.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            it->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// Whole numbers pass too, so {"float": 3} reads as 3.0. The limit is checked on the double before
// it is narrowed: 1e39 is finite as a double but above the float maximum of about 3.4e38, so it is
// refused.
bool IsFloatValue(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

// Resets all state, so it can be called again for another file; changes not yet saved are
// discarded. An empty path keeps the settings in memory only.
void StoredSettings::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    unkept_.clear();
    dirty_ = false;
    writeError_.clear();
    if (file_.empty()) return;
    RemoveLeftTemporaries(file_);
    ReadFile();
}

// Has four outcomes: a missing file silently gives an empty map, a sound one fills it, one with
// some bad values gives the rest, and an unreadable one is moved aside and leaves the map empty.
void StoredSettings::ReadFile() {
    RegularFileRead read = ReadRegularFile(file_, kMaxFileBytes);
    if (read.status == RegularFileRead::Status::kMissing) return;
    std::vector<std::string> dropped;
    // A failed read and a text that does not parse both give nullopt here; the log line at the end
    // tells them apart.
    auto parsed = read.Read() ? ParseValues(read.text, dropped) : std::nullopt;
    if (parsed && dropped.empty()) {
        values_ = std::move(*parsed);
        return;
    }
    if (parsed) {
        // One value that does not read must not cost the player the others.
        values_ = std::move(*parsed);
        for (const std::string& why : dropped) Log().error("settings: '{}': {}; that value is dropped", file_.string(), why);
        // A copy, not a move: the original stays at its path until a save replaces it.
        KeptAside kept = WriteAside(file_, read.text);
        // The text is held in memory, so a later attempt does not depend on what the file contains
        // by then.
        if (!kept.Kept()) unkept_.push_back({.original = file_, .text = read.text, .move = false});
        Log().error("settings: the original text of '{}' is {}{}", file_.string(), kept.Describe(),
                    kept.Kept() ? "" : "; the file is not written until it is");
        // Written back without the dropped values (once the copy exists), so the next start
        // neither reports them again nor keeps another copy.
        dirty_ = true;
        return;
    }
    const std::string why = read.Read() ? "not a settings file" : read.error;
    // Only a file can be kept; anything else at the path (a FIFO, a device) is left alone and
    // replaced by the first save.
    std::string outcome = "left alone";
    if (read.status != RegularFileRead::Status::kNotRegular) {
        KeptAside kept = MoveAside(file_);
        outcome = kept.Describe();
        if (!kept.Kept()) {
            // No text is needed, as the file itself is to be moved. dirty_ stays false on this
            // path, so nothing is written until a setting changes or Save is called.
            unkept_.push_back({.original = file_, .text = {}, .move = true});
            outcome += "; the file is not written until it is";
        }
    }
    Log().error("settings: '{}' is unreadable ({}); {}; starting from defaults", file_.string(), why, outcome);
}

// Puts aside a text the caller supplies, under a path formed from the key in the settings folder.
// When that fails, the text joins unkept_ and blocks saving, but dirty_ is not set: the next
// attempt comes with the next save.
KeptAside StoredSettings::KeepAside(std::string_view key, std::string_view text) {
    if (file_.empty()) return {.copy = {}, .error = "the settings live in memory only"};
    const std::filesystem::path original = file_.parent_path() / std::string(key);
    KeptAside kept = WriteAside(original, text);
    if (!kept.Kept()) {
        unkept_.push_back({.original = original, .text = std::string(text), .move = false});
        kept.error += "; the settings file is not written until it is";
    }
    return kept;
}

// Works from the front and removes each entry once it is dealt with, so after a failure the next
// call resumes at the entry that failed. An empty result means nothing is left to keep.
std::string StoredSettings::KeepUnkeptCopies() {
    while (!unkept_.empty()) {
        const UnkeptCopy& copy = unkept_.front();
        KeptAside kept = copy.move ? MoveAside(copy.original) : WriteAside(copy.original, copy.text);
        // A file that went away meanwhile has nothing left to keep.
        if (!kept.Kept() && !(copy.move && !std::filesystem::exists(std::filesystem::symlink_status(copy.original)))) {
            return "damaged data could not be kept aside yet (" + kept.error + "), so nothing is written over it";
        }
        if (kept.Kept()) Log().info("settings: damaged data of '{}' is {} at last", copy.original.string(), kept.Describe());
        // Must follow the log line, because copy refers to the element erased here.
        unkept_.erase(unkept_.begin());
    }
    return {};
}

// Copies the values in memory, not the text on disk, so unsaved changes are included. The map and
// dirty_ stay as they are.
KeptAside StoredSettings::KeepCopy(std::string_view why) const {
    return WriteAside(file_, Serialise(values_), why);
}

namespace {
// One entry of "values": {"int": n}, {"float": x} or {"string": "..."}; nullopt, with why, else.
std::optional<StoredSettings::Value> ReadEntry(const nlohmann::json& entry, std::string& why) {
    // An entry with two members, such as {"int": 1, "float": 2}, is refused rather than one of
    // them being picked.
    if (!entry.is_object() || entry.size() != 1) {
        why = "is not one typed value";
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& v = only.value();
    // The range is tested in 64 bits before narrowing: 3000000000 is above INT32_MAX (2147483647),
    // so it is reported and dropped instead of turning into another number.
    if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
        v.get<std::int64_t>() <= INT32_MAX) {
        return v.get<int>();
    }
    if (type == "float" && IsFloatValue(v)) return static_cast<float>(v.get<double>());
    if (type == "string" && v.is_string()) return v.get<std::string>();
    // Both parts are cut short so that a long value cannot fill the log.
    why = "holds " + v.dump().substr(0, 40) + " as '" + type.substr(0, 20) + "', which does not read";
    return std::nullopt;
}
}  // namespace

// Fails on two levels: a wrong document, format number or "values" member gives nullopt, while a
// bad entry only adds a line to dropped and the others are still returned.
std::optional<std::map<std::string, StoredSettings::Value, std::less<>>> StoredSettings::ParseValues(
    std::string_view text, std::vector<std::string>& dropped) {
    // The last argument turns exceptions off; broken text then yields a discarded value, tested on
    // the next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto format = doc.find("format");
    auto values = doc.find("values");
    // The order matters: the iterator is compared with end before it is used, and the type is
    // checked before get.
    if (format == doc.end() || !format->is_number_integer() || format->get<int>() != kFormat) return std::nullopt;
    if (values == doc.end() || !values->is_object()) return std::nullopt;
    std::map<std::string, Value, std::less<>> out;
    for (const auto& [key, entry] : values->items()) {
        std::string why;
        if (auto value = ReadEntry(entry, why)) {
            out[key] = std::move(*value);
        } else {
            dropped.push_back("the value '" + key.substr(0, 60) + "' " + why);
        }
    }
    return out;
}

// The strict form: a single bad entry rejects the whole text, where ReadFile would keep the good
// ones.
std::optional<std::map<std::string, StoredSettings::Value, std::less<>>> StoredSettings::Parse(
    std::string_view text) {
    std::vector<std::string> dropped;
    auto values = ParseValues(text, dropped);
    if (!dropped.empty()) return std::nullopt;
    return values;
}

// The map is sorted and ordered_json keeps insertion order, so equal maps give equal text. A float
// 0.5 under "volume" becomes "volume": {"float": 0.5}; the type name lets ReadEntry restore the
// same type.
std::string StoredSettings::Serialise(const std::map<std::string, Value, std::less<>>& values) {
    nlohmann::ordered_json doc;
    doc["format"] = kFormat;
    // The reference points into doc, whose members ordered_json stores in a vector: adding another
    // top-level key while it is in use could leave it dangling.
    nlohmann::ordered_json& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        // The double braces are a list holding one name and value pair, which the library turns
        // into an object.
        if (const int* i = std::get_if<int>(&value)) out[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) out[key] = {{"float", *f}};
        else out[key] = {{"string", std::get<std::string>(value)}};
    }
    return doc.dump(1);
}

std::string StoredSettings::WriteFile(const std::filesystem::path& file,
                                      const std::map<std::string, Value, std::less<>>& values) {
    // Writes the given map straight to the given path, without consulting unkept_ or changing
    // dirty_.
    return WriteFileAtomically(file, Serialise(values));
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as the float 2.0 gives the fallback here, as a missing
    // key does. The other getters follow the same rule.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void StoredSettings::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Setting an equal value causes no write. The comparison includes the type, so replacing the
    // int 1 with the float 1.0 counts as a change.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) {
    // The file format holds finite floats only: letting one in would make the file unreadable.
    if (!std::isfinite(value)) {
        Log().error("settings: refused {} for '{}'; the stored value stays", value, key);
        return;
    }
    Set(key, value);
}
void StoredSettings::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an unknown key changes nothing, so it must not trigger a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void StoredSettings::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Writes even when nothing has changed, and reports success for settings that live in memory only.
bool StoredSettings::Save() {
    // Cleared up front; the failure path at the end sets it again.
    dirty_ = false;
    if (file_.empty()) return true;
    std::string error = KeepUnkeptCopies();
    // Runs only when no damaged data is still waiting, since this write replaces the file.
    if (error.empty()) error = WriteFileAtomically(file_, Serialise(values_));
    if (error.empty()) {
        if (!writeError_.empty()) Log().info("settings: '{}' is written again", file_.string());
        writeError_.clear();
        return true;
    }
    // Said once: the write is tried again at the end of every frame while it keeps failing.
    if (writeError_.empty()) {
        Log().error("settings: could not write '{}': {}; progress cannot be saved", file_.string(), error);
    }
    // Keeps the latest reason while the log shows the first; a non-empty text also marks that the
    // failure has been reported, until a write succeeds.
    writeError_ = std::move(error);
    dirty_ = true;
    return false;
}

void StoredSettings::SaveIfChanged() {
    if (dirty_) Save();
}

// Asks for the current engine on each call, so it needs a running one.
StoredSettings& StoredSettings::Main() { return Engine::Current().Settings(); }

}  // namespace stuntway
