/*
 * Unpacks a zip archive into a destination folder or refuses it with a reason. InstallFile and
 * InstallBytes differ in how they open the archive; both hand it to Install, which drives an
 * Extraction through Plan, ExtractTo and InstallInto. That order matters, since each step relies
 * on what the one before it recorded or wrote. Files are written to a staging folder beside the
 * destination and reach it by rename. Helpers that return a problem text use an empty string for
 * success.
 */
#include "platform/system/ZipInstaller.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <system_error>

#include <sys/stat.h>
#include <zip.h>

#include "platform/engine/Log.h"
#include "platform/system/PosixFile.h"
#include "platform/system/ZipEntryName.h"

namespace stuntway {

namespace fs = std::filesystem;

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// libzip opens an empty input as an empty archive; a download that came back empty is no
// archive at all. 22 bytes is the end record that every archive has.
constexpr std::uint64_t kMinArchiveBytes = 22;

// What Plan accepted of one entry. ExtractEntry reopens the entry by its index and holds the
// decoded stream to these sizes.
struct PlannedEntry {
    zip_uint64_t index = 0;
    ZipEntryName name;
    std::uint64_t statedSize = 0;
    std::uint64_t storedSize = 0;
};

// Walks one open archive through its three steps: check every entry, write them all into the
// staging folder, move them into the destination.
class Extraction {
public:
    // Keeps a bare pointer and a reference, so the archive and the limits must outlive the
    // extraction.
    Extraction(zip_t* archive, const ZipLimits& limits) : archive_(archive), limits_(limits) {}

    std::string Plan();
    std::string ExtractTo(const fs::path& staging);
    std::string InstallInto(const fs::path& staging, const fs::path& destination,
                            std::vector<std::string>& files) const;

private:
    // Both sets hold folded names and are shared by all the calls of one Plan, which is how
    // clashes between entries are noticed.
    std::string PlanEntry(zip_uint64_t index, std::set<std::string>& files, std::set<std::string>& folders);
    std::string ExtractEntry(const PlannedEntry& entry, const fs::path& staging);
    std::string CountBytes(const PlannedEntry& entry, std::uint64_t written) const;
    std::string CheckDestination(const fs::path& destination) const;

    zip_t* archive_;
    const ZipLimits& limits_;
    std::vector<PlannedEntry> entries_;
    // Folders in the archive's own spelling, both named and implied. The set's order puts "a"
    // before "a/b", so a parent is created before its children.
    std::set<std::string> folders_;
    // Folded names of folders that have an entry of their own. They are kept apart from implied
    // folders so that "a/x" followed by "a/" does not count as a duplicate.
    std::set<std::string> namedFolders_;
    std::uint64_t statedTotal_ = 0;
    // Bytes decoded over all entries so far; unlike statedTotal_, it does not depend on what the
    // archive claims.
    std::uint64_t writtenTotal_ = 0;
};

// Small outputs are exempt through the grace size. Above it, a maximum of 100 lets 1000 stored
// bytes unpack to 99,999 bytes but not to 100,000, because the division rounds down and the limit
// itself is refused. Taking at least 1 for the stored size avoids a division by zero.
bool RatioTooHigh(std::uint64_t unpacked, std::uint64_t stored, const ZipLimits& limits) {
    return unpacked > limits.ratioGraceBytes &&
           unpacked / std::max<std::uint64_t>(stored, 1) >= limits.maxCompressionRatio;
}

// Unix archivers keep the file mode in the upper half of the external attributes; that is
// where links and device files show themselves.
std::string TypeProblem(zip_t* archive, zip_uint64_t index, bool isDirectory) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
        return "unreadable attributes";
    }
    if (opsys != ZIP_OPSYS_UNIX) return {};
    // Attributes of 0xA1FF0000 give the mode 0xA1FF, whose type bits 0xA000 mark a symbolic link.
    // A type of 0 means the archiver recorded none, and the name alone then decides.
    mode_t type = (attributes >> 16) & S_IFMT;
    if (type == 0) return {};
    if (type == S_IFLNK) return "symbolic link";
    if (type != S_IFREG && type != S_IFDIR) return "special file";
    if ((type == S_IFDIR) != isDirectory) return "type does not match name";
    return {};
}

