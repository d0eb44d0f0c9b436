/*
 * Builds zip archives for tests and then alters their bytes. MakeArchive has libzip write a file
 * in a temporary folder and returns its content. The editing functions find the local and central
 * headers that carry an entry's name and overwrite fields in place, so the archive's length and
 * its other offsets stay the same.
 */
#include "TestArchives.h"

#include <cstring>
#include <stdexcept>

#include <zip.h>

#include "TestFiles.h"
#include "support/TempDir.h"

namespace stuntway::testing {

namespace {

// Signatures that open a local file header and a central directory header, as read by Read32 in
// little-endian order.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a value of 0x80 or more would
    // otherwise move into the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Write32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct HeaderAt {
    std::size_t offset;
    bool central;
};

// Every local and central header naming `name`.
std::vector<HeaderAt> FindHeaders(const std::vector<std::uint8_t>& archive, const std::string& name) {
    std::vector<HeaderAt> found;
    // Headers have no alignment, so each offset is tried. The bound leaves room for the 46 fixed
    // bytes of a central header, the larger kind, so the fixed fields can be read without further
    // checks.
    for (std::size_t at = 0; at + 46 <= archive.size(); ++at) {
        std::uint32_t signature = Read32(archive, at);
        bool central = signature == kCentralHeader;
        if (!central && signature != kLocalHeader) continue;
        // The name follows the fixed part, which is 46 bytes in a central header and 30 in a local
        // one; its length is stored at 28 or 26.
        std::size_t nameAt = at + (central ? 46 : 30);
        std::uint16_t nameLength = Read16(archive, at + (central ? 28 : 26));
        // The length tests come first so that memcmp stays within both the name and the archive.
        if (nameLength == name.size() && nameAt + nameLength <= archive.size() &&
            std::memcmp(archive.data() + nameAt, name.data(), nameLength) == 0) {
            found.push_back({at, central});
        }
    }
    // A mistyped entry name throws here, so no edit can silently do nothing.
    if (found.empty()) throw std::runtime_error("no entry " + name);
    return found;
}

}  // namespace

std::vector<std::uint8_t> MakeArchive(const std::vector<ArchiveEntry>& entries) {
    TempDir folder;
    auto path = folder.path() / "made.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("zip_open failed");
    for (const auto& entry : entries) {
        // An empty entry whose name ends in a slash is added as a folder. The name must not be
        // empty, since back() needs a character.
        bool folder = entry.name.back() == '/' && entry.content.empty();
        zip_int64_t index = -1;
        if (folder) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // libzip reads the buffer at zip_close, and the entries outlive that.
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
            // libzip takes over the source only when the add succeeds; after a failure it still
            // belongs to this function.
            if (index < 0) zip_source_free(source);
        }
        if (index < 0) {
            throw std::runtime_error("cannot add " + entry.name + ": " + zip_strerror(archive));
        }
        if (entry.stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        if (entry.unixMode) {
            // Unix keeps the mode in the upper 16 bits of the attributes: octal 0100644, which is
            // 0x81A4, becomes 0x81A40000.
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, *entry.unixMode << 16);
        }
    }
    // The archive is written out here, so the file can be read only after this call.
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    return ReadFile(path);
}

void RenameEntry(std::vector<std::uint8_t>& archive, const std::string& from, const std::string& to) {
    // The name is overwritten in place; another length would shift the bytes behind it and break
    // the stored offsets.
    if (from.size() != to.size()) throw std::runtime_error("names differ in length");
    for (auto header : FindHeaders(archive, from)) {
        std::memcpy(archive.data() + header.offset + (header.central ? 46 : 30), to.data(), to.size());
    }
}

void SetStatedSize(std::vector<std::uint8_t>& archive, const std::string& name, std::uint32_t size) {
    for (auto header : FindHeaders(archive, name)) {
        // Only the uncompressed size changes. The compressed size and the data stay as they were,
        // so the header now disagrees with the content.
        Write32(archive, header.offset + (header.central ? 24 : 22), size);
    }
}

std::size_t DataOffset(const std::vector<std::uint8_t>& archive, const std::string& name) {
    for (auto header : FindHeaders(archive, name)) {
        if (header.central) continue;
        // The data follows the name and the extra field, whose lengths are at 26 and 28. A header
        // at 0 with a 5-byte name and no extra field gives 35.
        return header.offset + 30 + Read16(archive, header.offset + 26) + Read16(archive, header.offset + 28);
    }
    throw std::runtime_error("no local header for " + name);
}

}  // namespace stuntway::testing
