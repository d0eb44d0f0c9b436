#pragma once
// The folders' order and the check of one file's includes against it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace stuntway::layering {

/// Which folder of src/ each library is, and what each folder may include.
class Layers {
public:
    bool Knows(const std::string& folder) const { return reach_.contains(folder); }
    /// Whether code in `from` may include headers of `to`: its own, or one its library depends on.
    bool MayInclude(const std::string& from, const std::string& to) const;

private:
    friend Layers ParseLayers(std::string_view text);
    std::map<std::string, std::set<std::string>> reach_;  // folder -> every folder below it
};

/// Reads layers.txt: one line a library, "target folder dependency...".
Layers ParseLayers(std::string_view text);

struct Violation {
    std::string file;  // relative to src/
    int line = 0;
    std::string include;
    std::string message;
    std::string Describe() const;
};

/// The folder of src/ that a path relative to src/ lies in ("platform/engine", "core"), or "".
std::string FolderOf(std::string_view path);

/// Checks the quoted includes of `text`, the contents of src/`file`.
std::vector<Violation> CheckIncludes(const Layers& layers, const std::string& file, std::string_view text);

}  // namespace stuntway::layering
