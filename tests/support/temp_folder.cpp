/*
 * Gives a test a uniquely named folder under the system's temporary directory and deletes it in
 * the destructor. Failing to make the folder or to write a file throws, while a failed removal is
 * ignored.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pictarelle {

CTempFolder::CTempFolder() : m_path(std::filesystem::temp_directory_path() / "pictarelle-test-XXXXXX") {
    // mkdtemp replaces the X's in place, so m_path holds the real name from here on.
    if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot make " + m_path);
}

CTempFolder::~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::file(std::string_view name) const {
    return std::filesystem::path(m_path) / name;
}

std::string CTempFolder::write(std::string_view name, ByteSpan content) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // Flushing makes an error in buffered output show before the path is returned; a failed open
    // ends here too.
    if (!out.flush()) throw std::runtime_error("cannot write " + file(name));
    return file(name);
}

Bytes CTempFolder::read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> CTempFolder::names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> CTempFolder::openFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code closedMeanwhile;
        const std::string target = std::filesystem::read_symlink(entry.path(), closedMeanwhile);
        // A descriptor may close between listing it and reading its link, and is then passed over.
        // The slash keeps out a folder whose name merely begins with this one.
        if (!closedMeanwhile && target.starts_with(m_path + '/')) found.push_back(target);
    }
    return found;
}

} // namespace pictarelle