// Reads names and sizes without decoding any content, so an archive refused here has left nothing
// on disk.
std::string Extraction::Plan() {
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) return "unreadable entry count";
    if (static_cast<std::uint64_t>(count) > limits_.maxEntries) {
        return std::to_string(count) + " entries, more than " + std::to_string(limits_.maxEntries);
    }
    std::set<std::string> foldedFiles;
    std::set<std::string> foldedFolders;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        if (auto problem = PlanEntry(i, foldedFiles, foldedFolders); !problem.empty()) {
            return problem;
        }
    }
    // This waits until all entries are known, because they come in any order: "a/b" may make "a" a
    // folder before or after a file "a" is listed.
    for (const auto& file : foldedFiles) {
        if (foldedFolders.contains(file)) return "'" + file + "' is both a file and a folder";
    }
    return {};
}

std::string Extraction::PlanEntry(zip_uint64_t index, std::set<std::string>& files,
                                  std::set<std::string>& folders) {
    // The raw flag returns the stored bytes without conversion to another encoding, so the checks
    // see what the archive really holds.
    const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) return "unreadable name of entry " + std::to_string(index);
    PlannedEntry entry{.index = index, .name = CheckZipEntryName(raw)};
    if (!entry.name.Ok()) return "entry '" + PrintableName(raw) + "': " + entry.name.problem;
    const std::string& relative = entry.name.relative;
    if (auto problem = TypeProblem(archive_, index, entry.name.isDirectory); !problem.empty()) {
        return "entry '" + relative + "': " + problem;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in stat.valid which fields it could fill in; the others must not be read.
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded) {
        return "entry '" + relative + "': unreadable sizes";
    }
    if (stat.encryption_method != ZIP_EM_NONE) return "entry '" + relative + "': encrypted";
    if (!zip_compression_method_supported(stat.comp_method, 0)) {
        return "entry '" + relative + "': unknown compression";
    }
    entry.statedSize = stat.size;
    entry.storedSize = stat.comp_size;
    statedTotal_ += stat.size;
    // The entry limit is tested before the total, so an oversized entry is refused by name
    // whatever the addition above gave.
    if (stat.size > limits_.maxEntryBytes) return "entry '" + relative + "' too large";
    if (statedTotal_ > limits_.maxTotalBytes) return "archive unpacks too large";
    if (RatioTooHigh(stat.size, stat.comp_size, limits_)) {
        return "entry '" + relative + "' compressed too densely";
    }

    // Folders implied by the files below them may also have an entry of their own, once.
    std::string folded = FoldZipEntryName(relative);
    // Files are checked against files, and named folders against named folders. A file that
    // clashes with a folder is left to the end of Plan.
    auto& named = entry.name.isDirectory ? namedFolders_ : files;
    if (!named.insert(folded).second) return "duplicate entry '" + relative + "'";
    if (entry.name.isDirectory) {
        folders.insert(folded);
        folders_.insert(relative);
    }
    // For "a/b/c.png" this adds "a/b" and then "a"; the parent of "a" is empty and ends the loop.
    // CheckZipEntryName has refused absolute paths, so the walk always gets there.
    for (fs::path parent = fs::path(relative).parent_path(); !parent.empty(); parent = parent.parent_path()) {
        folders.insert(FoldZipEntryName(parent.string()));
        folders_.insert(parent.string());
    }
    entries_.push_back(std::move(entry));
    return {};
}

// Creates all folders first, since an archive may list a file without any entry for its folder.
std::string Extraction::ExtractTo(const fs::path& staging) {
    std::error_code error;
    for (const auto& folder : folders_) {
        fs::create_directories(staging / folder, error);
        if (error) return "cannot create staging folder '" + folder + "': " + error.message();
    }
    for (const auto& entry : entries_) {
        if (entry.name.isDirectory) continue;
        if (auto problem = ExtractEntry(entry, staging); !problem.empty()) return problem;
    }
    return {};
}

