// A folder of a test's own, removed with everything in it when the test ends.
#pragma once

#include "engine/io/fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace pictarelle {

class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // The path of a file in the folder.
    std::string file(std::string_view name) const;
    // Writes a file into the folder and returns its path.
    std::string write(std::string_view name, ByteSpan content) const;
    // The content of a file in the folder; empty when there is no such file.
    Bytes read(std::string_view name) const;
    // The names of all entries, hidden ones too, sorted.
    std::vector<std::string> names() const;
    // What this process holds open in the folder, named files and files without a name alike, as the system shows
    // them.
    std::vector<std::string> openFiles() const;

private:
    std::string m_path;
};

} // namespace pictarelle
