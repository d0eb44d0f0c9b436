#include "platform/engine/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {
constexpr int kFormat = 1;

bool WriteAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces `file` with `data` so that a crash at any moment leaves the old or the new text.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& data) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return FsyncFolder(file.parent_path());
}
}  // namespace

void StoredSettings::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    if (file_.empty() || !std::filesystem::exists(file_)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = in ? Parse(text.str()) : std::nullopt;
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::filesystem::path aside = file_.string() + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    Log().error("settings: '{}' is unreadable; kept aside as '{}', starting from defaults", file_.string(),
                aside.string());
}

std::optional<std::map<std::string, StoredSettings::Value, std::less<>>> StoredSettings::Parse(
    std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto format = doc.find("format");
    auto values = doc.find("values");
    if (format == doc.end() || !format->is_number_integer() || format->get<int>() != kFormat) return std::nullopt;
    if (values == doc.end() || !values->is_object()) return std::nullopt;
    std::map<std::string, Value, std::less<>> out;
    for (const auto& [key, entry] : values->items()) {
        if (!entry.is_object() || entry.size() != 1) return std::nullopt;
        const auto only = entry.begin();
        const std::string& type = only.key();
        const nlohmann::json& v = only.value();
        if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
            v.get<std::int64_t>() <= INT32_MAX) {
            out[key] = v.get<int>();
        } else if (type == "float" && v.is_number()) {
            out[key] = static_cast<float>(v.get<double>());
        } else if (type == "string" && v.is_string()) {
            out[key] = v.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string StoredSettings::Serialise(const std::map<std::string, Value, std::less<>>& values) {
    nlohmann::ordered_json doc;
    doc["format"] = kFormat;
    nlohmann::ordered_json& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) out[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) out[key] = {{"float", *f}};
        else out[key] = {{"string", std::get<std::string>(value)}};
    }
    return doc.dump(1);
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }
void StoredSettings::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void StoredSettings::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool StoredSettings::Save() {
    dirty_ = false;
    if (file_.empty()) return true;
    if (WriteFileAtomically(file_, Serialise(values_))) return true;
    Log().error("settings: could not write '{}': {}", file_.string(), std::strerror(errno));
    dirty_ = true;  // try again at the end of the next frame
    return false;
}

void StoredSettings::SaveIfChanged() {
    if (dirty_) Save();
}

StoredSettings& StoredSettings::Main() { return Engine::Current().Settings(); }

}  // namespace stuntway