// Decodes one entry in chunks of up to 64 KiB. On failure the partial file stays in staging, which
// Install removes as a whole.
std::string Extraction::ExtractEntry(const PlannedEntry& entry, const fs::path& staging) {
    const std::string& relative = entry.name.relative;
    PosixFile out = PosixFile::CreateNew(staging / relative);
    if (!out.IsValid()) return "cannot create '" + relative + "' in staging";
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive_, entry.index, 0),
                                                          &zip_fclose);
    if (!in) return "entry '" + relative + "': " + zip_strerror(archive_);
    std::array<std::uint8_t, std::size_t{64} << 10> buffer;
    std::uint64_t written = 0;
    for (;;) {
        zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
        if (got < 0) return "entry '" + relative + "': " + zip_file_strerror(in.get());
        if (got == 0) break;
        written += static_cast<std::uint64_t>(got);
        writtenTotal_ += static_cast<std::uint64_t>(got);
        // The counts are checked before the write, so a chunk that breaks a limit is not written
        // to disk.
        if (auto problem = CountBytes(entry, written); !problem.empty()) return problem;
        if (!out.WriteAll({buffer.data(), static_cast<std::size_t>(got)})) {
            return "cannot write '" + relative + "' in staging";
        }
    }
    // CountBytes has already refused anything longer, so a difference here can only mean missing
    // bytes.
    if (written != entry.statedSize) return "entry '" + relative + "' shorter than it states";
    // The content is flushed before InstallInto renames the file, so that its final name does not
    // appear ahead of its data.
    if (!out.Sync() || !out.Close()) return "cannot flush '" + relative + "' in staging";
    return {};
}

// libzip hands out what the stream decodes to; the archive's own size fields are not limits.
std::string Extraction::CountBytes(const PlannedEntry& entry, std::uint64_t written) const {
    const std::string& relative = entry.name.relative;
    if (written > entry.statedSize) return "entry '" + relative + "' larger than it states";
    if (written > limits_.maxEntryBytes) return "entry '" + relative + "' too large";
    if (writtenTotal_ > limits_.maxTotalBytes) return "archive unpacks too large";
    if (RatioTooHigh(written, entry.storedSize, limits_)) {
        return "entry '" + relative + "' compressed too densely";
    }
    return {};
}

// Everything that could make the moves fail half-way is checked before the first one.
std::string Extraction::CheckDestination(const fs::path& destination) const {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is refused too. A path that
    // cannot be examined reports neither type and is refused as well.
    auto isFolderOrAbsent = [&error](const fs::path& path) {
        auto type = fs::symlink_status(path, error).type();
        return type == fs::file_type::not_found || type == fs::file_type::directory;
    };
    if (!isFolderOrAbsent(destination)) return "destination is not a folder";
    for (const auto& folder : folders_) {
        if (!isFolderOrAbsent(destination / folder)) return "'" + folder + "' is in the way";
    }
    for (const auto& entry : entries_) {
        if (entry.name.isDirectory) continue;
        auto type = fs::symlink_status(destination / entry.name.relative, error).type();
        // An existing regular file is no obstacle, because the rename replaces it.
        if (type != fs::file_type::not_found && type != fs::file_type::regular) {
            return "'" + entry.name.relative + "' is in the way";
        }
    }
    return {};
}

std::string Extraction::InstallInto(const fs::path& staging, const fs::path& destination,
                                    std::vector<std::string>& files) const {
    if (auto problem = CheckDestination(destination); !problem.empty()) return problem;
    std::error_code error;
    // One level is enough, as MakeStaging has already created a folder in the destination's
    // parent. A folder that exists is not an error.
    fs::create_directory(destination, error);
    for (const auto& folder : folders_) fs::create_directory(destination / folder, error);
    if (error) return "cannot create folders in the destination: " + error.message();
    for (const auto& entry : entries_) {
        if (entry.name.isDirectory) continue;
        fs::rename(staging / entry.name.relative, destination / entry.name.relative, error);
        if (error) return "cannot install '" + entry.name.relative + "': " + error.message();
        files.push_back(entry.name.relative);
    }
    bool synced = SyncFolder(destination);
    // SyncFolder stands on the left of && so that it still runs for the remaining folders after
    // one has failed. A failure is only logged, since the files are already in place.
    for (const auto& folder : folders_) synced = SyncFolder(destination / folder) && synced;
    if (!synced) Log().warn("[zip] cannot flush the folders of {}", destination.string());
    return {};
}

// A target named "levels" gives ".levels.staging-". MakeStaging and RemoveStaleStaging must agree
// on this prefix, or leftovers would not be found.
std::string StagingPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".staging-";
}

// A run killed while extracting leaves its staging folder behind; the next run clears it.
// Installing into one destination from two places at once is not supported.
void RemoveStaleStaging(const fs::path& target) {
    std::string prefix = StagingPrefix(target);
    // A bare name such as "levels" has an empty parent path, which a directory iterator cannot
    // open.
    fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix) &&
            it->symlink_status(error).type() == fs::file_type::directory) {
            Log().info("[zip] removing a stale staging folder {}", it->path().string());
            // A separate error code keeps a failed removal from ending the scan.
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// A fresh, private folder on the same file system as the target, so installing is a rename.
fs::path MakeStaging(const fs::path& target) {
    RemoveStaleStaging(target);
    std::string pattern = (target.parent_path() / (StagingPrefix(target) + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer with a
    // terminator.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    return fs::path(name.data());
}

// Owns the archive until it returns, which covers the whole extraction. The open error is read
// only when the archive is null.
ZipInstallResult Install(Archive archive, zip_error_t& openError, const fs::path& destination,
                         const ZipLimits& limits, const std::string& what) {
    ZipInstallResult result;
    fs::path target = destination.lexically_normal();
    // "data/levels/" has no filename after normalizing. Dropping the slash gives "data/levels", so
    // the staging folder lands beside the target and not inside it.
    if (!target.has_filename()) target = target.parent_path();
    if (!archive) {
        result.error = std::string("not a readable zip archive: ") + zip_error_strerror(&openError);
    } else if (Extraction extraction(archive.get(), limits); (result.error = extraction.Plan()).empty()) {
        fs::path staging = MakeStaging(target);
        if (staging.empty()) {
            result.error = "cannot create a staging folder beside " + target.string();
        } else {
            result.error = extraction.ExtractTo(staging);
            if (result.Ok()) result.error = extraction.InstallInto(staging, target, result.files);
            std::error_code ignored;
            // Runs after success and failure alike; after success only emptied folders are left in
            // staging.
            fs::remove_all(staging, ignored);
        }
    }
    if (!result.Ok()) {
        Log().warn("[zip] {} refused: {}", what, result.error);
        // A refused archive reports no files, even if InstallInto had already listed some.
        result.files.clear();
    }
    return result;
}

}  // namespace

ZipInstaller::ZipInstaller(ZipLimits limits) : limits_(limits) {
    // A zero cap would refuse every archive, which is never what a caller means.
    ZipLimits defaults;
    // The loop over member pointers needs these four limits to share one type. ratioGraceBytes is
    // not in it, as zero is meaningful there: the ratio then applies from the first byte.
    for (auto field : {&ZipLimits::maxEntries, &ZipLimits::maxEntryBytes, &ZipLimits::maxTotalBytes,
                       &ZipLimits::maxCompressionRatio}) {
        if (limits_.*field == 0) {
            Log().error("[zip] a zero limit was given; using the default of {}", defaults.*field);
            limits_.*field = defaults.*field;
        }
    }
}

ZipInstallResult ZipInstaller::InstallFile(const fs::path& archive, const fs::path& destination) const {
    std::error_code sizeError;
    auto size = fs::file_size(archive, sizeError);
    // Preset for the cases where zip_open is not reached: a file whose size cannot be read, or one
    // too short to be an archive. A failing zip_open puts its own code here.
    int code = sizeError ? ZIP_ER_OPEN : ZIP_ER_NOZIP;
    zip_t* opened = nullptr;
    if (!sizeError && size >= kMinArchiveBytes) {
        opened = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // zip_discard closes the archive without writing anything back. The error is released only
    // afterwards, because Install may take its message from it.
    auto result = Install(Archive(opened, &zip_discard), error, destination, limits_, archive.string());
    zip_error_fini(&error);
    return result;
}

ZipInstallResult ZipInstaller::InstallBytes(std::span<const std::uint8_t> archive,
                                            const fs::path& destination) const {
    zip_error_t error;
    zip_error_init_with_code(&error, ZIP_ER_NOZIP);
    zip_t* opened = nullptr;
    if (archive.size() >= kMinArchiveBytes) {
        // The 0 leaves the buffer with the caller, and libzip reads from it without a copy, so the
        // bytes must stay valid until Install has returned.
        zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
        if (source != nullptr) opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // zip_open_from_source takes over the source only when it succeeds; after a failure it
        // still has to be freed here.
        if (source != nullptr && opened == nullptr) zip_source_free(source);
    }
    auto result = Install(Archive(opened, &zip_discard), error, destination, limits_, "archive in memory");
    zip_error_fini(&error);
    return result;
}

}  // namespace stuntway
